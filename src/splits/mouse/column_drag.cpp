/*
 * Carries one or more selected headings, or a single grouped column, to a new place. `Begin` makes
 * the pictures and confines the pointer, and `Track` moves them, finds the position under the
 * pointer, scrolls at the edges and marks the place. `dropPosition_` is the thread between the
 * calls: it decides whether the pointer rests, it moves along with scrolling, and it is what a
 * drop among the headings uses. `Erase` comes before `End` and clears only the pictures, so the
 * position survives until the drop.
 */
#include "splits/mouse/column_drag.h"

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "grid/window/owner_link.h"
#include "resources/resource_ids.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_area.h"
#include "splits/layout/split_geometry.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

void ColumnDrag::Begin(POINT at) {
    dropPosition_ = DropPositionAt(at);
    pictures_.emplace(split_.Window(), grid_.Grouping().CreateGroupDragImage(groupColumn_, split_), at,
                      split_.IsRightToLeft());
    ConfinePointer(Limits());
    split_.OverrideCursor(Resources().Cursor(cursor_id::ColumnDrag), CursorKind::ColumnMove);
    pictures_->MoveTo(at);
    ShowDropMarker(at);
}

RECT ColumnDrag::Limits() const {
    const ColumnSelection& selection = split_.Selection();
    const RECT band = HeadingBand();
    // Columns are grouped one at a time.
    if (!grid_.view.groupView || (groupColumn_ == 0 && selection.anchor != selection.end)) return band;
    const RECT& area = grid_.metrics.groupArea;
    // Reaches from the top of the group-by area to the bottom of the headings, so that the pointer
    // can cross from one to the other.
    return {area.left, area.top, area.right, band.bottom};
}

int ColumnDrag::DropPositionAt(POINT at) const {
    const SplitGeometry& geometry = split_.Geometry();
    const int heading = geometry.HeaderColumnFromPoint(at.x, at.y);
    if (heading != SplitGeometry::NoColumn) return std::max(heading, 1);
    const int left = split_.viewport.leftColumn;
    // Off the headings, a pointer short of the leftmost column's far edge means in front of that
    // column; anywhere further on means the end.
    return geometry.Beyond(at.x, geometry.GetColumnEdge(left)) < 0 ? left : AfterLast;
}

// The last visible column takes a drop on either side. With its far edge at 300, reading left to
// right, x = 299 gives -1 and means after it, while 298 gives -2 and means in front of it.
bool ColumnDrag::IsAfterLast(int position, int x) const {
    if (position == AfterLast) return true;
    const SplitGeometry& geometry = split_.Geometry();
    return split_.Columns().NextVisible(position + 1) == 0 &&
           geometry.Beyond(x, geometry.GetColumnEdge(position)) >= -1;
}

void ColumnDrag::Track(POINT at) {
    if (!pictures_) return;
    // The split keeps reposting the last move while the pointer rests, for the scrolling at the edges.
    pictures_->Follow(at);
    if (IsScrollPaused()) return;

    const int target = DropPositionAt(at);
    // True only when two calls in a row find the same position, so a pointer that is merely
    // passing the edge does not scroll.
    const bool rests = std::exchange(dropPosition_, target) == target;
    const bool overHeadings = split_.options.columnHeaders && !grid_.Grouping().IsPointInGroupArea(at);
    if (rests && overHeadings && groupColumn_ == 0 && !split_.IsMultipleLines()) ScrollAtEdge(at.x);
    if (pictures_) ShowDropMarker(at);
}

void ColumnDrag::ScrollAtEdge(int x) {
    const SplitColumnList& columns = split_.Columns();
    const int left = split_.viewport.leftColumn;
    int newLeft = 0;
    if (IsAtFarEdge(x) && dropPosition_ != AfterLast) {
        const int next = columns.NextVisible(dropPosition_ + 1);
        if (next == 0 && split_.Geometry().IsColumnFullyVisible(dropPosition_, false)) return;
        newLeft = columns.NextVisible(left + 1);
        // The target advances with the columns, so that the next `Track` can find the pointer
        // resting and scroll again. With column 2 leftmost, a target of 5 and all columns visible,
        // the view moves to 3 and the target to 6.
        dropPosition_ = next != 0 ? next : AfterLast;
    } else if (IsAtNearEdge(x)) {
        newLeft = columns.PrevVisible(left - 1);
        if (newLeft != 0) dropPosition_ = newLeft;
    }
    if (newLeft == 0) return;

    // The paint reaches the owner, who may end the gesture.
    std::optional<DragPictures> pictures = std::exchange(pictures_, std::nullopt);
    // While `pictures_` is empty, a `Track` or `RedrawDropMarker` that arrives during the paint
    // returns without drawing.
    pictures->Erase();
    split_.Scroller().SetLeftColumn(newLeft);
    UpdateWindow(split_.Window());
    if (split_.gesture != Kind()) return;
    pictures_ = std::move(pictures);
    pictures_->Resume();
    PauseScrolling();
}

// A grouped column held outside the group-by area gets no marker, since letting go there ungroups
// it instead of placing it.
void ColumnDrag::ShowDropMarker(POINT at) {
    const GroupArea& grouping = grid_.Grouping();
    std::optional<DropPlace> place;
    if (grouping.IsPointInGroupArea(at)) {
        place = grouping.DropPlaceAt(at.x);
    } else if (groupColumn_ == 0) {
        place = PlaceAmongHeadings(at);
    }
    const SplitGeometry& geometry = split_.Geometry();
    // A marker at the very edge lies partly on the scroll bar, which may paint over it.
    if (pictures_->MarkPlace(place) && place && place->x == geometry.FarEdge(geometry.GetCellsRect())) {
        WindowTarget(split_.Window()).Post(msg::RedrawDropMarker);
    }
}

DropPlace ColumnDrag::PlaceAmongHeadings(POINT at) const {
    const SplitGeometry& geometry = split_.Geometry();
    const SplitColumnList& columns = split_.Columns();
    const int target = DropPositionAt(at);
    const bool afterLast = IsAfterLast(target, at.x);
    const int position =
        afterLast ? columns.PrevVisible(columns.GetCount()) : std::max(target, split_.viewport.leftColumn);

    const RECT heading = geometry.GetCellRect(position, rows::Heading);
    // Both are the pixel just outside the heading, as a rectangle's right side is exclusive. A
    // heading from 100 to 180 is marked at 99 reading left to right, and at 180 reading right to
    // left.
    const int before = split_.IsRightToLeft() ? heading.right : heading.left - 1;
    return {afterLast ? geometry.FarEdge(heading) : before, heading.top, Height(heading)};
}

void ColumnDrag::RedrawDropMarker() {
    if (pictures_) pictures_->RedrawMarker();
}

void ColumnDrag::Erase() {
    if (pictures_) pictures_->Erase();
    pictures_.reset();
    split_.RestoreCursor();
}

// Inside the group-by area a selected column is added and a grouped one is moved. Outside it a
// grouped column is removed, and selected ones are moved among the headings.
void ColumnDrag::End(POINT at) {
    GroupArea& grouping = grid_.Grouping();
    const bool inArea = grouping.IsPointInGroupArea(at);
    if (!inArea && groupColumn_ == 0) return DropAmongHeadings(at.x);

    // The selection holds positions, but grouping works with column numbers. The anchor is enough,
    // because `Limits` keeps a wider selection out of the area.
    const int column = groupColumn_ != 0 ? groupColumn_ : split_.Columns().GetColumnNumber(split_.Selection().anchor);
    const bool changed = inArea ? DropInGroupArea(column, at.x) : grouping.RemoveGroupColumn(column, true);
    if (changed) NotifyAboutColumn(split_, column, Notification::ColumnMoved);
}

bool ColumnDrag::DropInGroupArea(int column, int x) {
    GroupArea& grouping = grid_.Grouping();
    if (groupColumn_ != 0) return grouping.MoveGroupColumn(column, x);
    // The first grouping clones this split, and the clone has no use for its scroll bar.
    const ScopedValue withoutBar(split_.copiesVerticalBar, false);
    return grouping.AddGroupColumn(column, grouping.GroupInsertPosition(x, false), true);
}

void ColumnDrag::DropAmongHeadings(int x) {
    SplitColumnList& columns = split_.Columns();
    ColumnSelection& selection = split_.Selection();
    const int first = selection.First();
    const int last = selection.Last();
    const bool afterLast = IsAfterLast(dropPosition_, x);
    const int neighbour = afterLast ? columns.PrevVisible(columns.GetCount()) : dropPosition_;
    if (!columns.Contains(first) || !columns.Contains(neighbour) || columns.IsSelected(neighbour)) return;
    // In front of the column that follows the selection is where the selection already stands.
    if (!afterLast && neighbour == columns.NextVisible(last + 1)) return;

    // Where the leading column ends up: the last of them going forward, the first going back.
    const bool forward = afterLast || neighbour > last;
    // Going forward, the moved columns vacate places in front of the neighbour, hence the 1 taken
    // off. Columns 2 to 3 dropped in front of 6 get destination 5 and shift by 5 - 3 = 2, to 4 and
    // 5. Columns 4 to 5 dropped in front of 2 get destination 2 and shift by 2 - 4 = -2.
    const int destination = afterLast ? columns.GetCount() : neighbour - (forward ? 1 : 0);
    // Taken before the move, which changes what stands at each position; 0 reports a drop at the
    // end.
    const int notified = afterLast ? 0 : columns.GetColumnNumber(neighbour);
    const int count = columns.GetCount();
    if (grid_.Owner().FireEvent(GridEvent::ColumnMove, destination) || split_.IsGone()) return;
    // The drop no longer means what it did once the owner has changed the columns.
    if (selection.First() != first || selection.Last() != last || columns.GetCount() != count) return;

    split_.MoveColumns(first, last, destination - (forward ? last : first));
    split_.Layout();
    NotifyAboutColumn(split_, notified, Notification::ColumnMoved);
}

}  // namespace vtl
