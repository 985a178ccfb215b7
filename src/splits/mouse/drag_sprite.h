#pragma once

#include "framework/win32/gdi.h"

namespace vtl {

/// A small bitmap that moves over the screen without flicker, putting back what it covered.
/// All coordinates are the screen's. Destroying a sprite does not erase it: call Restore first.
class DragSprite {
public:
    /// Notes what lies under the image, but draws nothing until the first move. The point is the first anchor, and
    /// the image's top-left corner or, when right-aligned, its top-right one.
    DragSprite(GdiObject<HBITMAP> image, POINT point, bool rightAligned);

    /// The point that the next move is measured from.
    POINT Anchor() const { return anchor_; }
    RECT Bounds() const;

    /// Moves the image as far as the point is from the anchor, and makes the point the anchor.
    void MoveTo(POINT point);
    /// Erases the image from the screen.
    void Restore();
    /// After Restore and a repaint: notes anew what lies under the image.
    void Recapture();
    /// Takes this sprite out of a copy of that screen area, which the DC holds at its origin.
    void DrawInto(HDC dc, const RECT& area) const;
    /// Where the sprites overlap, this one's background becomes the other's image or background.
    void CopyOverlap(const DragSprite& other, bool fromImage);

private:
    GdiObject<HBITMAP> CaptureScreen(HDC screen) const;

    GdiObject<HBITMAP> image_;
    GdiObject<HBITMAP> background_;
    SIZE size_;
    POINT position_;
    POINT anchor_;
};

}  // namespace vtl
