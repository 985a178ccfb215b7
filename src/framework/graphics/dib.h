#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/win32/gdi.h"
#include "framework/win32/global_memory.h"

namespace vtl {

/// A device-independent bitmap in one block: a BITMAPINFOHEADER, the colour table, then the pixel rows. Such bytes
/// come from files and streams, so every function here checks them first and answers null for damaged ones.
using PackedDib = std::span<const std::uint8_t>;

/// No picture may take more than this, so that a few damaged bytes cannot claim the whole address space.
inline constexpr std::uint32_t MaxDibImageSize = 256 * 1024 * 1024;
/// The fewest bits a pixel that are drawn without a palette.
inline constexpr int HighColorBits = 16;

/// A header for uncompressed rows of 1, 4, 8 or 24 bits a pixel: the first of these that holds `bits`, else 24.
[[nodiscard]] BITMAPINFOHEADER InitDibHeader(int width, int height, int bits);

[[nodiscard]] std::uint32_t DibColorCount(const BITMAPINFOHEADER& header);
[[nodiscard]] std::uint64_t DibColorTableSize(const BITMAPINFOHEADER& header);
/// The bytes that the rows take uncompressed.
[[nodiscard]] std::uint64_t DibRowsSize(const BITMAPINFOHEADER& header);

/// Where the pieces of a packed DIB lie.
struct DibLayout {
    std::uint32_t colorsOffset;
    std::uint32_t bitsOffset;
    std::uint32_t imageSize;

    [[nodiscard]] std::uint32_t TotalSize() const { return bitsOffset + imageSize; }
};

/// Nothing when the header's fields are out of range or contradict each other.
[[nodiscard]] std::optional<DibLayout> LayoutOf(const BITMAPINFOHEADER& header);

/// The pixel rows; empty for a damaged DIB.
[[nodiscard]] std::span<const std::uint8_t> DibBits(PackedDib dib);

/// Also null for a DIB without a colour table.
[[nodiscard]] GdiObject<HPALETTE> CreateDibPalette(PackedDib dib);
[[nodiscard]] GdiObject<HPALETTE> CreateDibPaletteFromHandle(HGLOBAL dib);

/// A bitmap for the window's device or, with no window, for the screen; only then is the palette used.
[[nodiscard]] GdiObject<HBITMAP> DibToBitmap(PackedDib dib, HWND window, HPALETTE palette);
[[nodiscard]] GdiObject<HBITMAP> DibHandleToBitmap(HGLOBAL dib, HWND window, HPALETTE palette);

/// A DIB with the header that `InitDibHeader` gives for the bitmap; null on failure. Window and palette as above.
[[nodiscard]] GlobalMemory BitmapToDibHandle(HBITMAP bitmap, HWND window, HPALETTE palette);

/// A DIB for storage, of 1, 4, 8, 16 or 24 bits a pixel; empty on failure. A null palette is the default one.
[[nodiscard]] std::vector<std::uint8_t> BitmapToDib(HBITMAP bitmap, HPALETTE palette);

}  // namespace vtl
