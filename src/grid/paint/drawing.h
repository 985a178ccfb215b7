#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/win32/platform.h"

namespace vtl {

class GdiCache;

/// Whether the screen has 16 or more bits per pixel.
bool ScreenHasHighColor();
/// Whether the system has colours of its own for tips.
bool PlatformHasInfoColors();

/// 0 by 0 for no bitmap.
SIZE SizeOfBitmap(HBITMAP bitmap);

/// Joins the points with a one-pixel line. As always in GDI, the last point is left out.
void DrawLines(HDC dc, GdiCache& gdi, std::uint32_t color, std::initializer_list<POINT> points);
/// A raised frame just inside the rectangle and, if asked, a highlight on the pixels just below it.
void DrawRaisedEdge(HDC dc, GdiCache& gdi, const RECT& rect, bool lineBelow);
/// A black line along the inner right and bottom edges.
void DrawRightBottomEdge(HDC dc, GdiCache& gdi, const RECT& rect);
/// A black line one pixel above the rectangle, its right edge included.
void DrawLineAbove(HDC dc, GdiCache& gdi, const RECT& rect);
/// A check-box image, centred across the rectangle and, where there is room, down it.
void DrawSelectorCheckBox(HDC dc, const RECT& rect, HBITMAP image);

}  // namespace vtl
