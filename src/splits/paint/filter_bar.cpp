/*
 * Paints the filter bar of a split: a band between its cells and the data rows, and one cell per
 * column. A cell is built from the ground up: border and fill, the gap of a thick divider, the
 * filter text, the marker of the current cell and finally its button. The split's current position
 * decides which cell is styled and marked as current.
 */
#include "splits/paint/filter_bar.h"

#include <algorithm>

#include "grid/model/grid_column.h"
#include "grid/paint/borders.h"
#include "grid/paint/canvas.h"
#include "grid/paint/cell_content.h"
#include "grid/paint/drawing.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/cell_buttons.h"
#include "splits/paint/cell_painter.h"
#include "splits/paint/dividers.h"
#include "splits/paint/split_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

void DrawFilterText(Split& split, Canvas& canvas, int position, const RECT& inner, const GridStyle& style) {
    const GridColumn& column = split.Columns().GetGridColumn(position);
    // The side comes from the column's flag; the alignment set in the style is not consulted.
    const bool left = column.ownerFlags & GridColumn::GeneralIsLeft;
    const RECT textRect = split.Geometry().GetCellTextRect(position, rows::FilterBar, true);
    DrawCellContent(canvas,
                    {inner, style.DeflateByBorder(textRect), column.filterText, split.IsRightToLeft(),
                     left ? CellAlignment::Left : CellAlignment::Right},
                    style);
}

// Row kinds of marquee mark just this one cell here, and kinds not named leave it unmarked.
void MarkFilterCell(Canvas& canvas, const RECT& cell, MarqueeKind marquee, const GridStyle& style) {
    if (marquee == MarqueeKind::SolidCell || marquee == MarqueeKind::RaisedRow) {
        DrawMarkerFrame(canvas, cell, marquee, style);
    } else if (marquee == MarqueeKind::DottedCell || marquee == MarqueeKind::DottedRow) {
        canvas.DrawFocus(cell);
    }
}

}  // namespace

void PaintFilterBarBand(Split& split, Canvas& canvas) {
    const SplitGeometry& geometry = split.Geometry();
    const int last = split.viewport.lastVisibleColumn;
    const int nearEdge = geometry.NearEdge(split.GetClientRect());
    const int farEdge = geometry.GetColumnEdge(last);
    // The near edge is on the right when reading from right to left, hence the minimum and
    // maximum: near 500 and far 100 give a band from 100 to 500.
    RECT band{std::min(nearEdge, farEdge), geometry.GetCellRect(0, rows::FilterBar).bottom, std::max(nearEdge, farEdge),
              geometry.GetDataArea().top};
    const std::uint32_t color = split.Styles().filterBar.GetBackColor();
    canvas.Fill(band, color);

    if (split.OwnerGrid().view.threeD) {
        DrawEdge(canvas.Dc(), &band, EDGE_RAISED, BF_RECT);
    } else if (split.Columns().GetEffective(last).dividerStyle == DividerStyle::Thick) {
        // The band continues the gap of the last column's thick divider, which would otherwise be
        // interrupted between the filter bar and the rows.
        FillThickDivider(split, canvas, last, band, color);
    } else {
        DrawRightBottomEdge(canvas.Dc(), canvas.Gdi(), band);
    }
}

void PaintFilterBarCell(Split& split, Canvas& canvas, int position) {
    const bool current = split.current.inFilterBar && position == split.current.column;
    GridStyle style;
    split.Styler().GetFilterBarStyle(style, current);
    const RECT cell = split.Geometry().GetCellRect(position, rows::FilterBar);
    if (!DrawCellBorder(canvas, style, cell)) canvas.Fill(cell, style.GetBackColor());
    FillThickDivider(split, canvas, position, cell, style.GetBackColor());

    const RECT inner = style.DeflateByBorder(cell);
    // An open editor shows the value itself, so text and marker are left out beneath it. In print
    // they are drawn regardless.
    const bool underEditor = current && split.Editing().Editor() && !split.Painter().IsPrinting();
    if (!underEditor) DrawFilterText(split, canvas, position, inner, style);
    if (!underEditor && current) MarkFilterCell(canvas, cell, split.options.marquee, style);
    // Comes last so that the button covers the text, and is drawn beside an open editor too.
    if (current && split.Columns().HasFilterBarButton(position)) {
        DrawCellButton(split, canvas, {position, rows::FilterBar, inner, !split.current.buttonPressed});
    }
}

}  // namespace vtl
