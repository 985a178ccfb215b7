#pragma once

#include <cstdint>

#include "framework/win32/platform.h"

namespace vtl {

class Canvas;
class GridStyle;

/// The two tones of a 3-D divider.
struct TwoTone {
    COLORREF base;
    COLORREF light;
};

TwoTone Make3DColors(HDC dc, std::uint32_t color);

/// Draws a style's border inside a cell and fills the rest with its back colour; false when the style has no border.
bool DrawCellBorder(Canvas& canvas, const GridStyle& style, const RECT& cell);

}  // namespace vtl
