#pragma once

#include <optional>
#include <vector>

#include "data/oledb/row_layout.h"

namespace vtl {

/// Rows that a control's cursor reads for somebody else, apart from its fetch window and the shared current row.
/// Columns are the grid's, counted from 0, and rows count from the one after `position`.
struct RowCache {
    struct Column {
        /// The type in which the reader gets the values; VT_EMPTY for a column without a field.
        VARTYPE wantedType = VT_EMPTY;
        /// Its place in the accessor's layout. An unbound field has none.
        std::optional<size_t> slot{};

        bool IsUnbound() const { return wantedType != VT_EMPTY && !slot; }
    };

    struct Row {
        Blob bookmark;
        std::vector<Variant> values;
        /// Why the row has no bookmark, as a hole that a delete left in a keyset; its values are then null.
        HRESULT unreadable = S_OK;
    };

    bool Holds(int row) const { return row >= firstRow && row - firstRow < std::ssize(rows); }
    const Row& At(int row) const { return rows[row - firstRow]; }

    // What the reader asks for

    /// The row before the first one wanted, or one of the two ends. Its type is that of the bookmarks handed out.
    Blob position{};
    int blockRows = 0;
    int firstColumn = 0;
    int columnCount = 0;

    // What `BindCacheColumns` makes of that

    InterfacePtr<IRowsetLocate> rowset{};
    RowAccessor accessor{};
    std::vector<Column> columns{};
    std::optional<size_t> bookmarkSlot{};

    // The rows that were fetched last

    int firstRow = 0;
    std::vector<Row> rows{};
};

}  // namespace vtl
