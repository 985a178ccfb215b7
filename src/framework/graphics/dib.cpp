/*
 * Checks packed DIBs and converts between them and GDI bitmaps and palettes. Functions that take
 * DIB bytes go through `Parse`, where `LayoutOf` works out the offsets and the total is compared
 * with the bytes at hand; after that they index without further checks. The other direction is
 * `ReadDib`, which builds a header, lays out the block by it and has GDI fill in colours and rows.
 * Both directions realise a palette before GDI converts any colours.
 */
#include "framework/graphics/dib.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "framework/graphics/device_context.h"
#include "framework/graphics/palette.h"
#include "framework/util/byte_reader.h"

namespace vtl {
namespace {

constexpr int MaxIndexedBits = 8;
constexpr int TrueColorBits = 24;
constexpr int RowAlignmentBits = 32;
constexpr std::uint32_t ColorMasksSize = 3 * sizeof(DWORD);

bool IsIndexed(int bits) { return bits == 1 || bits == 4 || bits == MaxIndexedBits; }

// Masks make sense only for 16 and 32 bits a pixel. Run-length rows must match their depth and be
// stored bottom-up, so a negative height is refused for them.
bool HasKnownFormat(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    const bool maskable = bits == HighColorBits || bits == 32;
    switch (header.biCompression) {
        case BI_RGB: return IsIndexed(bits) || maskable || bits == TrueColorBits;
        case BI_BITFIELDS: return maskable;
        case BI_RLE4: return bits == 4 && header.biHeight > 0;
        case BI_RLE8: return bits == 8 && header.biHeight > 0;
        default: return false;
    }
}

struct ParsedDib {
    BITMAPINFOHEADER header;
    DibLayout layout;
};

std::optional<ParsedDib> Parse(PackedDib dib) {
    const auto header = ByteReader{dib}.Read<BITMAPINFOHEADER>();
    const auto layout = LayoutOf(header);
    if (!layout || layout->TotalSize() > dib.size()) return std::nullopt;
    return ParsedDib{header, *layout};
}

// Decides what `ReadDib` does with bitmaps of 9 to 16 bits a pixel: `Keep` stores them in 16 bits,
// `Widen` in 24.
enum class HighColor { Keep, Widen };

std::vector<std::uint8_t> ReadDib(HBITMAP bitmap, HWND window, HPALETTE palette, HighColor highColor) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) return {};
    // Old device formats may spread a pixel over planes, so 4 planes of 1 bit count as 4 bits.
    const int bits = info.bmPlanes * info.bmBitsPixel;
    BITMAPINFOHEADER header = InitDibHeader(info.bmWidth, info.bmHeight, bits);
    if (highColor == HighColor::Keep && bits > MaxIndexedBits && bits <= HighColorBits) {
        header.biBitCount = HighColorBits;
        // `InitDibHeader` worked out the size for 24 bits, so it has to be computed again for the
        // new depth.
        header.biSizeImage = static_cast<DWORD>(DibRowsSize(header));
    }
    const auto layout = LayoutOf(header);
    const WindowDC dc{window};
    if (!layout || !dc.Get()) return {};

    std::vector<std::uint8_t> dib(layout->TotalSize());
    std::memcpy(dib.data(), &header, sizeof header);
    // GDI derives the colour table of an indexed DIB from the palette in the context, so this must
    // stay alive across `GetDIBits`. With a window the given palette is ignored and the context's
    // own is realised.
    const RealizedPalette realized{dc.Get(), window ? nullptr : palette};
    if (!GetDIBits(dc.Get(), bitmap, 0, header.biHeight, &dib[layout->bitsOffset],
                   reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS)) {
        return {};
    }
    // A driver may rewrite the counts, but the block was laid out by ours.
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

}  // namespace

BITMAPINFOHEADER InitDibHeader(int width, int height, int bits) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= MaxIndexedBits ? MaxIndexedBits : TrueColorBits;
    // This comes last because it reads the width, height and depth set above. The cast can cut an
    // enormous size, but `LayoutOf` computes the rows again in 64 bits and refuses it.
    header.biSizeImage = static_cast<DWORD>(DibRowsSize(header));
    return header;
}

// An explicit count wins at any depth. Without one, 8 bits give 256 colours and 24 bits give none.
std::uint32_t DibColorCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0) return header.biClrUsed;
    return IsIndexed(header.biBitCount) ? 1u << header.biBitCount : 0;
}

std::uint64_t DibColorTableSize(const BITMAPINFOHEADER& header) {
    return std::uint64_t{DibColorCount(header)} * sizeof(RGBQUAD);
}

// Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, rounded up to 4 units or 16 bytes.
// A negative height marks rows stored top-down, so its absolute value counts.
std::uint64_t DibRowsSize(const BITMAPINFOHEADER& header) {
    const std::uint64_t rowBits = std::llabs(header.biWidth) * header.biBitCount;
    const std::uint64_t rowBytes = (rowBits + RowAlignmentBits - 1) / RowAlignmentBits * (RowAlignmentBits / CHAR_BIT);
    return rowBytes * std::llabs(header.biHeight);
}

std::optional<DibLayout> LayoutOf(const BITMAPINFOHEADER& header) {
    if (header.biSize < sizeof header || header.biSize > sizeof(BITMAPV5HEADER)) return std::nullopt;
    if (header.biWidth <= 0 || header.biHeight == 0 || !HasKnownFormat(header)) return std::nullopt;
    if (DibColorCount(header) > MaxPaletteEntries) return std::nullopt;

    const std::uint64_t rowsSize = DibRowsSize(header);
    const std::uint64_t imageSize = header.biSizeImage != 0 ? header.biSizeImage : rowsSize;
    const bool compressed = header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8;
    // Uncompressed data must cover all rows, while run-length data may be shorter. The unpacked
    // size is limited too, because a few compressed bytes can describe a huge picture. These
    // limits also keep the 32-bit sums in `DibLayout` from wrapping.
    if (std::max(rowsSize, imageSize) > MaxDibImageSize || (!compressed && imageSize < rowsSize)) return std::nullopt;

    // Colour masks follow the plain header, and lie inside the longer ones.
    const std::uint32_t masksEnd = header.biCompression == BI_BITFIELDS ? sizeof header + ColorMasksSize : 0;
    // With masks a 40-byte header puts the colours at 40 + 12 = 52; a 124-byte header leaves them
    // at 124.
    const auto colorsOffset = std::max<std::uint32_t>(header.biSize, masksEnd);
    return DibLayout{colorsOffset, static_cast<std::uint32_t>(colorsOffset + DibColorTableSize(header)),
                     static_cast<std::uint32_t>(imageSize)};
}

// The result points into `dib`, so the caller must keep those bytes.
std::span<const std::uint8_t> DibBits(PackedDib dib) {
    const auto parsed = Parse(dib);
    if (!parsed) return {};
    return dib.subspan(parsed->layout.bitsOffset, parsed->layout.imageSize);
}

GdiObject<HPALETTE> CreateDibPalette(PackedDib dib) {
    const auto parsed = Parse(dib);
    if (!parsed) return {};
    ByteReader colors{dib.subspan(parsed->layout.colorsOffset)};
    std::vector<PALETTEENTRY> entries(DibColorCount(parsed->header));
    for (PALETTEENTRY& entry : entries) {
        const auto color = colors.Read<RGBQUAD>();
        // The table stores blue first and a palette entry red first, so the fields are assigned
        // one by one rather than copied as a block.
        entry = {color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    }
    return MakePalette(entries);
}

GdiObject<HPALETTE> CreateDibPaletteFromHandle(HGLOBAL dib) { return CreateDibPalette(GlobalView{dib}.Bytes()); }

GdiObject<HBITMAP> DibToBitmap(PackedDib dib, HWND window, HPALETTE palette) {
    const auto parsed = Parse(dib);
    const WindowDC dc{window};
    if (!parsed || !dc.Get()) return {};

    // GDI wants the block aligned, which bytes from the middle of a stream are not.
    std::vector<std::uint8_t> aligned(dib.begin(), dib.begin() + parsed->layout.TotalSize());
    auto* info = reinterpret_cast<BITMAPINFO*>(aligned.data());
    // The file's header may leave this at zero; the copy gets the size that the layout settled on.
    info->bmiHeader.biSizeImage = parsed->layout.imageSize;
    const RealizedPalette realized{dc.Get(), window ? nullptr : palette};
    return GdiObject<HBITMAP>{CreateDIBitmap(dc.Get(), &info->bmiHeader, CBM_INIT, &aligned[parsed->layout.bitsOffset],
                                             info, DIB_RGB_COLORS)};
}

GdiObject<HBITMAP> DibHandleToBitmap(HGLOBAL dib, HWND window, HPALETTE palette) {
    // The temporary view lives until the call returns, so the bytes stay reachable while
    // `DibToBitmap` copies them.
    return DibToBitmap(GlobalView{dib}.Bytes(), window, palette);
}

GlobalMemory BitmapToDibHandle(HBITMAP bitmap, HWND window, HPALETTE palette) {
    const auto dib = ReadDib(bitmap, window, palette, HighColor::Widen);
    return dib.empty() ? GlobalMemory{} : GlobalMemory{dib};
}

std::vector<std::uint8_t> BitmapToDib(HBITMAP bitmap, HPALETTE palette) {
    // Without this, `RealizedPalette` would select nothing for a null palette. The default palette
    // is a stock object, so nobody has to delete it.
    if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    return ReadDib(bitmap, nullptr, palette, HighColor::Keep);
}

}  // namespace vtl
