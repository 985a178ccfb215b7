/*
 * Turns the pointer and the paging keys into border drags and moves through the fields of a record
 * view. CardMouse asks the view's CardGeometry which border lies at a point; a drag then runs in
 * CardSizing, which stores one width for the whole grid, lets the owner refuse it and lays the
 * splits out again. Paging commits the open edit first and picks its target from the viewport,
 * scrolling only when the current field is already at the edge. Owner code can run on these paths,
 * so grid and split are checked for being gone before they are used again.
 */
#include "splits/record_views/card_input.h"

#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/mouse/column_sizing.h"
#include "splits/mouse/split_mouse.h"
#include "splits/record_views/card_geometry.h"
#include "splits/record_views/card_scrolling.h"
#include "splits/record_views/card_view_split.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Sizes the labels or the records.
class CardSizing final : public BorderDrag {
public:
    // The base gets the field's number without its sign, while edge_ keeps it: -3 sizes the
    // labels, 3 the records.
    CardSizing(CardViewSplit& view, SizingEdge edge)
        : BorderDrag(view, std::abs(edge.position)), cards_(view.Cards()), edge_(edge) {}

    void Begin(POINT at) override {
        constexpr int NarrowestCell = 3;
        const RECT cell = cards_.GetSizingCellRect(edge_);
        const int room = cards_.Beyond(cards_.FarEdge(cards_.GetCellsRect()), cards_.FarEdge(cell));
        // The line may run from three pixels inside the cell to the far edge of the cells. Left to
        // right, a cell from 100 to 200 with cells ending at 500 leaves 300 of room and a track
        // from 103 to 500.
        TakeBorder({cards_.FarEdge(cell), at.y}, cards_.Trimmed(cell, NarrowestCell, -room), at.x);
    }

    void End(POINT at) override {
        const bool labels = edge_.position < 0;
        const int width = cards_.Beyond(lineX_, cards_.NearEdge(cards_.GetCellRect(edge_.position, edge_.row)));
        if (!HasMoved(at) || width < 1 || width == (labels ? cards_.ShownLabelWidth() : cards_.RecordWidth())) return;

        int& setting = labels ? grid_.metrics.cardLabelWidth : grid_.metrics.cardWidth;
        // The new width is in place before the event fires, so that the owner can read it there.
        const int oldSetting = std::exchange(setting, width);
        const int oldCurrent = split_.current.column;
        const int oldLeft = split_.viewport.leftColumn;
        const int column = split_.Columns().GetColumnNumber(position_);
        const bool cancelled = grid_.Owner().FireEvent(GridEvent::ColumnResize, column);
        if (grid_.IsGone()) return;
        // The owner may have moved through the fields while it looked at the width that it then refused.
        if (cancelled) setting = oldSetting;
        if (cancelled && !split_.IsGone()) {
            // The handler may have removed fields, so an old position of 6 with 4 fields left
            // becomes 4.
            split_.current.column = std::min(oldCurrent, split_.Columns().GetCount());
            split_.viewport.leftColumn = std::min(oldLeft, split_.Columns().GetCount());
        }
        grid_.Layout().LayoutSplits();
        if (cancelled || split_.IsGone()) return;
        split_.Mouse().RenewCursor();
        NotifyAboutColumn(split_, column, Notification::ColumnResized);
    }

private:
    const CardGeometry& cards_;
    const SizingEdge edge_;
};

}  // namespace

CardMouse::CardMouse(CardViewSplit& view) : SplitMouse(view), view_(view) {}

std::optional<CursorKind> CardMouse::CursorAt(POINT at) const {
    const CardGeometry& cards = view_.Cards();
    // The border of a record or label is tried before that of a line, so it wins where both are in
    // reach.
    const std::optional<SizingEdge> edge = MaySizeColumns() ? cards.SizingEdgeFromPoint(at.x, at.y) : std::nullopt;
    if (edge && MaySizeColumn(std::abs(edge->position)) && split_.PtInView(at.x, at.y)) {
        if (split_.OwnerGrid().options.translationOff) return std::nullopt;
        return CursorKind::ColumnSize;
    }
    return MaySizeRows() && cards.RowBorderFromPoint(at.y) != 0 ? CursorKind::RowSize : CursorKind::None;
}

std::shared_ptr<Drag> CardMouse::ColumnSizingAt(POINT at) const {
    const std::optional<SizingEdge> edge = view_.Cards().SizingEdgeFromPoint(at.x, at.y);
    return edge ? std::make_shared<CardSizing>(view_, *edge) : nullptr;
}

RECT CardMouse::RowSizingTrack() const {
    const CardGeometry& cards = view_.Cards();
    RECT track = cards.GetCellRect(cards.LabelColumn(split_.viewport.leftColumn), rows::Heading);
    track.bottom = cards.GetCellsRect().bottom;
    return track;
}

CardKeyboard::CardKeyboard(CardViewSplit& view) : SplitKeyboard(view), view_(view) {}

void CardKeyboard::PageDown() {
    if (!split_.Editing().CommitEdit() || split_.IsGone()) return;
    const SplitColumnList& columns = split_.Columns();
    // The target is the last field that shows whole; only a second press, with the focus already
    // there, turns the page.
    int target = split_.viewport.lastVisibleColumn;
    if (!view_.Cards().IsColumnFullyVisible(target, false)) target = columns.PrevVisible(target - 1);
    if (split_.current.column == target && columns.NextVisible(target + 1) != 0) {
        view_.Fields().PageFieldsDown();
        target = split_.viewport.lastVisibleColumn;
    }
    if (target != 0) view_.Fields().SetCurrentColumn(target);
}

void CardKeyboard::PageUp() {
    if (!split_.Editing().CommitEdit() || split_.IsGone()) return;
    if (split_.current.column == split_.viewport.leftColumn) view_.Fields().PageFieldsUp();
    // A result of 0 means that no field from here on can take the focus, which then stays.
    const int target = split_.Columns().NextFocusable(split_.viewport.leftColumn);
    if (target != 0) view_.Fields().SetCurrentColumn(target);
}

}  // namespace vtl
