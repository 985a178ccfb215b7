// Moving the current cell by rows and by pages.

#include "grid/api/messages.h"
#include "grid/input/cell_move.h"
#include "grid/input/split_keyboard.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

int PageOfGroup(const Split& split) {
    return std::max(split.OwnerGrid().Splits().MinFullRowsInGroup(split.options.scrollGroup), 1);
}

/// A list box keeps one row of the old page in view, unless that would keep it from moving.
int ListBoxStep(int page) { return std::max(page - 1, 1); }

/// Gives a grid that has no current row its first one.
void EnterRows(Split& split) { split.SetCurrentCell(split.current.column, split.current.inFilterBar ? 0 : 1); }

void StepDownTo(Split& split, int row) {
    const Viewport& viewport = split.viewport;
    const int lastWholeRow = viewport.lastVisibleRow - viewport.visibleRows + viewport.fullVisibleRows;
    if (split.OwnerGrid().view.listBoxPaging && row > lastWholeRow)
        split.Scroller().ScrollToTopRow(viewport.firstVisibleRow + 1);
    split.Scroller().GoToRow(row);
}

void StepUpTo(Split& split, int row) {
    const bool becomesTop = row < split.viewport.firstVisibleRow;
    split.Scroller().GoToRow(row);
    // In bringing the row in, the owner may have given it another number.
    if (becomesTop && split.viewport.firstVisibleRow != row) split.Scroller().GoToRow(split.viewport.firstVisibleRow);
}

}  // namespace

void SplitKeyboard::MoveNextRow() {
    const Grid& grid = split_.OwnerGrid();
    const bool fromFilterBar = split_.current.inFilterBar;
    const int from = fromFilterBar ? split_.viewport.firstVisibleRow - 1 : grid.currentRow;
    const CellMove move(split_);
    move.Aim(from + 1, split_.current.column);
    if (!move.Commit() || (grid.currentRow < grid.rowCount && !move.MayLeaveCell())) return;
    if (from >= grid.rowCount) return split_.NotifyOwner(Notification::PastLastRow);

    const bool asksAboutRow = from != 0 || (grid.view.listBoxPaging && grid.options.forwardedKeys);
    if ((asksAboutRow && !move.MayChangeRow(from + 1)) || !move.Announce()) return;
    from == 0 ? EnterRows(split_) : StepDownTo(split_, from + 1);
    if (fromFilterBar) {
        split_.Invalidator().InvalidateCurrentFilterCell();
        split_.current.SetFilterBarCurrent(false);
        split_.Editing().RenewEditor();
    }
    NotifyKeySelection(VK_DOWN, from + 1);
}

void SplitKeyboard::MovePrevRow() {
    const Grid& grid = split_.OwnerGrid();
    const int from = grid.currentRow;
    if (split_.current.inFilterBar) return;
    if (from == 1) return EnterFilterBar();

    const CellMove move(split_);
    move.Aim(from - 1, split_.current.column);
    if (!move.Commit() || !move.MayLeaveCell() || (from != 0 && !move.MayChangeRow(from - 1)) || !move.Announce())
        return;
    from == 0 ? EnterRows(split_) : StepUpTo(split_, from - 1);
    NotifyKeySelection(VK_UP, grid.currentRow);
}

/// The first row stays the grid's current one meanwhile.
void SplitKeyboard::EnterFilterBar() {
    if (!split_.HasFilterBar()) return;
    const CellMove move(split_);
    if (!move.Commit() || !move.MayLeaveCell() || !move.MayChangeRow(1) || !move.Announce()) return;
    split_.current.SetFilterBarCurrent(true);
    split_.Editing().RemoveEditor(true);
    split_.Scroller().GoToRow(1);
    NotifyKeySelection(VK_UP, 1);
}

void SplitKeyboard::PageDown() {
    const Grid& grid = split_.OwnerGrid();
    const bool likeListBox = grid.view.listBoxPaging;
    if (split_.current.inFilterBar || grid.rowCount == 0 || (likeListBox && grid.currentRow == grid.rowCount)) return;

    const int page = PageOfGroup(split_);
    const int from = likeListBox ? std::max(grid.currentRow, 1) : split_.viewport.firstVisibleRow;
    const int target = from + std::min(likeListBox ? ListBoxStep(page) : page, grid.rowCount - from);
    const CellMove move(split_);
    if (!move.AgreeOnRow(target)) return;
    split_.Scroller().SetTopRow(likeListBox ? target - page + 1 : target, false);
    FinishPageMove(VK_NEXT, target);
}

void SplitKeyboard::PageUp() {
    const Grid& grid = split_.OwnerGrid();
    const bool likeListBox = grid.view.listBoxPaging;
    const int from = likeListBox ? grid.currentRow : split_.viewport.firstVisibleRow;
    if (split_.current.inFilterBar || from <= 1) return;

    const int page = PageOfGroup(split_);
    const int target = std::max(from - (likeListBox ? ListBoxStep(page) : page), 1);
    const CellMove move(split_);
    if (!move.AgreeOnRow(target)) return;
    split_.Scroller().SetTopRow(target, false);
    FinishPageMove(VK_PRIOR, split_.viewport.firstVisibleRow);
}

void SplitKeyboard::FinishPageMove(int key, int row) {
    if (split_.IsGone()) return;
    Grid& grid = split_.OwnerGrid();
    grid.SetCurrentRow(std::min(row, grid.rowCount), &split_);
    if (split_.IsGone()) return;
    split_.current.pendingValue.Release();
    split_.Editing().PlaceEditor(grid.currentRow);
    NotifyKeySelection(key, grid.currentRow);
    split_.Invalidator().InvalidateData(true);
}

void SplitKeyboard::NotifyKeySelection(int key, int row) {
    const Grid& grid = split_.OwnerGrid();
    if (!grid.options.keyboardSelection || split_.IsGone()) return;
    const WindowTarget window = grid.OwnWindow();
    window.Send(msg::SaveSelection);
    window.Send(msg::SelectRowByKey, key, row);
    if (grid.Owner().FireEvent(GridEvent::RowSelectionChange, 0, row)) window.Send(msg::RestoreSelection);
}

}  // namespace vtl
