// What holds for any split or for a scroll group, and the splits that the keyboard can reach.

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// More rows than any split shows, for a scroll group without splits.
constexpr int NoRowLimit = 250000;

using SplitTest = bool (*)(const Split&);

// Each of these four reads one flag from a split's own state; they have the plain form of a
// SplitTest, so they can be handed to Find and to FindInGroup alike.
bool HasHScrollBar(const Split& split) { return split.viewport.showsHorizontalBar; }
bool HasVScrollBar(const Split& split) { return split.viewport.showsVerticalBar; }
bool HasHeaders(const Split& split) { return split.options.columnHeaders; }
bool HasFooters(const Split& split) { return split.options.columnFooters; }

/// The first split from `index` on, going by `step`, that passes the test.
template <class Test>
Split* Find(const SplitSet& splits, Test test, int index = 0, int step = 1) {
    while (splits.At(index) && !test(*splits.At(index))) index += step;
    // The walk ends only when the test passes or At answers null, so it relies on At giving null
    // beyond either end, -1 included.
    return splits.At(index);
}

Split* FindInGroup(const SplitSet& splits, int group, SplitTest test) {
    return Find(splits, [&](const Split& split) { return split.options.scrollGroup == group && test(split); });
}

// Without tabAcrossSplits only the current split can pass, so FirstSelectedSplit and
// LastSelectedSplit then agree.
bool IsReachable(const Split& split) {
    return split.options.holdsCurrentCell && (split.OwnerGrid().options.tabAcrossSplits || split.IsCurrent());
}

}  // namespace

// The leader may be in the group itself: its top row equals its own, so it is not scrolled, nor is
// a split that shows that row already.
void SplitSet::SyncScrollGroup(int group, const Split& leader) {
    ForEach([&](Split& split) {
        const int topRow = leader.viewport.firstVisibleRow;
        if (split.options.scrollGroup == group && split.viewport.firstVisibleRow != topRow)
            split.Scroller().ScrollToTopRow(topRow);
    });
}

// With 12, 8 and 20 full rows in the group the answer is 8. A group without splits answers
// NoRowLimit, not 0.
int SplitSet::MinFullRowsInGroup(int group) const {
    int least = NoRowLimit;
    for (const auto& split : splits_) {
        if (split->options.scrollGroup == group) least = std::min(least, split->viewport.fullVisibleRows);
    }
    return least;
}

// The search starts just behind the split, so the split does not find itself, and the last split
// of the set passes at once.
bool SplitSet::IsLastOfScrollGroup(const Split& split) const {
    const auto isInGroup = [&](const Split& other) { return other.options.scrollGroup == split.options.scrollGroup; };
    return !Find(*this, isInGroup, IndexOfSplit(split) + 1);
}

bool SplitSet::IsRightmostVisible(const Split& split) const {
    const int index = IndexOfSplit(split);
    // The first split passes without a look at its rectangle.
    if (index <= 0) return true;
    if (split.GetWindowRect().right != grid_.metrics.splitsArea.right) return false;
    for (int before = 0; before < index; ++before) {
        const Split& earlier = *At(before);
        // Only an earlier split that is scalable and has some width rules this one out; one of
        // zero width or of another size mode does not.
        if (earlier.options.sizeMode == SplitSizeMode::Scalable && Width(earlier.GetWindowRect()) != 0) return false;
    }
    return true;
}

// Here and in the queries below the pointer found becomes a bool, so a set or group with no match
// gives false.
bool SplitSet::AnySplitHasHScrollBar() const { return Find(*this, HasHScrollBar); }
bool SplitSet::AnySplitWithHeaders() const { return Find(*this, HasHeaders); }
bool SplitSet::AnySplitWithFooters() const { return Find(*this, HasFooters); }
bool SplitSet::GroupHasHScrollBar(int group) const { return FindInGroup(*this, group, HasHScrollBar); }
bool SplitSet::GroupHasVScrollBar(int group) const { return FindInGroup(*this, group, HasVScrollBar); }
bool SplitSet::GroupHasHeaders(int group) const { return FindInGroup(*this, group, HasHeaders); }
bool SplitSet::GroupHasFooters(int group) const { return FindInGroup(*this, group, HasFooters); }

HWND SplitSet::FindVScrollBarInGroup(int group) const {
    // When several splits of the group have a bar, the one with the lowest index supplies the
    // window.
    const Split* const split = FindInGroup(*this, group, HasVScrollBar);
    return split ? split->BarWindow(ScrollBar::Vertical) : nullptr;
}

Split* SplitSet::FirstSelectedSplit() const { return Find(*this, IsReachable); }

// Goes backwards from the last split. An empty set starts at -1 and so gives null.
Split* SplitSet::LastSelectedSplit() const { return Find(*this, IsReachable, Count() - 1, -1); }

Split* SplitSet::PrevSelectedSplit(const Split& split) const {
    // The option is asked here too, because IsReachable alone would still pass the current split
    // when the search starts from another one. From the first split the walk starts at -1 and
    // finds null: it does not wrap round.
    return grid_.options.tabAcrossSplits ? Find(*this, IsReachable, IndexOfSplit(split) - 1, -1) : nullptr;
}

Split* SplitSet::NextSelectedSplit(const Split& split) const {
    return grid_.options.tabAcrossSplits ? Find(*this, IsReachable, IndexOfSplit(split) + 1) : nullptr;
}

}  // namespace vtl
