#pragma once

#include <vector>

#include "framework/win32/variant.h"

namespace vtl {

/// The rows that pass between a control and the handlers of its unbound events. Rows and columns count from 0; the
/// accessors take only those that `HasRow` and `HasColumn` accept.
class RowBufferData {
public:
    /// `columns` names the grid column, from 0, for which each of the buffer's columns stands.
    RowBufferData(int capacity, std::vector<short> columns);

    int Capacity() const { return static_cast<int>(rows_.size()); }
    int RowCount() const { return rowCount_; }
    /// False, with nothing changed, for a count beyond the capacity.
    bool SetRowCount(int count);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    bool HasRow(int row) const { return row >= 0 && row < Capacity(); }
    bool HasColumn(int column) const { return column >= 0 && column < ColumnCount(); }

    short GetColumnIndex(int column) const { return columns_[column]; }
    const Variant& GetValueRef(int row, int column) const { return rows_[row].values[column]; }
    /// VT_NULL for a row that has not been filled.
    const Variant& GetBookmarkRef(int row) const { return rows_[row].bookmark; }

    /// Of an object, these two keep the default member's value. They answer error::InvalidSetting and
    /// error::InvalidBookmark for a type that cannot be kept.
    HRESULT PutValue(int row, int column, const VARIANT& value);
    [[nodiscard]] HRESULT PutBookmark(int row, const VARIANT& bookmark);

    /// Ends the rows at the first that has no bookmark.
    void CutAtUnfilledRow();
    void ReverseRows();

private:
    struct Row {
        Variant bookmark = Variant::Null();
        std::vector<Variant> values;
    };

    std::vector<short> columns_;
    std::vector<Row> rows_;
    int rowCount_;
};

/// Private to this module: gives the rows behind a `RowBuffer` object.
struct RowBufferAccess : IUnknown {
    virtual RowBufferData& Data() = 0;
};

}  // namespace vtl

__CRT_UUID_DECL(vtl::RowBufferAccess, 0x5e0c9a4f, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)
