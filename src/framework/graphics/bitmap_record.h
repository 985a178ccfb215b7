#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/graphics/dib.h"

namespace vtl {

/// A device-dependent bitmap and its palette as one run of bytes, the form in which pictures are held and stored:
/// a `BitmapRecordHeader`, the bits, and then, if there is a palette, a LOGPALETTE and four zero bytes.
using BitmapRecord = std::vector<std::uint8_t>;

inline constexpr std::size_t MaxBitmapRecordSize = 262096;

/// After its first field this is the 32-bit BITMAP, on both widths.
struct BitmapRecordHeader {
    std::uint32_t paletteOffset;  ///< Counted from the end of this field; 0 for no palette.
    std::int32_t type;
    std::int32_t width;
    std::int32_t height;
    std::int32_t widthBytes;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t unusedPointer;
};
static_assert(sizeof(BitmapRecordHeader) == 28);

/// The bitmap in the screen's format. Empty when that fails, memory runs out or the record would be too large.
[[nodiscard]] BitmapRecord BitmapToRecord(HBITMAP bitmap, HPALETTE palette);
/// The same for a DIB and the palette of its colour table; also empty when the DIB is damaged.
[[nodiscard]] BitmapRecord DibToRecord(PackedDib dib);

/// A record's picture, ready to draw.
struct DeviceBitmap {
    GdiObject<HBITMAP> bitmap;
    GdiObject<HPALETTE> palette;  ///< May be null.
    SIZE size{};
};

// Records are read from files, so each of these checks its bytes and answers nothing for damaged ones.

[[nodiscard]] std::optional<SIZE> RecordBitmapSize(std::span<const std::uint8_t> record);
[[nodiscard]] std::optional<DeviceBitmap> RecordToBitmap(std::span<const std::uint8_t> record);
/// The picture as `BitmapToDib` stores it.
[[nodiscard]] std::vector<std::uint8_t> RecordToDib(std::span<const std::uint8_t> record);

}  // namespace vtl
