/*
 * Turns changes to cells, rows, columns and styles into the smallest convenient areas of the split
 * to repaint. InvalidateCellRange clips a range to the viewport and passes it on as one block, or
 * cell by cell when rows take several lines; most other methods work out a rectangle from the
 * geometry or the metrics. Columns that merge equal cells need more than the range itself, because
 * a run can reach beyond it. All of this relies on the current viewport and layout, so layout
 * changes have to be applied first.
 */
#include "splits/paint/split_invalidator.h"

#include "grid/model/split_broadcast.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/record_selectors.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Unlike the system's union, this counts a rectangle without width.
RECT Spanning(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

/// Whether a cell of the rows, which count the footer as the row after the last in view, may be drawn as one with
/// cells outside them. In a column between the outermost and the innermost group level, any of the rows may start a
/// nested group; the bands of headings and filter bar never do, and the rows are no more than those in view.
bool MaySpanRows(Split& split, int position, std::int64_t firstRow, std::int64_t lastRow) {
    const SplitColumnList& columns = split.Columns();
    if (!columns.MergesEqualCells(position)) return false;
    // Level 0 and the innermost level need no look at the rows: their cells can join by value
    // alone. The levels between join only inside an expanded group, so the rows are searched for
    // one.
    const int level = columns.GetGroupLevel(position);
    if (level == 0 || level == split.OwnerGrid().groupLevelMax) return true;
    const int lastVisibleRow = split.viewport.lastVisibleRow;
    // Starting no earlier than the first visible row passes over a heading or filter bar at the
    // start of the range. The counter is 64 bits wide because the footer's number is one more than
    // the last visible row.
    for (std::int64_t row = std::max<std::int64_t>(firstRow, split.viewport.firstVisibleRow); row <= lastRow; ++row) {
        unsigned flags = 0;
        split.Outline().IsGroupExpanded(row > lastVisibleRow ? rows::Footer : static_cast<int>(row), position, flags);
        if (flags & outline::Expanded) return true;
    }
    return false;
}

bool ChangesBandHeights(const Split& split) {
    const SplitStyles& styles = split.Styles();
    // The inactive style matters to either band, but a band that is not shown has no height to
    // change. The caption's style counts in any case.
    const bool inactive = styles.inactive.IsChanged(true);
    return (split.options.columnHeaders && (inactive || styles.heading.IsChanged(true))) ||
           (split.options.columnFooters && (inactive || styles.footer.IsChanged(true))) ||
           styles.caption.IsChanged(true);
}

}  // namespace

SplitInvalidator::~SplitInvalidator() = default;

void SplitInvalidator::InvalidateCellRange(int firstPosition, int firstRow, int lastPosition, int lastRow,
                                           bool withColumnDivider, bool withRowDivider) {
    const Viewport& viewport = split_.viewport;
    if (!viewport.hasVisibleColumns) return;
    // A last cell of (0, 0) means that the range is the first cell alone.
    if (lastPosition == 0 && lastRow == 0) {
        lastPosition = firstPosition;
        lastRow = firstRow;
    }
    // The footer is counted as the row after the last one, which makes the rows a plain range.
    const std::int64_t footerRow = std::int64_t{viewport.lastVisibleRow} + 1;
    const bool startsInBand = firstRow == rows::Heading || firstRow == rows::FilterBar;
    // A heading or filter bar keeps its own row number; clamping it to the first visible row would
    // drop the band from the range.
    const std::int64_t top = startsInBand               ? firstRow
                             : firstRow == rows::Footer ? footerRow
                                                        : std::max(firstRow, viewport.firstVisibleRow);
    const Block block{
        .firstPosition = std::max(firstPosition, viewport.leftColumn),
        .firstRow = top,
        .lastPosition = std::min(lastPosition, viewport.lastVisibleColumn),
        .lastRow = lastRow == rows::Footer ? footerRow : std::min(lastRow, viewport.lastVisibleRow),
        .withColumnDivider = withColumnDivider,
        .withRowDivider = withRowDivider,
    };
    // Clipping leaves the range upside down when no part of it is in view.
    if (block.firstPosition > block.lastPosition || block.firstRow > block.lastRow) return;
    if (split_.IsMultipleLines()) return InvalidateEachCell(block);

    InvalidateBlock(block);
    for (int position = block.firstPosition; position <= block.lastPosition; ++position) {
        // The run may start above the range or end below it and is painted as one cell, so the
        // column's whole data area is invalidated.
        if (MaySpanRows(split_, position, block.firstRow, block.lastRow)) InvalidateColumnData(position);
    }
}

void SplitInvalidator::InvalidateBlock(const Block& block) {
    const SplitGeometry& geometry = split_.Geometry();
    const int lastVisibleRow = split_.viewport.lastVisibleRow;
    // Turns the row number that stands for the footer back into the band.
    const auto cellRect = [&](int position, std::int64_t row) {
        return geometry.GetCellRect(position, row > lastVisibleRow ? rows::Footer : static_cast<int>(row));
    };
    RECT rect = Spanning(cellRect(block.firstPosition, block.firstRow), cellRect(block.lastPosition, block.lastRow));

    // Nothing below the last visible row would repaint the dividers at its end, so a block that
    // ends there takes them in without being asked.
    const bool endsRows = block.lastRow == lastVisibleRow;
    if (block.withColumnDivider || endsRows) {
        rect = geometry.Trimmed(rect, 0, -split_.Columns().GetDividerWidth(block.lastPosition));
    }
    if (block.withRowDivider || endsRows) rect.bottom += split_.GetRowDividerWidth();
    split_.Invalidate(&rect);
}

/// The cells of wrapped rows make no rectangle.
void SplitInvalidator::InvalidateEachCell(const Block& block) {
    const std::int64_t top = split_.viewport.firstVisibleRow;
    // After a band the loop jumps to the first visible row: from the filter bar straight to row 10
    // when that is the first in view, rather than through all the rows scrolled out above it.
    for (std::int64_t row = block.firstRow; row <= block.lastRow; row = std::max(row + 1, top)) {
        for (int position = block.firstPosition; position <= block.lastPosition; ++position) {
            InvalidateBlock({position, row, position, row, block.withColumnDivider, block.withRowDivider});
        }
    }
}

void SplitInvalidator::InvalidateCurrentCell() {
    InvalidateCellRange(split_.current.column, split_.OwnerGrid().currentRow);
}

bool SplitInvalidator::ShowsBand(int band) const {
    if (band == rows::FilterBar) return split_.HasFilterBar();
    return band == rows::Heading ? split_.options.columnHeaders : split_.options.columnFooters;
}

void SplitInvalidator::InvalidateBandCell(int position, int band) {
    if (!ShowsBand(band) || !split_.viewport.HasColumn(position)) return;
    const RECT cell = split_.Geometry().GetCellRect(position, band);
    split_.Invalidate(&cell);
}

void SplitInvalidator::InvalidateRow(int row) {
    if (row != rows::Heading && row != rows::Footer && row != rows::FilterBar) {
        // A dotted frame around the row runs over its dividers too.
        const bool dotted = split_.options.marquee == MarqueeKind::DottedRow || split_.OwnerGrid().view.rowFocusRect;
        // Starts at the left column, so the record selector is not included;
        // InvalidateRecordSelector covers that. The row divider is added for wrapped rows only.
        return InvalidateCellRange(split_.viewport.leftColumn, row, split_.viewport.lastVisibleColumn, row, dotted,
                                   dotted && split_.Geometry().WrapsRows());
    }
    if (!ShowsBand(row)) return;

    const SplitMetrics& metrics = split_.metrics;
    // A band is invalidated over the full width of the client area. Headings lie at its top, the
    // filter bar under them if they are shown, and the footer at its bottom.
    RECT band = split_.GetClientRect();
    if (row == rows::Heading) {
        band.bottom = band.top + metrics.HeadingHeight();
    } else if (row == rows::Footer) {
        band.top = band.bottom - metrics.FooterHeight();
    } else {
        if (split_.options.columnHeaders) band.top += metrics.HeadingHeight();
        band.bottom = band.top + metrics.RowHeight();
    }
    split_.Invalidate(&band);
}

void SplitInvalidator::InvalidateColumns(int first, int last) {
    const Viewport& viewport = split_.viewport;
    // A last position of 0 stands for the first column alone. Both ends are then clipped to the
    // columns in view, and nothing happens if none remain.
    last = std::min(last != 0 ? last : first, viewport.lastVisibleColumn);
    first = std::max(first, viewport.leftColumn);
    if (first > last) return;

    const SplitGeometry& geometry = split_.Geometry();
    // Wrapped columns do not fill a strip from top to bottom, so filter bar, rows with footer, and
    // headings are each done separately.
    if (geometry.WrapsRows()) {
        if (split_.HasFilterBar()) InvalidateCellRange(first, rows::FilterBar, last, rows::FilterBar, true, true);
        InvalidateCellRange(first, viewport.firstVisibleRow, last, rows::Footer, true);
        for (int position = first; position <= last; ++position) InvalidateBandCell(position, rows::Heading);
        return;
    }
    // Spanning takes the outermost edges, so it makes no difference whether the first column lies
    // left or right of the last.
    const RECT headings =
        Spanning(geometry.GetCellRect(first, rows::Heading), geometry.GetCellRect(last, rows::Heading));
    const RECT client = split_.GetClientRect();
    const RECT strip{headings.left, client.top, headings.right, client.bottom};
    split_.Invalidate(&strip);
}

void SplitInvalidator::InvalidateColumnData(int position) {
    // The first visible row supplies the left and right edges only; the strip is as high as the
    // data area, without headings and footer.
    const RECT cell = split_.Geometry().GetCellRect(position, split_.viewport.firstVisibleRow);
    const RECT data = split_.Geometry().GetDataArea();
    const RECT strip{cell.left, data.top, cell.right, data.bottom};
    split_.Invalidate(&strip);
}

void SplitInvalidator::InvalidateFromColumn(int position) {
    const bool nothingShown = position == 0 && !split_.viewport.hasVisibleColumns;
    // Here no strip of columns can describe the change, so the whole split is repainted.
    if (nothingShown || (split_.Geometry().WrapsRows() && split_.HasFilterBar())) return split_.Invalidate();
    InvalidateColumns(position, split_.Columns().GetCount());
    // Columns that move or shrink also uncover or fill the space after the last one.
    if (const auto beyond = split_.Geometry().GetAreaRightOfColumns()) split_.Invalidate(&*beyond);
}

void SplitInvalidator::InvalidateRecordSelector(int row) {
    if (split_.GetRecordSelectorWidth() == 0 || !split_.viewport.HasRow(row)) return;
    // As painted: a marker taller than the row reaches into the divider below it.
    const RECT selector = RecordSelectorRect(split_, row);
    split_.Invalidate(&selector);
}

void SplitInvalidator::InvalidateRecordSelectors() {
    if (split_.GetRecordSelectorWidth() == 0) return;
    // Reaches from the top of the heading band to the bottom of the client area, so the selectors
    // beside all bands and rows are covered in one go.
    RECT selectors = split_.Geometry().GetCellRect(0, rows::Heading);
    selectors.bottom = split_.GetClientRect().bottom;
    split_.Invalidate(&selectors);
}

void SplitInvalidator::InvalidateEmptyRows() {
    if (const auto area = split_.Geometry().GetEmptyRowsRect(false)) split_.Invalidate(&*area);
}

void SplitInvalidator::InvalidateData(bool erase) {
    const RECT area = split_.Geometry().GetDataArea();
    split_.Invalidate(&area, erase);
}

void SplitInvalidator::InvalidateCaption() {
    if (split_.captionText.empty()) return;
    RECT band = split_.GetWindowRect();
    // The band ends where the area below the caption begins, and goes through the grid instead of
    // the split.
    band.bottom = split_.metrics.belowCaption.top;
    split_.OwnerGrid().Invalidate(&band);
}

void SplitInvalidator::InvalidateFilterCell(int row, int column) {
    // Takes a column number rather than a position, as the same column may stand at different
    // positions in different splits.
    InvalidateBandCell(split_.Columns().FindColumn(column), rows::FilterBar);
    // When the whole row is marked, its look depends on the current cell too, so the row is
    // repainted together with the filter cell.
    if (split_.options.MarksWholeRow()) InvalidateRow(row);
}

void SplitInvalidator::InvalidateCurrentFilterCell() {
    if (!split_.current.inFilterBar) return;
    const Grid& grid = split_.OwnerGrid();
    // Goes to all splits by column number, so that each one can find its own position for the
    // column.
    grid.AllSplits().InvalidateFilterCell(grid.currentRow, split_.Columns().GetColumnNumber(split_.current.column));
}

void SplitInvalidator::InvalidateChangedStyles() {
    // Has to come first: the rectangles below are read from the layout, and with the old band
    // heights they would miss the new places.
    if (ChangesBandHeights(split_)) split_.RefreshStyleMetrics(true);
    const SplitStyles& styles = split_.Styles();
    // These styles are not tied to one column, so the data area is redrawn as a whole, and erased.
    if (styles.normal.IsChanged() || styles.oddRow.IsChanged() || styles.evenRow.IsChanged() ||
        styles.selected.IsChanged()) {
        return InvalidateData(true);
    }

    const SplitColumnList& columns = split_.Columns();
    for (int position = split_.viewport.leftColumn; position <= split_.viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position)) continue;
        // InvalidateColumns covers the column's heading and footer as well, so their styles need
        // no further check.
        if (columns.GetStyle(position).IsChanged()) {
            InvalidateColumns(position);
            continue;
        }
        if (columns.GetStyle(position, ColumnPart::Heading).IsChanged()) InvalidateBandCell(position, rows::Heading);
        if (columns.GetStyle(position, ColumnPart::Footer).IsChanged()) InvalidateBandCell(position, rows::Footer);
    }
}

}  // namespace vtl
