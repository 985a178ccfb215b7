/*
 * Small GDI helpers for edges, lines and check boxes, with two tests of the screen and the system.
 * The edge helpers hand short lists of points to DrawLines, whose pens belong to the GdiCache, so
 * nothing here deletes a pen.
 */
#include "grid/paint/drawing.h"

#include <algorithm>

#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "framework/win32/system_version.h"
#include "grid/paint/gdi_cache.h"

namespace vtl {

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr int HighColorBits = 16;
constexpr DWORD FirstNtWithInfoColors = 4;

}  // namespace

// A null window stands for the whole screen. The temporary lives until the comparison is done, so
// the handle is still good when it is read.
bool ScreenHasHighColor() { return GetDeviceCaps(WindowDC{nullptr}.Get(), BITSPIXEL) >= HighColorBits; }

bool PlatformHasInfoColors() {
    // An unknown version becomes a zeroed record, which matches neither platform, so the answer is
    // then no.
    const OSVERSIONINFOA version = SystemVersion().value_or(OSVERSIONINFOA{});
    return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
           (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= FirstNtWithInfoColors);
}

void DrawLines(HDC dc, GdiCache& gdi, std::uint32_t color, std::initializer_list<POINT> points) {
    const SelectedObject pen{dc, gdi.GetPen(color)};
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

void DrawRaisedEdge(HDC dc, GdiCache& gdi, const RECT& rect, bool lineBelow) {
    const auto [left, top, right, bottom] = rect;
    constexpr auto highlight = SystemColor(COLOR_BTNHIGHLIGHT);
    // Runs leftwards to left - 1, which GDI leaves out, so the pixels from left to right - 2 are
    // lit.
    if (lineBelow) DrawLines(dc, gdi, highlight, {{right - 2, bottom}, {left - 1, bottom}});
    DrawLines(dc, gdi, highlight, {{left, bottom - 1}, {left, top}, {right - 1, top}});
    // The order settles the corners: black takes the bottom left pixel from the highlight, and the
    // shadow then takes the top pixel of column right - 2.
    DrawRightBottomEdge(dc, gdi, rect);
    DrawLines(dc, gdi, SystemColor(COLOR_BTNSHADOW), {{right - 2, top}, {right - 2, bottom - 2}, {left, bottom - 2}});
}

void DrawRightBottomEdge(HDC dc, GdiCache& gdi, const RECT& rect) {
    const auto [left, top, right, bottom] = rect;
    DrawLines(dc, gdi, Black, {{right - 1, top}, {right - 1, bottom - 1}, {left - 1, bottom - 1}});
}

void DrawLineAbove(HDC dc, GdiCache& gdi, const RECT& rect) {
    DrawLines(dc, gdi, Black, {{rect.left, rect.top - 1}, {rect.right + 1, rect.top - 1}});
}

SIZE SizeOfBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap) GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

void DrawSelectorCheckBox(HDC dc, const RECT& rect, HBITMAP image) {
    const SIZE size = SizeOfBitmap(image);
    const int x = (rect.left + rect.right - size.cx) / 2;
    // 13 rows in a rectangle from 0 to 20 start at 3. An image too tall starts at the top and
    // loses its lower rows.
    const int y = Height(rect) > size.cy ? (rect.top + rect.bottom - size.cy) / 2 : rect.top;
    const BitmapDC source{dc, image};
    BitBlt(dc, x, y, std::min<int>(size.cx, Width(rect)), std::min<int>(size.cy, Height(rect)), source.Get(), 0, 0,
           SRCCOPY);
}

}  // namespace vtl
