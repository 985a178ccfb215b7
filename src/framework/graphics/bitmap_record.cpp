/*
 * Converts between GDI bitmaps and the byte records in which pictures are stored. Writing first
 * brings the bitmap into the screen's format by way of a DIB, then lays out header, bits and
 * palette in `Serialize`. Reading goes through `Parse`, which checks sizes and offsets before
 * `RecordToBitmap` gives the bits to GDI. Failures travel as null handles, empty vectors or empty
 * optionals, so a chain of calls needs a test only where a result is used.
 */
#include "framework/graphics/bitmap_record.h"

#include <algorithm>
#include <climits>
#include <new>

#include "framework/graphics/palette.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

namespace vtl {
namespace {

constexpr std::size_t PaletteOffsetBase = sizeof BitmapRecordHeader{}.paletteOffset;
constexpr std::size_t PaletteTrailerSize = 4;
constexpr int RowAlignmentBits = 16;
constexpr std::uint16_t PixelDepths[] = {1, 4, 8, 16, 24, 32};

std::vector<std::uint8_t> SerializePalette(HPALETTE palette) {
    const auto entries = PaletteEntries(palette);
    if (entries.empty()) return {};
    ByteWriter writer;
    writer.Write<std::uint16_t>(PaletteVersion);
    writer.Write<std::uint16_t>(entries.size());
    for (const PALETTEENTRY& entry : entries) writer.Write<PALETTEENTRY>(entry);
    writer.WriteZeros(PaletteTrailerSize);
    return writer.Take();
}

BitmapRecord Serialize(HBITMAP bitmap, HPALETTE palette) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return {};
    const auto paletteBytes = SerializePalette(palette);
    const std::uint64_t bitsSize = std::uint64_t{info.bmPlanes} * info.bmWidthBytes * info.bmHeight;
    const std::uint64_t bitsEnd = sizeof(BitmapRecordHeader) + bitsSize;
    // The sum is checked in 64 bits before the buffer is allocated, so a huge bitmap costs no
    // memory.
    if (bitsEnd + paletteBytes.size() > MaxBitmapRecordSize) return {};

    std::vector<std::uint8_t> bits(bitsSize);
    if (!GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data())) return {};
    // With 1000 bytes of bits the palette starts at 28 + 1000 = 1028, and 1028 - 4 = 1024 is
    // stored. `Parse` adds the 4 again. Zero is reserved for a record without a palette.
    const auto paletteOffset = static_cast<std::uint32_t>(paletteBytes.empty() ? 0 : bitsEnd - PaletteOffsetBase);
    ByteWriter record;
    record.Write<BitmapRecordHeader>({paletteOffset, info.bmType, info.bmWidth, info.bmHeight, info.bmWidthBytes,
                                      info.bmPlanes, info.bmBitsPixel, 0});
    record.WriteBytes(bits);
    record.WriteBytes(paletteBytes);
    return record.Take();
}

// Rows must be whole 16-bit words and wide enough for the pixels: 3 pixels of 24 bits are 72 bits,
// so `widthBytes` must be at least 10. The last comparison also rejects a negative `widthBytes`,
// which `Parse` relies on when it converts the value to unsigned.
bool IsSound(const BitmapRecordHeader& header) {
    if (header.width <= 0 || header.height <= 0 || header.planes == 0) return false;
    if (std::ranges::count(PixelDepths, header.bitsPerPixel) == 0) return false;
    const std::int64_t rowBits = std::int64_t{header.widthBytes} * CHAR_BIT;
    return rowBits % RowAlignmentBits == 0 && rowBits >= std::int64_t{header.width} * header.bitsPerPixel;
}

// `bits` is a view, so the record's bytes must outlive this object.
struct ParsedRecord {
    BitmapRecordHeader header;
    std::span<const std::uint8_t> bits;
    std::vector<PALETTEENTRY> colors;
};

std::vector<PALETTEENTRY> ReadPalette(ByteReader& reader) {
    reader.Skip(sizeof PaletteVersion);
    const auto count = reader.Read<std::uint16_t>();
    // Failing the reader makes `Parse` refuse the whole record, and the count is then not used for
    // an allocation.
    if (count > MaxPaletteEntries) reader.Fail();
    std::vector<PALETTEENTRY> entries(reader.Failed() ? 0 : count);
    for (PALETTEENTRY& entry : entries) entry = reader.Read<PALETTEENTRY>();
    return entries;
}

std::optional<ParsedRecord> Parse(std::span<const std::uint8_t> record) {
    ByteReader reader{record};
    const auto header = reader.Read<BitmapRecordHeader>();
    if (!IsSound(header)) return std::nullopt;
    const std::uint64_t rowSize = std::uint64_t{header.planes} * header.widthBytes;
    // Dividing avoids the product of row size and height, which could overflow 64 bits for a
    // damaged header. `IsSound` has already ruled out a height of zero.
    if (rowSize > reader.Remaining() / header.height) return std::nullopt;

    ParsedRecord parsed{header, reader.ReadBytes(rowSize * header.height), {}};
    if (header.paletteOffset != 0) {
        reader.Seek(PaletteOffsetBase);
        reader.Skip(header.paletteOffset);
        // The four bytes after the colours are not read, so a record that lacks them is still
        // accepted.
        parsed.colors = ReadPalette(reader);
    }
    if (reader.Failed()) return std::nullopt;
    return parsed;
}

}  // namespace

BitmapRecord BitmapToRecord(HBITMAP bitmap, HPALETTE palette) try {
    // The trip through a DIB brings a bitmap of any depth, or a DIB section, into the screen's format.
    const auto normalized = DibHandleToBitmap(BitmapToDibHandle(bitmap, nullptr, palette).Get(), nullptr, palette);
    return Serialize(normalized.Get(), palette);
} catch (const std::bad_alloc&) {
    return {};
}

// The palette comes first because both later steps need it: one to convert the pixels, the other
// to store the colours.
BitmapRecord DibToRecord(PackedDib dib) {
    const auto palette = CreateDibPalette(dib);
    const auto bitmap = DibToBitmap(dib, nullptr, palette.Get());
    return BitmapToRecord(bitmap.Get(), palette.Get());
}

// The whole record is parsed, so damaged bits or a damaged palette give no size either.
std::optional<SIZE> RecordBitmapSize(std::span<const std::uint8_t> record) {
    const auto parsed = Parse(record);
    if (!parsed) return std::nullopt;
    return SIZE{parsed->header.width, parsed->header.height};
}

std::optional<DeviceBitmap> RecordToBitmap(std::span<const std::uint8_t> record) {
    const auto parsed = Parse(record);
    if (!parsed) return std::nullopt;
    const BitmapRecordHeader& header = parsed->header;
    // The type is set to 0 whatever the record holds. GDI only reads the bits and copies them into
    // the new bitmap, which makes the `const_cast` harmless and lets the record go afterwards.
    const BITMAP info{.bmType = 0,
                      .bmWidth = header.width,
                      .bmHeight = header.height,
                      .bmWidthBytes = header.widthBytes,
                      .bmPlanes = header.planes,
                      .bmBitsPixel = header.bitsPerPixel,
                      .bmBits = const_cast<std::uint8_t*>(parsed->bits.data())};
    GdiObject<HBITMAP> bitmap{CreateBitmapIndirect(&info)};
    if (!bitmap) return std::nullopt;
    return DeviceBitmap{std::move(bitmap), MakePalette(parsed->colors), {header.width, header.height}};
}

std::vector<std::uint8_t> RecordToDib(std::span<const std::uint8_t> record) {
    const auto picture = RecordToBitmap(record);
    if (!picture) return {};
    return BitmapToDib(picture->bitmap.Get(), picture->palette.Get());
}

}  // namespace vtl
