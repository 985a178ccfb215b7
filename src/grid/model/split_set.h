#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/win32/platform.h"
#include "grid/api/options.h"

namespace vtl {

class Grid;
class Split;

enum class SplitBarKind {
    None,
    /// Beside a split whose size is locked.
    Fixed,
    /// Between two splits; dragging it sizes them.
    Bar,
    /// Dragging it makes a new split.
    SizeBox
};

struct SplitBar {
    SplitBarKind kind = SplitBarKind::None;
    RECT rect{};
};

inline constexpr int StandardBarWidth = 3;
/// The bar in front of a split belongs to that split.
int BarWidthOf(const Split& split);

/// The grid's splits in display order, counted from 0, and the answers that depend on all of them.
class SplitSet {
public:
    /// The messages add no splits beyond this, since the count may come from a file.
    static constexpr int MaxCount = 1000;

    explicit SplitSet(Grid& grid);
    ~SplitSet();

    int Count() const { return static_cast<int>(splits_.size()); }
    /// Null when there is no such split.
    Split* At(int index) const { return index >= 0 && index < Count() ? splits_[index].get() : nullptr; }
    /// -1 when the split has been removed.
    int IndexOfSplit(const Split& split) const;
    Split& Current() const { return *current_; }
    /// A split as the owner numbers it, from 1 and with 0 for the current one; null when there is none.
    Split* Numbered(int number) const;
    /// The split that split messages go to, unless they are broadcast.
    Split& Addressed() const;
    bool IsBroadcasting() const;
    /// The splits as they are now. The list can be walked across calls to the owner: a split that is removed meanwhile
    /// stays valid, shows nothing and says `IsGone`.
    std::vector<Split*> All() const;
    /// Walks `All`, leaving out the splits that are gone when their turn comes.
    void ForEach(const std::function<void(Split&)>& action) const;

    Split& AddSplit();
    /// Inserts a copy of the split at `index` (of the last one, when there is none there) at that place.
    Split& InsertClone(int index);
    /// `InsertClone`, after which the grid is laid out and the copy made current.
    void InsertSplitClone(int index);
    /// Makes a split current; for an index beyond the last, a new clone of the last, unless there are `MaxCount`.
    void SelectSplit(int index);
    /// Removes a split (`Split::Disconnect`, then `Grid::Retire`); `heir`, or else a neighbour, takes over as the
    /// current one.
    void DeleteSplitAt(int index, Split* heir = nullptr);
    /// Removes a split and lays out; false for the only one.
    bool DeleteSplit(Split& split);
    /// Replaces all splits by `count` new ones, and removes every column.
    void ResetSplits(int count);
    /// Replaces every split by a copy of the kind that the view options call for. The first becomes current.
    void ConvertToViewKind();
    /// Commits the edit, asks the owner unless `skipChangeEvent`, and moves the current cell into the split.
    void SetCurrentSplit(Split& split) { SetCurrentSplit(split, false); }

    void SetSplitSize(Split& split, SplitSizeMode mode, int size);
    /// Gives every split its rectangle, without laying the splits themselves out.
    void LayoutSplitsHorizontally();
    SplitBar GetSplitBarRect(int index) const;
    /// The first split whose client rectangle holds the point.
    Split* SplitFromPoint(int x, int y) const;

    /// Scrolls the other splits of the group to this one's top row.
    void SyncScrollGroup(int group, const Split& leader);
    int MinFullRowsInGroup(int group) const;
    bool IsLastOfScrollGroup(const Split& split) const;
    /// Whether the split reaches the right edge of the splits' area with no scalable split before it taking any room;
    /// the first split always does.
    bool IsRightmostVisible(const Split& split) const;
    bool AnySplitHasHScrollBar() const;
    bool AnySplitWithHeaders() const;
    bool AnySplitWithFooters() const;
    bool GroupHasHScrollBar(int group) const;
    bool GroupHasVScrollBar(int group) const;
    HWND FindVScrollBarInGroup(int group) const;
    bool GroupHasHeaders(int group) const;
    bool GroupHasFooters(int group) const;

    /// These four find the splits that the keyboard can move into; null when there is none.
    Split* FirstSelectedSplit() const;
    Split* LastSelectedSplit() const;
    Split* PrevSelectedSplit(const Split& split) const;
    Split* NextSelectedSplit(const Split& split) const;

    /// The owner has been asked about the move already, so a change of the current split raises no event.
    bool skipChangeEvent = false;
    /// The split, counted from 1, that split messages go to; 0 for the current one.
    int addressedSplit = 0;

private:
    /// With `mayHold`, a layout that is to come anyway waits (`GridLayout::Hold`) unless the new split places an
    /// editor.
    void SetCurrentSplit(Split& split, bool mayHold);
    void Remove(std::unique_ptr<Split> split);
    void ReplaceAll(std::vector<std::unique_ptr<Split>> splits);
    bool OwnerAllowsChangeTo(const Split& split);

    Grid& grid_;
    std::vector<std::unique_ptr<Split>> splits_;
    Split* current_ = nullptr;
};

}  // namespace vtl
