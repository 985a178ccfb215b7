// The row count, the current row, and the requests to fetch cells again.

#include <algorithm>

#include "grid/api/grid_messages.h"
#include "grid/messages/grid_router.h"
#include "grid/model/column_table.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/cells/cell_values.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// As the reported row, it makes the next paint report the current row whatever that is.
constexpr int ForceReport = -1;

// Row 0 stands for no row and is accepted: with 5 rows, 0 to 5 pass, while -1 and 6 fail.
bool IsRowOrNone(const Grid& grid, int row) { return row >= 0 && row <= grid.rowCount; }
// The result can still be 0, when 0 is asked for and there is no current row.
int RowOrCurrent(const Grid& grid, int row) { return row != 0 ? row : grid.currentRow; }
int ColumnOrCurrent(const Grid& grid, int column) { return column != 0 ? column : grid.GetCurrentColumn(); }
bool IsColumnOrNone(const Grid& grid, int column) { return column >= 0 && column <= grid.Columns().GetCount(); }
// The grid owes its owner a report while these differ. ForceReport is negative and so differs from
// every real row and from 0.
bool IsRowChangePending(const Grid& grid) { return grid.currentRow != grid.reported.row; }

void ShowAddedRows(Grid& grid, int oldCount) {
    grid.Layout().EnsureLayout();
    grid.AllSplits().RefreshAllTopRows();
    // Starts at the old last row and not after it: going from 3 rows to 5 invalidates rows 3 to 5.
    // From an empty grid it starts at row 1.
    grid.AllSplits().InvalidateCells(1, std::max(oldCount, 1), grid.Columns().GetCount(), grid.rowCount);
    grid.AllSplits().UpdateAllScrollBars();
}

// Growing repaints the added rows, shrinking lays the splits out again, and an unchanged count
// does neither. A negative count fails before anything is changed.
Status SetRowCount(Grid& grid, int count) {
    if (count < 0) return Status::Failed;
    const int oldCount = std::exchange(grid.rowCount, count);
    // Keeps the current row within the new count; with no rows left it becomes 0.
    grid.currentRow = std::min(grid.currentRow, count);
    if (count > oldCount) ShowAddedRows(grid, oldCount);
    if (count < oldCount) {
        grid.Layout().LayoutSplits();
        if (grid.reported.row > oldCount) grid.reported.row = ForceReport;
    }
    return Status::Ok;
}

/// A grid that nobody sees has nothing to scroll or repaint.
void MoveCurrentRow(Grid& grid, int row, bool notifyWhenHidden) {
    if (IsWindowVisible(grid.Window())) {
        grid.Layout().EnsureLayout();
        // Only the upper end is limited here, so callers must not pass a negative row.
        // SetCurrentRow checks for that, and RefreshCurrentRow passes positive rows only.
        grid.SetCurrentRow(std::min(row, grid.rowCount), nullptr);
        return;
    }
    grid.currentRow = std::min(row, grid.rowCount);
    if (notifyWhenHidden) grid.NotifyOwner(Notification::CurrentRowSet);
}

Status SetCurrentRow(Grid& grid, int row) {
    if (!IsRowOrNone(grid, row)) return Status::Failed;
    // An edit that cannot be committed keeps the current row where it is; the answer is Ok all the
    // same. Naming the row that is already current does not touch the edit.
    if (row != grid.currentRow && grid.CurrentSplit().Editing().CommitEdit()) MoveCurrentRow(grid, row, true);
    return Status::Ok;
}

void PlaceOrRemoveEditor(Grid& grid, bool place) {
    if (!place) return grid.CurrentSplit().Editing().RemoveEditor(true);
    // The editor is placed by the position of its cell, which has to be up to date.
    grid.Layout().EnsureLayout();
    grid.CurrentSplit().Editing().PlaceEditor(grid.currentRow);
}

void SetCurrentRowQuietly(Grid& grid, bool keepEditorOff, int row) {
    // Read before the current row changes, because the question compares it with the reported row.
    const bool pending = IsRowChangePending(grid);
    grid.currentRow = std::clamp(row, 0, grid.rowCount);
    // A quiet move must not hide an earlier change that is still unreported. With current and
    // reported row both 4, moving to 7 makes both 7; with reported row 2 it becomes ForceReport,
    // so the report is still due.
    grid.reported.row = pending ? ForceReport : grid.currentRow;
    PlaceOrRemoveEditor(grid, !keepEditorOff && grid.currentRow != 0);
}

// The short way for when neither the row count nor the data changed. A row of 0 or less leaves the
// grid without a current row, and an earlier unreported change stays pending.
void RefreshCurrentRow(Grid& grid, const RowRefresh& refresh) {
    if (refresh.currentRow == grid.currentRow) return;
    const bool pending = IsRowChangePending(grid);
    // A hidden grid notifies the owner if a change was already pending or if the caller asks for a
    // report.
    if (refresh.currentRow > 0) return MoveCurrentRow(grid, refresh.currentRow, pending || refresh.reportRow);
    grid.currentRow = 0;
    grid.reported.row = pending ? ForceReport : 0;
}

void FollowRefreshedRow(Grid& grid, bool scroll) {
    grid.Layout().EnsureLayout();
    const bool hasRow = grid.currentRow != 0;
    if (scroll && hasRow) grid.AllSplits().ScrollSplitsToRow(grid.currentRow, nullptr);
    // The editor comes after the scrolling, so that it lands where the row has ended up. Without a
    // current row it is removed.
    PlaceOrRemoveEditor(grid, hasRow);
    if (scroll && !hasRow) {
        // With no row to follow, each split scrolls to the top row that it already has, so that
        // this row is checked against the new count.
        grid.Splits().ForEach([](Split& split) { split.Scroller().ScrollToTopRow(split.viewport.firstVisibleRow); });
    }
}

// Order matters here: what is owed to the owner is read first, then the count and the row change,
// then the view follows, and the reported row is written last.
void RefreshRows(Grid& grid, const RowRefresh& refresh) {
    if (refresh.rowCount == grid.rowCount && !refresh.dataChanged) return RefreshCurrentRow(grid, refresh);

    const bool report = IsRowChangePending(grid) || refresh.reportRow;
    const int oldRow = grid.currentRow;
    grid.rowCount = std::max(refresh.rowCount, 0);
    // Limited by the new count, which therefore has to be stored first: row 9 of a grid refreshed
    // to 6 rows becomes 6, and a negative row becomes 0.
    grid.currentRow = std::clamp(refresh.currentRow, 0, grid.rowCount);
    FollowRefreshedRow(grid, refresh.scrollToRow);
    if (grid.rowCount == 0) grid.Layout().LayoutSplits();
    grid.reported.row = report ? ForceReport : grid.currentRow;

    if (refresh.dataChanged) grid.AllSplits().ForEachOtherSplitReset(nullptr);
    grid.Splits().ForEach([](Split& split) { split.Invalidator().InvalidateEmptyRows(); });
    // Compares the row after limiting with the old one, so a refresh that ends on the same row
    // sends no notification.
    if (refresh.reportRow && grid.currentRow != oldRow) grid.NotifyOwner(Notification::CurrentRowSet);
    grid.AllSplits().UpdateAllScrollBars();
}

void ResetRows(Grid& grid, RowsAndCurrent rows) {
    // All three switches are on, and changed data rules out the short way, so the whole refresh
    // runs even for an equal count.
    RefreshRows(grid, {rows.rowCount, rows.currentRow, true, true, true});
}

// Row 0 means the current row. An empty grid has nothing to repaint, which counts as success.
Status RefreshRow(Grid& grid, int row) {
    if (!IsRowOrNone(grid, row)) return Status::Failed;
    if (grid.rowCount > 0) grid.AllSplits().ForEachOtherSplitInvalidateRow(nullptr, RowOrCurrent(grid, row));
    return Status::Ok;
}

// Column 0 and row 0 each mean the current one, so 0, 0 refreshes the current cell. Both are
// checked before the empty grid is, so a bad column fails even there.
Status RefreshCell(Grid& grid, int column, int row) {
    if (!IsRowOrNone(grid, row) || !IsColumnOrNone(grid, column)) return Status::Failed;
    if (grid.rowCount == 0) return Status::Ok;
    grid.AllSplits().ForEachOtherSplitInvalidateCell(nullptr, ColumnOrCurrent(grid, column), RowOrCurrent(grid, row));
    return Status::Ok;
}

Status RefreshColumn(Grid& grid, int column) {
    if (!IsColumnOrNone(grid, column)) return Status::Failed;
    column = ColumnOrCurrent(grid, column);
    // The column can still be 0 after the line above, when the grid has no current column; then
    // nothing is invalidated.
    if (grid.rowCount > 0 && column != 0) grid.AllSplits().ForEachOtherSplitInvalidateColumn(nullptr, column);
    return Status::Ok;
}

void RepaintRecordSelector(Grid& grid, int row) {
    grid.Splits().ForEach([&](Split& split) { split.Invalidator().InvalidateRecordSelector(RowOrCurrent(grid, row)); });
}

void AddDestination(GridRouter& router) {
    router.On(msg::HasDestination, [](Grid& grid) { return grid.destination.valid; });
    router.On(msg::GetDestinationSplitIndex, [](Grid& grid) { return grid.destination.split; });
    router.On(msg::GetDestinationRow, [](Grid& grid) { return grid.destination.row; });
    // Turns the column number, which starts at 1, into an index that starts at 0: 3 gives 2, while
    // 0 and negative numbers give -1.
    router.On(msg::GetDestinationColumnIndex, [](Grid& grid) { return std::max(grid.destination.column, 0) - 1; });
}

}  // namespace

void AddRowMessages(GridRouter& router) {
    router.On(msg::GetRowCount, [](Grid& grid) { return grid.rowCount; });
    router.On(msg::SetRowCount, SetRowCount);
    router.On(msg::GetCurrentRow, [](Grid& grid) { return grid.currentRow; });
    router.On(msg::SetCurrentRow, SetCurrentRow);
    router.On(msg::SetCurrentRowQuietly, SetCurrentRowQuietly);
    router.On(msg::RefreshRows, RefreshRows);
    router.On(msg::ResetRows, ResetRows);
    router.On(msg::GetReportedRow, [](Grid& grid) { return grid.reported.row; });
    router.On(msg::IsRowChangePending, IsRowChangePending);
    router.On(msg::IsColumnChangePending, [](Grid& grid) { return grid.GetCurrentColumn() != grid.reported.column; });
    router.On(msg::UncheckCurrentRow, [](Grid& grid) {
        grid.Layout().EnsureLayout();
        grid.CurrentSplit().Values().UncheckCurrentRow();
    });
    AddDestination(router);

    router.On(msg::RefreshRow, RefreshRow);
    router.On(msg::RefreshCell, RefreshCell);
    router.On(msg::RefreshColumn, RefreshColumn);
    router.On(msg::RefreshAll, [](Grid& grid) { grid.AllSplits().ForEachOtherSplitReset(nullptr); });
    router.On(msg::RepaintRecordSelector, RepaintRecordSelector);
    router.On(msg::UpdateScrollBars, [](Grid& grid) {
        // Scroll bars are worked out from the sizes that the layout sets, so a pending layout goes
        // first.
        grid.Layout().EnsureLayout();
        grid.AllSplits().UpdateAllScrollBars();
    });
}

}  // namespace vtl
