/*
 * Scrolls the records sideways and the fields up and down, and keeps the two scroll bars in step.
 * Moves through the fields end in SetLeftColumn, which lays the fields out, then sets the thumb
 * from the new first field, and then shifts the pixels already on screen. The viewport is the
 * shared state: the scroller writes the first and last visible field, and the scroll bars read
 * them to place the thumbs and to decide whether a bar is shown.
 */
#include "splits/record_views/card_scrolling.h"

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/split_invalidator.h"
#include "splits/record_views/card_geometry.h"
#include "splits/record_views/card_view_split.h"
#include "splits/scrolling/column_steps.h"
#include "splits/split.h"

namespace vtl {

CardScroller::CardScroller(CardViewSplit& view) : SplitScroller(view), view_(view) {}

void CardScroller::OnRowScroll(WPARAM request, HWND /*bar*/) {
    // From right to left both the direction of the request and the thumb are mirrored: a thumb at
    // a quarter of the scale stands for three quarters. UpdateScrollBars applies the same flip
    // when it sets the thumb.
    if (split_.IsRightToLeft()) request = MAKEWPARAM(MirroredCode(LOWORD(request)), ScrollScale - HIWORD(request));
    ScrollRowsFromBar(request, ScrollBar::Horizontal);
}

void CardScroller::ScrollRowsBy(int rows) {
    const CardGeometry& cards = view_.Cards();
    // A negative count goes to later records. Left to right, -2 rows at a stride of 150 shift the
    // pixels by -300, to the left.
    const int shift = rows * cards.RecordStride() * cards.Forward();
    RECT uncovered = ScrollPixels(cards.GetRecordsArea(), shift, 0);
    // The frame around the current record is cut at the split's far edge. On the way to later records that cut edge
    // comes along into a card, beside the strip that the scroll uncovered.
    if (rows >= 0 || IsEmpty(uncovered) || !split_.Window()) return;
    constexpr int CutEdge = 2;
    if (split_.IsRightToLeft()) {
        uncovered.right += CutEdge;
    } else {
        uncovered.left -= CutEdge;
    }
    InvalidateRect(split_.Window(), &uncovered, TRUE);
}

void CardScroller::LayoutColumns(int left, bool startAtNextVisible) {
    SplitColumnList& columns = split_.Columns();
    Viewport& viewport = split_.viewport;
    if (columns.VisibleCount() == 0) return SplitScroller::LayoutColumns(1, false);

    if (split_.current.column == 0) split_.current.column = 1;
    left = std::clamp(left, 1, columns.GetCount());
    // When the field asked for and all behind it are hidden, the last visible one in front of it
    // leads instead.
    if (columns.NextVisible(left) == 0) left = columns.PrevVisible(left);
    viewport.leftColumn = startAtNextVisible ? columns.NextVisible(left) : left;
    viewport.lastVisibleColumn = left;
    split_.metrics.extraLines = 0;
    // This has to come before the loop, which spaces the fields by the row pitch.
    split_.RecalcBandHeights();

    const int bottom = split_.GetClientRect().bottom;
    int y = view_.Cards().CardTop();
    for (int position = left; position <= columns.GetCount(); ++position) {
        columns.SetInPaintRange(position, true);
        if (!columns.IsVisible(position)) continue;
        // Offsets leave out the selector line, so it is added here. With a top of 20, a pitch of
        // 18, a selector of 18 and a bottom of 60, the second line at 38 still counts (56), the
        // third at 56 does not (74). A line that is cut off at the bottom counts as visible.
        if (y + view_.Cards().SelectorHeight() < bottom) viewport.lastVisibleColumn = position;
        // Fields below the split's edge get an offset too; hidden ones get none and take no room.
        columns.Find(position)->offset = y;
        y += split_.metrics.rowPitch;
    }
    DropCachesOutOfView(split_);
}

void CardScroller::SetLeftColumn(int position) {
    // Callers pass 0 when their search found no field, and nothing moves then.
    if (position <= 0) return;
    const SplitColumnList& columns = split_.Columns();
    const int next = columns.NextVisible(position);
    const int target = next != 0 ? next : columns.PrevVisible(columns.GetCount());
    const int oldLeft = split_.viewport.leftColumn;
    if (target == 0 || target == oldLeft) return;

    // Asked before the layout moves the fields, and acted on after the pixels have followed.
    const bool awaitsEditor = AwaitsEditor(split_);
    LayoutColumns(target, false);
    static_cast<CardScrollBars&>(split_.ScrollBars()).UpdateFieldThumb();
    ScrollFieldPixels(oldLeft);
    FollowWithEditor(split_, awaitsEditor);
}

void CardScroller::ScrollFieldPixels(int oldLeft) {
    const SplitColumnList& columns = split_.Columns();
    // Only visible fields count as lines. From field 2 to field 5 with field 4 hidden, this is 1 -
    // 3 = -2 lines, and the pixels move up by two pitches.
    const int lines = columns.CountVisible(1, oldLeft - 1) - columns.CountVisible(1, split_.viewport.leftColumn - 1);
    const int distance = lines * split_.metrics.rowPitch;
    RECT area = split_.GetClientRect();
    area.top = view_.Cards().FieldsTop();
    // Nothing on screen could be reused after a move of the whole area or more.
    if (std::abs(distance) >= Height(area)) return split_.Invalidate();

    ScrollPixels(area, 0, distance);
    // A frame around the current record ends at the lines in view, so it cannot be moved as pixels.
    const Grid& grid = split_.OwnerGrid();
    if (grid.view.rowFocusRect || split_.options.MarksWholeRow()) {
        split_.Invalidator().InvalidateRow(std::max(grid.currentRow, 1));
    }
}

void CardScroller::EnsureColumnVisible(int position, bool partialOk) {
    if (split_.Geometry().IsColumnFullyVisible(position, partialOk)) return;
    if (position < split_.viewport.leftColumn) return SetLeftColumn(position);
    const SplitColumnList& columns = split_.Columns();
    // A field below the view becomes the last line that fits: for the seventh visible field and a
    // page of 4, the fourth one leads.
    SetLeftColumn(columns.NthVisible(std::max(columns.CountVisible(1, position) - FieldPage() + 1, 1)));
}

// At least 1, so that paging still moves when not even one line fits.
int CardScroller::FieldPage() const { return std::max(view_.Cards().CountFittingLines(), 1); }

void CardScroller::PageFieldsDown() {
    const SplitColumnList& columns = split_.Columns();
    // The last page is a full one. With 10 visible fields and a page of 4 it begins at the 7th, so
    // paging from the 5th stops there and not at the 9th.
    const int lastPage = std::max(columns.VisibleCount() - FieldPage() + 1, 1);
    const int top = columns.CountVisible(1, split_.viewport.leftColumn);
    if (top < lastPage) SetLeftColumn(columns.NthVisible(std::min(top + FieldPage(), lastPage)));
}

/// This goes back by nearly two pages.
void CardScroller::PageFieldsUp() {
    const SplitColumnList& columns = split_.Columns();
    int position = split_.viewport.leftColumn - FieldPage();
    // From field 12 with a page of 4 and nothing hidden, the start is 8, and three steps lead to
    // 5. The first jump counts field numbers, hidden ones included, while the steps skip hidden
    // fields.
    for (int step = 1; step < FieldPage() && position >= 1; ++step) position = columns.PrevVisible(position - 1);
    SetLeftColumn(std::max(position, 1));
}

void CardScroller::OnColumnScroll(WPARAM request, HWND /*bar*/) {
    if (split_.IsMultipleLines()) return;
    const SplitColumnList& columns = split_.Columns();
    const int left = split_.viewport.leftColumn;
    switch (LOWORD(request)) {
        case SB_LINEUP: return SetLeftColumn(columns.PrevVisible(left - 1));
        case SB_LINEDOWN: return SetLeftColumn(CanStepRight(split_) ? columns.NextVisible(left + 1) : 0);
        case SB_PAGEUP: return PageFieldsUp();
        case SB_PAGEDOWN: return PageFieldsDown();
        // Without scroll tracking, dragging just updates the tip, and the fields move when the
        // thumb is released.
        case SB_THUMBTRACK: return FollowFieldThumb(HIWORD(request), split_.OwnerGrid().view.scrollTrack);
        case SB_THUMBPOSITION: return FollowFieldThumb(HIWORD(request), true);
    }
}

void CardScroller::FollowFieldThumb(int thumb, bool scroll) {
    // The thumb counts visible fields: with field 2 hidden, thumb 2 is field 3.
    if (scroll && !view_.Cards().AllFieldsFullyVisible()) SetLeftColumn(split_.Columns().NthVisible(thumb));
    ShowColumnScrollTip(split_, thumb, ScrollBar::Vertical);
}

CardScrollBars::CardScrollBars(CardViewSplit& view) : SplitScrollBars(view), view_(view) {}

/// The records were arranged, and the other splits given their margins, for the room that there was before.
void CardScrollBars::Show(ScrollBar bar, bool& decided, bool show) {
    split_.ShowScrollBar(bar, show);
    // A layout is asked for only when the decision changes, so that a layout which leaves the bar
    // as it was does not call for another.
    if (std::exchange(decided, show) != show && split_.Window()) split_.OwnerGrid().Layout().PostSizeMessage();
}

void CardScrollBars::UpdateVScrollBar() {
    const int total = split_.Columns().VisibleCount();
    const int fitting = std::min(view_.Cards().CountFittingLines(), total);
    const ScrollBarMode mode = split_.options.verticalBar;
    const bool show = mode == ScrollBarMode::Always || (mode == ScrollBarMode::Automatic && fitting < total);
    if (show) {
        // A page that covers the whole range would have the bar disappear from its window.
        split_.SetScrollRange(ScrollBar::Vertical, 1, std::max({total, fitting + 1, 2}), false);
        // Windows keeps the thumb a page short of the end: a range of 1 to 10 with a page of 4
        // stops at 7, the same last page as in PageFieldsDown.
        split_.SetScrollPage(ScrollBar::Vertical, std::max(fitting, 1), true);
    }
    // Asked before and after, the group's answer counts this split's own bar as it was and as it is.
    const SplitSet& splits = split_.OwnerGrid().Splits();
    const int group = split_.options.scrollGroup;
    const bool groupHadBar = splits.GroupHasVScrollBar(group);
    split_.viewport.showsVerticalBar = show;
    split_.ShowScrollBar(ScrollBar::Vertical, show);
    // A layout arranges the cards after this; the other splits of the group are laid out again only when the group
    // gains its first bar or loses its last.
    if (splits.Count() > 1 && splits.GroupHasVScrollBar(group) != groupHadBar && split_.Window()) {
        split_.OwnerGrid().Layout().PostSizeMessage();
    }
}

bool CardScrollBars::WantsRecordBar() const {
    const Grid& grid = split_.OwnerGrid();
    const ScrollBarMode mode = split_.options.horizontalBar;
    if (mode != ScrollBarMode::Automatic) return mode == ScrollBarMode::Always;
    const Viewport& viewport = split_.viewport;
    // The bar also stays while the view is past the first record, even if the remaining ones fit,
    // so that there is a way back.
    return grid.Splits().IsLastOfScrollGroup(split_) &&
           (grid.rowCount > viewport.fullVisibleRows || viewport.firstVisibleRow > 1 || grid.options.translationOff);
}

void CardScrollBars::UpdateHScrollBar() {
    const bool show = WantsRecordBar();
    if (show && !split_.IsBarShown(ScrollBar::Horizontal)) {
        split_.SetScrollRange(ScrollBar::Horizontal, 0, ScrollScale, false);
    }
    Show(ScrollBar::Horizontal, split_.viewport.showsHorizontalBar, show);
}

void CardScrollBars::UpdateFieldThumb() {
    // The place among the visible fields, not the field's number: with fields 1 and 2 hidden,
    // field 3 is at 1.
    const int position = split_.Columns().CountVisible(1, split_.viewport.leftColumn);
    if (position != split_.GetScrollPos(ScrollBar::Vertical)) split_.SetScrollPos(ScrollBar::Vertical, position, true);
}

void CardScrollBars::UpdateScrollBars() {
    // A false flag skips exactly one update, as the exchange sets it again at once.
    if (!std::exchange(mayUpdate, true)) return;
    const Viewport& viewport = split_.viewport;
    const int position = RowThumbPosition(ScrollBar::Horizontal);
    const int total = ScaleScrollPos(ScrollMapping::TotalRows, 0, ScrollBar::Horizontal);
    if (split_.IsGone()) return;

    const std::int64_t records = std::max(viewport.fullVisibleRows, 1);
    const bool scrolls = viewport.showsHorizontalBar && records < total;
    // The page is the share of the records in view: 5 of 20 give a quarter of the scale. The
    // 64-bit count keeps the product from overflowing, and since `scrolls` needs a total above at
    // least one record, the division never meets 0.
    split_.SetScrollPage(ScrollBar::Horizontal, scrolls ? static_cast<int>(records * ScrollScale / total) : 0, false);
    split_.SetScrollPos(ScrollBar::Horizontal, split_.IsRightToLeft() ? ScrollScale - position : position, true);
    // The bar is decided anew only at the first record, and the vertical one at the first visible
    // field, so that neither comes or goes in the middle of scrolling.
    if (viewport.firstVisibleRow == 1) UpdateHScrollBar();

    UpdateFieldThumb();
    if (viewport.leftColumn == split_.Columns().NextVisible(1)) UpdateVScrollBar();
}

}  // namespace vtl
