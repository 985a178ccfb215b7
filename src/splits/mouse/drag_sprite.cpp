/*
 * Moves a bitmap over the screen by keeping a copy of the pixels beneath it. A move captures the
 * new place, corrects the captures in memory and only then writes to the screen, so the sprite is
 * not erased and redrawn where its old and new places overlap. The background belongs to the
 * current position once a call returns.
 */
#include "splits/mouse/drag_sprite.h"

#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/paint/drawing.h"

namespace vtl {

namespace {

OwnedDC OpenDisplay() { return OwnedDC{CreateDCA("DISPLAY", nullptr, nullptr, nullptr)}; }

/// Each DC holds a screen area at its origin. Copies the part of the screen that both show.
void CopyCommonPart(HDC to, const RECT& toArea, HDC from, const RECT& fromArea) {
    RECT common;
    if (!IntersectRect(&common, &toArea, &fromArea)) return;
    BitBlt(to, common.left - toArea.left, common.top - toArea.top, Width(common), Height(common), from,
           common.left - fromArea.left, common.top - fromArea.top, SRCCOPY);
}

void Show(HDC screen, const RECT& area, HDC source) {
    BitBlt(screen, area.left, area.top, Width(area), Height(area), source, 0, 0, SRCCOPY);
}

}  // namespace

// The size is read from the member, since the parameter has been moved from. Right-aligned at x
// 500 with a width of 120, the image starts at 380 while the anchor stays at 500.
DragSprite::DragSprite(GdiObject<HBITMAP> image, POINT point, bool rightAligned)
    : image_(std::move(image)),
      size_(SizeOfBitmap(image_.Get())),
      position_{rightAligned ? point.x - size_.cx : point.x, point.y},
      anchor_(point) {
    Recapture();
}

RECT DragSprite::Bounds() const { return {position_.x, position_.y, position_.x + size_.cx, position_.y + size_.cy}; }

GdiObject<HBITMAP> DragSprite::CaptureScreen(HDC screen) const {
    GdiObject<HBITMAP> copy{CreateCompatibleBitmap(screen, size_.cx, size_.cy)};
    BitBlt(BitmapDC{screen, copy.Get()}.Get(), 0, 0, size_.cx, size_.cy, screen, position_.x, position_.y, SRCCOPY);
    return copy;
}

// Take a sprite 100 wide that moves from x 0 to 30. The capture of 30 to 130 holds the sprite
// itself up to 100, so that part is taken from the old background. Then the image goes into the
// old capture at 30 to 100, and showing that restores only 0 to 30. The order matters, as the
// second copy overwrites what the first one reads.
void DragSprite::MoveTo(POINT point) {
    const RECT oldPlace = Bounds();
    position_ = {position_.x + point.x - anchor_.x, position_.y + point.y - anchor_.y};
    anchor_ = point;

    const OwnedDC screen = OpenDisplay();
    const GdiObject<HBITMAP> oldBackground = std::exchange(background_, CaptureScreen(screen.Get()));
    const BitmapDC image{screen.Get(), image_.Get()};
    const BitmapDC before{screen.Get(), oldBackground.Get()};
    const BitmapDC after{screen.Get(), background_.Get()};
    // Where the places overlap the capture shows the sprite itself, and putting the old place back must not erase it.
    CopyCommonPart(after.Get(), Bounds(), before.Get(), oldPlace);
    CopyCommonPart(before.Get(), oldPlace, image.Get(), Bounds());
    Show(screen.Get(), Bounds(), image.Get());
    Show(screen.Get(), oldPlace, before.Get());
}

void DragSprite::Restore() {
    const OwnedDC screen = OpenDisplay();
    Show(screen.Get(), Bounds(), BitmapDC{screen.Get(), background_.Get()}.Get());
}

// The sprite must be off the screen here, or it would be captured as its own background.
void DragSprite::Recapture() { background_ = CaptureScreen(OpenDisplay().Get()); }

void DragSprite::DrawInto(HDC dc, const RECT& area) const {
    CopyCommonPart(dc, area, BitmapDC{dc, background_.Get()}.Get(), Bounds());
}

void DragSprite::CopyOverlap(const DragSprite& other, bool fromImage) {
    const BitmapDC target{nullptr, background_.Get()};
    const BitmapDC source{nullptr, (fromImage ? other.image_ : other.background_).Get()};
    CopyCommonPart(target.Get(), Bounds(), source.Get(), other.Bounds());
}

}  // namespace vtl
