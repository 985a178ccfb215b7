// The messages that read and change the switches of one column in a split.

#include <variant>

#include "grid/api/messages.h"
#include "grid/model/column_table.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/messages/split_routers.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Turns messages about a column's on/off settings into reads and writes of flags in its record. A
// table ties a get and a set message to one flag, and a single Get and Set serve its rows: the
// column number becomes a position, the position a record, and a changed flag is followed by the
// row's reaction. The edit-always setting has handlers of its own, since it is read through
// KeepsEditor and its setter gives an answer.
void RepaintColumn(Split& split, int position) { split.Invalidator().InvalidateColumns(position); }

/// A band of every column is drawn again, whichever column changed.
template <void (*repaint)(Split&)>
void RepaintBand(Split& split, int /*position*/) {
    repaint(split);
}

void RemergeCells(Split& split, int position) {
    RepaintColumn(split, position);
    split.Editing().RenewEditor();
}

/// Moves the current cell out of a column that can no longer have it.
void LeaveUnfocusableColumn(Split& split, int position) {
    const SplitColumnList& columns = split.Columns();
    if (columns.IsFocusable(position)) return;
    // A pending layout can itself change the current column, as LayoutWithoutColumns does by
    // setting it to 0, so the comparison waits for it.
    split.OwnerGrid().Layout().EnsureLayout();
    if (position != split.current.column) return;
    split.Editing().RemoveEditor(true);

    // Columns further on are tried first. Leaving 3 when only 1 can have the focus, the search
    // from 4 gives 0 and the search back from 2 gives 1. When both give 0, the current column
    // stays as it is.
    const int next = columns.NextFocusable(position + 1);
    const int target = next != 0 ? next : columns.PrevFocusable(position - 1);
    if (target != 0) split.Scroller().SetCurrentColumn(target);
}

/// Where the value of a flag is read.
enum class Source {
    /// The column's record, which is created when the grid has not got the column.
    Record,
    /// The record that a linked column shows.
    Effective,
    /// The record, of a column that exists.
    ExistingRecord,
    /// The record or, for merging, the column's place in the grouping.
    Merging,
};

struct ColumnSwitch {
    GridMessage<bool(int, Unused)> get;
    /// Some switches count any non-zero parameter as on, others only the low word.
    std::variant<GridMessage<void(int, bool)>, GridMessage<void(int, LowWord<bool>)>> set;
    bool ColumnFlags::*flag;
    /// What has to follow a change.
    void (*react)(Split&, int position) = nullptr;
    Source source = Source::Record;

    // An ExistingRecord switch goes through FindColumn, so that a question about a column the grid
    // lacks does not create a record.
    int PositionOf(Split& split, int column) const {
        return source == Source::ExistingRecord ? split.Columns().FindColumn(column) : split.PositionOfColumn(column);
    }

    bool Stored(const SplitColumnList& columns, int position) const {
        return (source == Source::Effective ? columns.GetEffective(position) : columns.GetAt(position)).flags.*flag;
    }

    bool Get(Split& split, int column) const {
        const int position = PositionOf(split, column);
        const SplitColumnList& columns = split.Columns();
        return source == Source::Merging ? columns.MergesEqualCells(position) : Stored(columns, position);
    }

    void Set(Split& split, int column, bool on) const {
        const int position = PositionOf(split, column);
        SplitColumn* record = split.Columns().Find(position);
        // The comparison is with Stored, not Get: a column that merges through its place in the
        // grouping while its own flag is off still gets the flag. For an Effective switch the
        // linked record is compared, while the write goes to the column's own.
        if (!record || Stored(split.Columns(), position) == on) return;
        record->flags.*flag = on;
        // The reaction comes after the write because it may ask about the new state, as
        // LeaveUnfocusableColumn does through IsFocusable.
        if (react) react(split, position);
    }
};

using F = ColumnFlags;

// The registered handlers keep references to these rows, hence the static storage. A row that
// stops after the flag has no reaction and reads from Record.
constexpr ColumnSwitch ColumnSwitches[] = {
    {msg::GetColumnAllowSizing, msg::SetColumnAllowSizing, &F::allowSizing},
    {msg::GetColumnAllowFocus, msg::SetColumnAllowFocus, &F::allowFocus, LeaveUnfocusableColumn},
    {msg::GetColumnFetchStyle, msg::SetColumnFetchStyle, &F::fetchStyle, nullptr, Source::ExistingRecord},
    {msg::GetColumnOwnerInsets, msg::SetColumnOwnerInsets, &F::ownerInsets, nullptr, Source::ExistingRecord},
    {msg::GetColumnOwnerDraw, msg::SetColumnOwnerDraw, &F::ownerDraw, RepaintColumn},
    {msg::GetColumnMerge, msg::SetColumnMerge, &F::merge, RemergeCells, Source::Merging},
    {msg::GetColumnButton, msg::SetColumnButton, &F::dropDownButton, RepaintColumn},
    {msg::GetColumnButtonAlways, msg::SetColumnButtonAlways, &F::buttonAlways, RepaintColumn, Source::Effective},
    {msg::GetColumnButtonText, msg::SetColumnButtonText, &F::pushButtonCells, RepaintColumn},
    {msg::GetColumnButtonHeader, msg::SetColumnButtonHeader, &F::buttonHeader},
    {msg::GetColumnButtonFooter, msg::SetColumnButtonFooter, &F::buttonFooter},
    {msg::GetColumnFilterButton, msg::SetColumnFilterButton, &F::filterBarButton, RepaintColumn},
    {msg::GetColumnAutoDropDown, msg::SetColumnAutoDropDown, &F::autoDropDown},
    {msg::GetColumnDropDownList, msg::SetColumnDropDownList, &F::dropDownList},
    {msg::GetColumnAutoCompletion, msg::SetColumnAutoCompletion, &F::completion},
    {msg::GetColumnHeadDivider, msg::SetColumnHeadDivider, &F::headDivider, RepaintBand<RepaintHeadings>,
     Source::Effective},
    {msg::GetColumnFootDivider, msg::SetColumnFootDivider, &F::footDivider, RepaintBand<RepaintFooters>,
     Source::Effective},
};

// Answers true only when this call turned the setting on. A missing record, a setting that already
// has the value and a switch to off all answer false.
bool SetEditAlways(Split& split, int column, bool on) {
    const int position = split.PositionOfColumn(column);
    SplitColumn* record = split.Columns().Find(position);
    if (!record || !ChangeSetting(record->flags.editAlways, on)) return false;
    if (position == split.current.column) split.Invalidator().InvalidateCurrentCell();
    return on;
}

}  // namespace

void AddSplitColumnFlagHandlers(SplitRouters& routers) {
    SplitRouter& router = routers.settings;
    // The loop variable has to be a reference into the table: a copy would end with its pass while
    // the handlers still referred to it.
    for (const ColumnSwitch& entry : ColumnSwitches) {
        router.On(entry.get, [&entry](Split& split, int column) { return entry.Get(split, column); });
        // The two kinds of set message differ in how they read the parameter; by the time Set
        // runs, both have become a bool.
        std::visit(
            [&](auto set) {
                router.On(set, [&entry](Split& split, int column, bool on) { entry.Set(split, column, on); });
            },
            entry.set);
    }
    router.On(msg::GetColumnEditAlways,
              [](Split& split, int column) { return split.Columns().KeepsEditor(split.PositionOfColumn(column)); });
    router.On(msg::SetColumnEditAlways, SetEditAlways);
    router.On(msg::SetEditAlwaysForAll, [](Split& split, bool on) {
        for (int column = 1, count = split.OwnerGrid().Columns().GetCount(); column <= count; ++column) {
            SetEditAlways(split, column, on);
            // Changing a column may end the split, and then the loop must not touch it again.
            if (split.IsGone()) return;
        }
    });
}

}  // namespace vtl
