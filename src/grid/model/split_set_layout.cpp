// The splits side by side, and the bars between them.

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The handle by which a bar is dragged, which stands in the row of the horizontal scroll bars.
constexpr int HandleWidth = 5;

bool IsScalable(const Split& split) { return split.options.sizeMode == SplitSizeMode::Scalable; }

// Returns one width per split, in the same order; the list must not be empty. Fixed splits get
// their own width, and scalable ones divide the rest in proportion to their sizes.
std::vector<int> ShareOut(const std::vector<Split*>& splits, int width) {
    // The loop takes off a bar for every split, but the first has none in front of it, so its bar
    // is added beforehand. Two splits with bars of 3 in a width of 300 leave 300 + 3 - 3 - 3 =
    // 297.
    std::int64_t available = width + BarWidthOf(*splits.front());
    std::int64_t shares = 0;
    for (const Split* split : splits) {
        available -= BarWidthOf(*split);
        if (IsScalable(*split)) {
            shares += split->options.size;
        } else {
            available -= split->GetWidthForSizeMode();
        }
    }
    // Fixed splits and bars can need more than there is; the scalable splits then get 0.
    available = std::max<std::int64_t>(available, 0);

    std::vector<int> widths;
    std::int64_t remaining = available;
    for (const Split* split : splits) {
        if (!IsScalable(*split)) {
            // `remaining` is not reduced here, because fixed widths were already taken off
            // `available`.
            widths.push_back(std::max(split->GetWidthForSizeMode(), 0));
            continue;
        }
        // Rounds to the nearest pixel in integers. With 297 available and sizes 1 and 2, the first
        // gets (1 * 297 * 2 + 3) / 6 = 99. If the sizes add up to 0, the division is avoided.
        const std::int64_t rounded = shares > 0 ? (split->options.size * available * 2 + shares) / (shares * 2) : 0;
        // A scalable split at the end takes what is left, 198 in that example, so that rounding
        // leaves no gap. The others are capped by `remaining`.
        widths.push_back(
            static_cast<int>(split == splits.back() ? remaining : std::clamp<std::int64_t>(rounded, 0, remaining)));
        remaining -= widths.back();
    }
    return widths;
}

/// Has a split's horizontal scroll bar give way to the handles at its ends.
void IndentScrollBar(Split& split, const Split* previous, const Split* next) {
    // The handle is wider than a standard bar: 5 - 3 = 2 pixels overhang, one on each side.
    // Without a previous split the whole handle lies over this one, and behind a locked split the
    // whole overhang does.
    const int overhang = HandleWidth - BarWidthOf(split);
    int left = overhang / 2;
    int right = overhang - left;
    if (!previous) left = HandleWidth;
    if (previous && previous->options.sizingLocked) left = overhang;
    if (!next || next->options.sizingLocked) right = 0;
    split.hBarLeftIndent = split.options.sizingLocked ? 0 : left;
    split.hBarRightIndent = split.options.sizingLocked ? 0 : right;
}

/// A strip in the row of the split's horizontal scroll bar, starting `outside` pixels in front of the split.
RECT StripAtNearEdge(const Split& split, int outside, int width) {
    const RECT outer = split.GetWindowRect();
    // Read from right to left, the near edge is the right one. With `outside` 4 and `width` 5, a
    // left edge at 100 gives 96 to 101, and a right edge at 200 gives 199 to 204.
    const int left = split.IsRightToLeft() ? outer.right + outside - width : outer.left - outside;
    return {left, outer.bottom - split.HBarHeight(), left + width, outer.bottom};
}

}  // namespace

int BarWidthOf(const Split& split) { return split.options.ownDivider ? split.options.dividerWidth : StandardBarWidth; }

void SplitSet::SetSplitSize(Split& split, SplitSizeMode mode, int size) {
    if (split.options.sizeMode == mode && split.options.size == size) return;
    split.options.sizeMode = mode;
    split.options.size = size;
    grid_.Layout().RequestLayout();
}

void SplitSet::LayoutSplitsHorizontally() {
    RECT area = grid_.metrics.splitsArea;
    if (grid_.view.groupView) area.top = grid_.metrics.groupArea.bottom;
    const int areaWidth = std::max(Width(area), 0);
    const std::vector<Split*> splits = All();
    const std::vector<int> widths = ShareOut(splits, areaWidth);

    int start = 0;
    for (int index = 0; index < std::ssize(splits); ++index) {
        Split& split = *splits[index];
        if (index > 0) start += BarWidthOf(split);
        // Cuts a split off at the end of the area: in a width of 100, a split starting at 80 with
        // a width of 50 ends at 100. One that starts beyond the end, pushed there by the bars,
        // gets an empty rectangle.
        const int end = start + std::clamp(areaWidth - start, 0, widths[index]);
        IndentScrollBar(split, At(index - 1), At(index + 1));
        // `start` and `end` count from the edge where reading begins, so they are taken off the
        // right edge in a right-to-left grid.
        split.SetWindowRect(grid_.IsRightToLeft() ? RECT{area.right - end, area.top, area.right - start, area.bottom}
                                                  : RECT{area.left + start, area.top, area.left + end, area.bottom});
        start = end;
    }
}

SplitBar SplitSet::GetSplitBarRect(int index) const {
    const Split* const split = At(index);
    // The bars stand in the row of the horizontal scroll bars, so without such a row there are
    // none.
    if (!split || !AnySplitHasHScrollBar()) return {};
    const Split* const previous = At(index - 1);
    const int bar = BarWidthOf(*split);

    if (split->options.sizingLocked) {
        if (!previous) return {};
        RECT strip = StripAtNearEdge(*split, bar, bar);
        ++strip.top;
        return {SplitBarKind::Fixed, strip};
    }
    if (previous && !previous->options.sizingLocked) {
        // Centres the handle on the bar: for a bar of 3 it starts 3 + 1 = 4 pixels in front of the
        // split and reaches one pixel into it, matching the indent set by `IndentScrollBar`.
        return {SplitBarKind::Bar, StripAtNearEdge(*split, bar + (HandleWidth - bar) / 2, HandleWidth)};
    }
    // Reached when there is no previous split or its size is locked. The handle then does not
    // reach into the previous split: it starts at the bar, or at the split's own edge if it is the
    // first.
    return {SplitBarKind::SizeBox, StripAtNearEdge(*split, previous ? bar : 0, HandleWidth)};
}

Split* SplitSet::SplitFromPoint(int x, int y) const {
    const auto found = std::ranges::find_if(splits_, [&](const auto& split) { return split->PtInView(x, y); });
    return found != splits_.end() ? found->get() : nullptr;
}

}  // namespace vtl
