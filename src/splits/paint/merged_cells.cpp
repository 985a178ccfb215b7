/*
 * Joins equal cells that lie above one another in a column and paints each run as one cell,
 * followed by the divider below it. PaintColumn first widens the rows to whole runs, then walks
 * down with a description of the run so far and paints it when the next cell does not continue it.
 * Row states are remembered in states_ for as long as the object lives.
 */
#include "splits/paint/merged_cells.h"

#include <algorithm>

#include "grid/window/grid.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_outline.h"
#include "splits/paint/dividers.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool StandsAlone(RowState state) { return state.addNew || state.unmerged; }

/// Makes a cell the end of the run above it.
void Extend(PaintedCell& cell, const PaintedCell& run) {
    // The lower cell stands for the whole run from here on: value, state and outline flags are its
    // own, and only the top edges and the selection come from above.
    cell.rect.top = run.rect.top;
    cell.textRect.top = run.textRect.top;
    cell.anyRowSelected |= run.anyRowSelected;
}

}  // namespace

void MergedCellPainter::NoteRowState(int row, RowState state) { states_.push_back({row, state}); }

RowState MergedCellPainter::StateOf(int row) {
    // The first entry for a row wins, so noting another state for the same row later has no
    // effect.
    const auto known = std::ranges::find(states_, row, &KnownState::row);
    if (known != states_.end()) return known->state;
    NoteRowState(row, split_.Styler().GetRowState(row));
    return states_.back().state;
}

/// The furthest visible row, going up or down, that shows what this one does.
int MergedCellPainter::EndOfEqualCells(int position, int row, int step) {
    CellValues& values = split_.Values();
    const CellText value = values.GetCellDisplayText(position, row);
    // Compares nothing but the text, so it may pass the end of a run that a row state or a group
    // breaks. PaintColumn then simply paints more runs than were asked for.
    while (split_.viewport.HasRow(row + step) &&
           value.CompareDeep(values.GetCellDisplayText(position, row + step)) == 0) {
        row += step;
    }
    return row;
}

PaintedCell MergedCellPainter::Describe(int position, int row) {
    PaintedCell cell = cells_.Describe(position, row, StateOf(row));
    // Called for the flags that it fills in; the answer itself is not used.
    split_.Outline().IsGroupExpanded(row, position, cell.outlineFlags);
    cell.anyRowSelected = cell.state.selected;
    return cell;
}

bool MergedCellPainter::Continues(const PaintedCell& run, const PaintedCell& cell) const {
    if (StandsAlone(run.state) || StandsAlone(cell.state)) return false;
    const int innermost = split_.OwnerGrid().groupLevelMax;
    const bool insideGroup = (cell.outlineFlags & outline::Expanded) && !(cell.outlineFlags & outline::FirstOfGroup);
    // In a column outside the innermost group level, a cell joins the one above only inside an
    // expanded group, and not as its first row. Otherwise equal values of two neighbouring groups
    // would run together. Without grouping, equal values are enough.
    const bool mayJoin = insideGroup || innermost == 0 || split_.Columns().GetGroupLevel(cell.position) == innermost;
    return mayJoin && run.value.CompareDeep(cell.value) == 0;
}

void MergedCellPainter::PaintRun(PaintedCell run, int firstRow) {
    if (!run.underEditor && !StandsAlone(run.state)) run.firstMergedRow = firstRow;
    cells_.PaintCell(run);
    dividers_.DrawBelow(run.rect);
}

void MergedCellPainter::PaintColumn(int position, int firstRow, int lastRow) {
    int runStart = EndOfEqualCells(position, firstRow, -1);
    lastRow = EndOfEqualCells(position, lastRow, 1);

    PaintedCell run = Describe(position, runStart);
    for (int row = runStart + 1; row <= lastRow && !split_.IsGone(); ++row) {
        PaintedCell cell = Describe(position, row);
        if (Continues(run, cell)) {
            Extend(cell, run);
        } else {
            // Hands over the start of the finished run and makes this row the start of the next.
            // For the texts A, A, B in rows 3 to 5, row 5 paints the run that began at 3 and sets
            // runStart to 5.
            PaintRun(run, std::exchange(runStart, row));
        }
        run = std::move(cell);
    }
    // The loop paints a run when the next one begins, which leaves the last one for here.
    PaintRun(run, runStart);
}

}  // namespace vtl
