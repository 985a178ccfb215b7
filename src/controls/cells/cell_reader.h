#pragma once

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;
class ExternalEditorWrapper;

/// Reads the values of cells, and formats them. Columns and display rows count from 1.
class CellReader {
public:
    explicit CellReader(BoundControl& control) : control_(control) {}

    /// `value` and `formatter` may be null.
    [[nodiscard]] HRESULT GetCellDisplayText(int column, int row, RcString& text, Variant* value, bool format,
                                             ExternalEditorWrapper* formatter);
    bool CellNeedsFullValue(int column, int row, const Blob* bookmark = nullptr);

private:
    BoundControl& control_;
};

}  // namespace vtl
