#include "framework/graphics/bitmap_drawing.h"

#include <algorithm>

#include "framework/graphics/colors.h"
#include "framework/graphics/device_context.h"

namespace vtl {
namespace {

/// The raster operation that paints the brush where the source is set, and keeps the destination elsewhere.
constexpr DWORD BrushThroughMask = 0x00E20746;

void Blit(HDC to, HDC from, SIZE size, DWORD operation) { BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, operation); }

BitmapDC ColorCanvas(HDC dc, SIZE size) {
    return {dc, GdiObject<HBITMAP>{CreateCompatibleBitmap(dc, size.cx, size.cy)}};
}

/// A monochrome picture that is set wherever another has a certain colour.
class ColorMask {
public:
    ColorMask(HDC source, SIZE size, COLORREF color)
        : size_{size}, mask_{source, GdiObject<HBITMAP>{CreateBitmap(size.cx, size.cy, 1, 1, nullptr)}} {
        const SavedDC saved{source};
        SetBkColor(source, color);
        Blit(mask_.Get(), source, size_, SRCCOPY);
    }

    /// Combines the mask, as white on black, with the target.
    void Apply(HDC target, DWORD operation) const {
        const SavedDC saved{target};
        SetBkColor(target, White);
        SetTextColor(target, Black);
        Blit(target, mask_.Get(), size_, operation);
    }

private:
    SIZE size_;
    BitmapDC mask_;
};

}  // namespace

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info) || width <= 0 || height <= 0) return;
    const SIZE whole{info.bmWidth, info.bmHeight};
    const SIZE drawn{std::min<LONG>(width, whole.cx), std::min<LONG>(height, whole.cy)};

    // A mask can only be taken from a picture in colour, and the bitmap may be monochrome.
    const BitmapDC picture = ColorCanvas(dc, whole);
    Blit(picture.Get(), BitmapDC{dc, bitmap}.Get(), whole, SRCCOPY);
    const ColorMask transparent{picture.Get(), drawn, GetPixel(picture.Get(), 0, whole.cy - 1)};

    // Off screen, so that nothing flickers. The two inversions cancel out wherever the mask lets the first through.
    const BitmapDC work = ColorCanvas(dc, drawn);
    BitBlt(work.Get(), 0, 0, drawn.cx, drawn.cy, dc, x, y, SRCCOPY);
    Blit(work.Get(), picture.Get(), drawn, SRCINVERT);
    transparent.Apply(work.Get(), SRCAND);
    Blit(work.Get(), picture.Get(), drawn, SRCINVERT);
    BitBlt(dc, x, y, drawn.cx, drawn.cy, work.Get(), 0, 0, SRCCOPY);
}

void ReplaceColorInDc(HDC dc, const BITMAP& info, COLORREF from, COLORREF to) {
    if (info.bmPlanes * info.bmBitsPixel == 1) return;
    const ColorMask mask{dc, {info.bmWidth, info.bmHeight}, from};
    const GdiObject<HBRUSH> brush{CreateSolidBrush(to)};
    const SelectedObject selected{dc, brush.Get()};
    mask.Apply(dc, BrushThroughMask);
}

void ReplaceBitmapColor(HDC memoryDc, HBITMAP bitmap, COLORREF from, COLORREF to) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) return;
    const SelectedObject selected{memoryDc, bitmap};
    ReplaceColorInDc(memoryDc, info, from, to);
}

}  // namespace vtl
