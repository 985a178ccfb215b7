/*
 * Works out which columns, rows and record selectors a rectangle touches, then paints just those.
 * The constructor does all the measuring; Paint then goes through heading, filter bar cells, body,
 * filter bar band and footer, an order in which later parts may cover earlier ones. Rows take one
 * of two paths: PaintRows reads and paints together and can merge cells, while PaintFetchedRows
 * asks for the texts first and does without merging, row focus and range frame. The row loops stop
 * as soon as the split is gone.
 */
#include "splits/paint/table_painter.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/paint/canvas.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/filter_bar.h"
#include "splits/paint/heading_painter.h"
#include "splits/paint/merged_cells.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/record_selectors.h"
#include "splits/paint/sizing_lines.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Shows the hourglass, for the rest of its life, once it has been kept waiting long enough for the user to notice.
class DelayedWaitCursor {
public:
    // The former cursor returns only if the hourglass was really set; otherwise former_ is still
    // null.
    ~DelayedWaitCursor() {
        if (shown_) SetCursor(former_);
    }

    void Check() {
        constexpr DWORD Patience = 250;
        // Exactly 250 ticks still count as patience. Once the hourglass is shown, later checks
        // return here, so former_ never becomes the hourglass itself.
        if (shown_ || Input().TickCount() - start_ <= Patience) return;
        former_ = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        shown_ = true;
    }

private:
    DWORD start_ = Input().TickCount();
    HCURSOR former_ = nullptr;
    bool shown_ = false;
};

/// The row in a place counted from 1 at the top of the view. Rows near the end of the number range have no room below.
int RowInPlace(const Split& split, int place) {
    // With firstVisibleRow 5, place 3 is row 7. The sum is made in 64 bits and held at INT_MAX -
    // 1, so that loops up to this row can step past it without overflow.
    return static_cast<int>(
        std::min<std::int64_t>(std::int64_t{split.viewport.firstVisibleRow} + place - 1, INT_MAX - 1));
}

}  // namespace

// FetchesAhead() already runs in this initializer list. It reads split_, which is safe to use
// there only because split_ is declared first in the class.
TablePainter::TablePainter(Split& split, Canvas& canvas, const RECT& area)
    : split_(split),
      canvas_(canvas),
      area_(area),
      dataArea_(split.Geometry().GetDataArea()),
      cells_(split, canvas),
      dividers_(split, canvas, !FetchesAhead()) {
    const SplitGeometry& geometry = split.Geometry();
    // The selectors are touched when the area's near edge lies before the far edge of column 0.
    // Near and far, unlike left and right, also hold for a right-to-left split.
    touchesSelectors_ =
        split.GetRecordSelectorWidth() != 0 && geometry.Beyond(geometry.NearEdge(area), geometry.GetColumnEdge(0)) < 0;
    // A record selector reaches up into half of the row divider above its row, even at the data area's bottom.
    const int reach = touchesSelectors_ ? split.GetRowDividerWidth() / 2 : 0;
    // The bottom is held at the data area's, so an area that reaches into the footer finds no rows
    // there.
    const CellSpan span =
        geometry.RowsInRect({area.left, area.top, area.right, std::min(area.bottom, dataArea_.bottom) + reach});
    const SplitColumnList& columns = split.Columns();
    for (int position = span.firstColumn; position <= span.lastColumn && split.viewport.hasVisibleColumns; ++position) {
        if (columns.IsVisible(position) && columns.IsInPaintRange(position)) positions_.push_back(position);
    }

    const Grid& grid = split.OwnerGrid();
    // An area that starts above the rows still begins with place 1, the top row of the view.
    firstRow_ = RowInPlace(split, std::max(span.firstRow, 1));
    // With translationOff every row down to the view's last place is painted, however small the
    // area is.
    lastRow_ = RowInPlace(split, std::max(span.lastRow, grid.options.translationOff ? split.viewport.visibleRows : 0));
    // Cutting at the row count keeps PaintEmptyRows from painting places that have no record.
    if (grid.view.noEmptyRows) lastRow_ = std::min(lastRow_, grid.rowCount);
}

bool TablePainter::FetchesAhead() const { return split_.OwnerGrid().options.fetchMode != FetchMode::WhilePainting; }

// Merged cells exist only on the PaintRows path, so any mode that fetches ahead answers no.
bool TablePainter::IsMerging(int position) const { return !FetchesAhead() && split_.Styler().MergesCells(position); }

void TablePainter::Paint() {
    const RECT client = split_.GetClientRect();
    const int headingBottom = client.top + split_.metrics.HeadingHeight();
    if (split_.options.columnHeaders && area_.top < headingBottom) {
        PaintHeaderBand(rows::Heading, client.top, headingBottom);
    }
    // Any area that starts above the data area counts, even if it touches only the headings.
    const bool touchesFilterBar = split_.HasFilterBar() && area_.top < dataArea_.top;
    if (touchesFilterBar) PaintFilterBarCells();
    PaintBody();
    if (split_.IsGone()) return;

    // The band comes after the column dividers, which run through it.
    if (touchesFilterBar) PaintFilterBarBand(split_, canvas_);
    if (touchesFilterBar && touchesSelectors_) PaintRecordSelector(split_, canvas_, rows::FilterBar);
    if (split_.options.columnFooters && area_.bottom > dataArea_.bottom) {
        PaintHeaderBand(rows::Footer, dataArea_.bottom, client.bottom);
    }
    if (split_.gesture == Gesture::LiveColumnMove) InvertColumnBar(split_, split_.Mouse().movedPosition, canvas_.Dc());
}

/// Fills what the columns take of a band, so that nothing shows through between its cells.
void TablePainter::FillBand(int top, int bottom, std::uint32_t color) {
    RECT band = split_.Geometry().GetCellsRect();
    if (const auto beyond = split_.Geometry().GetAreaRightOfColumns()) {
        band = split_.Geometry().Trimmed(band, 0, Width(*beyond));
    }
    canvas_.Fill({band.left, top, band.right, bottom}, color);
}

// Selectors get their ground on every paint, the columns only with noErase. The ground ends at the
// empty rows if they start first: with the data area down to 300 and empty rows from 240, it ends
// at 240.
void TablePainter::FillGround() {
    const SplitGeometry& geometry = split_.Geometry();
    const std::optional<RECT> emptyRows = geometry.GetEmptyRowsRect(false);
    const int bottom = emptyRows ? std::min(emptyRows->top, dataArea_.bottom) : dataArea_.bottom;
    if (touchesSelectors_) {
        const RECT selector = geometry.GetCellRect(0, firstRow_);
        canvas_.Fill({selector.left, dataArea_.top, selector.right, bottom}, RecordSelectorColor(split_, firstRow_));
    }
    if (!split_.OwnerGrid().view.noErase) return;
    // Passed on to the cell painter, which can then tell what colour already lies under its cells.
    cells_.groundColor = split_.Styles().normal.GetBackColor();
    FillBand(dataArea_.top, bottom, *cells_.groundColor);
}

// The band is filled before its cells, as the fill would otherwise wipe them out. Position 0 is
// the corner above or below the record selectors.
void TablePainter::PaintHeaderBand(int band, int top, int bottom) {
    const SplitStyles& styles = split_.Styles();
    FillBand(top, bottom, (band == rows::Footer ? styles.footer : styles.heading).GetBackColor());
    HeadingPainter headings{split_, canvas_};
    if (touchesSelectors_) headings.PaintHeaderCell(0, band);
    for (const int position : positions_) headings.PaintHeaderCell(position, band);
}

void TablePainter::PaintFilterBarCells() {
    FillBand(dataArea_.top - split_.metrics.FilterBarHeight(), dataArea_.top, split_.Styles().filterBar.GetBackColor());
    for (const int position : positions_) PaintFilterBarCell(split_, canvas_, position);
}

void TablePainter::PaintBody() {
    FillGround();
    dividers_.DrawDividers(firstRow_, lastRow_);
    split_.Columns().RefreshCellFlags();

    // With rows 1 to 20 touched and lastVisibleRow 12, rows 1 to 12 hold data and 13 to 20 are
    // empty.
    const int lastDataRow = std::min(lastRow_, split_.viewport.lastVisibleRow);
    if (firstRow_ <= lastDataRow && FetchesAhead()) {
        PaintFetchedRows(firstRow_, lastDataRow);
    } else if (firstRow_ <= lastDataRow) {
        PaintRows(firstRow_, lastDataRow);
    }
    // The larger start matters when the area lies wholly below the data: with rows 15 to 20
    // touched and data up to 12, the empty rows start at 15, not 13.
    PaintEmptyRows(std::max(lastDataRow + 1, firstRow_), lastRow_);
    if (FetchesAhead() || split_.IsGone()) return;
    // Focus and range frame lie across finished cells, so they have to wait until the rows are
    // painted.
    DrawRowFocus(firstRow_, lastDataRow);
    if (split_.Range().exists) split_.Range().UpdateRangeFrame(0, 0, canvas_.Dc());
}

// Goes ahead of a row's cells: the state it returns is what they are described with. The row style
// is prepared once per row, and not at all when only selectors are touched.
RowState TablePainter::BeginRow(int row) {
    const RowState state = split_.Styler().GetRowState(row);
    if (touchesSelectors_) PaintRecordSelector(split_, canvas_, row, state);
    if (!positions_.empty()) split_.Styler().PrepareRowStyle(row);
    return state;
}

// Plain columns are painted row by row. Merging columns wait until all rows are done, because one
// merged cell can span several rows and needs the states noted for them.
void TablePainter::PaintRows(int firstRow, int lastRow) {
    std::vector<int> plain;
    std::vector<int> merging;
    for (const int position : positions_) (IsMerging(position) ? merging : plain).push_back(position);

    MergedCellPainter merged{split_, cells_, dividers_};
    for (int row = firstRow; row <= lastRow && !split_.IsGone(); ++row) {
        const RowState state = BeginRow(row);
        if (!merging.empty()) merged.NoteRowState(row, state);
        for (const int position : plain) {
            PaintedCell cell = cells_.Describe(position, row, state);
            // The result is dropped; the call is made for the cell's outlineFlags and so stands
            // between describing and painting.
            split_.Outline().IsGroupExpanded(row, position, cell.outlineFlags);
            cells_.PaintCell(cell);
        }
    }
    for (const int position : merging) merged.PaintColumn(position, firstRow, lastRow);
}

// Prefetch asks for the texts of all rows before it paints the first; otherwise each row is
// fetched just before its painting. For rows 3 to 5 that is fetch 3, 4, 5, then paint 3, 4, 5,
// against fetch 3, paint 3, fetch 4 and so on.
void TablePainter::PaintFetchedRows(int firstRow, int lastRow) {
    DelayedWaitCursor waitCursor;
    const auto fetch = [&](int row) {
        for (const int position : positions_) {
            waitCursor.Check();
            // The text is not used here: asking for it early is the point, and Describe comes
            // later. The editor's cell is left out.
            if (!cells_.IsEditorCell(position, row)) split_.Values().GetCellDisplayText(position, row);
        }
    };
    const bool allAtOnce = split_.OwnerGrid().options.fetchMode == FetchMode::Prefetch;
    for (int row = firstRow; allAtOnce && row <= lastRow; ++row) fetch(row);

    for (int row = firstRow; row <= lastRow && !split_.IsGone(); ++row) {
        if (!allAtOnce) fetch(row);
        const RowState state = BeginRow(row);
        for (const int position : positions_) cells_.PaintCell(cells_.Describe(position, row, state));
    }
}

// A first row beyond the last means there is nothing to do, which is what PaintBody passes when
// data fills the area.
void TablePainter::PaintEmptyRows(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow && !split_.IsGone(); ++row) {
        if (touchesSelectors_) PaintEmptySelector(split_, canvas_, row);
        for (const int position : positions_) {
            cells_.PaintEmptyRowCell(position, row);
            if (IsMerging(position)) dividers_.DrawBelow(split_.Geometry().GetCellRect(position, row));
        }
    }
}

void TablePainter::DrawRowFocus(int firstRow, int lastRow) {
    const Grid& grid = split_.OwnerGrid();
    const bool dotted = split_.options.marquee == MarqueeKind::DottedRow && !split_.current.inFilterBar;
    // With rowFocusRect a current row of 0 is framed as row 1. Without it 0 stays below firstRow,
    // which is at least 1, and no frame appears.
    const int row = grid.view.rowFocusRect ? std::max(grid.currentRow, 1) : grid.currentRow;
    if (!(dotted || grid.view.rowFocusRect) || row < firstRow || row > lastRow || positions_.empty()) return;

    // The whole frame, whichever columns are being painted: a part of it must fit the rest that is on the screen.
    const SplitGeometry& geometry = split_.Geometry();
    const RECT cells = geometry.GetCellsRect();
    const int last = split_.viewport.lastVisibleColumn;
    // Room beyond the last column stays outside the frame, except for one pixel of its divider.
    // With 30 spare and a divider of 2, 29 are trimmed; a column that runs past the edge gives a
    // negative spare and no trim.
    const int spare = geometry.Beyond(geometry.FarEdge(cells), geometry.GetColumnEdge(last));
    const int overDivider = std::min(split_.Columns().GetDividerWidth(last), 1);
    const RECT across = geometry.Trimmed(cells, 0, std::max(spare - overDivider, 0));
    const RECT down = geometry.GetCellRect(0, row);
    canvas_.DrawFocus({across.left, down.top, across.right, down.bottom});
}

}  // namespace vtl
