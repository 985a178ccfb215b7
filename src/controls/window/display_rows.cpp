#include "controls/window/display_rows.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/errors.h"

namespace vtl {

const GridPort& DisplayRows::Port() const { return control_.Port(); }

int DisplayRows::CurrentRow() const { return Port().Perform(msg::GetCurrentRow); }

int DisplayRows::FirstVisibleRow() const { return Port().Perform(msg::GetTopRow); }

int DisplayRows::LastVisibleRow() const { return Port().Perform(msg::GetLastVisibleRow); }

int DisplayRows::RowCount() const { return Port().Perform(msg::GetRowCount); }

int DisplayRows::GetVisibleRowCount() const {
    return Port().HasGrid() ? std::max(LastVisibleRow() - FirstVisibleRow() + 1, 0) : 0;
}

bool DisplayRows::IsAddNewRow(int row) const { return control_.State().addNewOffered && row == RowCount(); }

bool DisplayRows::GetRowBookmark(int row, Blob& bookmark) const {
    const CellText known = row > 0 ? Port().Perform(msg::GetRowBookmark, row) : CellText{};
    if (known.Bytes().empty()) return false;
    bookmark = Blob(known.Bytes());
    return true;
}

int DisplayRows::FindDisplayRow(const Blob& bookmark, int offset) const {
    const int first = FirstVisibleRow();
    const int last = LastVisibleRow();
    for (int row = first; row <= last; ++row) {
        if (Blob shown; !GetRowBookmark(row, shown) || shown != bookmark) continue;
        return offset >= first - row && offset <= last - row ? row + offset : 0;
    }
    return 0;
}

void DisplayRows::RefreshRowByBookmark(const Blob& bookmark) const {
    if (const int row = FindDisplayRow(bookmark)) Port().Perform(msg::RefreshRow, row);
}

bool DisplayRows::AreDisplayedRowsFetched() const {
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return false;
    for (int row = FirstVisibleRow(), last = LastVisibleRow(); row <= last; ++row) {
        if (Blob shown; GetRowBookmark(row, shown) && !cursor->Window().FindBookmark(shown)) return false;
    }
    return true;
}

int DisplayRows::GetRowIndex() const {
    const int index = CurrentRow() - FirstVisibleRow();
    return index >= 0 && index < GetVisibleRowCount() ? index : -1;
}

HRESULT DisplayRows::SetRowIndex(int index) const {
    if (!Port().HasGrid()) return S_OK;
    int row = index;
    VTL_RETURN_IF_FAILED(RowIndexToDisplayRow(row));
    if (control_.Edits().addingNewRow && MoveCursorToRow(row, false)) return E_FAIL;
    Port().Perform(msg::SetCurrentRow, row);
    return S_OK;
}

HRESULT DisplayRows::RowIndexToDisplayRow(int& row) const {
    if (row < 0 || row >= GetVisibleRowCount()) return control_.SetError(error::InvalidRowNumber);
    row += FirstVisibleRow();
    return S_OK;
}

Variant DisplayRows::GetFirstRowBookmark() const {
    Blob bookmark;
    if (!control_.Binding().Cursor() || !GetRowBookmark(FirstVisibleRow(), bookmark)) return {};
    return control_.Binding().BookmarkToVariant(bookmark);
}

HRESULT DisplayRows::SetFirstRow(Variant bookmark, bool allSplits) const {
    if (!Port().HasGrid()) return S_OK;
    DataBinding& binding = control_.Binding();
    if (!binding.Cursor() || !binding.IsValidBookmark(bookmark)) return control_.SetError(error::InvalidBookmark);

    const Blob target(bookmark, binding.DataMode());
    int row = FindDisplayRow(target);
    if (row == 0) {
        control_.Refresh().InvalidateData(target);
        row = CurrentRow();
    }
    const AllSplitsScope splits(Port(), allSplits || Port().Perform(msg::GetBroadcast));
    Port().Perform(msg::SetTopRow, row);
    return S_OK;
}

HRESULT DisplayRows::SetLeftColumn(int columnIndex, bool allSplits) const {
    if (!Port().HasGrid()) return S_OK;
    if (columnIndex < 0 || columnIndex >= Port().Perform(msg::GetColumnCount)) {
        return control_.SetError(error::InvalidColumnIndex);
    }
    const AllSplitsScope splits(Port(), allSplits || Port().Perform(msg::GetBroadcast));
    Port().Perform(msg::SetLeftColumn, columnIndex + 1);
    return S_OK;
}

HRESULT DisplayRows::ScrollBy(int rows, int columns) const {
    // The grid adds a page to the top row.
    constexpr std::int64_t HighestTopRow = INT_MAX / 2;
    if (rows != 0) {
        const auto top = std::clamp<std::int64_t>(std::int64_t{FirstVisibleRow()} + rows, 1, HighestTopRow);
        Port().Perform(msg::SetTopRow, static_cast<int>(top));
    }
    const bool refused = columns != 0 && Port().Perform(msg::ScrollColumns, columns) != Status::Ok;
    return refused ? control_.SetError(error::ScrollOutOfRange) : S_OK;
}

bool DisplayRows::MoveCursorToRow(int row, bool next) const {
    if (!control_.Binding().IsBoundMode()) return control_.OnRowChanging(row + 1, false);
    return control_.Edits().addingNewRow && control_.OnRowChanging(next ? row + 1 : row, false);
}

}  // namespace vtl
