// The set of splits, and what lies under a point.

#include "grid/api/grid_messages.h"
#include "grid/input/mouse_router.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Numbers count from 1, and both 0 and one past the last mean the end. With three splits, 0 and 4
// both hand on index 3, 1 hands on index 0, and 5 or -1 fails. A set that already holds MaxCount
// splits fails for every number.
Status InsertSplit(Grid& grid, int number) {
    SplitSet& splits = grid.Splits();
    if (number < 0 || number > splits.Count() + 1 || splits.Count() >= SplitSet::MaxCount) return Status::Failed;
    splits.InsertSplitClone(number == 0 ? splits.Count() : number - 1);
    return Status::Ok;
}

// Failed means that no split has the number; Refused means that the split exists but stays. The
// delivery test comes first, so while the mouse router is delivering a message the set is not even
// asked to delete a split.
Status DeleteSplit(Grid& grid, int number) {
    Split* const split = grid.Splits().Numbered(number);
    if (!split) return Status::Failed;
    return !grid.Mouse().IsDelivering() && grid.Splits().DeleteSplit(*split) ? Status::Ok : Status::Refused;
}

Status ResetSplits(Grid& grid, int count) {
    if (count < 1 || count > SplitSet::MaxCount) return Status::Failed;
    grid.Splits().ResetSplits(count);
    return Status::Ok;
}

std::optional<SplitSize> GetSplitSize(Grid& grid, int number) {
    const Split* const split = grid.Splits().Numbered(number);
    if (!split) return std::nullopt;
    return SplitSize{split->options.sizeMode, split->options.size};
}

Status SetSplitSize(Grid& grid, int number, SplitSize size) {
    Split* const split = grid.Splits().Numbered(number);
    if (!split) return Status::Failed;
    // Only the low 16 bits of the size are handed on, so 0x10005 arrives as 5.
    grid.Splits().SetSplitSize(*split, size.mode, LOWORD(size.size));
    return Status::Ok;
}

int GetOwnerValue(Grid& grid, int number) {
    const Split* const split = grid.Splits().Numbered(number);
    return split ? static_cast<int>(split->options.ownerValue) : -1;
}

// CurrentSplitNumber is the one number that can reach several splits: all of them while the set
// broadcasts, otherwise the addressed one. Another number names a single split, whether or not the
// set broadcasts, and fails if there is none.
Status SetOwnerValue(Grid& grid, int number, int value) {
    const SplitSet& splits = grid.Splits();
    const auto set = [value](Split& split) { split.options.ownerValue = value; };
    if (number != CurrentSplitNumber) {
        if (!splits.Numbered(number)) return Status::Failed;
        set(*splits.Numbered(number));
    } else if (splits.IsBroadcasting()) {
        splits.ForEach(set);
    } else {
        set(splits.Addressed());
    }
    return Status::Ok;
}

// Wraps each test so that a pending layout is done before the point is looked up; otherwise the
// answer could come from old positions. std::invoke lets member functions of Grid and plain
// lambdas go through the same wrapper.
void AddHitTests(GridRouter& router) {
    const auto add = [&router](auto message, auto hitTest) {
        router.On(message, [hitTest](Grid& grid, POINT point) {
            grid.Layout().EnsureLayout();
            return std::invoke(hitTest, grid, point.x, point.y);
        });
    };
    add(msg::PointAt, &Grid::PointAt);
    add(msg::ColumnFromPoint, &Grid::ColumnFromPoint);
    add(msg::RowFromPoint, &Grid::RowFromPoint);
    add(msg::SplitFromPoint, [](Grid& grid, int x, int y) {
        const Split* const split = grid.Splits().SplitFromPoint(x, y);
        return split ? split->Number() : 0;
    });
    // Takes no point and reads what was stored in movedColumn, so it needs no layout first.
    router.On(msg::GetClickedColumn, [](Grid& grid) {
        return ColumnInSplit{grid.movedColumn.column, grid.movedColumn.split};
    });
}

}  // namespace

void AddSplitSetMessages(GridRouter& router) {
    router.On(msg::GetSplitCount, [](Grid& grid) { return grid.Splits().Count(); });
    router.On(msg::GetCurrentSplit, [](Grid& grid) { return grid.CurrentSplit().Number(); });
    router.On(msg::SetCurrentSplit, [](Grid& grid, int number) {
        // The message counts from 1 and SelectSplit from 0. Zero and negative numbers are ignored
        // without a reply.
        if (number >= 1) grid.Splits().SelectSplit(number - 1);
    });
    router.On(msg::InsertSplit, InsertSplit);
    router.On(msg::DeleteSplit, DeleteSplit);
    router.On(msg::ResetSplits, ResetSplits);
    router.On(msg::GetSplitSize, GetSplitSize);
    router.On(msg::SetSplitSize, SetSplitSize);
    router.On(msg::GetSplitOwnerValue, GetOwnerValue);
    router.On(msg::SetSplitOwnerValue, SetOwnerValue);
    // Answers with the number that it replaces, so a caller can address a split for a while and
    // then put the former number back. The new number is stored without a check.
    router.On(msg::AddressSplit,
              [](Grid& grid, int number) { return std::exchange(grid.Splits().addressedSplit, number); });
    router.On(msg::GetAddressedSplit, [](Grid& grid) { return grid.Splits().addressedSplit; });
    router.On(msg::AnySplitHasHeaders, [](Grid& grid) { return grid.Splits().AnySplitWithHeaders(); });
    router.On(msg::AnySplitHasFooters, [](Grid& grid) { return grid.Splits().AnySplitWithFooters(); });
    router.On(msg::ActivateFocusableSplit, [](Grid& grid) { grid.Layout().ActivateFocusableSplit(); });
    AddHitTests(router);
}

}  // namespace vtl
