/*
 * Sets a column's width from a dragged border or from its widest painted text, and hides the
 * column when the border is dragged back to its start. Both ways go through `ColumnResize`, which
 * must be built before the new width is set, because its constructor records the state that a
 * refusal restores. It then puts the finished change to the owner, and either undoes it or lays
 * the columns out again and sends a notification. The border itself is shown as an inverted line,
 * which a second drawing in the same place removes.
 */
#include "splits/mouse/column_sizing.h"

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/sizing_lines.h"
#include "splits/paint/split_invalidator.h"
#include "splits/paint/split_painter.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// What lies between the end of a column's stated width and the border that the user drags.
constexpr int BorderAllowance = 3;

bool HasFixedLines(const Split& split) {
    return split.IsMultipleLinesFixed() && split.OwnerGrid().options.linksNotFollowed;
}

int ShownWidth(const SplitColumnList& columns, int position) {
    return columns.IsVisible(position) ? columns.GetWidth(position) : 0;
}

/// A change of one column's width, which stands only if the owner agrees.
class ColumnResize {
public:
    // Remembers the column by number, since its position may change while the owner handles the
    // event. The later initialisers read `columns_`, so that member has to stay declared ahead of
    // them.
    ColumnResize(Split& split, int position)
        : split_(split),
          columns_(split.Columns()),
          column_(columns_.GetColumnNumber(position)),
          oldRawWidth_(columns_.GetWidthRaw(position)),
          oldPixels_(columns_.GetWidthPixels(position)),
          oldShownWidth_(ShownWidth(columns_, position)),
          wasVisible_(columns_.GetVisibleBit(position)),
          oldCurrent_(split.current.column),
          oldLeft_(split.viewport.leftColumn) {}

    /// To follow the setting of the new width.
    void OfferWidth() {
        // An unchanged width raises no event, but a hidden column goes on even at its old width,
        // because it is about to reappear.
        if (wasVisible_ && columns_.GetWidthPixels(Position()) == oldPixels_) return;
        columns_.SetVisible(Position(), true);
        Offer(Notification::ColumnResized);
    }

    void OfferHiding() {
        const int position = Position();
        // The last visible column cannot be hidden.
        if (!wasVisible_ || columns_.VisibleCount() <= 1) return;
        columns_.SetVisible(position, false);
        const int next = columns_.NextVisible(position);
        const int previous = columns_.PrevVisible(position);
        // The current and leftmost columns must not stay on a hidden one. They go to the next
        // visible column, or to the previous one when none follows.
        if (oldCurrent_ == position) split_.current.column = next != 0 ? next : previous;
        if (oldLeft_ == position) split_.viewport.leftColumn = next != 0 ? next : previous;
        Offer(Notification::ColumnHidden);
    }

private:
    /// The owner may move or remove the column meanwhile.
    int Position() const { return columns_.FindColumn(column_); }

    void Offer(Notification change) {
        const bool cancelled = split_.OwnerGrid().Owner().FireEvent(GridEvent::ColumnResize, column_);
        // Position 0 means that the owner removed the column during the event, which leaves
        // nothing to undo or lay out.
        if (split_.IsGone() || Position() == 0) return;
        if (cancelled) return Undo();

        // A hidden column counts as 0 wide, so hiding one of 80 pixels is passed on as a change
        // from 80 to 0.
        split_.Scroller().RebalanceLine(Position(), oldShownWidth_, ShownWidth(columns_, Position()));
        LayOut(Position());
        if (split_.IsGone()) return;
        split_.Mouse().RenewCursor();
        NotifyAboutColumn(split_, column_, change);
    }

    void Undo() {
        columns_.SetWidthRaw(Position(), oldRawWidth_);
        columns_.SetVisible(Position(), wasVisible_);
        // The owner may have removed columns during the event: an old position of 6 becomes 5 when
        // only five are left.
        split_.current.column = std::min(oldCurrent_, columns_.GetCount());
        split_.viewport.leftColumn = std::min(oldLeft_, columns_.GetCount());
        // The owner may have had the grid laid out with the width that it was offered.
        split_.OwnerGrid().Layout().RequestLayout();
    }

    void LayOut(int position) {
        const int left = split_.viewport.leftColumn;
        // A column that reappears in front of the view becomes the leftmost. With 4 leftmost and
        // column 2 shown again, the layout starts from 2.
        split_.Scroller().LayoutColumns(wasVisible_ ? left : std::min(left, position), false);
        const bool hadBar = split_.viewport.showsHorizontalBar;
        split_.ScrollBars().UpdateHScrollBar();
        // Several lines, a linked column or a scroll bar that comes or goes can shift more than
        // the columns that follow, so these cases take the full layout.
        const bool movesOthers = split_.IsMultipleLines() || columns_.GetLink(position) != NoLink;
        if (movesOthers || hadBar != split_.viewport.showsHorizontalBar) return split_.Layout();

        // Radio buttons are arranged for the column's width.
        columns_.FreeValueItemLayouts(position);
        // Repainting starts at the visible column before this one. When there is none,
        // `PrevVisible` gives 0, which is raised to 1.
        split_.Invalidator().InvalidateFromColumn(std::max(columns_.PrevVisible(position - 1), 1));
    }

    Split& split_;
    SplitColumnList& columns_;
    const int column_;
    const int oldRawWidth_;
    const int oldPixels_;
    const int oldShownWidth_;
    const bool wasVisible_;
    const int oldCurrent_;
    const int oldLeft_;
};

/// Has a column painted, and answers the width of its widest text; 0 when it showed none.
int MeasureWidestText(Split& split, int position) {
    SplitColumn* const column = split.Columns().Find(position);
    if (!column || !split.Window()) return 0;
    column->widestText = 0;
    column->widestTextRow = SplitColumn::WidestNowhere;

    // `UpdateWindow` paints before it returns, so the measuring is over by the time this flag is
    // put back.
    const ScopedValue measuring(split.Painter().tracksWidestText, true);
    split.Invalidator().InvalidateColumns(position);
    UpdateWindow(split.Window());
    // A text found in a heading or footer that is switched off counts as 0, and `AutoFitColumn`
    // then leaves the width alone.
    const bool inHiddenBand = (column->widestTextRow == SplitColumn::WidestInHeading && !split.options.columnHeaders) ||
                              (column->widestTextRow == SplitColumn::WidestInFooter && !split.options.columnFooters);
    return inHiddenBand ? 0 : column->widestText;
}

}  // namespace

void BorderDrag::TakeBorder(POINT border, const RECT& limits, int pressX) {
    pressX_ = pressX;
    lineX_ = border.x;
    ConfinePointer(limits);
    PlacePointer(border);
    InvertLine();
}

// The first call removes the line at its old place and the second draws it at the new one.
// `lineX_` must therefore change only between the two, or a stray line stays on the screen.
void BorderDrag::Track(POINT at) {
    InvertLine();
    lineX_ = at.x;
    InvertLine();
}

void BorderDrag::Erase() { InvertLine(); }

void BorderDrag::InvertLine() const { DrawColumnSizingLine(split_, lineX_, 1, position_); }

/// A hidden column in front of the view has not been laid out; it opens from the edge of the cells.
int ColumnSizing::ColumnStart() const {
    const SplitGeometry& geometry = split_.Geometry();
    if (position_ < split_.viewport.leftColumn) return geometry.GetColumnEdge(0);
    const int offset = split_.Columns().GetAt(position_).offset;
    return split_.IsRightToLeft() ? offset - split_.GetRecordSelectorWidth() : geometry.GetCellsRect().left + offset;
}

// One pixel high, so the pointer moves only sideways. On the side of the column's start the limit
// is the start itself, which lets the border be dragged back far enough to hide the column.
RECT ColumnSizing::Limits(int y) const {
    /// Keeps the first column of a fixed line from being hidden.
    constexpr int FixedLineReserve = 5;
    const int cellsLeft = split_.Geometry().GetCellsRect().left;
    const int start = ColumnStart();
    const int reserve = HasFixedLines(split_) ? FixedLineReserve : 0;
    // Keeps the rectangle at least one pixel wide: with cells from 20, a start of 22 and a reserve
    // of 5, the right side is 21, not 17.
    if (split_.IsRightToLeft()) return {cellsLeft, y, std::max(start - reserve, cellsLeft + 1), y + 1};
    // With a start of 20 and a reserve of 5 the pointer stops at 25, which `End` turns into a
    // width of 25 - 20 - 3 = 2, too wide to hide.
    return {start == cellsLeft ? start + reserve : start, y, grid_.GetClientRect().right, y + 1};
}

void ColumnSizing::Begin(POINT at) {
    constexpr int BelowTopEdge = 2;
    const SplitGeometry& geometry = split_.Geometry();
    const int y = std::max(at.y, geometry.GetCellsRect().top + BelowTopEdge);
    // A hidden column has no border of its own, so the line sets out from where the column would
    // open.
    const int border = split_.Columns().IsVisible(position_) ? geometry.GetColumnEdge(position_) : ColumnStart();
    TakeBorder({border, y}, Limits(y), at.x);
}

void ColumnSizing::End(POINT at) {
    if (!HasMoved(at) || !split_.Columns().Contains(position_)) return;
    // With a start of 100, a release at 183 gives 83 - 3 = 80. A release at 103 gives 0 and hides
    // the column.
    const int width = split_.Geometry().Beyond(at.x, ColumnStart()) - BorderAllowance;
    if (width < 1) {
        // An edit under way is committed first, and the column stays if that fails or the split
        // goes away.
        if (split_.Editing().CommitEdit() && !split_.IsGone()) ColumnResize(split_, position_).OfferHiding();
        return;
    }
    ColumnResize resize(split_, position_);
    split_.Columns().SetWidthPixels(position_, width);
    resize.OfferWidth();
}

void AutoFitColumn(Split& split, int position) {
    /// Leaves the border within the pointer's reach.
    constexpr int Spare = SplitGeometry::ColumnBorderReach;
    const int measured = MeasureWidestText(split, position);
    const int width = std::min(measured, Width(split.Geometry().GetCellsRect()) - Spare);
    // The paint that measured the texts asked the owner for them.
    if (width < 1 || split.IsGone() || !split.Columns().Contains(position)) return;

    ColumnResize resize(split, position);
    split.Columns().SetWidthValue(position, width);
    resize.OfferWidth();
}

}  // namespace vtl
