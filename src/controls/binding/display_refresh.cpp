// Laying out the grid's virtual range of rows around the cursor.

#include "controls/binding/display_refresh.h"

#include <algorithm>

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"

namespace vtl {

int DisplayRefresh::VirtualRowCount(DataCursor& cursor) {
    int rows = 0;
    bool complete = false;
    if (FAILED(cursor.GetApproximateCount(rows, complete))) return LeastVirtualRowCount;
    // Wherever the row in the middle lies in the data, both ends must fall inside the range.
    constexpr int Margin = 1000;
    return std::max(LeastVirtualRowCount, 2 * (std::clamp(rows, 0, MostVirtualRowCount / 2) + Margin));
}

void DisplayRefresh::ResetRows(int rowCount, int currentRow) {
    ++generation_;
    refreshDue_ = false;
    control_.Port().Perform(msg::ResetRows, RowsAndCurrent{rowCount, currentRow});
}

void DisplayRefresh::CenterOnCursor(DataCursor& cursor) {
    const int rowCount = VirtualRowCount(cursor);
    cursor.anchorRow = rowCount / 2;
    SetRefreshPending();
    const ScopedValue refreshing(refreshing_, true);
    ResetRows(rowCount, rowCount / 2);
}

void DisplayRefresh::SetRefreshPending() { refreshFromTop = refreshFromBottom = true; }

void DisplayRefresh::RefreshIfIdle() {
    if (!refreshing_) RefreshAfterRebind();
}

void DisplayRefresh::RefreshAfterRebind() {
    if (control_.IsDesignTime() || control_.Binding().Postpone([this] { RefreshAfterRebind(); })) return;
    if (!control_.EventsUnfrozen()) {
        refreshDue_ = true;
        return control_.Deferred().RefreshAtThaw();
    }
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return;
    cursor->Resync();
    // The shared current row may be one that the data no longer has.
    if (Blob reached; FAILED(cursor->GetBookmark(reached))) cursor->MoveTo(BookmarkFirst, 1);
    if (cursor == control_.Binding().Cursor()) CenterOnCursor(*cursor);
}

void DisplayRefresh::OnThaw() {
    if (!refreshDue_) return control_.Port().Relayout();
    const bool hadCurrentRow = control_.Rows().CurrentRow() != 0;
    const unsigned expected = generation_ + 1;
    RefreshAfterRebind();
    // A row that a handler has chosen meanwhile stays current.
    if (!hadCurrentRow && generation_ == expected &&
        control_.Rows().CurrentRow() == control_.Rows().FirstVisibleRow()) {
        control_.Port().Perform(msg::SetCurrentRow, 0);
    }
}

void DisplayRefresh::InvalidateData(const Blob& bookmark) {
    if (control_.Binding().Postpone([this, bookmark] { InvalidateData(bookmark); })) return;
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return;
    cursor->MoveTo(bookmark, 0);
    CenterOnCursor(*cursor);
}

void DisplayRefresh::ProcessPendingRefresh() {
    if (control_.Binding().Postpone([this] { ProcessPendingRefresh(); })) return;
    const auto cursor = control_.Binding().Cursor();
    if (!refreshFromTop || !cursor) {
        control_.Port().Perform(msg::SetCurrentRow, 1);
        return;
    }
    cursor->MoveTo(BookmarkFirst, 1);
    cursor->anchorRow = 1;
    refreshFromBottom = true;
    ResetRows(VirtualRowCount(*cursor), 1);
}

void DisplayRefresh::ShowLastRow() {
    if (control_.Binding().Postpone([this] { ShowLastRow(); })) return;
    const GridPort& port = control_.Port();
    const auto cursor = control_.Binding().Cursor();
    const int addNewRows = control_.State().addNewOffered ? 1 : 0;
    if (!refreshFromBottom || !cursor) {
        const int last = control_.Rows().RowCount() - addNewRows;
        if (last < 1) return;
        port.Perform(msg::SetTopRow, last);
        port.Perform(msg::SetCurrentRow, last);
        return;
    }
    const int rowCount = VirtualRowCount(*cursor);
    cursor->MoveTo(BookmarkLast, -1);
    cursor->anchorRow = rowCount - addNewRows;
    refreshFromTop = true;
    ResetRows(rowCount, cursor->anchorRow);
}

}  // namespace vtl
