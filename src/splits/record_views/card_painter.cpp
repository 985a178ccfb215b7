/*
 * Paints records with their labels, selector lines and focus frame, and works out which areas to
 * repaint after a change. A paint is first narrowed to the records and fields it touches, then
 * runs record by record and field by field through hooks that the transposed layout replaces. Both
 * painting and invalidating take their rectangles from the view's CardGeometry, so the two agree
 * on where a cell is. Preparing a style or painting a cell may end the split, which is why the
 * loops keep asking whether it is gone.
 */
#include "splits/record_views/card_painter.h"

#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/cell_painter.h"
#include "splits/paint/dividers.h"
#include "splits/paint/heading_painter.h"
#include "splits/paint/record_selectors.h"
#include "splits/record_views/card_geometry.h"
#include "splits/record_views/card_view_split.h"
#include "splits/split.h"

namespace vtl {

CardPainter::CardPainter(CardViewSplit& view) : SplitPainter(view), view_(view) {}

std::uint32_t CardPainter::BackgroundColor() const { return split_.Styles().normal.GetBackColor(); }

void CardPainter::PaintBackground(HDC dc, bool /*skipColumns*/) {
    // The whole client area is filled, whatever the caller wants skipped, because cards leave gaps
    // between and around them.
    Canvas{dc, split_.OwnerGrid()}.Fill(split_.GetClientRect(), BackgroundColor());
}

void CardPainter::FollowWithEditor() { split_.Editing().UpdateEditorPosition(); }

void CardPainter::PaintContents(Canvas& canvas, const RECT& area) {
    if (!split_.viewport.hasVisibleColumns) return;
    split_.Columns().RefreshCellFlags();
    PaintRecords(canvas, RowsIn(area), view_.Cards().GetFieldRange(area));
    // The focus frame comes last, so that no cell is painted over it.
    if (!split_.IsGone()) DrawRecordFocus(canvas);
}

std::vector<int> CardPainter::RowsIn(const RECT& area) const {
    const Viewport& viewport = split_.viewport;
    std::vector<int> shownRows;
    for (int index = 0; index <= viewport.lastVisibleRow - viewport.firstVisibleRow; ++index) {
        const int row = viewport.firstVisibleRow + index;
        const RECT record = view_.Cards().GetRecordRect(row);
        // Only the horizontal extent counts, as the records lie side by side. Touching edges are
        // included: a record from 100 to 200 is painted for an area that starts at 200.
        if (record.right >= area.left && record.left <= area.right) shownRows.push_back(row);
    }
    return shownRows;
}

void CardPainter::PaintRecords(Canvas& canvas, const std::vector<int>& shownRows, const Fields& fields) {
    CellPainter cells{split_, canvas};
    for (const int row : shownRows) {
        // The state is read once and shared by the selector and all fields of the record, so they
        // cannot show different states within one paint.
        const RowState state = split_.Styler().GetRowState(row);
        split_.Styler().PrepareRowStyle(row);
        if (split_.IsGone()) return;
        PaintRecordSelector(canvas, row, state);
        for (const int position : fields) {
            if (!split_.IsGone()) PaintField(canvas, cells, position, row, state);
        }
    }
}

void CardPainter::PaintField(Canvas& canvas, CellPainter& cells, int position, int row, RowState state) {
    // A card repeats the label beside each value. The transposed layout leaves this call out and
    // paints its labels once.
    PaintLabel(canvas, position, row);
    cells.PaintCell(cells.Describe(position, row, state));
}

void CardPainter::PaintLabel(Canvas& canvas, int position, int row) const {
    if (!split_.options.columnHeaders) return;
    const CardGeometry& cards = view_.Cards();
    // For field 3 this is -3 in the record's own row on a card, and 3 in the heading row when
    // transposed.
    const int label = cards.LabelColumn(position);
    const RECT cell = cards.GetCellRect(label, row);
    // The labels' width was measured without margins, so the usual one at the end would cost the widest its colon.
    RECT text = cards.GetCellTextRect(label, row, true);
    if (split_.GetViewKind() == ViewKind::Card) text.right = cell.right;
    HeadingPainter{split_, canvas}.PaintHeaderCell(position, cell, text);
}

void CardPainter::PaintRecordSelector(Canvas& canvas, int row, RowState state) const {
    if (!split_.options.recordSelectors) return;
    const CardGeometry& cards = view_.Cards();
    RECT line = cards.GetSelectorRect(row);
    canvas.Fill(line, split_.Styles().recordSelector.GetBackColor());
    // The frame may narrow the line, so the marker's place is worked out only afterwards.
    FrameSelector(canvas, line);
    // All but the marker's width is cut from the far end: a line of 120 with a marker of 16 loses
    // 104.
    const RECT marker = cards.Trimmed(line, 0, Width(line) - GetMarkerWidth(split_, row, state));
    DrawRecordSelectorMarker(split_, canvas, marker, row, state);
}

void CardPainter::DrawRecordFocus(Canvas& canvas) const {
    const Grid& grid = split_.OwnerGrid();
    const Viewport& viewport = split_.viewport;
    // With the row focus rectangle, a grid without a current row frames the first record.
    const int row = grid.view.rowFocusRect ? std::max(grid.currentRow, 1) : grid.currentRow;
    const bool framed = grid.view.rowFocusRect || split_.options.marquee == MarqueeKind::DottedRow;
    if (!framed || !viewport.HasRow(row)) return;

    const RECT client = split_.GetClientRect();
    RECT frame = view_.Cards().GetCellRect(viewport.leftColumn, row);
    frame.bottom = view_.Cards().GetCellRect(viewport.lastVisibleColumn, row).bottom;
    // The last visible field may reach below the split, so the frame is cut to the client area,
    // and nothing is drawn when no part is left.
    if (IntersectRect(&frame, &frame, &client)) canvas.DrawFocus(frame);
}

std::uint32_t TransposedPainter::BackgroundColor() const { return split_.OwnerGrid().colors.deadArea; }

void TransposedPainter::PaintRecords(Canvas& canvas, const std::vector<int>& shownRows, const Fields& fields) {
    if (split_.options.columnHeaders) {
        PaintRecordSelector(canvas, rows::Heading, {});
        for (const int position : fields) {
            DrawDividers(canvas, position, rows::Heading);
            PaintLabel(canvas, position, rows::Heading);
        }
    }
    // The cells of all records are finished before their dividers are drawn in a second pass, on
    // top of them. The base may return early with the split gone, so that is asked before the
    // dividers touch it.
    CardPainter::PaintRecords(canvas, shownRows, fields);
    if (split_.IsGone()) return;
    for (const int row : shownRows) {
        for (const int position : fields) DrawDividers(canvas, position, row);
    }
}

void TransposedPainter::PaintField(Canvas& /*canvas*/, CellPainter& cells, int position, int row, RowState state) {
    PaintedCell cell = cells.Describe(position, row, state);
    // Without a line between the records, the cell takes the pixel that is kept for one.
    if (split_.OwnerGrid().metrics.rowDividerStyle == DividerStyle::None)
        cell.rect = view_.Cards().Trimmed(cell.rect, 0, -1);
    cells.PaintCell(cell);
}

void TransposedPainter::DrawDividers(Canvas& canvas, int position, int row) const {
    constexpr int BetweenRecords = -1;
    const RECT cell = view_.Cards().GetCellRect(position, row);
    // The first call draws the line that belongs to the field, the second the one between records,
    // which is asked for with -1 in place of a field.
    DrawTransposedDivider(split_, canvas, cell, position);
    DrawTransposedDivider(split_, canvas, cell, BetweenRecords);
}

void TransposedPainter::FrameSelector(Canvas& canvas, RECT& line) const {
    const RECT frame{line.left, line.top, line.right + 1, line.bottom + 1};
    if (split_.OwnerGrid().view.threeD) {
        DrawRaisedEdge(canvas.Dc(), canvas.Gdi(), frame, true);
    } else {
        DrawRightBottomEdge(canvas.Dc(), canvas.Gdi(), frame);
    }
    // From right to left the marker stands at the right end, so the line gives up a pixel there
    // and the marker keeps clear of the frame.
    if (split_.IsRightToLeft()) --line.right;
}

CardInvalidator::CardInvalidator(CardViewSplit& view) : SplitInvalidator(view), view_(view) {}

void CardInvalidator::InvalidateRow(int row) {
    // Headings may be repeated in each card, so no single strip holds them.
    if (row == rows::Heading) return split_.Invalidate();
    if (!split_.viewport.HasRow(row)) return;
    RECT record = view_.Cards().GetRecordRect(row);
    // Widened on both sides by the divider, so that lines beside the record are renewed with it.
    InflateRect(&record, split_.GetRowDividerWidth(), 0);
    split_.Invalidate(&record);
}

void CardInvalidator::InvalidateColumns(int first, int last) {
    const Viewport& viewport = split_.viewport;
    for (int position = std::max(first, viewport.leftColumn);
         position <= std::min(last != 0 ? last : first, viewport.lastVisibleColumn); ++position) {
        const RECT cell = view_.Cards().GetCellRect(position, viewport.firstVisibleRow);
        const RECT client = split_.GetClientRect();
        // The strip spans the full width, since the field has a line in each record shown; the
        // first visible one is enough to find its height.
        const RECT line{client.left, cell.top, client.right, cell.bottom + split_.GetRowDividerWidth()};
        if (split_.Columns().IsVisible(position)) split_.Invalidate(&line);
    }
}

void CardInvalidator::InvalidateRecordSelector(int row) {
    if (!split_.options.recordSelectors || !split_.viewport.HasRow(row)) return;
    const RECT line = view_.Cards().GetSelectorRect(row);
    split_.Invalidate(&line);
}

void CardInvalidator::InvalidateData(bool erase) { split_.Invalidate(nullptr, erase); }

}  // namespace vtl
