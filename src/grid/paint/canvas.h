#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/graphics/colors.h"
#include "framework/win32/gdi.h"
#include "grid/style/font_cache.h"

namespace vtl {

class BitmapSlot;
class CellText;
class GdiCache;
class Grid;
struct StyleLook;

/// A device context for the length of a paint. It remembers the brush, the font and the text colour that it selected,
/// so that a run of like cells selects them once, and leaves the DC as it found it. Colours are OLE colours.
class Canvas {
public:
    Canvas(HDC dc, Grid& grid);

    /// For the drawing that a canvas has no operation for. Leave brush, font and text colour as they are.
    HDC Dc() const { return dc_; }
    GdiCache& Gdi() const;
    /// The bitmap of a picture value; valid until the next call.
    const BitmapSlot& BitmapOf(const CellText& picture) const;

    /// An empty rectangle fills nothing.
    void Fill(const RECT& rect, std::uint32_t color);
    /// One-pixel lines just inside the rectangle.
    void Frame(const RECT& rect, std::uint32_t topLeftColor, std::uint32_t bottomRightColor);
    void Invert(const RECT& rect);
    void DrawFocus(const RECT& rect);

    /// Selects the font and the fore colour of a style.
    void UseTextStyle(const StyleLook& look);
    int TextWidth(std::string_view line) const;
    /// Draws one line in the text style, from its top left corner.
    void DrawLine(POINT at, const RECT& clip, std::string_view line, bool rightToLeft = false);

    /// Puts back what the canvas has selected, before the DC is handed to the owner.
    void Deselect();

private:
    void UseTextColor(std::uint32_t color);

    HDC dc_;
    Grid& grid_;
    /// Declared before the saved state, so that the font is out of the DC by the time it may be deleted.
    SharedFont font_;
    SavedDC saved_;
    std::optional<std::uint32_t> brushColor_;
    std::optional<std::uint32_t> textColor_;
    HGDIOBJ formerFont_ = nullptr;
    HGDIOBJ formerBrush_ = nullptr;
    COLORREF formerTextColor_ = 0;
};

}  // namespace vtl
