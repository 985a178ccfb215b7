/*
 * Publishes on the grid where the current cell is heading and asks the owner, step by step,
 * whether it may go there. The published destination lasts as long as the object. Each step that
 * reaches the owner ends by testing whether the split is still there.
 */
#include "grid/input/cell_move.h"

#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {

CellMove::CellMove(Split& split) : split_(split) { split_.OwnerGrid().destination = {.valid = true}; }

CellMove::~CellMove() { split_.OwnerGrid().ClearDestination(); }

void CellMove::Aim(int row, int position, const Split* target) const {
    // Split numbers start at 1 and the published index at 0.
    const int index = (target ? *target : split_).Number() - 1;
    split_.OwnerGrid().SetDestination(true, index, row, split_.Columns().GetColumnNumber(position));
}

bool CellMove::Commit() const { return split_.Editing().CommitEdit() && !split_.IsGone(); }

// A true answer from the event is a refusal.
bool CellMove::MayLeaveCell() const {
    return !split_.OwnerGrid().Owner().FireEvent(GridEvent::CellChanging) && !split_.IsGone();
}

bool CellMove::MayChangeRow(int row) const {
    return !split_.OwnerGrid().Owner().FireEvent(GridEvent::RowChanging, 0, row) && !split_.IsGone();
}

bool CellMove::Announce() const {
    split_.NotifyOwner(Notification::MoveAccepted);
    return !split_.IsGone();
}

bool CellMove::AgreeOnRow(int row) const {
    Aim(row, split_.current.column);
    return Commit() && MayLeaveCell() && MayChangeRow(row) && Announce();
}

}  // namespace vtl
