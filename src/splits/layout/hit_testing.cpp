// What lies under a point of a split.

#include <algorithm>
#include <cstdlib>

#include "framework/win32/rect.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {

Area SplitGeometry::PointAt(int x, int y) const {
    const RECT client = split_.GetClientRect();
    // The bands are tested from the outside in, and what is left, the filter bar included, goes to
    // `PointAtInRows`.
    if (!Contains(client, {x, y})) return Area::SplitCaption;
    if (y < client.top + ShownHeadingHeight()) {
        const int sized = SizingColumnFromPoint(x, y);
        return sized >= 1 && split_.Columns().IsSizable(sized) ? Area::ColumnSize : Area::ColumnHeading;
    }
    if (split_.options.columnFooters && y > GetDataArea().bottom) return Area::ColumnFooter;
    return PointAtInRows(x, y);
}

Area SplitGeometry::PointAtInRows(int x, int y) const {
    const SplitOptions& options = split_.options;
    const RECT client = split_.GetClientRect();
    // Counts pixels from the near side, starting at 0. `right` is exclusive, hence the 1: in a
    // client of 0..200, x 199 is 0 in right-to-left.
    const int fromEdge = split_.IsRightToLeft() ? client.right - 1 - x : x - client.left;
    const int selectorWidth = split_.GetRecordSelectorWidth();

    if (fromEdge < selectorWidth) {
        // The first row's top edge is no row's bottom edge, so it cannot be dragged.
        const bool belowFirstEdge = y > client.top + ShownHeadingHeight() + RowBorderReach;
        return options.allowRowSizing && belowFirstEdge && RowBorderFromPoint(y) != 0 ? Area::RowSize : Area::RowSelect;
    }
    // Without selectors, a strip as wide as a caption button stands in for them, whether or not a
    // row border is near.
    if (selectorWidth <= 0 && options.allowRowSizingAtEdge && fromEdge <= GetSystemMetrics(SM_CXSIZE)) {
        return Area::RowSize;
    }
    const bool hasMargin = options.rowSelectionMargin && !split_.OwnerGrid().view.noSelectionMargin;
    // The margin follows the selectors. With no selectors and a margin of 4, distances 1 to 4
    // select the row, while the outermost pixel, at 0, does not.
    const bool inMargin = fromEdge > 0 && fromEdge - selectorWidth <= options.recordSelectorMargin;
    return hasMargin && inMargin ? Area::RowSelect : Area::Data;
}

int SplitGeometry::RowFromPoint(int x, int y) const {
    const RECT client = split_.GetClientRect();
    if (!Contains(client, {x, y})) return rows::Outside;
    if (y < client.top + ShownHeadingHeight()) return rows::Heading;
    const RECT data = GetDataArea();
    if (y > data.bottom) return rows::Footer;
    if (y < data.top) return rows::FilterBar;

    const Viewport& viewport = split_.viewport;
    const int offset = (y - data.top) / split_.metrics.RowHeight();
    // With rows 5 to 7 in view, the data area at 40 and rows of 20, y 85 has offset 2 and is row
    // 7; y 105 has offset 3, past the last row, and is outside.
    return offset <= viewport.lastVisibleRow - viewport.firstVisibleRow ? viewport.firstVisibleRow + offset
                                                                        : rows::Outside;
}

int SplitGeometry::RowBorderFromPoint(int y) const {
    const int top = GetDataArea().top;
    if (y < top) return 0;
    // Below the last row there is no row to size, as the cursor there says.
    if (const std::optional<RECT> empty = GetEmptyRowsRect(true); empty && y >= empty->top) return 0;
    // Measures to the row edges on both sides and returns the one within reach. With the data area
    // at 40 and rows of 20, y 61 gives 60, y 78 gives 80 and y 70 gives 0.
    const int belowEdge = (y - top) % split_.metrics.RowHeight();
    const int aboveNextEdge = split_.metrics.RowHeight() - belowEdge;
    if (belowEdge <= RowBorderReach) return y - belowEdge;
    return aboveNextEdge <= RowBorderReach ? y + aboveNextEdge : 0;
}

/// The line of a wrapped row, or of a band, that a height falls on.
int SplitGeometry::LineFromPoint(int y) const {
    const SplitMetrics& metrics = split_.metrics;
    const RECT data = GetDataArea();
    if (y >= data.top && y <= data.bottom) return (y - data.top) % metrics.RowHeight() / metrics.rowPitch;

    const bool inHeadings = y < split_.GetClientRect().top + ShownHeadingHeight();
    const Band band = BandOfRow(inHeadings ? rows::Heading : y > data.bottom ? rows::Footer : rows::FilterBar);
    // The divisor is at least 1 in case a band has no line height, and the clamp keeps leftover
    // pixels of a band on its last line.
    return std::clamp((y - band.top) / std::max(band.lineHeight, 1), 0, metrics.extraLines);
}

int SplitGeometry::ColumnFromPoint(int x, int y) const {
    const Viewport& viewport = split_.viewport;
    if (!viewport.hasVisibleColumns || !Contains(split_.GetClientRect(), {x, y})) return NoColumn;
    if (!Contains(GetCellsRect(), {x, y})) return 0;

    const SplitColumnList& columns = split_.Columns();
    const bool wraps = WrapsRows();
    const int line = wraps ? LineFromPoint(y) : 0;
    for (int position = viewport.leftColumn; position <= viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position) || (wraps && columns.GetAt(position).line != line)) continue;
        // Edges advance in reading order along a line, so the first one not before x decides and
        // no start is compared. A divider beyond an edge therefore falls to the next column.
        if (Beyond(x, GetColumnEdge(position)) <= 0) return position;
    }
    return NoColumn;
}

std::optional<CellAddress> SplitGeometry::CellFromPoint(int x, int y) const {
    const CellAddress cell{.position = ColumnFromPoint(x, y), .row = RowFromPoint(x, y)};
    // The record selectors, at position 0, and the bands' row numbers pass as cells; callers that
    // want only data cells must check for them.
    if (cell.position == NoColumn || cell.row == rows::Outside) return std::nullopt;
    return cell;
}

int SplitGeometry::HeaderColumnFromPoint(int x, int y) const {
    const int top = split_.GetClientRect().top;
    const bool inBand = split_.options.columnHeaders && y >= top && y <= top + ShownHeadingHeight();
    return inBand ? ColumnFromPoint(x, y) : NoColumn;
}

int SplitGeometry::FooterColumnFromPoint(int x, int y) const {
    return split_.options.columnFooters && y >= GetDataArea().bottom ? ColumnFromPoint(x, y) : NoColumn;
}

int SplitGeometry::SizingColumnFromPoint(int x, int y) const {
    if (!Contains(split_.GetClientRect(), {x, y})) return 0;

    // A hidden column just outside the view can be dragged open too.
    const SplitColumnList& columns = split_.Columns();
    // `Contains` comes first because the neighbours tried below may be position 0 or one past the
    // last column.
    const auto isHidden = [&](int position) { return columns.Contains(position) && !columns.IsVisible(position); };
    const Viewport& viewport = split_.viewport;
    const int first = viewport.leftColumn - (isHidden(viewport.leftColumn - 1) ? 1 : 0);
    const int last = viewport.lastVisibleColumn + (isHidden(viewport.lastVisibleColumn + 1) ? 1 : 0);

    for (int position = first; position <= last; ++position) {
        const int beyondBorder = Beyond(x, GetSizingBorder(position));
        if (std::abs(beyondBorder) > ColumnBorderReach) continue;
        if (WrapsRows() && !IsOnSizingLine(position, y)) continue;
        // On or before the border the pointer takes the shown column, and beyond it the hidden
        // one. With column 4 ending at 180 and column 5 hidden, x 178 sizes 4 and x 183 opens 5.
        if (beyondBorder > 0 && position < last && isHidden(position + 1)) return position + 1;
        // With neither headings nor a divider there is no border to see, so the search goes on.
        if (split_.options.columnHeaders || columns.GetDividerWidth(position) != 0) return position;
    }
    return 0;
}

int SplitGeometry::GetSizingBorder(int position) const {
    // A hidden column before the view has no place of its own, so its border is the far edge of
    // the record selectors.
    const int border = GetColumnEdge(position < split_.viewport.leftColumn ? 0 : position);
    // A border at the very edge of the split is brought in to where the pointer can reach it.
    const bool endsAtEdge =
        WrapsRows() || (split_.Columns().NextVisible(position + 1) == 0 && IsColumnFullyVisible(position, false));
    // With the far edge at 200 and a reach of 4 the limit is 196. A border at 200 moves there, and
    // one at 190 stays.
    const int limit = FarEdge(split_.GetClientRect()) - ColumnBorderReach * Forward();
    return endsAtEdge && Beyond(border, limit) > 0 ? limit : border;
}

/// In wrapped rows a border is dragged on its column's own line, of the headings or of the first row.
bool SplitGeometry::IsOnSizingLine(int position, int y) const {
    const Band band = BandOfRow(y >= GetDataArea().top ? split_.viewport.firstVisibleRow : rows::Heading);
    const int lineTop = band.top + split_.Columns().GetAt(position).line * band.lineHeight;
    // Both ends are excluded, so a point exactly between two lines belongs to neither.
    return y > lineTop && y < lineTop + band.lineHeight;
}

}  // namespace vtl
