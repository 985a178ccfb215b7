/*
 * Turns a held button into a growing selection of columns or cells, and scrolls when the pointer
 * stays at an edge or leaves the cells. The ends of the selection are saved on construction, so a
 * refusal by the owner or an abandoned drag can bring them back. A message or a scroll can end the
 * split, hence the IsGone checks between the steps.
 */
#include "splits/mouse/selection_drags.h"

#include "grid/api/messages.h"
#include "grid/input/input_source.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/range_frame.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

SelectionDrag::SelectionDrag(Split& split, Gesture kind)
    : Drag(split, kind), selection_(split.Selection()), saved_{selection_.anchor, selection_.end} {}

void SelectionDrag::End(POINT /*at*/) {
    if (grid_.Owner().FireEvent(GridEvent::ColumnSelectionChange)) selection_.Restore(saved_);
}

void SelectionDrag::Abandon() { selection_.Restore(saved_); }

void ColumnSelect::Begin(POINT /*at*/) {
    ConfinePointer(HeadingBand());
    split_.Mouse().ShowCursorFor(CursorKind::ColumnSelect, false);
    const bool extends = selection_.Exists() && Input().IsKeyDown(VK_SHIFT);
    // With Shift and an anchor at 3, a press on 7 selects 3 to 7; otherwise the old selection goes
    // and 7 becomes both ends.
    if (!extends) selection_.ClearColumnSelection(true);
    selection_.SelectColumnRange(extends ? selection_.anchor : lastTarget_, lastTarget_);
}

void ColumnSelect::Track(POINT at) {
    int target = split_.Geometry().HeaderColumnFromPoint(at.x, at.y);
    const bool mayScroll = split_.options.columnHeaders && !split_.IsMultipleLines() && !IsScrollPaused();
    // Only a pointer still on the last heading scrolls; on a new one that heading is selected
    // first.
    if (mayScroll && target == lastTarget_) target = ScrollAtEdge(at.x, target);
    if (target < 1 || split_.IsGone()) return;

    lastTarget_ = target;
    selection_.SelectColumnRange(selection_.Exists() ? selection_.anchor : target, target);
    // Paint messages wait until the queue holds no others, so the window is updated at once to
    // keep up with the pointer.
    UpdateWindow(split_.Window());
}

/// Answers the position that the selection reaches afterwards.
int ColumnSelect::ScrollAtEdge(int x, int target) {
    const SplitColumnList& columns = split_.Columns();
    const int left = split_.viewport.leftColumn;
    int newLeft = 0;
    int neighbour = 0;
    if (IsAtFarEdge(x)) {
        // With a size of 3 columns, 4 the leftmost and 6 the last, scrolling would leave only 5
        // and 6, so it is not done.
        const bool keepsColumnsInView = split_.options.sizeMode != SplitSizeMode::NumberOfColumns ||
                                        columns.CountVisible(left + 1, columns.GetCount()) >= split_.options.size;
        newLeft = keepsColumnsInView ? columns.NextVisible(left + 1) : 0;
        neighbour = columns.NextVisible(target + 1);
    } else if (IsAtNearEdge(x)) {
        newLeft = neighbour = columns.PrevVisible(left - 1);
    }
    if (newLeft == 0) return target;

    split_.Scroller().SetLeftColumn(newLeft);
    PauseScrolling();
    return neighbour != 0 ? neighbour : target;
}

void ColumnSelect::End(POINT at) {
    split_.Mouse().ShowCursorFor(CursorKind::None, true);
    SelectionDrag::End(at);
}

void CellRangeSelect::Begin(POINT /*at*/) {
    grid_.AllSplits().ClearColumnSelections();
    split_.Range().exists = true;
    split_.Range().anchor = {0, 0};
    grid_.rangeSelectSplit = &split_;
    selection_.SelectColumnRange(last_.position, last_.position);
    grid_.OwnWindow().Send(msg::BeginRangeRows, last_.row, false);
    ReachCell(last_, false);
}

void CellRangeSelect::Track(POINT at) {
    const int rangeRow = grid_.OwnWindow().Send(msg::GetRangeRow);
    if (split_.IsGone()) return;
    std::optional<CellAddress> cell = split_.Geometry().CellFromPoint(at.x, at.y);
    if (!cell || cell->position < 1 || cell->row < 1) {
        cell = IsScrollDue() ? ScrollTowards(at) : std::nullopt;
    } else if (*cell == last_) {
        return;
    }
    // A zero row gives nothing to compare with, so the direction of the last scroll decides.
    if (cell) ReachCell(*cell, rangeRow != 0 ? cell->row > rangeRow : scrolledDown_);
}

bool CellRangeSelect::IsScrollDue() {
    constexpr DWORD ScrollPause = 10;
    const DWORD now = Input().TickCount();
    // The first call only notes the time. With calls at ticks 1000, 1005 and 1012 the answers are
    // false, false and true, and the pause starts again at 1012. The unsigned difference stays
    // right when the tick count wraps.
    if (outsideSince_ && now - *outsideSince_ < ScrollPause) return false;
    return std::exchange(outsideSince_, now).has_value();
}

/// Answers the cell that the range reaches when the pointer is outside the cells.
std::optional<CellAddress> CellRangeSelect::ScrollTowards(POINT at) {
    // Rows go first: when there is no further row, the columns stay where they are too.
    const std::optional<int> row = ScrollRowsTowards(at.y);
    if (!row || *row < 1 || split_.IsGone()) return std::nullopt;
    return CellAddress{ScrollColumnsTowards(at.x), *row};
}

int CellRangeSelect::ScrollColumnsTowards(int x) {
    const SplitGeometry& geometry = split_.Geometry();
    const Viewport& viewport = split_.viewport;
    const RECT cells = geometry.GetCellsRect();
    // The top of the data area stands in for the pointer's own y, which may lie above or below the
    // cells.
    const int under = geometry.ColumnFromPoint(x, geometry.GetDataArea().top);
    if (under >= 1) return under;

    if (geometry.Beyond(x, geometry.NearEdge(cells)) <= 0) {
        split_.Scroller().SetLeftColumn(split_.Columns().PrevVisible(viewport.leftColumn - 1));
        // The viewport is held by reference, so this is the left column after the scroll.
        return viewport.leftColumn;
    }
    if (geometry.Beyond(x, geometry.FarEdge(cells)) >= 0) {
        split_.Scroller().SetLeftColumn(split_.Columns().NextVisible(viewport.leftColumn + 1));
    }
    return viewport.lastVisibleColumn;
}

std::optional<int> CellRangeSelect::ScrollRowsTowards(int y) {
    const Viewport& viewport = split_.viewport;
    const RECT data = split_.Geometry().GetDataArea();
    if (y < data.top) {
        scrolledDown_ = false;
        split_.Scroller().ScrollToTopRow(viewport.firstVisibleRow - 1);
        return viewport.firstVisibleRow;
    }
    if (y < data.bottom) {
        // At y 95, with the top at 40 and rows 20 high, the pointer is 2 rows below the first. The
        // cap keeps the answer on the last visible row when the pointer is in empty space beneath
        // it.
        const int below = (y - data.top) / split_.metrics.RowHeight();
        return viewport.firstVisibleRow + std::min(below, viewport.lastVisibleRow - viewport.firstVisibleRow);
    }
    if (viewport.lastVisibleRow >= grid_.rowCount) {
        split_.NotifyOwner(Notification::PastLastRow);
        return std::nullopt;
    }
    scrolledDown_ = true;
    split_.Scroller().ScrollToTopRow(viewport.firstVisibleRow + 1);
    return viewport.lastVisibleRow;
}

void CellRangeSelect::ReachCell(CellAddress cell, bool downwards) {
    last_ = cell;
    selection_.SelectColumnRange(selection_.Exists() ? selection_.anchor : cell.position, cell.position);
    grid_.OwnWindow().Send(msg::ExtendRangeRows, cell.row, downwards);
    if (split_.IsGone()) return;
    split_.Range().UpdateRangeFrame(cell.row, cell.position, nullptr);
    UpdateWindow(split_.Window());
}

}  // namespace vtl
