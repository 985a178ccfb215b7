/*
 * Draws the temporary marks of a drag straight onto the window, outside normal painting. The lines
 * use an XOR pen and the bar uses InvertRect, so a second call with the same arguments restores
 * the pixels, provided that nothing was painted there in between. Nothing is remembered here: the
 * caller has to keep the arguments.
 */
#include "splits/paint/sizing_lines.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/gdi_cache.h"
#include "grid/window/grid.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Draws dashed lines that invert the window under them.
class DashedLines {
public:
    DashedLines(const Split& split, int width) : window_(split.Window()), saved_(window_.Get()) {
        SelectObject(window_.Get(), split.OwnerGrid().Gdi().GetPen(PS_DASH, width, White));
        // Leaves the gaps between the dashes untouched; an opaque background would be drawn into
        // them as well.
        SetBkMode(window_.Get(), TRANSPARENT);
        // XOR with a white pen flips every colour bit under a dash, and doing it twice gives the
        // old colour back.
        SetROP2(window_.Get(), R2_XORPEN);
    }

    void Draw(POINT from, POINT to) const {
        MoveToEx(window_.Get(), from.x, from.y, nullptr);
        LineTo(window_.Get(), to.x, to.y);
    }

private:
    // The order of these two matters: members are destroyed in reverse, so the DC's state is
    // restored before the window DC goes.
    WindowDC window_;
    SavedDC saved_;
};

}  // namespace

void DrawColumnSizingLine(const Split& split, int x, int width, int position) {
    if (!split.Window()) return;
    const DashedLines lines{split, width};
    const RECT client = split.GetClientRect();
    if (!split.Geometry().WrapsRows()) return lines.Draw({x, client.top}, {x, client.bottom});

    // In wrapped rows a column takes up only part of a row's height, so the line is drawn cell by
    // cell. Each piece stops at the client area's bottom, as the last row may be cut off.
    const auto drawInRow = [&](int row) {
        const RECT cell = split.Geometry().GetCellRect(position, row);
        lines.Draw({x, cell.top}, {x, std::min(cell.bottom, client.bottom)});
    };
    if (split.options.columnHeaders) drawInRow(rows::Heading);
    if (split.HasFilterBar()) drawInRow(rows::FilterBar);
    for (int row = split.viewport.lastVisibleRow; row >= split.viewport.firstVisibleRow; --row) drawInRow(row);
}

void DrawRowSizingLine(const Split& split, int y) {
    const RECT client = split.GetClientRect();
    if (split.Window()) DashedLines{split, 1}.Draw({client.left, y}, {client.right, y});
}

void InvertColumnBar(const Split& split, int position, HDC dc) {
    if (!split.viewport.HasColumn(position)) return;
    if (!dc) {
        // Borrows the window's DC and calls itself once with it; the second call cannot come back
        // here, since it has a DC.
        const WindowDC window{split.Window()};
        if (split.Window() && window.Get()) InvertColumnBar(split, position, window.Get());
        return;
    }
    const RECT client = split.GetClientRect();
    const RECT cell = split.Geometry().GetCellRect(position, split.viewport.firstVisibleRow);
    // Any visible row would do for the left and right edges; top and bottom come from the client
    // area, so headings and footers are inverted too.
    RECT bar{cell.left, client.top, cell.right, client.bottom};
    if (IntersectRect(&bar, &bar, &client)) InvertRect(dc, &bar);
}

}  // namespace vtl
