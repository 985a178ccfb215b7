/*
 * Draws a black sprite on the screen over a white topmost window, moves it and takes it away.
 * After each step it reads the pixels back, so both a missing sprite and a leftover of its last
 * place fail.
 */
#include "splits/mouse/drag_sprite.h"

#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"

using namespace vtl;

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

GdiObject<HBITMAP> BlackImage(HDC screen) {
    GdiObject<HBITMAP> image{CreateCompatibleBitmap(screen, 20, 10)};
    PatBlt(BitmapDC{screen, image.Get()}.Get(), 0, 0, 20, 10, BLACKNESS);
    return image;
}

}  // namespace

TEST_CASE("a drag sprite leaves no trace, however little it moves") {
    const OwnedWindow window{CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr,
                                             nullptr, nullptr, nullptr)};
    const WindowDC screen{nullptr};
    PatBlt(screen.Get(), 0, 0, 80, 60, WHITENESS);
    const auto blackIsExactly = [&](const RECT& place) {
        for (LONG y = 10; y < 50; y += 2) {
            for (LONG x = 10; x < 70; x += 2) {
                if (GetPixel(screen.Get(), x, y) != (Contains(place, {x, y}) ? Black : White)) return false;
            }
        }
        return true;
    };

    DragSprite sprite{BlackImage(screen.Get()), {50, 20}, true};
    // The steps are shorter than the 20 by 10 image, so old and new places overlap: at {55, 24}
    // the sprite covers x 35 to 54, of which 35 to 49 were black before.
    for (const POINT point : {POINT{50, 20}, {55, 24}, {47, 18}}) {
        sprite.MoveTo(point);
        CHECK(blackIsExactly({point.x - 20, point.y, point.x, point.y + 10}));
    }
    sprite.Restore();
    CHECK(blackIsExactly({}));
}
