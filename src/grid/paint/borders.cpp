/*
 * Paints cell borders in layers: the whole cell in the border colour, the inside in the back
 * colour, then the light and dark lines that the appearance asks for. The tones are derived from
 * the colour that the device can really show. Bevels are built from one-pixel rings, while the
 * plain raised and inset looks leave a single edge to GDI.
 */
#include "grid/paint/borders.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/grid_style.h"

namespace vtl {
namespace {

/// How far the light and the dark tone of a colour are from it, in each of red, green and blue.
constexpr int ToneStep = 128;
constexpr int FullIntensity = 255;

COLORREF NearestColor(HDC dc, std::uint32_t color) {
    const COLORREF wanted = ResolveColor(color);
    const COLORREF nearest = GetNearestColor(dc, wanted);
    // Should GDI fail to answer, the wanted colour itself serves as the base.
    return nearest == CLR_INVALID ? wanted : nearest;
}

template <class Change>
COLORREF ChangeTone(COLORREF color, Change change) {
    // Clamps each channel before RGB cuts it to a byte: 200 + 128 gives 255 rather than 72, and
    // 100 - 128 gives 0.
    const auto changed = [&](int intensity) { return std::clamp(change(intensity), 0, FullIntensity); };
    return RGB(changed(GetRValue(color)), changed(GetGValue(color)), changed(GetBValue(color)));
}

void Draw3DBorder(Canvas& canvas, RECT rect, const StyleValues& style, int width) {
    const COLORREF base = NearestColor(canvas.Dc(), style.borderColor);
    COLORREF topLeft = ChangeTone(base, [](int intensity) { return intensity + ToneStep; });
    COLORREF bottomRight = ChangeTone(base, [](int intensity) { return intensity - ToneStep; });
    if (style.appearance == BorderAppearance::InsetBevel) std::swap(topLeft, bottomRight);

    const int sides = style.borderType;
    // Each ring lies one pixel further in. A width of 0 or less draws none, and the loop stops
    // early once the rectangle has shrunk to nothing.
    for (int ring = 0; ring < width && !IsEmpty(rect); ++ring, InflateRect(&rect, -1, -1)) {
        const auto [left, top, right, bottom] = rect;
        if (sides & border_side::Right) canvas.Fill({right - 1, top, right, bottom}, bottomRight);
        if (sides & border_side::Bottom) canvas.Fill({left, bottom - 1, right, bottom}, bottomRight);
        // Left and top come last, so where sides meet, their tone takes the top right and bottom
        // left corner pixels.
        if (sides & border_side::Left) canvas.Fill({left, top, left + 1, bottom}, topLeft);
        if (sides & border_side::Top) canvas.Fill({left, top, right, top + 1}, topLeft);
    }
}

// Moves one side of the inner rectangle a pixel out into the border, but not out of the cell: with
// the cell's top at 10 and the inner top at 12, an inset edge starts at 11.
void DrawInnerEdge(Canvas& canvas, const RECT& cell, RECT inner, const StyleValues& style) {
    const bool raised = style.appearance == BorderAppearance::Raised;
    if (raised) {
        inner.bottom = std::min(inner.bottom + 1, cell.bottom);
    } else {
        inner.top = std::max(inner.top - 1, cell.top);
    }
    const int sides = style.borderType;
    const UINT edges = (sides & border_side::Left ? BF_LEFT : 0) | (sides & border_side::Right ? BF_RIGHT : 0) |
                       (sides & border_side::Top ? BF_TOP : 0) | (sides & border_side::Bottom ? BF_BOTTOM : 0);
    DrawEdge(canvas.Dc(), &inner, raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, edges);
}

}  // namespace

TwoTone Make3DColors(HDC dc, std::uint32_t color) {
    const COLORREF base = NearestColor(dc, color);
    // A channel of 0 stays 0, unlike in Draw3DBorder, so the hue holds: (64, 0, 128) becomes (192,
    // 0, 255).
    return {base, ChangeTone(base, [](int intensity) { return intensity == 0 ? 0 : intensity + ToneStep; })};
}

bool DrawCellBorder(Canvas& canvas, const GridStyle& style, const RECT& cell) {
    const StyleLook& look = style.Resolved();
    // Nothing has been painted when this answers false, not even the back colour, so the
    // background is then left to the caller.
    if (look.borderSize == 0 || look.borderType == 0) return false;
    const RECT inner = style.DeflateByBorder(cell);
    canvas.Fill(cell, look.borderColor);
    canvas.Fill(inner, look.backColor);

    switch (look.appearance) {
        case BorderAppearance::Raised:
        case BorderAppearance::Inset: DrawInnerEdge(canvas, cell, inner, look); break;
        case BorderAppearance::RaisedBevel:
        case BorderAppearance::InsetBevel:
            Draw3DBorder(canvas, cell, look,
                         IsEmpty(inner) ? std::min(Width(cell), Height(cell)) / 2 - 1 : int{look.borderSize});
            break;
        default: break;
    }
    return true;
}

}  // namespace vtl
