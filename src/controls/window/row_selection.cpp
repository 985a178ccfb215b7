#include "controls/window/row_selection.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/grid_messages.h"
#include "resources/events.h"

namespace vtl {

bool RowSelection::IsRowSelected(int row) const {
    Blob bookmark;
    return !selected_.IsEmpty() && control_.Rows().GetRowBookmark(row, bookmark) && selected_.Contains(bookmark);
}

std::vector<int> RowSelection::SelectedRowsInView() const {
    const DisplayRows& rows = control_.Rows();
    std::vector<int> found;
    for (int row = rows.FirstVisibleRow(), last = rows.LastVisibleRow(); row <= last; ++row) {
        if (!rows.IsAddNewRow(row) && IsRowSelected(row)) found.push_back(row);
    }
    return found;
}

int RowSelection::FindSelectedDisplayRow(bool fromEnd) const {
    const std::vector<int> selected = SelectedRowsInView();
    if (selected.empty()) return -1;
    return fromEnd ? selected.back() : selected.front();
}

bool RowSelection::IsSelectionContiguous() const {
    const std::vector<int> selected = SelectedRowsInView();
    return !selected.empty() && selected.back() - selected.front() + 1 == static_cast<int>(selected.size());
}

bool RowSelection::BeepInsideSelection(int row) const {
    const std::vector<int> selected = SelectedRowsInView();
    if (!selected.empty() && row > selected.front() && row < selected.back()) MessageBeep(static_cast<UINT>(-1));
    return false;
}

void RowSelection::RefreshRows(const std::vector<int>& rows) const {
    for (const int row : rows) control_.Port().Perform(msg::RefreshRow, row);
}

void RowSelection::RefreshSelectedRows() const { RefreshRows(SelectedRowsInView()); }

void RowSelection::Replace(BlobSet bookmarks) {
    const std::vector<int> former = SelectedRowsInView();
    selected_ = std::move(bookmarks);
    RefreshRows(former);
    RefreshSelectedRows();
}

void RowSelection::Clear() { Replace({}); }

bool RowSelection::FireSelChange() {
    const ScopedValue firing(firingSelChange_, true);
    short cancel = 0;
    event::SelChange.Fire(control_, &cancel);
    return cancel != 0;
}

void RowSelection::Restore() { Replace(std::exchange(saved_, {})); }

void RowSelection::SelectBookmarkRange(const Blob& from, const Blob& to) {
    BlobSet range;
    const auto cursor = control_.Binding().Cursor();
    if (cursor && FAILED(cursor->CollectBookmarkRange(from, to, range))) range.Clear();
    Replace(std::move(range));
}

}  // namespace vtl
