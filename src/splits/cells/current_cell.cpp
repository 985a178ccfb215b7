// Moving a split's current cell, and repainting what that changes.

#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool TouchesFilterBar(const Split& split) {
    return split.current.inFilterBar || split.current.FilterBarCurrentChanged();
}

/// What a move of the current cell has to repaint. A cell that an editor covers looks the same whether current or not.
struct MoveRepaint {
    bool wholeRows = false;
    bool oldCell = false;
    bool newCell = false;
};

/// A merged span that holds the current row is framed as the current cell is, except while that is in the filter bar.
bool ShowsMergedSpans(const Split& split) {
    const SplitColumnList& columns = split.Columns();
    for (int position = split.viewport.leftColumn; position <= split.viewport.lastVisibleColumn; ++position) {
        if (columns.IsVisible(position) && columns.MergesEqualCells(position)) return true;
    }
    return false;
}

MoveRepaint PlanRepaint(const Split& split, int position, int row) {
    const Grid& grid = split.OwnerGrid();
    MoveRepaint repaint;
    repaint.wholeRows = (split.options.MarksWholeRow() && (row != grid.currentRow || split.current.inFilterBar)) ||
                        (split.current.FilterBarCurrentChanged() && ShowsMergedSpans(split));
    if (grid.options.marksCurrentSplitOnly && !split.IsCurrent()) return repaint;

    const SplitColumnList& columns = split.Columns();
    const auto isCovered = [&](int column) { return columns.KeepsEditor(column) && !columns.HasButton(column); };
    const int from = split.current.column;
    const bool moves = row != grid.currentRow || position != from || TouchesFilterBar(split);
    repaint.oldCell = from != 0 && moves && !(split.Editing().Editor() && isCovered(from));
    repaint.newCell = !isCovered(position) || columns.IsButtonCell(position) || columns.GetGroupLevel(position) != 0 ||
                      columns.MergesEqualCells(position);
    return repaint;
}

void RepaintFilterCell(const Split& split) {
    if (!TouchesFilterBar(split)) return;
    const Grid& grid = split.OwnerGrid();
    grid.AllSplits().InvalidateFilterCell(grid.currentRow, split.Columns().GetColumnNumber(split.current.column));
}

void RepaintBeforeMove(const Split& split, const MoveRepaint& repaint, int newRow) {
    SplitInvalidator& invalidator = split.Invalidator();
    const int oldRow = split.OwnerGrid().currentRow;
    if (repaint.wholeRows) {
        invalidator.InvalidateRow(oldRow);
    } else if (repaint.oldCell || !repaint.newCell) {
        invalidator.InvalidateCurrentCell();
    }
    RepaintFilterCell(split);
    if (newRow == oldRow) return;
    invalidator.InvalidateRecordSelector(oldRow);
    invalidator.InvalidateRecordSelector(newRow);
}

void RepaintAfterMove(const Split& split, const MoveRepaint& repaint, int oldRow) {
    SplitInvalidator& invalidator = split.Invalidator();
    const int top = split.viewport.firstVisibleRow;
    if (oldRow < top) invalidator.InvalidateRecordSelector(top);
    if (repaint.wholeRows) {
        invalidator.InvalidateRow(split.OwnerGrid().currentRow);
    } else if (repaint.newCell) {
        invalidator.InvalidateCurrentCell();
    }
    RepaintFilterCell(split);
}

}  // namespace

void Split::SetCurrentCell(int position, int row) {
    if (IsGone()) return;
    // The owner may have taken rows or columns away since the move was decided on.
    row = std::min(row, grid_.rowCount);
    const int oldRow = grid_.currentRow;
    if (position != current.column || row != oldRow) current.buttonPressed = false;

    const MoveRepaint repaint = PlanRepaint(*this, position, row);
    RepaintBeforeMove(*this, repaint, row);
    grid_.SetCurrentRow(row, this);
    if (IsGone()) return;
    current.column = std::min(position, columns_->GetCount());
    RepaintAfterMove(*this, repaint, oldRow);

    current.pendingValue.Release();
    // Without a current row a resident editor has no cell, and would stay over the row that was left.
    if (row == 0 && !current.inFilterBar) return editing_->RemoveEditor(true);
    editing_->PlaceEditor(std::min(row, grid_.rowCount));
}

}  // namespace vtl
