/*
 * Draws with cached GDI objects and picture bitmaps, then reads back handles, sizes and single
 * pixels. The drawing tests share a surface that starts out red, so a pixel that is still red was
 * not touched.
 */
#include "grid/paint/drawing.h"
#include "framework/graphics/device_context.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_bitmaps.h"
#include "grid/style/style_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

/// A red surface of 32 by 32 pixels.
struct Surface {
    // The body runs after the members below are initialized, so both the brush cache and the
    // device context are ready.
    Surface() { FillRect(dc, &area, gdi.GetBrush(Red)); }

    RECT area{0, 0, 32, 32};
    GdiCache gdi;
    // Must stand before dc, which is taken from it. Compatibility with a window's context gives
    // colour; a new memory context would give a monochrome bitmap.
    BitmapDC surface{nullptr, GdiObject<HBITMAP>{CreateCompatibleBitmap(WindowDC{nullptr}.Get(), 32, 32)}};
    HDC dc = surface.Get();
};

}  // namespace

TEST_CASE("a ninth pen evicts the least recently used") {
    GdiCache gdi;
    CHECK(gdi.GetBrush(SystemColor(COLOR_WINDOW)) == gdi.GetBrush(GetSysColor(COLOR_WINDOW)));
    std::vector<HPEN> pens;
    for (int width = 1; width <= 8; ++width) pens.push_back(gdi.GetPen(PS_SOLID, width, Red));
    // This request is for the solid pen of width 1. It also renews its use, leaving pens[1], of
    // width 2, as the oldest when the blue pen arrives.
    CHECK(gdi.GetPen(Red) == pens[0]);
    gdi.GetPen(Blue);
    CHECK(GetObjectType(pens[0]) == OBJ_PEN);
    // GetObjectType returns 0 for a handle that has been deleted.
    CHECK(GetObjectType(pens[1]) == 0);
    CHECK(GetObjectType(pens[2]) == OBJ_PEN);
}

TEST_CASE("a button image is scaled down to an odd width, and a damaged picture is none") {
    ButtonBitmap button;
    // Halving 16 by 32 gives a width of 8, drawn as 9; 15 scaled to 10 is drawn as 11. The 8 by 8
    // image fits unscaled and keeps its even width.
    for (const auto& [width, height, available, drawnWidth, drawnHeight] :
         {std::array{16, 32, 16, 9, 16}, {15, 15, 10, 11, 10}, {8, 8, 8, 8, 8}}) {
        button.SetAvailableHeight(available);
        button.SetPicture(GreyPicture(width, height, 0));
        CHECK(button.DrawnSize().cx == drawnWidth);
        CHECK(button.DrawnSize().cy == drawnHeight);
    }
    // The argument is the button's own picture, which must survive being replaced by itself.
    button.SetPicture(button.Picture());
    CHECK(button.PressedBitmap() != nullptr);
    button.SetPicture({button.Picture().Bytes().data(), 40, CellKind::Picture});
    CHECK(button.NormalBitmap() == nullptr);
    CHECK(button.PressedBitmap() == nullptr);
}

TEST_CASE_FIXTURE(Surface, "tiles are cut at the edges, and a picture's bitmap is built once") {
    PictureBitmaps pictures;
    const HBITMAP bitmap = pictures.Get(GreyPicture(4, 4, 0)).Bitmap();
    pictures.Get({}).Draw(dc, area, BitmapDrawMode::Tile);
    // An equal picture built a second time finds the same bitmap, so the match goes by content.
    const BitmapSlot& slot = pictures.Get(GreyPicture(4, 4, 0));
    CHECK(slot.Bitmap() == bitmap);
    // Tiles of 4 pixels start at 0, 4 and 8 across and at 0 and 4 down; the last ones are cut at x
    // = 10 and y = 6.
    slot.Draw(dc, {0, 0, 10, 6}, BitmapDrawMode::Tile);
    CHECK(GetPixel(dc, 9, 5) == 0);
    CHECK(GetPixel(dc, 10, 5) == Red);
    CHECK(GetPixel(dc, 9, 6) == Red);
}

TEST_CASE_FIXTURE(Surface, "edges and the selector's check box keep to their rectangle") {
    DrawRaisedEdge(dc, gdi, {1, 1, 21, 21}, false);
    CHECK(GetPixel(dc, 1, 1) == GetSysColor(COLOR_BTNHIGHLIGHT));
    CHECK(GetPixel(dc, 19, 19) == GetSysColor(COLOR_BTNSHADOW));
    // The right and bottom of a RECT are exclusive, so 20 is the last row inside, and x = 0 below
    // lies outside.
    CHECK(GetPixel(dc, 1, 20) == 0);
    CHECK(GetPixel(dc, 0, 20) == Red);

    // Centring 13 pixels in 20 leaves 3 before them, so the image starts at 1 + 3 = 4. The
    // temporary cache lives until the call ends, which keeps the bitmap valid.
    DrawSelectorCheckBox(dc, {1, 1, 21, 21}, PictureBitmaps{}.Get(GreyPicture(13, 13, 0)).Bitmap());
    CHECK(GetPixel(dc, 4, 3) == Red);
    CHECK(GetPixel(dc, 4, 4) == 0);
}
