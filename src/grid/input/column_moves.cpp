// Moving the current cell by columns: along a row, into the next split, and around the end of the row.

#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/input/cell_move.h"
#include "grid/input/split_keyboard.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Where a step to the next or the previous column leads.
struct ColumnStep {
    /// The split that it ends in; null when it leads nowhere.
    Split* split = nullptr;
    /// Within the same row of the same split; otherwise 0.
    int neighbour = 0;
    /// The position at which another split or row is entered.
    int entry = 0;
    int row = 0;
    bool wraps = false;
};

int FirstFocusable(const Split& split) { return split.Columns().NextFocusable(1); }

int LastFocusable(const Split& split) { return split.Columns().PrevFocusable(split.Columns().GetCount()); }

ColumnStep NextColumnStep(Split& split) {
    const Grid& grid = split.OwnerGrid();
    if (const int next = split.Columns().NextFocusable(split.current.column + 1)) {
        return {.split = &split, .neighbour = next, .row = grid.currentRow};
    }
    const int row = split.current.inFilterBar ? split.viewport.firstVisibleRow - 1 : grid.currentRow;
    const int entry = FirstFocusable(split);
    if (Split* next = grid.Splits().NextSelectedSplit(split)) return {.split = next, .entry = entry, .row = row};
    if (!grid.options.wrapAtRowEnd || row >= grid.rowCount) return {};
    return {.split = grid.Splits().FirstSelectedSplit(), .entry = entry, .row = row + 1, .wraps = true};
}

/// A step that wraps from the first row leads to row 0, which stands for the filter bar.
ColumnStep PrevColumnStep(Split& split) {
    const Grid& grid = split.OwnerGrid();
    const int row = grid.currentRow;
    if (const int previous = split.Columns().PrevFocusable(split.current.column - 1)) {
        return {.split = &split, .neighbour = previous, .row = row};
    }
    const int entry = LastFocusable(split);
    if (Split* previous = grid.Splits().PrevSelectedSplit(split))
        return {.split = previous, .entry = entry, .row = row};
    if (!grid.options.wrapAtRowEnd || split.current.inFilterBar || (row <= 1 && !split.HasFilterBar())) return {};
    return {.split = grid.Splits().LastSelectedSplit(), .entry = entry, .row = std::max(row - 1, 0), .wraps = true};
}

bool WrapsIntoFilterBar(const ColumnStep& step) { return step.wraps && step.row == 0; }

void Aim(const CellMove& move, const Split& split, const ColumnStep& step) {
    if (!step.split) return;
    if (step.neighbour == 0) return move.Aim(step.row, step.entry, step.split);
    step.row == 0 ? move.Aim(1, split.current.column) : move.Aim(step.row, step.neighbour);
}

void ReportSelection(const Split& split, int position, int row) {
    const Grid& grid = split.OwnerGrid();
    if (grid.options.keyboardSelection)
        grid.OwnWindow().Send(msg::SelectRow, split.Columns().GetColumnNumber(position), row);
}

void StepWithinRow(Split& split, int position) {
    const int row = split.OwnerGrid().currentRow;
    if (row == 0 && !split.current.inFilterBar) {
        ReportSelection(split, split.current.column, 1);
        split.SetCurrentCell(split.current.column, 1);
    } else {
        ReportSelection(split, position, row);
        split.Scroller().SetCurrentColumn(position);
    }
}

/// Makes the step's split current; false when there is nothing left to do in it.
bool EnterSplit(const Split& from, const ColumnStep& step) {
    if (from.IsGone() || step.split->IsGone()) return false;
    from.OwnerGrid().Splits().SetCurrentSplit(*step.split);
    return !step.split->IsGone();
}

/// The filter bar stays current from one split to the next, but not into another row.
void StepForwardInto(Split& from, const ColumnStep& step) {
    const bool inFilterBar = from.current.inFilterBar && !step.wraps;
    if (!EnterSplit(from, step)) return;
    Split& target = *step.split;
    if (target.HasFilterBar()) {
        target.current.SetFilterBarCurrent(inFilterBar);
        target.Editing().RenewEditor();
    }
    target.Keyboard().OnKey(VK_HOME, 1, false);
    from.current.SetFilterBarCurrent(false);
    if (from.current.FilterBarCurrentChanged()) from.Editing().RenewEditor();
}

void StepBackInto(Split& from, const ColumnStep& step) {
    // Setting the flag and clearing it again leaves it reading as changed, which has the filter bar repainted.
    if (WrapsIntoFilterBar(step)) from.current.SetFilterBarCurrent(true);
    from.current.SetFilterBarCurrent(false);
    if (EnterSplit(from, step)) step.split->Keyboard().OnKey(VK_END, 1, false);
}

void MoveByColumn(Split& split, ColumnStep (*plan)(Split&), void (*stepInto)(Split&, const ColumnStep&)) {
    Grid& grid = split.OwnerGrid();
    const CellMove move(split);
    Aim(move, split, plan(split));
    if (!move.Commit()) return;
    // The owner may have changed anything while it stored the text.
    const ColumnStep step = plan(split);
    if (!step.split) return;

    const bool leavesRows = WrapsIntoFilterBar(step);
    const ScopedValue asked(grid.Splits().skipChangeEvent, !leavesRows);
    if (!leavesRows && !move.MayLeaveCell()) return;
    if (step.neighbour != 0) {
        if (move.Announce()) StepWithinRow(split, step.neighbour);
        return;
    }
    if (step.wraps && !leavesRows) {
        if (!move.MayChangeRow(step.row)) return;
        grid.SetCurrentRow(std::min(step.row, grid.rowCount), nullptr);
    }
    stepInto(split, step);
}

void MoveToEdge(Split& split, int (*edge)(const Split&)) {
    const CellMove move(split);
    if (split.IsGone() || !move.Commit() || !move.Announce()) return;
    const int position = edge(split);
    if (position == 0) return;
    const bool stays = position == split.current.column;
    ReportSelection(split, position, split.OwnerGrid().currentRow);
    split.Scroller().SetCurrentColumn(position);
    // Selecting columns took the editor away.
    if (stays && split.Selection().anchor != 0) split.Editing().PlaceEditor(split.OwnerGrid().currentRow);
}

}  // namespace

void SplitKeyboard::MoveNextColumn() { MoveByColumn(split_, NextColumnStep, StepForwardInto); }

void SplitKeyboard::MovePrevColumn() { MoveByColumn(split_, PrevColumnStep, StepBackInto); }

void SplitKeyboard::MoveHome() { MoveToEdge(split_, FirstFocusable); }

void SplitKeyboard::MoveEnd() { MoveToEdge(split_, LastFocusable); }

}  // namespace vtl
