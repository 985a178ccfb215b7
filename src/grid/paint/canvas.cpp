/*
 * Draws through a device context while tracking what it has selected there, so that repeated
 * colours and fonts cost no GDI calls. An empty optional or font means that the canvas has
 * selected nothing of that kind yet. The first selection of each kind keeps what the DC held
 * before, and Deselect puts that back.
 */
#include "grid/paint/canvas.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_images.h"
#include "grid/style/grid_style.h"
#include "grid/window/grid.h"

namespace vtl {
namespace {

bool IsAscii(std::string_view text) {
    // A byte above 127 fails either way: it is negative where char is signed, and greater than '~'
    // where it is not.
    return std::ranges::all_of(text, [](char character) { return character >= ' ' && character <= '~'; });
}

}  // namespace

Canvas::Canvas(HDC dc, Grid& grid) : dc_(dc), grid_(grid), saved_(dc) {
    // The state was saved in the initializer list, ahead of these two changes.
    SetBkMode(dc_, TRANSPARENT);
    SetStretchBltMode(dc_, COLORONCOLOR);
}

GdiCache& Canvas::Gdi() const { return grid_.Gdi(); }

const BitmapSlot& Canvas::BitmapOf(const CellText& picture) const { return grid_.Images().pictures.Get(picture); }

void Canvas::Fill(const RECT& rect, std::uint32_t color) {
    if (IsEmpty(rect)) return;
    if (brushColor_ != color) {
        const HGDIOBJ former = SelectObject(dc_, Gdi().GetBrush(color));
        // Only the first selection yields the DC's own brush; later ones replace a brush of the
        // canvas.
        if (!brushColor_) formerBrush_ = former;
        brushColor_ = color;
    }
    PatBlt(dc_, rect.left, rect.top, Width(rect), Height(rect), PATCOPY);
}

void Canvas::Frame(const RECT& rect, std::uint32_t topLeftColor, std::uint32_t bottomRightColor) {
    if (IsEmpty(rect)) return;
    const auto [left, top, right, bottom] = rect;
    Fill({left, top, left + 1, bottom}, topLeftColor);
    Fill({left, top, right, top + 1}, topLeftColor);
    // Right and bottom come after left and top, so the top right and bottom left corner pixels get
    // the second colour.
    Fill({right - 1, top, right, bottom}, bottomRightColor);
    Fill({left, bottom - 1, right, bottom}, bottomRightColor);
}

// Doing this twice to the same rectangle restores its pixels.
void Canvas::Invert(const RECT& rect) { PatBlt(dc_, rect.left, rect.top, Width(rect), Height(rect), DSTINVERT); }

void Canvas::DrawFocus(const RECT& rect) {
    if (IsEmpty(rect)) return;
    // The dots take the DC's two colours, and only invert what is there when those are black and white.
    UseTextColor(Black);
    const COLORREF background = SetBkColor(dc_, White);
    DrawFocusRect(dc_, &rect);
    // The canvas does not track the background colour, so it goes back at once. The black text
    // colour is tracked and may stay.
    SetBkColor(dc_, background);
}

void Canvas::UseTextColor(std::uint32_t color) {
    if (textColor_ == color) return;
    const COLORREF former = SetTextColor(dc_, ResolveColor(color));
    if (!textColor_) formerTextColor_ = former;
    textColor_ = color;
}

void Canvas::UseTextStyle(const StyleLook& look) {
    UseTextColor(look.foreColor);
    // The colour above is set even when the font stays. A look without a font handle keeps the
    // font selected before.
    if (look.font == font_ || !look.FontHandle()) return;
    const HGDIOBJ former = SelectObject(dc_, look.FontHandle());
    if (!font_) formerFont_ = former;
    // Replaces the held font only after the new one is in the DC, so the old one is not released
    // while still selected.
    font_ = look.font;
}

int Canvas::TextWidth(std::string_view line) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, line.data(), static_cast<int>(line.size()), &size);
    return size.cx;
}

void Canvas::DrawLine(POINT at, const RECT& clip, std::string_view line, bool rightToLeft) {
    // Reordering and shaping cost more than the drawing, and change nothing in plain left-to-right ASCII.
    const UINT language = rightToLeft ? ETO_RTLREADING : IsAscii(line) ? ETO_IGNORELANGUAGE : 0;
    ExtTextOutA(dc_, at.x, at.y, ETO_CLIPPED | language, &clip, line.data(), static_cast<UINT>(line.size()), nullptr);
}

void Canvas::Deselect() {
    if (font_) SelectObject(dc_, formerFont_);
    if (brushColor_) SelectObject(dc_, formerBrush_);
    if (textColor_) SetTextColor(dc_, formerTextColor_);
    // Forgetting the selections makes the next use select anew and note afresh what the DC holds
    // by then.
    font_.reset();
    brushColor_.reset();
    textColor_.reset();
}

}  // namespace vtl
