#pragma once

#include "data/row_blocks/row_block_interfaces.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/safe_array.h"

namespace vtl {

/// Keeps its rows in a two-dimensional array of VARIANTs, each row's bookmark before its values.
class RowBlock final : public ComObject<RowBlockInterface> {
public:
    /// At least one row, all of it Empty. The block begins at the grid's first column.
    RowBlock(int rows, int columns);

    STDMETHODIMP Lock() override;
    STDMETHODIMP Unlock() override;
    STDMETHODIMP_(LONG) GetRowCount() override;
    STDMETHODIMP_(LONG) GetColumnCount() override { return columns_; }
    STDMETHODIMP_(short) GetFirstColumn() override { return 0; }
    STDMETHODIMP_(VARIANT*) GetBookmarkPtr(LONG row) override { return Element(row, 0); }
    STDMETHODIMP_(VARIANT*) GetValuePtr(LONG row, short column) override;
    STDMETHODIMP Resize(LONG rows) override;

private:
    ~RowBlock() override { Unlock(); }
    VARIANT* Element(LONG row, LONG index);

    LiveObject live_;
    const LONG columns_;
    SafeArray array_;
    bool locked_ = false;
};

}  // namespace vtl
