// Laying a split's columns out from its left column, on one line or on several.

#include <numeric>

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/scrolling/column_steps.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int MinSharedWidth = 2;

// None keeps one line, ByWidth breaks where a column no longer fits, and AsBefore breaks where the
// line stored in the columns changes.
enum class Wrapping { None, ByWidth, AsBefore };

int CountColumnsInView(const Split& split) {
    return split.Columns().CountVisible(split.viewport.leftColumn, split.viewport.lastVisibleColumn);
}

/// Gives each column from `left` on its place, and answers how many of them are shown.
int PlaceColumns(Split& split, int left, Wrapping wrapping) {
    SplitColumnList& columns = split.Columns();
    const int width = Width(split.Geometry().GetCellsRect());
    const int rightEdge = split.GetClientRect().right;
    // A reference into the split's metrics: after the loop it holds the number of lines beyond the
    // first.
    int& line = split.metrics.extraLines;
    line = 0;
    int x = 0;
    int shown = 0;
    for (int position = left; position <= columns.GetCount(); ++position) {
        SplitColumn& column = *columns.Find(position);
        const bool visible = columns.IsVisible(position);
        const bool fits = columns.GetInnerWidth(position) <= width - x;
        // AsBefore reads the stored line here, before it is overwritten below. For ByWidth, x > 0
        // keeps a column wider than the whole line from leaving an empty line ahead of it. With a
        // width of 300 and x at 200, an inner width of 150 exceeds the remaining 100 and wraps.
        const bool wraps =
            wrapping == Wrapping::AsBefore ? column.line != line : wrapping == Wrapping::ByWidth && x > 0 && !fits;
        if (visible && wraps) {
            ++line;
            x = 0;
        }
        // Hidden columns get a place as well, that of the next visible one, because x advances
        // only for visible columns.
        column.offset = split.IsRightToLeft() ? rightEdge - x : x;
        column.line = line;
        column.flags.inPaintRange = true;
        if (!visible) continue;

        // On a single line, a column that does not fit counts as shown only if partial columns are
        // allowed and it starts inside the cells. With a width of 300, x at 250 and an inner width
        // of 80, the option decides.
        if (wrapping != Wrapping::None || fits || (split.options.partialRightColumn && x < width)) {
            split.viewport.lastVisibleColumn = position;
            ++shown;
        }
        x = AddWidth(x, columns.GetWidth(position));
    }
    return shown;
}

bool FollowsScalableSplit(const Split& split) {
    for (const Split* other : split.OwnerGrid().Splits().All()) {
        // Only splits ahead of this one in the set count, and a scalable one without width does
        // not.
        if (other == &split) break;
        if (other->options.sizeMode == SplitSizeMode::Scalable && Width(other->GetWindowRect()) > 0) return true;
    }
    return false;
}

/// The split is as wide as its columns ask, or as near to that as the grid has room for.
bool HasWantedWidth(const Split& split) {
    const RECT window = split.GetWindowRect();
    const int wanted = split.GetWidthForSizeMode();
    // A split narrower than wanted passes only if it reaches the right end of the splits' area and
    // no scalable split precedes it.
    if (Width(window) >= wanted) return Width(window) == wanted;
    return window.right >= split.OwnerGrid().metrics.splitsArea.right && !FollowsScalableSplit(split);
}

bool FitsNumberOfColumns(const Split& split, int inViewBefore, int shown) {
    const int inView = CountColumnsInView(split);
    // The number in view must be the same as before the layout and must not exceed the requested
    // size. With size 3 and 5 columns both shown and in view, min(5, 3) is not 5, so the split
    // needs another width.
    return inView == inViewBefore && HasWantedWidth(split) &&
           (shown == 0 || std::min(shown, split.options.size) == inView);
}

/// Lets go of a scroll bar's arrow for the user, as it is about to move from under the pointer.
void EndAutoRepeat(HWND bar) {
    if (!bar) return;
    const POINT pointer = Input().PointerIn(bar);
    // Posted messages wait in the queue, so the bar gets the move and the release after the
    // current message is done.
    PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(pointer));
    PostMessageA(bar, WM_LBUTTONUP, 0, PointToLParam(pointer));
}

// Goes by the lines stored at the last layout, and is empty for the last visible column of a line.
std::vector<int> LaterOnLine(const SplitColumnList& columns, int position) {
    std::vector<int> later;
    const int line = columns.GetAt(position).line;
    for (int next = columns.NextVisible(position + 1); next != 0 && columns.GetAt(next).line == line;
         next = columns.NextVisible(next + 1)) {
        later.push_back(next);
    }
    return later;
}

/// Scales the widths so that they add up to `available`. Answers by how much the minimum width makes them exceed it.
int ShareWidth(std::vector<int>& widths, int available) {
    // At least 1, so that widths of zero cannot cause a division by zero.
    const int total = std::max(std::accumulate(widths.begin(), widths.end(), 0), 1);
    int left = available;
    int excess = 0;
    for (int& width : widths) {
        // The last column takes what is left, so rounding loses no pixel: three widths of 10
        // shared over 20 become 6, 6 and 8. The product is 64 bits wide to avoid overflow.
        const int share = &width == &widths.back() ? left : static_cast<int>(std::int64_t{width} * available / total);
        left -= share;
        width = std::max(share, MinSharedWidth);
        excess += width - share;
    }
    // Pixels added by the minimum are taken back from the widest column, one at a time. Widths 1
    // and 100 shared over 50 become 2 and 50, then 2 and 48. If all are at the minimum, the rest
    // is answered.
    for (; excess > 0; --excess) {
        int& widest = *std::ranges::max_element(widths);
        if (widest <= MinSharedWidth) break;
        --widest;
    }
    return excess;
}

}  // namespace

void SplitScroller::LayoutColumns(int left, bool startAtNextVisible) {
    Grid& grid = split_.OwnerGrid();
    const SplitColumnList& columns = split_.Columns();
    Viewport& viewport = split_.viewport;
    // The exchange comes first so that this layout uses up rewrapOnce even if the lines are not
    // fixed or there are no columns.
    const bool keepsLines = !std::exchange(rewrapOnce, false) && HasFixedLines();
    if (columns.GetCount() == 0) {
        split_.current.column = 0;
        viewport.leftColumn = 1;
        viewport.lastVisibleColumn = 0;
        return;
    }
    if (split_.current.column == 0) split_.current.column = 1;

    // Has to be counted before the viewport changes, to be compared with the new count below.
    const int inViewBefore = CountColumnsInView(split_);
    left = split_.IsMultipleLines() ? 1 : std::clamp(left, 1, columns.GetCount());
    if (const int visible = columns.PrevVisible(left)) left = visible;
    // This matters only when the left column is hidden with no visible one before it. The viewport
    // then starts at the next visible column, while placing still starts at the hidden one.
    const int next = startAtNextVisible ? columns.NextVisible(left) : 0;
    viewport.leftColumn = next != 0 ? next : left;
    // A fallback that PlaceColumns replaces as soon as it shows a column.
    viewport.lastVisibleColumn = left;
    const Wrapping wrapping = keepsLines ? Wrapping::AsBefore : Wrapping::ByWidth;
    const int shown = PlaceColumns(split_, left, split_.IsMultipleLines() ? wrapping : Wrapping::None);

    const bool sizedByColumns = split_.options.sizeMode == SplitSizeMode::NumberOfColumns && split_.options.size != 0;
    if (sizedByColumns && split_.gesture != Gesture::ColumnDrag && !FitsNumberOfColumns(split_, inViewBefore, shown)) {
        if (lastHorizontalCode_ == SB_LINERIGHT) EndAutoRepeat(split_.BarWindow(ScrollBar::Horizontal));
        // Posted, so the new size is worked out after this layout has finished.
        grid.Layout().PostSizeMessage();
    }
    split_.RecalcBandHeights();
    DropCachesOutOfView(split_);
}

bool SplitScroller::HasFixedLines() const {
    return split_.OwnerGrid().options.linksNotFollowed && split_.IsMultipleLinesFixed();
}

int SplitScroller::RebalanceLine(int position, int previousWidth, int newWidth) {
    if (!HasFixedLines()) return 0;
    SplitColumnList& columns = split_.Columns();
    const std::vector<int> later = LaterOnLine(columns, position);
    if (later.empty()) return -(position + 1);

    std::vector<int> widths;
    for (const int column : later) widths.push_back(columns.GetWidth(column));
    // The last column of a line is stretched to its end.
    widths.back() = Width(split_.Geometry().GetCellRect(later.back(), rows::Heading));
    constexpr int ReappearingColumnPadding = 3;
    // Shrinking from 100 to 60 frees 39. A column that reappears with a width of 50 frees -54, so
    // the later ones have to shrink.
    const int freed = previousWidth - newWidth - 1 - (previousWidth == 0 ? ReappearingColumnPadding : 0);

    // The freed pixels are the sum's starting value: widths 80 and 120 with 39 freed share 239 and
    // become 95 and 144.
    const int excess = ShareWidth(widths, std::accumulate(widths.begin(), widths.end(), freed));
    // Refused before any width is set, so a line is never left half changed. A smaller excess is
    // taken from the column itself.
    if (excess > 0 && excess > newWidth - MinSharedWidth) return 0;
    if (excess > 0) columns.SetWidth(position, newWidth - excess);
    for (std::size_t index = 0; index < later.size(); ++index) columns.SetWidth(later[index], widths[index]);
    return static_cast<int>(later.size()) - later.front();
}

}  // namespace vtl
