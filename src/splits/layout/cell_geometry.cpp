// Where a split's bands, columns and cells lie.

#include <algorithm>
#include <cstdint>

#include "grid/paint/grid_bitmaps.h"
#include "grid/style/grid_style.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// How far below the first visible row a row starts. One that is millions of rows away is merely far off the screen.
int RowOffset(const Split& split, int row) {
    // The product is taken in 64 bits, since a row difference times the row height can overflow an
    // int. At 20 pixels a row, 30 million rows down gives 600,000,000, which is cut to `FarAway`,
    // 536,870,912. That leaves callers room to add a band's top and a row's height. Rows above the
    // view get negative offsets.
    const std::int64_t offset = (std::int64_t{row} - split.viewport.firstVisibleRow) * split.metrics.RowHeight();
    return static_cast<int>(std::clamp(offset, -FarAway, FarAway));
}

// The bar's window is asked for only once the bar is known to be shown, and a failed
// `GetWindowRect` counts as no bar.
std::optional<RECT> ShownBarRect(const Split& split, ScrollBar bar) {
    RECT rect{};
    if (!split.IsBarShown(bar) || !GetWindowRect(split.BarWindow(bar), &rect)) return std::nullopt;
    return rect;
}

}  // namespace

int SplitGeometry::Forward() const { return split_.IsRightToLeft() ? -1 : 1; }

int SplitGeometry::NearEdge(const RECT& rect) const { return split_.IsRightToLeft() ? rect.right : rect.left; }

int SplitGeometry::FarEdge(const RECT& rect) const { return split_.IsRightToLeft() ? rect.left : rect.right; }

// With x 120 and edge 100 this gives 20, or -20 in right-to-left. Comparisons made through it hold
// for both directions, where a plain `<` on x would hold for one.
int SplitGeometry::Beyond(int x, int edge) const { return (x - edge) * Forward(); }

RECT SplitGeometry::Trimmed(RECT rect, int atNearEdge, int atFarEdge) const {
    // The amounts are in reading order and so trade sides in right-to-left. Taking 30 and 10 off
    // 0..200 leaves 30..190, or 10..170 in right-to-left.
    rect.left += split_.IsRightToLeft() ? atFarEdge : atNearEdge;
    rect.right -= split_.IsRightToLeft() ? atNearEdge : atFarEdge;
    return rect;
}

// Is 0 without headings, so callers add it without testing the option themselves.
int SplitGeometry::ShownHeadingHeight() const {
    return split_.options.columnHeaders ? split_.metrics.HeadingHeight() : 0;
}

RECT SplitGeometry::GetCellsRect() const { return Trimmed(split_.GetClientRect(), split_.GetRecordSelectorWidth(), 0); }

RECT SplitGeometry::GetDataArea() const {
    RECT area = split_.GetClientRect();
    area.top += ShownHeadingHeight();
    if (split_.HasFilterBar()) area.top += split_.metrics.FilterBarHeight();
    if (split_.options.columnFooters) area.bottom -= split_.metrics.FooterHeight();
    return area;
}

std::optional<RECT> SplitGeometry::GetEmptyRowsRect(bool force) const {
    const Viewport& viewport = split_.viewport;
    // Held at 0 for a view without rows, whose last row may lie before its first. Rows 5 to 7 make
    // 3, so the empty part starts three row heights below the top of the data area.
    const int shownRows = std::max(viewport.lastVisibleRow - viewport.firstVisibleRow + 1, 0);
    if (!(force || split_.OwnerGrid().view.noEmptyRows) || shownRows >= viewport.visibleRows) return std::nullopt;
    // Only the top is moved, so the rectangle runs to the bottom of the client area and takes in
    // the footer band when there is one.
    RECT area = split_.GetClientRect();
    area.top = GetDataArea().top + shownRows * split_.metrics.RowHeight();
    return area;
}

std::optional<RECT> SplitGeometry::GetAreaRightOfColumns() const {
    const RECT client = split_.GetClientRect();
    // With no column on show, everything beyond the record selectors is free.
    if (!split_.viewport.hasVisibleColumns) return Trimmed(client, split_.GetRecordSelectorWidth(), 0);

    const int last = split_.Columns().PrevVisible(split_.Columns().GetCount());
    if (last == 0) return std::nullopt;
    const int edge = GetColumnEdge(last);
    // An edge at or past the far side leaves nothing over. Otherwise the distance from the near
    // side to the edge is cut away: in right-to-left, an edge at 50 in a client of 0..200 cuts 150
    // off the right and leaves 0..50.
    if (Beyond(edge, FarEdge(client)) >= 0) return std::nullopt;
    return Trimmed(client, Beyond(edge, NearEdge(client)), 0);
}

std::optional<RECT> SplitGeometry::GetVScrollBarRect() const { return ShownBarRect(split_, ScrollBar::Vertical); }

std::optional<RECT> SplitGeometry::GetHScrollBarRect() const { return ShownBarRect(split_, ScrollBar::Horizontal); }

int SplitGeometry::GetColumnEdge(int position) const {
    const RECT cells = GetCellsRect();
    if (position == 0) return NearEdge(cells);

    const SplitColumnList& columns = split_.Columns();
    const int offset = columns.GetAt(position).offset;
    // Offsets count from the start of the cells in left-to-right but are used as x coordinates in
    // right-to-left, with the selectors still to be taken off. With 30-pixel selectors from x 0,
    // offset 100 and width 50, the edge is 180; in right-to-left, offset 400 gives 370 and then
    // 320.
    const int start = split_.IsRightToLeft() ? offset - split_.GetRecordSelectorWidth() : cells.left + offset;
    // A hidden column has no extent, so its edge is its start.
    const int edge = start + (columns.IsVisible(position) ? columns.GetInnerWidth(position) * Forward() : 0);
    const int lineEnd = FarEdge(cells);
    if (split_.IsMultipleLines()) return EndsLine(position) ? lineEnd : edge;
    // Stretching only moves an edge outward. A column that already runs past the line's end keeps
    // its true edge, from which `ShowsLastColumnWhole` measures how much is cut off.
    return Beyond(edge, lineEnd) < 0 && IsStretched(position) ? lineEnd : edge;
}

/// The column is the last on its line of a wrapped row.
bool SplitGeometry::EndsLine(int position) const {
    const SplitColumnList& columns = split_.Columns();
    const int next = columns.NextVisible(position + 1);
    if (position == split_.viewport.lastVisibleColumn || next == 0) return true;
    // A negative advance means that the next column went back towards the start of a line, so this
    // one was the last on its own. An advance of 0 means the same if this column has width, as
    // when it fills a line alone; a column without width merely shares its start with the next.
    const int advance = Beyond(columns.GetAt(next).offset, columns.GetAt(position).offset);
    const bool takesNoRoom = !columns.IsVisible(position) || columns.GetInnerWidth(position) == 0;
    return advance < 0 || (advance == 0 && !takesNoRoom);
}

/// The column takes up whatever room is left beside it.
bool SplitGeometry::IsStretched(int position) const {
    const SplitOptions& options = split_.options;
    if (!options.partialRightColumn && position == split_.viewport.lastVisibleColumn) return true;
    const SplitColumnList& columns = split_.Columns();
    // No column follows the last, and no position follows the last possible one.
    const bool isLast = position >= columns.GetCount() || columns.NextVisible(position + 1) == 0;
    // `extendRightColumn` stretches only the last column of the list, whereas turning
    // `partialRightColumn` off also stretches whichever column is last in view.
    return (options.extendRightColumn || !options.partialRightColumn) && isLast;
}

bool SplitGeometry::StartsLine(int position) const {
    const SplitColumnList& columns = split_.Columns();
    const int previous = position > 1 ? columns.PrevVisible(position - 1) : 0;
    // Compares with the previous visible column, not with `leftColumn` itself, which may be
    // hidden. If `leftColumn` is 4 and hidden, column 5 follows visible column 3, which is out of
    // view, and so opens the line.
    return previous == 0 || (position >= split_.viewport.leftColumn && previous < split_.viewport.leftColumn) ||
           (split_.IsMultipleLines() && columns.GetAt(previous).line != columns.GetAt(position).line);
}

int SplitGeometry::GetColumnStart(int position) const {
    if (position == 0) return NearEdge(split_.GetClientRect());
    const SplitColumnList& columns = split_.Columns();
    if (StartsLine(position)) return GetColumnEdge(0);
    const int previous = columns.PrevVisible(position - 1);
    // Built on the previous column's edge, not on this column's own offset, so that neighbours
    // meet with exactly the divider between them. An edge at 180 and a divider of 1 give 181, or
    // 179 in right-to-left.
    return GetColumnEdge(previous) + columns.GetDividerWidth(previous) * Forward();
}

int SplitGeometry::GetRowBottom(int row) const {
    // The divider belongs to the row but lies below its bottom. With the data area at 40, rows of
    // 20 and a divider of 1, the third row in view ends at 40 + 40 + 20 - 1 = 99.
    return GetDataArea().top + RowOffset(split_, row) + split_.metrics.RowHeight() - split_.GetRowDividerWidth();
}

int SplitGeometry::GetLineBottom(int row, int line) const {
    const Band band = BandOfRow(row);
    return band.top + (line + 1) * band.lineHeight - split_.GetRowDividerWidth();
}

SplitGeometry::Band SplitGeometry::BandOfRow(int row) const {
    const SplitMetrics& metrics = split_.metrics;
    const RECT client = split_.GetClientRect();
    const int divider = split_.GetRowDividerWidth();
    switch (row) {
        case rows::Heading: return {client.top, metrics.headingLineHeight, divider};
        // The added 1 puts the footer just below the data area's bottom, matching `RowFromPoint`
        // and `PointAt`, which still count a y equal to that bottom as data.
        case rows::Footer: return {client.bottom - metrics.FooterHeight() + 1, metrics.footerLineHeight, 0};
        case rows::FilterBar: return {client.top + ShownHeadingHeight(), metrics.rowPitch, divider};
        default: return {GetDataArea().top + RowOffset(split_, row), metrics.rowPitch, divider};
    }
}

RECT SplitGeometry::GetCellRect(int position, int row) const {
    // A record selector spans all the lines of its row.
    const int firstLine = split_.Columns().GetAt(position).line;
    const int lines = position == 0 ? split_.metrics.LinesPerRow() : 1;
    const Band band = BandOfRow(row);
    const int top = band.top + firstLine * band.lineHeight;

    RECT cell{GetColumnStart(position), top, GetColumnEdge(position), top + lines * band.lineHeight - band.divider};
    // Start and edge are in reading order, so in right-to-left the start is the greater x;
    // unswapped, the rectangle would have a negative width.
    if (split_.IsRightToLeft()) std::swap(cell.left, cell.right);
    return cell;
}

RECT SplitGeometry::TextRectOfCell(RECT cell, int position, int row, bool ignoreButton) const {
    cell.left += TextInset;
    cell.right -= split_.metrics.averageCharWidth / 2;

    const SplitColumnList& columns = split_.Columns();
    const bool filterBar = row == rows::FilterBar;
    if (ignoreButton || !columns.HasButton(position, filterBar)) return cell;
    // The filter bar is never the grid's current row, so there the current column alone decides.
    const bool isCurrent = position == split_.current.column && (filterBar || row == split_.OwnerGrid().currentRow);
    if (!isCurrent && !columns.GetCellFlags(position).buttonAlways) return cell;
    // The button sits at the far side, so it takes room from the left in right-to-left, unlike the
    // text margins above, which keep their sides.
    return Trimmed(cell, 0, columns.GetButtonBitmap(position, filterBar).DrawnSize().cx);
}

RECT SplitGeometry::GetCellTextRect(int position, int row, bool ignoreButton) const {
    const RECT text = TextRectOfCell(GetCellRect(position, row), position, row, ignoreButton);
    const int level = position == split_.viewport.leftColumn ? split_.Columns().GetGroupLevel(position) : 0;
    // Only the leftmost column in view is indented. Level 0 is no group, and the deepest level
    // gets no indent either.
    return level != 0 && level != split_.OwnerGrid().groupLevelMax ? Trimmed(text, GroupIndent, 0) : text;
}

RECT SplitGeometry::WithinInsets(RECT rect, const CellInsets& insets) const {
    constexpr int InsetsPerCharacter = 10;
    const auto pixels = [&](int inset) {
        // Insets are tenths of an average character: 15 at 6 pixels a character gives 9. Clamping
        // comes before the multiplication, which drops negative insets and bounds the product.
        return std::clamp(inset, 0, SplitColumnList::MaxWidth) * split_.metrics.averageCharWidth / InsetsPerCharacter;
    };
    rect.left += pixels(insets.left);
    rect.right -= pixels(insets.right);
    return rect;
}

RECT SplitGeometry::GetCellBorderRect(int position, int row) const {
    GridStyle composed;
    const bool inView = split_.Styler().GetCellStyle(composed, position, row);
    // `composed` is used only if the styler reports success; otherwise the column's own style
    // supplies the border.
    return (inView ? composed : split_.Columns().GetStyle(position)).DeflateByBorder(GetCellRect(position, row));
}

RECT SplitGeometry::GetChoiceRect(int position, int row) const {
    GridStyle composed;
    const bool inView = split_.Styler().GetCellStyle(composed, position, row);
    const RECT text = (inView ? composed : split_.Columns().GetStyle(position))
                          .DeflateByBorder(GetCellTextRect(position, row, false));
    const SplitColumnList& columns = split_.Columns();
    // The cached insets are indexed from the first visible row, so a row out of view must be
    // turned away before the lookup.
    if (!columns.GetCellFlags(position).ownerInsets || !IsRowVisible(row)) return text;
    return WithinInsets(text, columns.GetAt(position).cache.GetExtent(row - split_.viewport.firstVisibleRow));
}

CellSpan SplitGeometry::RowsInRect(const RECT& rect) const {
    const int top = GetDataArea().top;
    const auto rowAt = [&](int y) { return y >= top ? (y - top) / split_.metrics.RowHeight() + 1 : 0; };
    // `bottom` is exclusive, hence the 1 taken off. With the data area at 40 and rows of 20, a
    // rectangle from 45 to 80 touches rows 1 and 2; without it, row 3 would be counted. Rows are
    // not limited to those that exist.
    CellSpan span{.firstRow = rowAt(rect.top), .lastRow = rowAt(rect.bottom - 1)};

    SplitColumnList& columns = split_.Columns();
    const Viewport& viewport = split_.viewport;
    for (int position = viewport.leftColumn; position <= viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position)) continue;
        // A column paints its own divider, which begins at its edge.
        const int end = GetColumnEdge(position) + std::max(columns.GetDividerWidth(position) - 1, 0) * Forward();
        const bool reaches = Beyond(end, NearEdge(rect)) >= 0;
        const bool overlaps = reaches && Beyond(GetColumnStart(position), FarEdge(rect)) <= 0;
        if (reaches && span.firstColumn == 0) span.firstColumn = position;
        if (overlaps) span.lastColumn = position;
        // In wrapped rows a column between the first and last of the span can lie wholly beside
        // the rectangle, so each visible one is marked by its own overlap. Otherwise all of them
        // are marked and the span does the limiting.
        columns.SetInPaintRange(position, overlaps || !WrapsRows());
    }
    // If no column overlaps, the span widens to the whole view. This has to test `lastColumn`
    // before the next line fills it in.
    if (span.firstColumn == 0 || span.lastColumn == 0) span.firstColumn = viewport.leftColumn;
    if (span.lastColumn == 0) span.lastColumn = viewport.lastVisibleColumn;
    return span;
}

bool SplitGeometry::WrapsRows() const { return split_.IsMultipleLines() && split_.metrics.extraLines > 0; }

bool SplitGeometry::IsRowVisible(int row) const { return split_.viewport.HasRow(row); }

bool SplitGeometry::IsColumnFullyVisible(int position, bool partialOk) const {
    const Viewport& viewport = split_.viewport;
    if (!viewport.HasColumn(position) || !split_.Columns().IsVisible(position)) return false;
    // A last column that is also the leftmost counts as visible however much is cut off, since no
    // scroll to the right could show more of its start.
    if (partialOk || position != viewport.lastVisibleColumn || position == viewport.leftColumn) return true;
    return ShowsLastColumnWhole(position);
}

bool SplitGeometry::ShowsLastColumnWhole(int position) const {
    // Less than a character cut off is not worth a scroll.
    return Beyond(GetColumnEdge(position), FarEdge(GetCellsRect())) < split_.metrics.averageCharWidth;
}

bool SplitGeometry::IsCellVisible(int position, int row) const {
    return IsRowVisible(row) && IsColumnFullyVisible(position, false);
}

bool SplitGeometry::IsLeftColumnLast() const {
    return split_.viewport.leftColumn == split_.Columns().PrevVisible(split_.Columns().GetCount());
}

}  // namespace vtl
