/*
 * Turns the bytes of a bitmap file into a packed DIB with a plain 40-byte header whose image size
 * and colour count are filled in. `LoadBitmapFile` reads the file whole and hands it to
 * `ParseBitmapFile`, which moves a reader through headers, colours and rows while a writer builds
 * the result. `LayoutOf` must accept the header first, because the later sizes come from its
 * layout. A failure at either stage is an empty vector, which becomes a null `GlobalMemory`.
 */
#include "framework/graphics/bitmap_file.h"

#include <algorithm>
#include <optional>

#include "framework/graphics/dib.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

namespace vtl {
namespace {

constexpr WORD FileMagic = 'B' | 'M' << 8;
constexpr DWORD MaxFileSize = MaxDibImageSize + 64 * 1024;

/// The next value, which stays unread.
template <class Value>
Value Peek(ByteReader reader) {
    return reader.Read<Value>();
}

// The fields left at zero mean uncompressed rows and a full colour table, so a 4-bit core bitmap
// counts 16 colours.
BITMAPINFOHEADER Widen(const BITMAPCOREHEADER& core) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = core.bcWidth;
    header.biHeight = core.bcHeight;
    header.biPlanes = core.bcPlanes;
    header.biBitCount = core.bcBitCount;
    header.biClrImportant = DibColorCount(header);
    return header;
}

// Core colours take 3 bytes each: 256 of them are 768 bytes in the file and 1024 in the DIB.
void WidenColors(ByteReader& file, ByteWriter& dib, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto color = file.Read<RGBTRIPLE>();
        dib.Write<RGBQUAD>({color.rgbtBlue, color.rgbtGreen, color.rgbtRed, 0});
    }
}

std::vector<std::uint8_t> ReadWholeFile(const char* path) {
    const OwnedFile file = AdoptFile(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > MaxFileSize) return {};
    std::vector<std::uint8_t> bytes(size.LowPart);
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), size.LowPart, &read, nullptr)) return {};
    // The file is shared for writing and may shrink after its size was taken, so only the bytes
    // really read are kept.
    bytes.resize(read);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ParseBitmapFile(std::span<const std::uint8_t> file) {
    ByteReader reader{file};
    std::optional<DWORD> rowsOffset;
    if (Peek<WORD>(reader) == FileMagic) rowsOffset = DWORD{reader.Read<BITMAPFILEHEADER>().bfOffBits};

    const bool core = Peek<DWORD>(reader) == sizeof(BITMAPCOREHEADER);
    BITMAPINFOHEADER header = core ? Widen(reader.Read<BITMAPCOREHEADER>()) : reader.Read<BITMAPINFOHEADER>();
    const auto layout = LayoutOf(header);
    if (!layout || header.biSize != sizeof header) return {};
    // Missing rows are filled with zeros, so the claimed size needs a limit. For 100 x 100 pixels
    // of 24 bits the rows take 30000 bytes; a claim of 1000000 in a file of 30054 bytes is
    // refused.
    if (layout->imageSize > std::max<std::uint64_t>(DibRowsSize(header), file.size())) return {};
    if (rowsOffset && *rowsOffset < reader.Position()) return {};
    header.biSizeImage = layout->imageSize;
    header.biClrUsed = DibColorCount(header);

    ByteWriter dib;
    dib.Write<BITMAPINFOHEADER>(header);
    if (core) {
        WidenColors(reader, dib, header.biClrUsed);
    } else {
        // This takes in the colour masks as well as the table, since `bitsOffset` lies behind
        // both.
        dib.WriteBytes(reader.ReadBytes(layout->bitsOffset - sizeof header));
    }
    if (rowsOffset) reader.Seek(*rowsOffset);
    // A cut header or colour table ends here, before the rows, whose absence is tolerated.
    if (reader.Failed()) return {};

    dib.WriteBytes(reader.ReadBytes(std::min<std::size_t>(layout->imageSize, reader.Remaining())));
    dib.WriteZeros(layout->TotalSize() - dib.Size());
    return dib.Take();
}

GlobalMemory LoadBitmapFile(const char* path) {
    if (!path) return {};
    const auto dib = ParseBitmapFile(ReadWholeFile(path));
    return dib.empty() ? GlobalMemory{} : GlobalMemory{dib};
}

}  // namespace vtl
