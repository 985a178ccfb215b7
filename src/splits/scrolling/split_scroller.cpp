// Scrolling by rows.

#include "splits/scrolling/split_scroller.h"

#include <algorithm>
#include <climits>

#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_values.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Both ends are inclusive row numbers counted from 1. An empty grid gives top 1 and last 0, a
// range without rows.
struct RowRange {
    int top;
    int last;
};

// The lower limit is applied last, so an empty grid yields 1 and not 0.
int WithinRows(const Split& split, int row) { return std::max(std::min(row, split.OwnerGrid().rowCount), 1); }

// Counts the partly shown row too: with 100 rows and 11 visible, top 90 just fits (10 > 10 fails)
// and 91 passes the end (10 > 9).
bool PassesLastRow(const Split& split, int top) {
    return split.viewport.visibleRows - 1 > split.OwnerGrid().rowCount - top;
}

bool AllRowsFit(const Split& split) { return split.OwnerGrid().rowCount <= split.viewport.fullVisibleRows; }

/// The rows on show when `top` is asked for as the first: never beyond the last page.
RowRange RowsFrom(const Split& split, int top) {
    const int rowCount = split.OwnerGrid().rowCount;
    if (AllRowsFit(split)) return {1, rowCount};
    if (!PassesLastRow(split, top)) return {top, top - 1 + split.viewport.visibleRows};
    // The last page is measured in whole rows, so the last row is not cut off: 100 rows with 10
    // whole ones give 91 to 100. The `max` keeps the top at `rowCount` when not even one whole row
    // fits.
    return {rowCount - std::max(split.viewport.fullVisibleRows - 1, 0), rowCount};
}

RowWindow WindowAt(const Split& split, int top) {
    const Grid& grid = split.OwnerGrid();
    return {.topRow = top,
            .rowCount = grid.rowCount,
            .currentRow = grid.currentRow,
            .visibleRows = split.viewport.fullVisibleRows};
}

/// Lets the owner bring the rows in; its answer, if it gives one, has been applied to every split.
std::optional<RowWindow> RequestRows(Split& split, int top) {
    Grid& grid = split.OwnerGrid();
    RowWindow window = WindowAt(split, top);
    // Sending runs the owner's code, which may destroy the grid, so that is checked before the
    // splits are touched.
    if (!grid.OwnWindow().Send(msg::AdjustRowWindow, window) || grid.IsGone()) return std::nullopt;
    grid.AllSplits().ShiftRows(window);
    return window;
}

/// The frame has scrolled with the cells, so the row that its edge has moved into is repainted with it.
void RepaintScrolledFrame(Split& split) {
    RangeFrame& frame = split.Range();
    if (!frame.exists || split.gesture == Gesture::CellRangeSelect) return;
    const Viewport& viewport = split.viewport;
    if (frame.framedCell.row == viewport.firstVisibleRow + 1 || frame.framedCell.row == viewport.lastVisibleRow) {
        // `drawnRect` belongs to the frame and is not a copy, so the added row height stays in it
        // after this repaint.
        frame.drawnRect.bottom += split.metrics.RowHeight();
    } else if (viewport.lastVisibleRow == frame.anchor.row + 1) {
        frame.drawnRect.top -= split.metrics.RowHeight();
    }
    split.Invalidate(&frame.drawnRect);
}

/// A merged cell shows its text in the part of it that is in view, so it cannot be moved as pixels.
void RepaintMergedColumns(Split& split) {
    const SplitColumnList& columns = split.Columns();
    for (int position = split.viewport.leftColumn; position <= split.viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position)) continue;
        // The flags are filled for grouped columns alone; at group level 0 they stay clear and
        // merging decides by itself.
        unsigned flags = 0;
        if (columns.GetGroupLevel(position) != 0)
            split.Outline().IsGroupExpanded(split.viewport.firstVisibleRow, position, flags);
        if (columns.MergesEqualCells(position) || (flags & outline::Expanded))
            split.Invalidator().InvalidateColumnData(position);
    }
}

}  // namespace

SplitScroller::~SplitScroller() = default;

// Clamps the row, lets the owner answer, turns the result into a range that ends no later than the
// last row, and then takes the caches and the scroll group along. `ScrollToTopRow` compares the
// top before and after this call to decide what to repaint.
bool SplitScroller::SetTopRow(int row, bool force) {
    // While this split leads, synchronizing the group can come back here; the call has to end at
    // once, or the splits would move each other in turn.
    if (leadsGroup_) return false;
    lastThumbPosition_ = NoThumbPosition;
    Viewport& viewport = split_.viewport;
    const int oldTop = viewport.firstVisibleRow;
    row = WithinRows(split_, row);

    // `row` is captured by reference, so the later call tests the row as the owner's answer and
    // the second clamp have left it.
    const auto hitsLastPage = [&] { return !AllRowsFit(split_) && PassesLastRow(split_, row); };
    // A row whose page would pass the end is not requested unless `force` is set.
    const std::optional<RowWindow> answer = force || !hitsLastPage() ? RequestRows(split_, row) : std::nullopt;
    if (split_.IsGone()) return false;
    // The answer may name another row and the request may have changed the row count, so the row
    // is clamped again.
    row = WithinRows(split_, answer ? answer->topRow : row);

    const RowRange range = RowsFrom(split_, row);
    // Counted from the viewport as it is now, not from `oldTop`, because applying an answer can
    // renumber the first visible row.
    const int shift = range.top - viewport.firstVisibleRow;
    viewport.firstVisibleRow = range.top;
    viewport.lastVisibleRow = range.last;
    // At the last page, with the top the same before and after the request, the caches and the
    // group have nothing to follow.
    if (hitsLastPage() && range.top == oldTop && shift == 0) return false;

    split_.Caches().FollowScroll(shift);
    const ScopedValue leading(leadsGroup_, true);
    split_.OwnerGrid().Splits().SyncScrollGroup(split_.options.scrollGroup, split_);
    return answer.has_value();
}

// Uses the same clamp and page limit as `SetTopRow` but asks the owner nothing, so it can be
// called before deciding to scroll.
bool SplitScroller::WouldChangeTopRow(int row) const {
    return RowsFrom(split_, WithinRows(split_, row)).top != split_.viewport.firstVisibleRow;
}

void SplitScroller::ScrollToTopRow(int row) {
    if (row == 0) return;
    const int oldTop = split_.viewport.firstVisibleRow;
    const bool answered = SetTopRow(row, false);
    if (split_.IsGone()) return;

    // Positive when the rows move down: going from top 10 to 12 gives -2, and the pixels move up.
    const int moved = oldTop - split_.viewport.firstVisibleRow;
    // Pixels are worth moving only if some rows stay on show under the same numbers. With 11
    // visible rows, going from top 10 to 21 leaves none of rows 10 to 20.
    if (answered || std::abs(moved) >= split_.viewport.visibleRows) {
        split_.Invalidator().InvalidateData(true);
    } else if (moved != 0) {
        ScrollRowsBy(moved);
    }
    split_.Editing().UpdateEditorPosition();
}

void SplitScroller::RefreshTopRow() {
    const int top = split_.viewport.firstVisibleRow;
    // The top can change without an answer when rows have gone: top 50 with 40 rows left and 10
    // whole ones on a page becomes 31.
    const bool answered = SetTopRow(top, false);
    // An answer clears the caches, even one that leaves the rows where they were; what they showed may be old.
    if (!split_.IsGone() && (answered || split_.viewport.firstVisibleRow != top)) {
        split_.Invalidator().InvalidateData(true);
    }
}

void SplitScroller::ScrollRowsBy(int rows) {
    const int rowHeight = split_.metrics.RowHeight();
    RECT area = split_.Geometry().GetDataArea();
    // The moved area ends with the last visible row, or with the data area where that cuts the row
    // off.
    area.bottom = std::min(area.bottom, area.top + split_.viewport.visibleRows * rowHeight);
    ScrollPixels(area, 0, rows * rowHeight);
    RepaintScrolledFrame(split_);
    if (!split_.IsMultipleLines()) RepaintMergedColumns(split_);
}

// Each part is also the clip rectangle, so nothing outside it is drawn over. Without a window the
// answer is an empty rectangle.
RECT SplitScroller::ScrollPixels(const RECT& area, int dx, int dy) {
    RECT uncovered{};
    if (!split_.Window()) return uncovered;
    const auto scroll = [&](const RECT& part, UINT flags) {
        RECT updated{};
        ScrollWindowEx(split_.Window(), dx, dy, &part, &part, nullptr, &updated, SW_INVALIDATE | SW_ERASE | flags);
        UnionRect(&uncovered, &uncovered, &updated);
    };
    const HWND editor = split_.Editing().EditorWindow();
    if (!editor) {
        scroll(area, 0);
        return uncovered;
    }

    // The editor goes along. The horizontal bar's window reaches into the last line of pixels, and must not.
    const RECT lastLine{area.left, area.bottom - 1, area.right, area.bottom};
    // Hiding the caret is cumulative, so this call needs the matching `ShowCaret` below; in
    // between, no caret is copied along with the pixels.
    HideCaret(editor);
    scroll({area.left, area.top, area.right, lastLine.top}, SW_SCROLLCHILDREN);
    scroll(lastLine, 0);
    ShowCaret(editor);
    return uncovered;
}

// Renumbers the rows in view without moving pixels: top 5 with a shift of 3 becomes 8, and with a
// shift of -10 it becomes 1.
void SplitScroller::ShiftRowNumbers(const RowWindow& answer) {
    Viewport& viewport = split_.viewport;
    // The owner's shift is outside input, which may carry the row past the end of `int`.
    viewport.firstVisibleRow = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(viewport.firstVisibleRow) + answer.shift, 1, INT_MAX));
    viewport.reportedTopRow = answer.Shifted(viewport.reportedTopRow);
    split_.Caches().ResetAllCaches(false);
    split_.ScrollBars().UpdateVScrollBar();
    // With 100 rows and the top at 95, 6 rows are left, so the last visible row is 100 even if 11
    // would fit.
    const int rowsLeft = split_.OwnerGrid().rowCount - viewport.firstVisibleRow + 1;
    viewport.lastVisibleRow = viewport.firstVisibleRow - 1 + std::min(viewport.visibleRows, rowsLeft);
}

void SplitScroller::GoToRow(int row) {
    const Viewport& viewport = split_.viewport;
    const int currentRow = split_.OwnerGrid().currentRow;
    // When the two counts differ, the last visible row is only partly in view and is treated as
    // one to be scrolled to.
    const bool isCut = row == viewport.lastVisibleRow && viewport.visibleRows != viewport.fullVisibleRows;
    if (row != currentRow && (!viewport.HasRow(row) || isCut)) {
        if (row < viewport.lastVisibleRow) {
            // A row just below the current one is reached by making the current row the top, so
            // both are in view.
            ScrollToTopRow(row - 1 == currentRow ? std::max(currentRow, 1) : row);
        } else {
            // Leaves room for the cut row below the target: with 11 visible rows, row 50 gives top
            // 41, and 50 is the last but one. With one or two visible rows the target itself comes
            // last.
            ScrollToTopRow(row - std::max(viewport.visibleRows, 1) + (viewport.visibleRows > 2 ? 2 : 1));
        }
    }
    split_.SetCurrentCell(split_.current.column, row);
}

// Must run while the grid still holds the old current row. The row cache is indexed from the first
// visible row: row 12 under top 10 is entry 2.
void SplitScroller::RepaintRowChange(int newRow) {
    for (const int row : {split_.OwnerGrid().currentRow, newRow}) {
        if (!split_.viewport.HasRow(row)) continue;
        split_.Caches().rows.Invalidate(row - split_.viewport.firstVisibleRow);
        split_.Invalidator().InvalidateRow(row);
    }
}

void SplitScroller::OnRowScroll(WPARAM request, HWND /*bar*/) { ScrollRowsFromBar(request, ScrollBar::Vertical); }

void SplitScroller::ScrollRowsFromBar(WPARAM request, ScrollBar bar) {
    const Grid& grid = split_.OwnerGrid();
    const int top = split_.viewport.firstVisibleRow;
    // At least 1, so a page request still moves when no whole row fits.
    const int page = std::max(split_.viewport.fullVisibleRows, 1);
    const int code = LOWORD(request);
    // A line or a page forgets the thumb even where it moves nothing, so the thumb's next release at that place counts.
    if (code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN)
        lastThumbPosition_ = NoThumbPosition;
    switch (code) {
        case SB_LINEUP:
            if (top > 1 && WouldChangeTopRow(top - 1)) ScrollToTopRow(top - 1);
            break;
        case SB_LINEDOWN:
            // The last row is already wholly in view, as with top 91, a page of 10 and 100 rows
            // (10 > 9), so the owner is told instead.
            if (page > grid.rowCount - top) return split_.NotifyOwner(Notification::PastLastRow);
            if (WouldChangeTopRow(top + 1)) ScrollToTopRow(top + 1);
            break;
        case SB_PAGEUP:
            if (top > 1) ScrollToTopRow(std::max(top - page, 1));
            break;
        case SB_PAGEDOWN:
            // Top 95 of 100 asks for row 100, and `SetTopRow` then holds it back to the last page.
            if (top < grid.rowCount) ScrollToTopRow(top + std::min(page, grid.rowCount - top));
            break;
        case SB_THUMBTRACK: return FollowThumb(HIWORD(request), bar, grid.view.scrollTrack);
        case SB_THUMBPOSITION: return FollowThumb(HIWORD(request), bar, true);
    }
}

void SplitScroller::FollowThumb(int position, ScrollBar bar, bool scroll) {
    Grid& grid = split_.OwnerGrid();
    // The thumb at the place it was last acted on scrolls nothing again, but its tip is shown as before.
    const bool repeated = scroll && position == lastThumbPosition_;
    // Without tips, a repeated position or a drag that does not scroll has nothing left to do.
    if (!grid.options.scrollTips && (repeated || !scroll)) return;
    if (scroll) lastThumbPosition_ = position;
    const int mapped = split_.ScrollBars().ScaleScrollPos(ScrollMapping::PositionToRow, position, bar);
    // A negative row means there is nothing to go to. The owner may take part in the conversion,
    // so the split may be gone by now.
    if (mapped < 0 || split_.IsGone()) return;

    const int row = std::max(mapped, 1);
    // With tips on, a new position is acted on even if it maps to the present top row.
    if (scroll && !repeated && (mapped != split_.viewport.firstVisibleRow || grid.options.scrollTips)) {
        split_.SetScrollPos(bar, position, false);
        ScrollToTopRow(row);
        if (split_.IsGone()) return;
        // Moving the top row forgets the thumb; this thumb is the one that moved it.
        lastThumbPosition_ = position;
        grid.OwnWindow().Send(msg::ThumbScrollDone);
    }
    if (!grid.options.scrollTips || split_.IsGone()) return;

    // The bookmark is read only when the thumb scrolls; a drag that merely shows the tip gets an
    // empty text.
    const ScrollTipInfo tip{WindowAt(split_, row), scroll ? split_.Values().GetRowBookmark(row) : CellText{}};
    if (!split_.IsGone()) grid.Tips().ShowScrollTip(split_, position, tip, bar);
}

}  // namespace vtl
