#pragma once

#include <memory>
#include <vector>

#include "framework/win32/gdi.h"
#include "grid/api/cell_text.h"

namespace vtl {

enum class BitmapDrawMode { Copy, Stretch, Tile };

/// A bitmap with its size and, when it was made from a picture value, that value and its palette.
class BitmapSlot {
public:
    /// Takes charge of the bitmap; null empties the slot. The picture value stays.
    void SetBitmap(HBITMAP bitmap);
    /// An empty or damaged picture empties the slot.
    void SetFromPacked(const CellText& picture);

    bool IsEmpty() const { return !Bitmap(); }
    HBITMAP Bitmap() const { return bitmap_.Get(); }
    HPALETTE Palette() const { return palette_.Get(); }
    SIZE Size() const { return size_; }
    const CellText& Picture() const { return picture_; }

    /// Copy and Tile start at the rectangle's corner and are cut at its edges. Only Copy can be transparent.
    void Draw(HDC dc, const RECT& rect, BitmapDrawMode mode, bool transparent = false) const;

private:
    SIZE size_{};
    GdiObject<HBITMAP> bitmap_;
    GdiObject<HPALETTE> palette_;
    CellText picture_;
};

/// The normal and pressed images of the button in a cell, scaled down to fit the row.
class ButtonBitmap {
public:
    /// Both take charge of the bitmap.
    void SetNormalBitmap(HBITMAP bitmap) { normal_.SetBitmap(bitmap); }
    void SetPressedBitmap(HBITMAP bitmap) { pressed_.SetBitmap(bitmap); }
    /// The picture serves as both images and is drawn in a frame. An empty or damaged one clears both.
    void SetPicture(const CellText& picture);
    void SetAvailableHeight(int height) { availableHeight_ = height; }

    HBITMAP NormalBitmap() const { return normal_.Bitmap(); }
    HBITMAP PressedBitmap() const { return pressed_.Bitmap(); }
    const CellText& Picture() const { return normal_.Picture(); }
    SIZE DrawnSize() const;

    /// Draws at the rectangle's corner, no larger than the drawn size.
    void Draw(HDC dc, RECT rect, bool up) const;

private:
    BitmapSlot normal_;
    BitmapSlot pressed_;
    int availableHeight_ = 0;
};

/// The bitmaps of the pictures that a grid painted last, so that a picture in every cell is built once.
class PictureBitmaps {
public:
    /// Valid until the next call. Empty for a value that is no sound picture.
    const BitmapSlot& Get(const CellText& picture);

private:
    std::vector<BitmapSlot> slots_;  ///< Most recently used first.
};

}  // namespace vtl
