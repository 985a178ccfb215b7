/*
 * Decides whether a split shows its scroll bars and keeps their ranges, pages and thumbs in step
 * with the viewport. The vertical bar has a fixed scale up to ScrollScale, onto which rows are
 * mapped by a message, while the horizontal one counts visible columns or steps. The last
 * horizontal maximum and step count are kept to skip needless updates, and the maximum also
 * mirrors positions in right-to-left splits. When a bar's coming or going affects the layout, a
 * size message is posted instead of laying out at once.
 */
#include "splits/scrolling/split_scroll_bars.h"

#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool WantsVerticalBar(const Split& split) {
    const Grid& grid = split.OwnerGrid();
    const ScrollBarMode mode = split.options.verticalBar;
    if (mode == ScrollBarMode::None || mode == ScrollBarMode::Always) return mode == ScrollBarMode::Always;
    // In automatic mode only the last split of a scroll group can carry the bar for the group's
    // rows.
    if (mode == ScrollBarMode::Automatic && !grid.Splits().IsLastOfScrollGroup(split)) return false;
    if (grid.rowCount > split.viewport.fullVisibleRows) return true;
    // Rows that wrap by width would wrap differently each time the bar came or went.
    return (split.IsMultipleLines() && !grid.options.linksNotFollowed) || grid.options.translationOff;
}

/// How many left columns it takes to see every column; 1 when all fit.
int CountHorizontalSteps(const Split& split) {
    const SplitColumnList& columns = split.Columns();
    const int last = columns.PrevVisible(columns.GetCount());
    int room = Width(split.Geometry().GetCellsRect());
    int steps = 1;
    for (int position = last; position != 0; position = columns.PrevVisible(position - 1)) {
        // Works from the last column to the left. With room for 300 and four columns of 120, the
        // room goes 180, 60, -60; the second column and the first each add a step, which makes 3.
        // Once negative, the room stays so, and each further column counts.
        if (room >= 0) room -= position == last ? columns.GetInnerWidth(position) : columns.GetWidth(position);
        if (room < 0) ++steps;
    }
    return steps;
}

bool IsScrolledHome(const Split& split) { return split.viewport.leftColumn == split.Columns().NextVisible(1); }

/// 0 when there is nothing to scroll.
int HorizontalMaximum(const Split& split, int steps) {
    const SplitOptions& options = split.options;
    const bool always = options.horizontalBar == ScrollBarMode::Always;
    const bool overflows = steps > 1;
    // A split scrolled away from its first column keeps a maximum even if all columns would fit,
    // so that the user can scroll back.
    if (split.IsMultipleLines() || (!overflows && !always && IsScrolledHome(split))) return 0;

    const int count = split.Columns().VisibleCount();
    if (count == 1) return always && options.sizeMode != SplitSizeMode::NumberOfColumns ? 1 : 0;
    // With four visible columns and 3 steps the maximum is 3, or 4 if the last column may become
    // the left one or the bar is always shown.
    return always || options.ScrollsPastLastColumn() || !overflows ? count : steps;
}

void SetHorizontalScale(Split& split, int maximum, int steps) {
    /// A scale on which the thumb fills the bar, without the bar being disabled.
    constexpr int IdleMaximum = 100;
    // Positions count from 1; an empty scale runs from 0 to 0.
    const int minimum = maximum != 0 ? 1 : 0;
    int page = 1;
    if (split.options.horizontalBar == ScrollBarMode::Always) {
        const bool extends = split.options.extendRightColumn;
        const bool idle = (extends && steps == 1) || split.Columns().VisibleCount() == 1;
        if (idle) maximum = IdleMaximum;
        // On the idle scale of 100 the page is 99, just short of the full range.
        if (idle || extends) page = std::max(maximum - 1, 0);
    }
    split.SetScrollRange(ScrollBar::Horizontal, minimum, maximum, false);
    split.SetScrollPage(ScrollBar::Horizontal, page, true);
}

/// A split without a window shows no bar, whatever it has decided.
bool IsBarAsDecided(const Split& split, ScrollBar bar, bool decided) {
    return !split.Window() || split.IsBarShown(bar) == decided;
}

}  // namespace

SplitScrollBars::~SplitScrollBars() = default;

void SplitScrollBars::UpdateVScrollBar() {
    const bool show = WantsVerticalBar(split_);
    // The flag is stored before the early return, and the comparison tells whether the decision is
    // new.
    const bool changed = std::exchange(split_.viewport.showsVerticalBar, show) != show;
    // The window is asked too, as its bar may differ from the flag even when the decision has not
    // changed.
    if (!changed && IsBarAsDecided(split_, ScrollBar::Vertical, show)) return;
    split_.SetScrollRange(ScrollBar::Vertical, 0, ScrollScale, false);
    split_.ShowScrollBar(ScrollBar::Vertical, show);
    // The columns were laid out for another width.
    if (split_.Window()) split_.OwnerGrid().Layout().PostSizeMessage();
}

void SplitScrollBars::UpdateHScrollBar() {
    bool& shown = split_.viewport.showsHorizontalBar;
    const int steps = CountHorizontalSteps(split_);
    const int maximum = HorizontalMaximum(split_, steps);
    const ScrollBarMode mode = split_.options.horizontalBar;
    const bool show = mode == ScrollBarMode::Always || (mode == ScrollBarMode::Automatic && maximum != 0);
    // The steps are compared as well, since the maximum can stay at the column count while they
    // change, and the page depends on them.
    const bool sameScale = maximum == lastHorizontalMaximum_ && steps == lastHorizontalRange_;
    if (sameScale && show == shown && IsBarAsDecided(split_, ScrollBar::Horizontal, show)) return;

    // Stored before the thumb is updated, because MirrorHorizontal reads the maximum.
    lastHorizontalMaximum_ = maximum;
    lastHorizontalRange_ = steps;
    if (show) {
        SetHorizontalScale(split_, maximum, steps);
        UpdateHorizontalThumb();
    }
    // Asked while this split counts as showing none, the group tells whether another split shows a bar.
    const bool changed = std::exchange(shown, false) != show;
    Grid& grid = split_.OwnerGrid();
    const bool othersShowBar = grid.Splits().GroupHasHScrollBar(split_.options.scrollGroup);
    shown = show;
    split_.ShowScrollBar(ScrollBar::Horizontal, show);

    // The other splits leave room for a bar that they do not have.
    if (changed && grid.Splits().Count() > 1 && !othersShowBar) grid.Layout().PostSizeMessage();
}

int SplitScrollBars::MirrorHorizontal(int position) const {
    if (!split_.IsRightToLeft()) return position;
    // With a maximum of 5, position 2 becomes 4, and 4 becomes 2 again, so the same call serves
    // for setting the thumb and for reading it. Without a maximum the visible columns set the
    // scale.
    return (lastHorizontalMaximum_ > 0 ? lastHorizontalMaximum_ : split_.Columns().VisibleCount()) - position + 1;
}

void SplitScrollBars::UpdateHorizontalThumb() {
    // The thumb stands at the left column's place among the visible ones, so hidden columns before
    // it do not count.
    const int position = MirrorHorizontal(split_.Columns().CountVisible(1, split_.viewport.leftColumn));
    if (position != split_.GetScrollPos(ScrollBar::Horizontal))
        split_.SetScrollPos(ScrollBar::Horizontal, position, true);
}

void SplitScrollBars::UpdateScrollBars() {
    // Clearing mayUpdate skips a single update: the exchange sets it again.
    if (!std::exchange(mayUpdate, true)) return;
    const int position = RowThumbPosition(ScrollBar::Vertical);
    const int page = RowThumbPage(ScrollBar::Vertical);
    // Both values above can come from a message sent to the split's window, and handling it can
    // end the split.
    if (split_.IsGone()) return;
    split_.SetScrollPage(ScrollBar::Vertical, page, false);
    split_.SetScrollPos(ScrollBar::Vertical, position, true);
    // Whether the bar is needed is decided anew only at the first row, so it does not vanish in
    // the middle of a scroll. The horizontal bar below follows the same rule.
    if (split_.viewport.firstVisibleRow == 1) UpdateVScrollBar();

    UpdateHorizontalThumb();
    if (IsScrolledHome(split_)) UpdateHScrollBar();
}

int SplitScrollBars::RowThumbPosition(ScrollBar bar) {
    const Viewport& viewport = split_.viewport;
    const int top = viewport.firstVisibleRow;
    const int rowCount = split_.OwnerGrid().rowCount;
    // Tested first, so that rows that all fit leave the thumb at the start and not at the end.
    if (top == 1) return 0;
    // With 100 rows and row 91 on top, 10 whole rows exceed the remaining 9, so the end is
    // reached. With 9 whole rows the last one is cut off, and the position is mapped instead.
    if (viewport.lastVisibleRow == rowCount && viewport.fullVisibleRows > rowCount - top) return ScrollScale;
    return ScaleScrollPos(ScrollMapping::RowToPosition, top, bar);
}

int SplitScrollBars::RowThumbPage(ScrollBar bar) {
    const int total = ScaleScrollPos(ScrollMapping::TotalRows, 0, bar);
    const int whole = split_.viewport.fullVisibleRows;
    const int visible = split_.viewport.visibleRows;
    // A true result implies that total is above zero, which the division relies on. If all rows
    // count as whole, there is still a page when the visible count differs.
    const bool scrolls = whole > 0 && (whole < total || (whole == total && visible != whole));
    // With 11 of 100 rows visible the page is 11 hundredths of the scale; the product is 64 bits
    // wide so that it cannot overflow.
    return scrolls ? static_cast<int>(std::int64_t{visible} * ScrollScale / total) : 0;
}

void SplitScrollBars::HideScrollBars() {
    split_.ShowScrollBar(ScrollBar::Vertical, false);
    split_.ShowScrollBar(ScrollBar::Horizontal, false);
    split_.viewport.showsVerticalBar = false;
    split_.viewport.showsHorizontalBar = false;
}

int SplitScrollBars::ScaleScrollPos(ScrollMapping mode, int value, ScrollBar bar) {
    const int position = split_.GetScrollPos(bar);
    // Rows can also be mapped to the horizontal bar, as the bar is a parameter. In a right-to-left
    // split its old position is turned round before it is passed on, while the value goes as
    // given.
    const bool mirrored = bar == ScrollBar::Horizontal && split_.IsRightToLeft();
    const ScrollMappingRequest request{
        .splitIndex = split_.Number() - 1,
        .page = split_.BarPage(bar),
        .value = value,
        .previousPosition = mirrored ? ScrollScale - position : position,
    };
    return WindowTarget(split_.Window()).Send(msg::MapScroll, mode, request);
}

}  // namespace vtl
