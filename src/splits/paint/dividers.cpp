/*
 * Draws the lines between columns, rows and splits as strips of solid colour. A divider's style
 * and its colour settings are first reduced to a pair of colours, for its first and its second
 * pixel, and the strips are then filled from that pair. The free functions draw a single divider
 * each, while DividerPainter draws the whole lattice of a split. It does so in three passes: the
 * parts of column dividers that row lines cross, the row lines, and the parts that lie over them.
 * The order of these passes decides how the crossings look.
 */
#include "splits/paint/dividers.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/borders.h"
#include "grid/paint/canvas.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool IsTwoTone(DividerStyle style) { return style == DividerStyle::Raised || style == DividerStyle::Inset; }

/// The colour that a divider of this style is drawn in, or derives its two tones from.
std::uint32_t BaseColor(const Split& split, DividerStyle style, std::uint32_t lineColor, std::uint32_t customColor) {
    // ForeColor ignores both colours passed in. CustomColor and Thick take the custom one, and the
    // remaining styles, the two-tone ones included, take the line colour.
    if (style == DividerStyle::ForeColor) return split.Styles().normal.GetForeColor();
    return style == DividerStyle::CustomColor || style == DividerStyle::Thick ? customColor : lineColor;
}

// A plain style gets the same colour twice, so callers need not tell the cases apart. Raised puts
// the light tone first, at the left or top, and Inset puts it second.
DividerColors ColorsOf(const Canvas& canvas, DividerStyle style, std::uint32_t color) {
    if (!IsTwoTone(style)) return {color, color};
    const auto [base, light] = Make3DColors(canvas.Dc(), color);
    return style == DividerStyle::Raised ? DividerColors{light, base} : DividerColors{base, light};
}

std::uint32_t ColumnColor(const Split& split, const SplitColumn& column) {
    return BaseColor(split, column.dividerStyle, column.vertColor, column.dividerColor);
}

// The settings come from two owners: the style and the custom colour from the grid, the line
// colour from the split.
std::uint32_t RowColor(const Split& split) {
    const Grid& grid = split.OwnerGrid();
    return BaseColor(split, grid.metrics.rowDividerStyle, split.options.rowDividerColor, grid.colors.rowDivider);
}

/// One column of pixels, counted from the left, of the divider beyond a cell's far edge.
RECT DividerPixel(const Split& split, const RECT& cell, int dividerWidth, int pixel) {
    // Pixels count from the left in both reading directions. For a cell from 100 to 200 and a
    // divider of 2, they lie at 200 and 201, or from right to left at 98 and 99.
    const int x = (split.IsRightToLeft() ? cell.left - dividerWidth : cell.right) + pixel;
    return {x, cell.top, x + 1, cell.bottom};
}

bool IsGapInDivider(DividerStyle style, int pixel) { return style == DividerStyle::Thick && pixel == 1; }

// The gap of a thick divider is left untouched here; FillThickDivider gives it the cell's colour.
void DrawDividerPixel(const Split& split, Canvas& canvas, const SplitColumn& column, const RECT& cell, int pixel) {
    if (IsGapInDivider(column.dividerStyle, pixel)) return;
    const DividerColors colors = ColorsOf(canvas, column.dividerStyle, ColumnColor(split, column));
    canvas.Fill(DividerPixel(split, cell, column.DividerWidth(), pixel), pixel == 0 ? colors.first : colors.second);
}

// The second colour fills the whole strip and the first then covers its left pixel: 10 to 12
// becomes one pixel of each. The limit at the right edge keeps a strip of no width empty.
void FillVertical(Canvas& canvas, const RECT& strip, DividerColors colors) {
    canvas.Fill(strip, colors.second);
    canvas.Fill({strip.left, strip.top, std::min(strip.left + 1, strip.right), strip.bottom}, colors.first);
}

// A strip one pixel high shows the first colour only, as the second fill then has no height.
void FillHorizontal(Canvas& canvas, const RECT& strip, DividerColors colors) {
    canvas.Fill({strip.left, strip.top, strip.right, std::min(strip.top + 1, strip.bottom)}, colors.first);
    canvas.Fill({strip.left, strip.top + 1, strip.right, strip.bottom}, colors.second);
}

}  // namespace

std::optional<std::uint32_t> ColumnLineColor(const Split& split, int position) {
    const SplitColumn& column = split.Columns().GetEffective(position);
    // A thick divider counts as plain, since both its lines have one colour.
    if (column.DividerWidth() == 0 || IsTwoTone(column.dividerStyle)) return std::nullopt;
    return ColumnColor(split, column);
}

void DrawColumnDivider(const Split& split, Canvas& canvas, int position, const RECT& cell) {
    const SplitColumn& column = split.Columns().GetEffective(position);
    for (int pixel = 0; pixel < column.DividerWidth(); ++pixel) DrawDividerPixel(split, canvas, column, cell, pixel);
}

void FillThickDivider(const Split& split, Canvas& canvas, int position, const RECT& cell, std::uint32_t color) {
    const SplitColumn& column = split.Columns().GetEffective(position);
    // Does nothing for other styles, so callers can use it for a column without checking its
    // divider first.
    if (IsGapInDivider(column.dividerStyle, 1)) canvas.Fill(DividerPixel(split, cell, column.DividerWidth(), 1), color);
}

void DrawSplitDivider(const Split& split, Canvas& canvas) {
    const SplitOptions& options = split.options;
    const RECT outer = split.GetWindowRect();
    // The divider lies outside the split's own window rectangle, on the side where reading starts.
    const int left = split.IsRightToLeft() ? outer.right : outer.left - options.dividerWidth;
    const std::uint32_t color =
        BaseColor(split, options.dividerStyle, options.dividerColor, options.customDividerColor);
    FillVertical(canvas, {left, outer.top, left + options.dividerWidth, outer.bottom},
                 ColorsOf(canvas, options.dividerStyle, color));
}

void DrawTransposedDivider(const Split& split, Canvas& canvas, const RECT& cell, int position) {
    const SplitColumn& column = split.Columns().GetEffective(position);
    const DividerStyle style = position > 0 ? column.dividerStyle : split.OwnerGrid().metrics.rowDividerStyle;
    const std::uint32_t lineColor = position > 0 ? ColumnColor(split, column) : RowColor(split);
    // Two-tone styles derive their tones from the split's divider colour here, not from the
    // column's or row's line colour.
    const DividerColors colors = ColorsOf(canvas, style, IsTwoTone(style) ? split.options.dividerColor : lineColor);
    const int width = DividerWidthOf(style);

    if (position >= 0) {
        // The strip ends one pixel below the cell's bottom: with a bottom of 40 and a width of 2
        // it covers 39 and 40. A column's line also runs one pixel past the right edge.
        const int right = cell.right + (position > 0 ? 1 : 0);
        FillHorizontal(canvas, {cell.left, cell.bottom + 1 - width, right, cell.bottom + 1}, colors);
    } else if (split.IsRightToLeft()) {
        // The strip is mirrored to the left edge, so its tones change places as well.
        FillVertical(canvas, {cell.left, cell.top, cell.left + width, cell.bottom}, {colors.second, colors.first});
    } else {
        FillVertical(canvas, {cell.right + 1 - width, cell.top, cell.right + 1, cell.bottom}, colors);
    }
}

// The row colours are the same for all lines of a paint and are worked out once; column colours
// depend on the column and are found while drawing.
DividerPainter::DividerPainter(const Split& split, Canvas& canvas, bool mergesCells)
    : split_(split),
      canvas_(canvas),
      mergesCells_(mergesCells),
      rowColors_(ColorsOf(canvas, split.OwnerGrid().metrics.rowDividerStyle, RowColor(split))) {}

// Both column passes are needed even without row dividers, because IsDrawnIn assigns each pixel of
// a column divider to exactly one of them. Leaving one out would lose half of a two-tone divider
// or the whole of a plain one.
void DividerPainter::DrawDividers(int firstRow, int lastRow) {
    if (!split_.viewport.hasVisibleColumns) return;
    DrawColumnDividers(firstRow, lastRow, Layer::UnderRows);
    if (split_.GetRowDividerWidth() != 0) DrawRowDividers(firstRow, lastRow);
    DrawColumnDividers(firstRow, lastRow, Layer::OverRows);
}

void DividerPainter::DrawBelow(const RECT& cell) { DrawDividerLine(cell.bottom, {cell.left, cell.right}, rowColors_); }

void DividerPainter::DrawDividerLine(int y, const Run& run, DividerColors colors, const Run* wholeLine) {
    // From right to left a run goes from a higher to a lower x, so its ends are put in order
    // before a rectangle is made.
    const auto [left, right] = std::minmax(run.from, run.to);
    const Run line = wholeLine ? *wholeLine : run;
    const int lineLeft = std::min(line.from, line.to);
    const int lineRight = std::max(line.from, line.to);
    for (int pixel = 0; pixel < split_.GetRowDividerWidth(); ++pixel) {
        RECT stroke{left, y + pixel, right, y + pixel + 1};
        // The whole line, not just this run, is tested against the expanded view, so the pieces
        // beside merged cells vanish together with the line they belong to. Each pixel row is
        // tested separately.
        if (!KeepOutOfExpandedView(stroke, {lineLeft, y + pixel, lineRight, y + pixel + 1})) continue;
        canvas_.Fill(stroke, pixel == 0 ? colors.first : colors.second);
    }
}

/// The owner's view under the current row has no lines across it. Without MultipleLines a line that meets it is left
/// out whole; with MultipleLines it starts past the view. False when nothing of the stroke is left.
bool DividerPainter::KeepOutOfExpandedView(RECT& stroke, const RECT& line) const {
    const Grid& grid = split_.OwnerGrid();
    RECT met;
    if (!split_.HasExpandObject() || !grid.expand.open || !IntersectRect(&met, &line, &grid.expand.area)) return true;
    if (!split_.IsMultipleLines()) return false;
    // With the view's right edge at 120, a stroke from 0 to 300 becomes 120 to 300, while one from
    // 0 to 100 has nothing left and is skipped.
    if (!split_.IsRightToLeft()) stroke.left = std::max(stroke.left, grid.expand.area.right);
    return stroke.left < stroke.right;
}

/// Between the headings and the footers, down to where the rows end.
RECT DividerPainter::ColumnLinesArea() const {
    const SplitGeometry& geometry = split_.Geometry();
    RECT area = geometry.GetCellsRect();
    // Column lines begin half a row divider above the end of the heading, which is 1 pixel for a
    // width of 2 and none for a width of 1.
    if (split_.options.columnHeaders) area.top += split_.metrics.HeadingHeight() - split_.GetRowDividerWidth() / 2;
    area.bottom = geometry.GetDataArea().bottom;
    if (const auto emptyRows = geometry.GetEmptyRowsRect(false)) area.bottom = std::min(area.bottom, emptyRows->top);
    return area;
}

/// Of two 3-D dividers, each hides one half of the other, so that they look cut from one piece.
bool DividerPainter::IsDrawnIn(Layer layer, int position, int pixel) const {
    const DividerStyle style = split_.Columns().GetEffective(position).dividerStyle;
    const DividerStyle rowStyle = split_.OwnerGrid().metrics.rowDividerStyle;
    // Two dividers of the same two-tone style give 0, so the row lines cross the column's first
    // pixel and the second lies over them. Raised against Inset gives 1 and swaps the parts.
    const int crossedPixel = (style == DividerStyle::Inset) == (rowStyle == DividerStyle::Raised) ? 1 : 0;
    // A plain column divider is always crossed by the row lines. A two-tone one lies wholly over
    // them when the row divider is plain.
    const bool crossed = !IsTwoTone(style) || (IsTwoTone(rowStyle) && pixel == crossedPixel);
    return crossed == (layer == Layer::UnderRows);
}

/// The whole column or, when rows wrap, its cell in each row.
std::vector<RECT> DividerPainter::ColumnStretches(int position, int firstRow, int lastRow) const {
    const SplitGeometry& geometry = split_.Geometry();
    const RECT area = ColumnLinesArea();
    if (!geometry.WrapsRows()) {
        // Without wrapping, a column has the same left and right edge in each row, so the first
        // row's cell is enough to place one strip over the full height.
        const RECT cell = geometry.GetCellRect(position, firstRow);
        // Under hot tracking a thick last divider reaches one pixel higher, into the line below the headings.
        const bool raised = split_.OwnerGrid().view.hotTracking && position == split_.viewport.lastVisibleColumn &&
                            split_.Columns().GetEffective(position).dividerStyle == DividerStyle::Thick;
        return {{cell.left, area.top - (raised ? 1 : 0), cell.right, area.bottom}};
    }
    std::vector<RECT> cells;
    if (split_.HasFilterBar()) cells.push_back(geometry.GetCellRect(position, rows::FilterBar));
    for (int row = firstRow; row <= lastRow; ++row) cells.push_back(geometry.GetCellRect(position, row));
    // Extends each piece over the row divider below it; otherwise the column line would break off
    // at every row.
    for (RECT& cell : cells) cell.bottom += split_.GetRowDividerWidth();
    return cells;
}

void DividerPainter::DrawColumnDividers(int firstRow, int lastRow, Layer layer) {
    const SplitColumnList& columns = split_.Columns();
    for (int position = split_.viewport.leftColumn; position <= split_.viewport.lastVisibleColumn; ++position) {
        // Hidden columns may lie between the first and the last visible one.
        if (!columns.IsVisible(position)) continue;
        const SplitColumn& column = columns.GetEffective(position);
        for (int pixel = 0; pixel < column.DividerWidth(); ++pixel) {
            if (!IsDrawnIn(layer, position, pixel)) continue;
            for (const RECT& cell : ColumnStretches(position, firstRow, lastRow)) {
                DrawDividerPixel(split_, canvas_, column, cell, pixel);
            }
        }
    }
}

/// The stretches, from edge to edge in reading order, that a line between rows consists of.
std::vector<DividerPainter::Run> DividerPainter::FindRuns(bool acrossMerged) const {
    const SplitGeometry& geometry = split_.Geometry();
    const SplitColumnList& columns = split_.Columns();
    const int last = split_.viewport.lastVisibleColumn;
    // There is always at least one run, so back() here and front() in DrawRowDividers are valid.
    // Each merging column closes the current run at its near edge and opens the next at its far
    // edge: a line from 0 to 400 with a merging column from 100 to 200 gives 0 to 100 and 200 to
    // 400.
    std::vector<Run> runs{{geometry.GetColumnEdge(0), geometry.GetColumnEdge(0)}};
    for (int position = split_.viewport.leftColumn; position <= last && !acrossMerged; ++position) {
        if (!columns.IsVisible(position) || !split_.Styler().MergesCells(position)) continue;
        const RECT cell = geometry.GetCellRect(position, split_.viewport.firstVisibleRow);
        runs.back().to = geometry.NearEdge(cell);
        runs.push_back({geometry.FarEdge(cell), geometry.FarEdge(cell)});
    }
    // A line runs on through a thick last divider up to its outer pixel: a width of 3 adds 2, in
    // the reading direction.
    const bool endsThick = columns.GetEffective(last).dividerStyle == DividerStyle::Thick;
    runs.back().to =
        geometry.GetColumnEdge(last) + (endsThick ? columns.GetDividerWidth(last) - 1 : 0) * geometry.Forward();
    return runs;
}

/// The lines between the lines of a wrapped row or band.
void DividerPainter::DrawInnerLines(int row, const Run& run) {
    const Grid& grid = split_.OwnerGrid();
    // Only the custom style has a separate colour for inner lines, the same for both pixels; other
    // styles use the row divider's colours.
    const bool custom = grid.metrics.rowDividerStyle == DividerStyle::CustomColor;
    const DividerColors colors =
        custom ? DividerColors{grid.colors.rowSubDivider, grid.colors.rowSubDivider} : rowColors_;
    // Below the last line is the row's own divider, which is drawn apart.
    for (int line = 0; line < split_.metrics.extraLines; ++line) {
        DrawDividerLine(split_.Geometry().GetLineBottom(row, line), run, colors);
    }
}

void DividerPainter::DrawRowDividers(int firstRow, int lastRow) {
    const SplitGeometry& geometry = split_.Geometry();
    // Headings, the filter bar and the inner lines of rows use this undivided run, whether or not
    // columns merge cells.
    const Run whole = FindRuns(true).front();
    // A raised heading has a frame in place of these lines.
    if (split_.options.columnHeaders && !split_.OwnerGrid().view.threeD) {
        DrawInnerLines(rows::Heading, whole);
        DrawDividerLine(geometry.GetCellRect(0, rows::Heading).bottom, whole, rowColors_);
    }
    if (split_.HasFilterBar()) DrawInnerLines(rows::FilterBar, whole);

    const std::vector<Run> runs = FindRuns(!mergesCells_);
    for (int row = firstRow; row <= lastRow; ++row) {
        DrawInnerLines(row, whole);
        // Passing the whole line along lets a run between merged columns be judged against the
        // expanded view as part of the full line.
        for (const Run& run : runs) DrawDividerLine(geometry.GetRowBottom(row), run, rowColors_, &whole);
    }
}

}  // namespace vtl
