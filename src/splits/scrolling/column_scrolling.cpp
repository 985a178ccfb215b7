// Scrolling by columns.

#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/column_steps.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

int CellsWidth(const Split& split) { return Width(split.Geometry().GetCellsRect()); }

/// Repaints what looks different in its new place: it cannot be moved as pixels.
void RepaintAfterColumnScroll(Split& split, int oldLeft) {
    const Grid& grid = split.OwnerGrid();
    const SplitColumnList& columns = split.Columns();
    SplitInvalidator& invalidator = split.Invalidator();
    const int left = split.viewport.leftColumn;
    const int last = split.viewport.lastVisibleColumn;

    if (!split.options.partialRightColumn) invalidator.InvalidateColumns(left, last);
    const bool stretched = split.options.extendRightColumn && columns.NextVisible(last + 1) == 0;
    if (stretched || !split.Geometry().IsColumnFullyVisible(last, false)) invalidator.InvalidateColumns(last);
    // The left column carries the outline's glyphs.
    if (columns.GetGroupLevel(left) != grid.groupLevelMax) {
        invalidator.InvalidateColumns(left);
        invalidator.InvalidateColumns(oldLeft);
    }
    // A frame around the current row ends at the split's edges.
    const bool framesRow = grid.view.rowFocusRect || split.options.MarksWholeRow();
    if (framesRow && split.viewport.HasRow(grid.currentRow)) invalidator.InvalidateRow(grid.currentRow);
}

}  // namespace

int SplitScroller::SumColumnWidths(int from, int to) const {
    const SplitColumnList& columns = split_.Columns();
    int sum = 0;
    for (int position = from; position <= to; ++position) {
        if (columns.IsVisible(position)) sum = AddWidth(sum, columns.GetWidth(position));
    }
    return sum;
}

/// Goes left from a position, over as many columns as have room beside the `used` pixels.
int SplitScroller::LeftmostFitting(int position, int used) const {
    const SplitColumnList& columns = split_.Columns();
    const int width = CellsWidth(split_);
    for (int before = columns.PrevVisible(position - 1); before != 0; before = columns.PrevVisible(before - 1)) {
        used = AddWidth(used, columns.GetWidth(before));
        if (used > width) break;
        position = before;
    }
    return position;
}

int SplitScroller::ClampLeftColumn(int position) const {
    if (split_.options.ScrollsPastLastColumn() || position <= split_.viewport.leftColumn) return position;
    const SplitColumnList& columns = split_.Columns();
    const int rest = SumColumnWidths(position, columns.GetCount());
    if (rest > CellsWidth(split_)) return position;
    // Columns that fill the width exactly have nothing to spare. A hidden column that stays leftmost gives way to the
    // next one shown, not to the one before it.
    const int shown = columns.NextVisible(LeftmostFitting(position, rest + 1));
    return shown != 0 ? shown : position;
}

void SplitScroller::SetLeftColumn(int position) {
    if (position <= 0 || split_.IsMultipleLines()) return;
    const SplitColumnList& columns = split_.Columns();
    if (columns.NextVisible(position) == 0) position = columns.PrevVisible(columns.GetCount());
    const int oldLeft = split_.viewport.leftColumn;
    if (position != 0) position = ClampLeftColumn(position);
    if (position == 0 || position == oldLeft) return;

    const bool awaitsEditor = AwaitsEditor(split_);
    LayoutColumns(position, false);
    if (split_.viewport.showsHorizontalBar) split_.ScrollBars().UpdateHorizontalThumb();
    ScrollColumnPixels(oldLeft);
    FollowWithEditor(split_, awaitsEditor);
}

void SplitScroller::ScrollColumnPixels(int oldLeft) {
    const int left = split_.viewport.leftColumn;
    const int distance = SumColumnWidths(left, oldLeft - 1) - SumColumnWidths(oldLeft, left - 1);
    const RECT cells = split_.Geometry().GetCellsRect();
    if (std::abs(distance) > Width(cells)) return split_.Invalidate();

    const RangeFrame& frame = split_.Range();
    if (frame.exists && split_.gesture != Gesture::CellRangeSelect) split_.Invalidate(&frame.drawnRect);
    ScrollPixels(cells, distance * split_.Geometry().Forward(), 0);
    // A column draws its first pixels differently against the split's edge: the former left one did, the new one will.
    constexpr int Overlap = 2;
    const RECT nearEdge = split_.Geometry().Trimmed(cells, 0, Width(cells) - std::max(distance, 0) - Overlap);
    split_.Invalidate(&nearEdge);
    RepaintAfterColumnScroll(split_, oldLeft);
}

void SplitScroller::EnsureColumnVisible(int position, bool partialOk) {
    if (split_.Geometry().IsColumnFullyVisible(position, partialOk)) return;
    if (position < split_.viewport.leftColumn) return SetLeftColumn(position);
    SetLeftColumn(LeftmostFitting(position, split_.Columns().GetInnerWidth(position)));
}

void SplitScroller::SetCurrentColumn(int position) {
    if (position == split_.current.column) return;
    EnsureColumnVisible(position, false);
    const int row = split_.OwnerGrid().currentRow;
    if (split_.current.inFilterBar || row >= 1) split_.SetCurrentCell(position, row);
}

void SplitScroller::OnColumnScroll(WPARAM request, HWND /*bar*/) {
    if (split_.IsMultipleLines()) return;
    const SplitColumnList& columns = split_.Columns();
    const int left = split_.viewport.leftColumn;
    lastHorizontalCode_ = split_.IsRightToLeft() ? MirroredCode(LOWORD(request)) : LOWORD(request);
    switch (lastHorizontalCode_) {
        case SB_LINELEFT: return SetLeftColumn(columns.PrevVisible(left - 1));
        case SB_LINERIGHT:
            if (CanStepRight(split_)) SetLeftColumn(columns.NextVisible(left + 1));
            break;
        case SB_PAGELEFT: return PageLeft();
        case SB_PAGERIGHT:
            return SetLeftColumn(std::max(split_.viewport.lastVisibleColumn, columns.NextVisible(left + 1)));
        // Unlike the rows, the columns show no tip for a thumb that is only dragged.
        case SB_THUMBTRACK:
            if (split_.OwnerGrid().view.scrollTrack) FollowColumnThumb(HIWORD(request));
            break;
        case SB_THUMBPOSITION: return FollowColumnThumb(HIWORD(request));
        case SB_ENDSCROLL:
            if (split_.options.sizeMode == SplitSizeMode::NumberOfColumns) split_.InvalidateHBar();
            break;
    }
}

/// Scrolls back until the left column is the last one in view, and by one column at least.
void SplitScroller::PageLeft() {
    const SplitColumnList& columns = split_.Columns();
    const int oldLeft = split_.viewport.leftColumn;
    const int previous = columns.PrevVisible(oldLeft - 1);
    if (previous == 0) return;

    const bool awaitsEditor = AwaitsEditor(split_);
    const int roomNeeded = split_.options.partialRightColumn ? 1 : columns.GetInnerWidth(oldLeft);
    LayoutColumns(std::min(LeftmostFitting(oldLeft, roomNeeded), previous), false);
    split_.Invalidate();
    FollowWithEditor(split_, awaitsEditor);
}

void SplitScroller::FollowColumnThumb(int thumb) {
    const int ordinal = split_.ScrollBars().MirrorHorizontal(thumb);
    SetLeftColumn(split_.Columns().NthVisible(ordinal));
    ShowColumnScrollTip(split_, ordinal, ScrollBar::Horizontal);
}

}  // namespace vtl
