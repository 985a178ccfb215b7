#include "splits/mouse/live_column_move.h"

#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

LiveColumnMove::LiveColumnMove(Split& split, int position)
    : Drag(split, Gesture::LiveColumnMove), moved_(split.Mouse().movedPosition) {
    moved_ = position;
}

void LiveColumnMove::Begin(POINT /*at*/) {
    ConfinePointer(HeadingBand());
    split_.OverrideCursor(LoadCursor(nullptr, IDC_SIZEWE), CursorKind::ColumnMove);
    split_.Invalidator().InvalidateColumns(moved_);
}

void LiveColumnMove::Track(POINT at) {
    const int heading = split_.Geometry().HeaderColumnFromPoint(at.x, at.y);
    if (heading < 1) return;
    const int target = TargetAt(at.x, heading);
    if (target == moved_) return;

    PassTo(target);
    split_.Scroller().EnsureColumnVisible(target, false);
    split_.Layout();
    if (split_.IsGone()) return;
    const RECT cell = split_.Geometry().GetCellRect(target, rows::Heading);
    PlacePointer({(cell.left + cell.right) / 2, at.y});
}

/// At the split's edges the column goes on into those that are out of view.
int LiveColumnMove::TargetAt(int x, int heading) const {
    const SplitColumnList& columns = split_.Columns();
    const int before = IsAtNearEdge(x) ? columns.PrevVisible(heading - 1) : 0;
    if (before != 0) return before;
    const int after = IsAtFarEdge(x) ? columns.NextVisible(heading + 1) : 0;
    return after != 0 ? after : heading;
}

/// A quick flick of the pointer skips headings: the column still passes each of them in turn, so that those it passes
/// keep their order.
void LiveColumnMove::PassTo(int target) {
    const SplitColumnList& columns = split_.Columns();
    while (moved_ != target) {
        const int next = moved_ < target ? columns.NextVisible(moved_ + 1) : columns.PrevVisible(moved_ - 1);
        if (next == 0) return;
        ExchangeWith(next);
    }
}

void LiveColumnMove::ExchangeWith(int position) {
    split_.Columns().Swap(moved_, position);
    exchanged_ = true;
    int& current = split_.current.column;
    if (current == moved_ || current == position) current = moved_ + position - current;
    moved_ = position;
}

void LiveColumnMove::Erase() {
    split_.RestoreCursor();
    split_.Invalidator().InvalidateColumns(moved_);
}

/// The columns have moved already; the owner must hear of it.
void LiveColumnMove::Abandon() { End({}); }

/// A press that passed no heading moved nothing, and is not reported as a move.
void LiveColumnMove::End(POINT /*at*/) {
    if (!exchanged_) return;
    NotifyAboutColumn(split_, split_.Columns().GetColumnNumber(moved_), Notification::ColumnMoved);
}

}  // namespace vtl
