/*
 * Takes one small 8-bit picture through the conversions between DIB, file, record and GDI bitmap,
 * and reads the results back as colours from the top left, so that pictures stored in different
 * ways can be compared. The helpers build the sample byte by byte, which lets the tests cut it,
 * shift its offsets or damage its header. The last cases cover transparent drawing, colour
 * replacement and window animation.
 */
#include <doctest.h>

#include <climits>

#include "framework/graphics/bitmap_drawing.h"
#include "framework/graphics/bitmap_file.h"
#include "framework/graphics/bitmap_record.h"
#include "framework/graphics/device_context.h"
#include "framework/graphics/palette.h"
#include "framework/graphics/window_animation.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

using namespace vtl;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Colors = std::vector<COLORREF>;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

/// The sample is 2 by 2 pixels; these are its colours from the top left.
const Colors SamplePixels{Blue, Red, Red, Green};
// Palette indices, bottom row first, each row padded to 4 bytes: 0, 1 is red, green at the bottom
// and 2, 0 is blue, red at the top.
const Bytes SampleRows{0, 1, 0, 0, 2, 0, 0, 0};

BITMAPINFOHEADER SampleHeader() {
    BITMAPINFOHEADER header = InitDibHeader(2, 2, 8);
    // An 8-bit header otherwise stands for 256 colours, and the rows would be sought far behind
    // the three that SampleDib writes.
    header.biClrUsed = 3;
    return header;
}

Bytes SampleDib(const BITMAPINFOHEADER& header = SampleHeader()) {
    ByteWriter dib;
    dib.Write<BITMAPINFOHEADER>(header);
    dib.WriteBytes(Bytes{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
    dib.WriteBytes(SampleRows);
    return dib.Take();
}

/// A file header before a DIB, whose rows are its last eight bytes unless `shift` says otherwise.
Bytes FileOf(std::span<const std::uint8_t> dib, int shift = 0) {
    // For the plain sample of 40 + 12 + 8 bytes this is 14 + 60 - 8 = 66.
    const auto rowsOffset = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + dib.size() - SampleRows.size() + shift);
    ByteWriter file;
    file.Write<BITMAPFILEHEADER>({19778, 0, 0, 0, rowsOffset});
    file.WriteBytes(dib);
    return file.Take();
}

GdiObject<HBITMAP> SampleBitmap() { return DibToBitmap(SampleDib(), nullptr, nullptr); }

GdiObject<HBITMAP> BlackBitmap(int width, int height) {
    return GdiObject<HBITMAP>{CreateCompatibleBitmap(WindowDC{nullptr}.Get(), width, height)};
}

// A bitmap can be selected into only one DC at a time, so callers must have let go of theirs
// first.
Colors PixelsOf(const GdiObject<HBITMAP>& bitmap) {
    BITMAP info{};
    GetObjectA(bitmap.Get(), sizeof info, &info);
    const BitmapDC dc{nullptr, bitmap.Get()};
    Colors pixels;
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) pixels.push_back(GetPixel(dc.Get(), x, y));
    }
    return pixels;
}

Colors PixelsOf(PackedDib dib) { return PixelsOf(DibToBitmap(dib, nullptr, nullptr)); }

}  // namespace

TEST_CASE("headers round their depth up and count their colours") {
    // Rows are padded to 4 bytes. Nine pixels of 4 bits take 36 bits, so 8 bytes a row and 16 for
    // two rows; at 24 bits, 27 bytes become 28, and 56 in all.
    const struct {
        int bits, bitCount;
        std::uint32_t colors, imageSize;
    } cases[] = {{1, 1, 2, 8}, {3, 4, 16, 16}, {8, 8, 256, 24}, {16, 24, 0, 56}};
    for (const auto& expected : cases) {
        const BITMAPINFOHEADER header = InitDibHeader(9, 2, expected.bits);
        CHECK(header.biBitCount == expected.bitCount);
        CHECK(DibColorCount(header) == expected.colors);
        CHECK(header.biSizeImage == expected.imageSize);
    }
}

TEST_CASE("a core-header file is widened, with all 256 colours") {
    ByteWriter core;
    core.Write<BITMAPCOREHEADER>({sizeof(BITMAPCOREHEADER), 2, 2, 1, 8});
    core.WriteBytes(Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0});
    // A core header has no colour count, so the table must be full: 3 + 253 entries. The 5 bytes
    // more leave a gap before the rows, which are found only through the file header's offset.
    core.WriteZeros(253 * sizeof(RGBTRIPLE) + 5);
    core.WriteBytes(SampleRows);
    const Bytes bytes = FileOf(core.Bytes());

    char path[MAX_PATH];
    REQUIRE(GetTempFileNameA(".", "bmp", 0, path));
    DWORD written = 0;
    // The file is opened without sharing, so this handle has to be closed by the end of the
    // statement for LoadBitmapFile to open it.
    WriteFile(AdoptFile(CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)).Get(), bytes.data(),
              bytes.size(), &written, nullptr);
    const GlobalMemory dib = LoadBitmapFile(path);
    DeleteFileA(path);

    CHECK(PaletteEntries(CreateDibPaletteFromHandle(dib.Get()).Get()).size() == 256);
    CHECK(PixelsOf(DibHandleToBitmap(dib.Get(), nullptr, nullptr)) == SamplePixels);
    CHECK_FALSE(LoadBitmapFile(path));
}

TEST_CASE("a file may lack its file header or the end of its rows") {
    CHECK(ParseBitmapFile(SampleDib()) == SampleDib());
    Bytes file = FileOf(SampleDib());
    // Cuts off the last stored row, which is the top one. Its pixels come out as index 0, red.
    file.resize(file.size() - 4);
    CHECK(PixelsOf(ParseBitmapFile(file)) == Colors{Red, Red, Red, Green});
}

TEST_CASE("a damaged header gives no picture") {
    // Several values are chosen to overflow 32-bit sums: 0x40000001 colours of 4 bytes wrap to 4,
    // and 0x10000 by 0x10000 pixels wrap to 0. Others ask for more than the data holds, such as
    // 200 colours, or for too little, such as 7 bytes for rows that need 8.
    void (*const damages[])(BITMAPINFOHEADER&) = {
        [](auto& header) { header.biSize = 0xFFFFFFF0; },
        [](auto& header) { header.biClrUsed = 0x40000001; },
        [](auto& header) { header.biClrUsed = 200; },
        [](auto& header) { header.biSizeImage = 7; },
        [](auto& header) { header.biSizeImage = 100'000; },
        [](auto& header) { header.biWidth = -2; },
        [](auto& header) { header.biHeight = INT_MIN; },
        [](auto& header) { header.biBitCount = 7; },
        [](auto& header) { header = InitDibHeader(0x10000, 0x10000, 8); },
    };
    for (const auto& damage : damages) {
        CAPTURE(&damage - damages);
        BITMAPINFOHEADER header = SampleHeader();
        damage(header);
        const Bytes dib = SampleDib(header);
        CHECK_FALSE(CreateDibPalette(dib));
        CHECK_FALSE(DibToBitmap(dib, nullptr, nullptr));
        CHECK(DibToRecord(dib).empty());
        CHECK(ParseBitmapFile(FileOf(dib)).empty());
    }
    // The offset 36 falls inside the header, which ends at 54, and 75 lies past the file's 74
    // bytes.
    for (const int shift : {-30, 9}) CHECK(ParseBitmapFile(FileOf(SampleDib(), shift)).empty());
}

TEST_CASE("a record holds its bits at offset 28 and its palette behind them") {
    const BitmapRecord record = DibToRecord(SampleDib());
    ByteReader reader{record};
    const auto header = reader.Read<BitmapRecordHeader>();
    const std::size_t bitsSize = header.widthBytes * header.height;
    // The last 8 bytes are the size of a LOGPALETTE: 4 stand before the three entries and 4 are
    // left over at the end.
    CHECK(record.size() == 28 + bitsSize + 3 * 4 + 8);
    // Counted from 4 bytes into the record, so the palette starts at 28 + bitsSize.
    CHECK(header.paletteOffset == bitsSize + 24);
    reader.Skip(bitsSize);
    CHECK(reader.Read<std::uint16_t>() == 0x300);

    const auto picture = RecordToBitmap(record);
    REQUIRE(picture);
    CHECK(PixelsOf(picture->bitmap) == SamplePixels);
    CHECK(PaletteEntries(picture->palette.Get()).at(2).peBlue == 255);
    CHECK(PixelsOf(RecordToDib(record)) == SamplePixels);

    CHECK(BitmapToRecord(SampleBitmap().Get(), nullptr).size() == 28 + bitsSize);
    CHECK(BitmapToRecord(BlackBitmap(600, 600).Get(), nullptr).empty());
    CHECK(BitmapToRecord(nullptr, nullptr).empty());
}

TEST_CASE("a record is refused when cut, and never read beyond its end when damaged") {
    const BitmapRecord record = DibToRecord(SampleDib());
    // Stops 4 bytes short of the full size, since the record's last 4 bytes hold no palette entry
    // in use.
    for (std::size_t size = 0; size < record.size() - 4; ++size) CHECK_FALSE(RecordToBitmap({record.data(), size}));
    for (std::size_t i = 0; i < record.size(); ++i) {
        BitmapRecord damaged = record;
        damaged[i] = 0x7F;
        // Damage to a pixel or a colour may go unnoticed, so acceptance is allowed, but then the
        // size must still be 2 by 2.
        if (const auto picture = RecordToBitmap(damaged)) CHECK(PixelsOf(picture->bitmap).size() == 4);
    }
}

TEST_CASE("only the DIB for storage keeps 16 bits a pixel") {
    BITMAPINFO info{InitDibHeader(2, 2, 24), {}};
    // Set by hand, because InitDibHeader would round 16 up to 24.
    info.bmiHeader.biBitCount = 16;
    const GdiObject<HBITMAP> bitmap{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0)};
    CHECK(BitmapToDib(bitmap.Get(), nullptr).size() == 40 + 2 * 4);
    CHECK(DibBits(GlobalView{BitmapToDibHandle(bitmap.Get(), nullptr, nullptr).Get()}.Bytes()).size() == 2 * 8);
}

TEST_CASE("transparent drawing leaves out the bottom-left colour and spares the bitmap") {
    const auto sample = SampleBitmap();
    const auto target = BlackBitmap(3, 2);
    const auto draw = [&](HBITMAP bitmap, int height) {
        {
            // The inner scope ends this DC before PixelsOf selects the target into its own.
            const BitmapDC dc{nullptr, target.Get()};
            PatBlt(dc.Get(), 0, 0, 3, 2, WHITENESS);
            DrawTransparentBitmap(dc.Get(), bitmap, 1, 0, 9, height);
        }
        return PixelsOf(target);
    };
    CHECK(draw(sample.Get(), 9) == Colors{White, Blue, White, White, White, Green});
    // The transparent colour is still the whole bitmap's bottom-left red. Taken from the one row
    // drawn, it would be blue, and the blue pixel would be missing.
    CHECK(draw(sample.Get(), 1) == Colors{White, Blue, White, White, White, White});
    CHECK(PixelsOf(sample) == SamplePixels);

    // The first byte of each row holds the leftmost pixels, high bit first: 0x7F clears just the
    // top-left one, and a clear bit is black.
    const WORD blackTopLeft[] = {0x7F, 0xFF};
    const GdiObject<HBITMAP> monochrome{CreateBitmap(2, 2, 1, 1, blackTopLeft)};
    CHECK(draw(monochrome.Get(), 2) == Colors{White, Black, White, White, White, White});
}

TEST_CASE("replacing a colour changes only its pixels") {
    const auto sample = SampleBitmap();
    const OwnedDC dc{CreateCompatibleDC(nullptr)};
    // Set to a colour of its own to show that the replacement leaves the DC's text colour as it
    // found it.
    SetTextColor(dc.Get(), Green);
    ReplaceBitmapColor(dc.Get(), sample.Get(), Red, White);
    CHECK(PixelsOf(sample) == Colors{Blue, White, White, Green});
    CHECK(GetTextColor(dc.Get()) == Green);
}

TEST_CASE("closing a window the opposite way reverses its animation") {
    // In these cases a last argument of 1 or 2 adds AW_HIDE and 0 does not; the blend carries no
    // direction flag.
    CHECK(AnimationFlags(1, 1, 1) == (AW_VER_NEGATIVE | AW_HIDE));
    CHECK(AnimationFlags(2, 6, 0) == (AW_SLIDE | AW_HOR_NEGATIVE | AW_VER_POSITIVE));
    CHECK(AnimationFlags(2, 7, 2) == (AW_SLIDE | AW_HOR_POSITIVE | AW_VER_NEGATIVE | AW_HIDE));
    CHECK(AnimationFlags(3, 10, 0) == AW_BLEND);

    const OwnedWindow window{CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr)};
    CHECK(AnimateWindowByConstants(window.Get(), 1, 1, 1, 0));
    // The window was created without WS_VISIBLE, so it is the animation that has shown it.
    CHECK(IsWindowVisible(window.Get()));
}
