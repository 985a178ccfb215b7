// Making, removing and choosing splits.

#include "grid/model/split_set.h"

#include <algorithm>

#include "grid/model/grid_columns.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_invalidator.h"
#include "splits/record_views/record_view_factory.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

// A normal split is made by the copy constructor of `Split`, any other kind by the record view
// factory. The source is left unchanged, and the caller owns the result.
std::unique_ptr<Split> CopyAs(ViewKind kind, const Split& source) {
    return kind == ViewKind::Normal ? std::make_unique<Split>(source) : MakeRecordViewSplit(kind, source);
}

void InvalidateCurrentCell(Split& split) {
    // A column or row of 0 means that there is no current cell, and so nothing to repaint.
    const int row = split.OwnerGrid().currentRow;
    if (split.current.column != 0 && row != 0) split.Invalidator().InvalidateCellRange(split.current.column, row);
}

}  // namespace

SplitSet::SplitSet(Grid& grid) : grid_(grid) {}

SplitSet::~SplitSet() = default;

int SplitSet::IndexOfSplit(const Split& split) const {
    const auto found = std::ranges::find(splits_, &split, &std::unique_ptr<Split>::get);
    return found != splits_.end() ? static_cast<int>(found - splits_.begin()) : -1;
}

Split* SplitSet::Numbered(int number) const {
    if (number == CurrentSplitNumber) return current_;
    return number > 0 ? At(number - 1) : nullptr;
}

// A number that fits no split falls back to the current one: with two splits, an `addressedSplit`
// of 5 looks up index 4, finds null and yields `*current_`.
Split& SplitSet::Addressed() const {
    Split* const split = Numbered(addressedSplit);
    return split ? *split : *current_;
}

bool SplitSet::IsBroadcasting() const { return grid_.options.broadcast && addressedSplit == CurrentSplitNumber; }

std::vector<Split*> SplitSet::All() const {
    std::vector<Split*> all(splits_.size());
    std::ranges::transform(splits_, all.begin(), &std::unique_ptr<Split>::get);
    return all;
}

void SplitSet::ForEach(const std::function<void(Split&)>& action) const {
    for (Split* split : All()) {
        if (!split->IsGone()) action(*split);
    }
}

Split& SplitSet::AddSplit() {
    // The list holds pointers, so a `Split&` or `current_` stays valid when the vector grows and
    // moves its elements. The first split added becomes current; from then on the other methods
    // rely on `current_` not being null.
    Split& split = *splits_.emplace_back(std::make_unique<Split>(grid_));
    if (!current_) current_ = &split;
    return split;
}

Split& SplitSet::InsertClone(int index) {
    // Needs at least one split. Of three splits, index 1 copies split 1 and puts the copy in front
    // of it, while index 3 copies split 2 and appends. The copy is complete before the list is
    // touched, so a copy that throws leaves the list as it was.
    auto clone = CopyAs(grid_.view.Kind(), *splits_[std::clamp(index, 0, Count() - 1)]);
    grid_.reported.split = nullptr;
    return **splits_.insert(splits_.begin() + std::clamp(index, 0, Count()), std::move(clone));
}

void SplitSet::InsertSplitClone(int index) {
    current_->Editing().EndEdit(false);
    if (grid_.IsGone()) return;
    // Kept as the heir for the failure path: `SetCurrentSplit` may throw after it has made the
    // clone current, and the former split must then take over again.
    Split* const former = current_;
    Split& clone = InsertClone(index);
    if (grid_.options.multipleLinesFixed) clone.Scroller().rewrapOnce = true;
    grid_.Layout().RequestLayout();
    // Makes sure that the owner is asked about the move. If it refuses, the clone stays in the
    // list but does not become current.
    skipChangeEvent = false;
    try {
        SetCurrentSplit(clone, true);
    } catch (...) {
        // An insertion that fails, as when memory runs out, leaves the splits as they were.
        if (!clone.IsGone()) DeleteSplitAt(IndexOfSplit(clone), former);
        grid_.Layout().RequestLayout();
        throw;
    }
}

void SplitSet::SelectSplit(int index) {
    if (Split* const split = At(index)) return SetCurrentSplit(*split);
    if (Count() >= MaxCount) return;
    current_->Editing().EndEdit(false);
    if (grid_.IsGone()) return;
    // The clone is appended however large the index is: selecting index 9 with three splits adds
    // one, at index 3.
    Split& clone = InsertClone(Count());
    grid_.Layout().RequestLayout();
    SetCurrentSplit(clone);
}

void SplitSet::Remove(std::unique_ptr<Split> split) {
    // The reference is taken before the move empties the pointer. `Disconnect` then works on a
    // split that the grid already owns, and `call` lasts until it has returned.
    Split& removed = *split;
    const Grid::Call call{grid_};
    grid_.Retire(std::move(split));
    removed.Disconnect();
}

void SplitSet::DeleteSplitAt(int index, Split* heir) {
    // The only split is never deleted, since `current_` must have one to point to.
    if (!At(index) || Count() == 1) return;
    auto removed = std::move(splits_[index]);
    splits_.erase(splits_.begin() + index);
    // After the erase, `index` names the split that followed the removed one, or lies past the
    // end. Of three splits, removing index 0 passes the role to the former split 1, and removing
    // index 2 passes it to index 1. This happens before `Remove`, so `Current` does not name a
    // split that is being disconnected.
    if (current_ == removed.get()) current_ = heir ? heir : At(std::min(index, Count() - 1));
    grid_.reported.split = nullptr;
    Remove(std::move(removed));
}

bool SplitSet::DeleteSplit(Split& split) {
    if (Count() == 1 || split.IsGone()) return false;
    DeleteSplitAt(IndexOfSplit(split));
    grid_.Layout().RequestLayout();
    return true;
}

void SplitSet::ReplaceAll(std::vector<std::unique_ptr<Split>> splits) {
    // After the swap the parameter holds the old splits. The new list and its current split are in
    // place before the old ones are removed one by one. The new list must not be empty, or
    // `current_` would become null.
    std::swap(splits_, splits);
    current_ = At(0);
    grid_.reported.split = nullptr;
    grid_.Layout().RequestLayout();
    for (auto& old : splits) Remove(std::move(old));
}

void SplitSet::ResetSplits(int count) {
    RemoveAllColumns(grid_);
    if (grid_.IsGone()) return;
    SetAlternateNumbering(grid_, false);

    std::vector<std::unique_ptr<Split>> fresh;
    // One split is made whatever `count` says, so 0 gives one as well. It starts as a normal
    // split, is converted if the view asks for another kind, and then serves as the model for the
    // rest.
    fresh.push_back(std::make_unique<Split>(grid_));
    const ViewKind kind = grid_.view.Kind();
    if (kind != ViewKind::Normal) fresh.front() = CopyAs(kind, *fresh.front());
    while (std::ssize(fresh) < count) fresh.push_back(CopyAs(kind, *fresh.back()));
    ReplaceAll(std::move(fresh));
}

void SplitSet::ConvertToViewKind() {
    ForEach([](Split& split) { split.ScrollBars().HideScrollBars(); });
    if (grid_.IsGone()) return;
    std::vector<std::unique_ptr<Split>> converted;
    // All copies are made before `ReplaceAll`, because they read from the splits it removes.
    for (const Split* split : All()) converted.push_back(CopyAs(grid_.view.Kind(), *split));
    if (grid_.options.multipleLinesFixed) converted.front()->Scroller().rewrapOnce = true;
    ReplaceAll(std::move(converted));
}

bool SplitSet::OwnerAllowsChangeTo(const Split& split) {
    if (skipChangeEvent) return true;
    // The destination is set only for the length of the event, so that the owner can ask where the
    // move leads. The split's current column is held as a position and is translated into a column
    // number here.
    grid_.SetDestination(true, IndexOfSplit(split), grid_.currentRow,
                         split.Columns().GetColumnNumber(split.current.column));
    const bool cancelled = grid_.Owner().FireEvent(GridEvent::CellChanging);
    grid_.ClearDestination();
    return !cancelled;
}

void SplitSet::SetCurrentSplit(Split& split, bool mayHold) {
    // The order matters: the edit is committed only for a real change, and a commit that fails
    // keeps the current split. Committing and asking the owner can each end with the target split
    // removed, hence the `IsGone` test after both.
    if (&split == current_ || !current_->Editing().CommitEdit() || split.IsGone()) return;
    if (!OwnerAllowsChangeTo(split) || split.IsGone()) return;
    current_->Editing().RemoveEditor(true);
    // After a split was added, the whole grid waits for the layout and its paint, and only an editor that the new split
    // shows needs the geometry now. Held, the layout runs once for a run of new splits.
    if (mayHold && grid_.Layout().IsRequested() && !split.Editing().MayPlaceEditor(grid_.currentRow)) {
        grid_.Layout().Hold();
    } else {
        grid_.Layout().EnsureLayout();
        if (split.IsGone()) return;
        if (grid_.options.marksCurrentSplitOnly) {
            // The mark moves from one split to the other, so the cell that loses it and the cell
            // that gains it are both repainted, while `current_` still names the old split.
            InvalidateCurrentCell(*current_);
            InvalidateCurrentCell(split);
        }
        grid_.AllSplits().InvalidateRowInAllSplits(rows::Heading);
    }
    current_ = &split;
    // The editor is placed only once the split is current and, unless the layout is held, its
    // geometry is up to date.
    split.Editing().PlaceEditor(grid_.currentRow);
}

}  // namespace vtl
