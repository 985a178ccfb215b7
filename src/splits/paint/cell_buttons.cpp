/*
 * Paints the two looks of a cell's button. In a column of push buttons the whole cell becomes an
 * edged face in the button colour; elsewhere, and in the filter bar whatever the column, a bitmap
 * goes at the cell's far edge.
 */
#include "splits/paint/cell_buttons.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_bitmaps.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

void DrawFace(Split& split, Canvas& canvas, const CellButton& button, UINT edge, UINT sides) {
    RECT face = button.cell;
    // A column of buttons has no lines between them: each covers the divider below it.
    const bool everyRow = split.Columns().GetCellFlags(button.position).buttonAlways;
    // A cell that ends at 40 is drawn to 41 here, over a divider one pixel high.
    if (everyRow && split.GetRowDividerWidth() > 0) ++face.bottom;
    // BF_ADJUST shrinks the face to what lies inside the edge, so the fill below leaves the edge
    // standing.
    DrawEdge(canvas.Dc(), &face, edge, sides | BF_SOFT | BF_ADJUST);
    canvas.Fill(face, SystemColor(COLOR_BTNFACE));
}

void DrawPushButtonFace(Split& split, Canvas& canvas, const CellButton& button) {
    if (button.up) return DrawFace(split, canvas, button, EDGE_RAISED, BF_RECT);
    if (split.OwnerGrid().view.hotTracking) return DrawFace(split, canvas, button, BDR_RAISEDOUTER, BF_TOP | BF_BOTTOM);
    DrawFace(split, canvas, button, EDGE_RAISED, BF_RECT | BF_FLAT);
}

}  // namespace

void DrawCellButton(Split& split, Canvas& canvas, const CellButton& button) {
    const bool filterBar = button.row == rows::FilterBar;
    if (!filterBar && split.Columns().IsButtonCell(button.position)) return DrawPushButtonFace(split, canvas, button);

    const ButtonBitmap& image = split.Columns().GetButtonBitmap(button.position, filterBar);
    // In a cell 100 wide, an image 17 wide leaves 83 to trim; a cell narrower than the image trims
    // nothing.
    const int beforeButton = std::max<int>(Width(button.cell) - image.DrawnSize().cx, 0);
    const RECT rect = split.Geometry().Trimmed(button.cell, beforeButton, 0);
    if (button.fill) canvas.Fill(rect, split.Styles().editor.GetBackColor());
    image.Draw(canvas.Dc(), rect, button.up);
}

void DrawSunkenButtonFace(Split& split, Canvas& canvas, const CellButton& button) {
    DrawFace(split, canvas, button, BDR_SUNKENOUTER, BF_RECT);
}

}  // namespace vtl
