/*
 * Copies pixels from a device context into a vector, one 32-bit value for each pixel with the top
 * row first, and answers questions about them. Both constructors end in Copy, which sets the size
 * and the pixels that the other methods read. Pixels keep the channel order of a bitmap, so a
 * colour is converted where a COLORREF comes in or goes out, and Save can write them as they are.
 */
#include "support/desktop/screenshot.h"

#include <algorithm>

#include "framework/util/byte_writer.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"

namespace vtl::test {
namespace {

// GDI gives the top byte of such a pixel no meaning, so Copy clears it; otherwise equal colours
// could compare as different.
constexpr std::uint32_t ColourBits = 0xFFFFFF;
constexpr WORD BitmapFileTag = 'B' | 'M' << 8;

/// A bitmap's pixel and a COLORREF have red and blue the other way round.
std::uint32_t SwapRedAndBlue(std::uint32_t value) { return RGB(GetBValue(value), GetGValue(value), GetRValue(value)); }

}  // namespace

Screenshot::Screenshot(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    // The source is the whole screen, so both corners must be in screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const WindowDC screen(nullptr);
    Copy(screen.Get(), area);
}

Screenshot::Screenshot(HDC dc, SIZE size) { Copy(dc, {0, 0, size.cx, size.cy}); }

void Screenshot::Copy(HDC source, const RECT& area) {
    size_ = {Width(area), Height(area)};
    pixels_.resize(size_.cx * size_.cy);

    const WindowDC screen(nullptr);
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), size_.cx, size_.cy));
    {
        // The block ends before GetDIBits, which requires a bitmap that is not selected into a
        // device context.
        const OwnedDC copy(CreateCompatibleDC(screen.Get()));
        const SelectedObject selected(copy.Get(), bitmap.Get());
        BitBlt(copy.Get(), 0, 0, size_.cx, size_.cy, source, area.left, area.top, SRCCOPY);
    }
    BITMAPINFO format{Header()};
    GetDIBits(screen.Get(), bitmap.Get(), 0, size_.cy, pixels_.data(), &format, DIB_RGB_COLORS);
    for (std::uint32_t& pixel : pixels_) pixel &= ColourBits;
}

COLORREF Screenshot::At(POINT point) const {
    if (!Contains({0, 0, size_.cx, size_.cy}, point)) return CLR_INVALID;
    // Rows have no padding: in a picture 400 wide, point (3, 2) is pixel 2 * 400 + 3 = 803.
    return SwapRedAndBlue(pixels_[point.y * size_.cx + point.x]);
}

int Screenshot::CountPixels(COLORREF colour) const {
    return static_cast<int>(std::ranges::count(pixels_, SwapRedAndBlue(colour)));
}

bool Screenshot::Save(const std::string& path) const {
    constexpr DWORD PixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const DWORD fileSize = PixelOffset + static_cast<DWORD>(pixels_.size() * sizeof pixels_[0]);
    ByteWriter writer;
    writer.Write<BITMAPFILEHEADER>({.bfType = BitmapFileTag, .bfSize = fileSize, .bfOffBits = PixelOffset});
    writer.Write<BITMAPINFOHEADER>(Header());
    writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(pixels_.data()), fileSize - PixelOffset});

    const OwnedFile file = AdoptFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), writer.Bytes().data(), fileSize, &written, nullptr) && written == fileSize;
}

BITMAPINFOHEADER Screenshot::Header() const {
    // A negative height means rows from the top down, the order that At relies on.
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = size_.cx,
            .biHeight = -size_.cy,
            .biPlanes = 1,
            .biBitCount = 32};
}

}  // namespace vtl::test
