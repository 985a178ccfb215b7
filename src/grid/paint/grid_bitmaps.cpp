/*
 * Keeps bitmaps in slots and draws them copied, stretched or tiled. A slot is filled from a ready
 * bitmap or from a packed picture value, and its size is noted then, so that drawing need not ask
 * for it. ButtonBitmap scales a pair of slots to the available height, and PictureBitmaps keeps a
 * short list of slots that it searches by picture content.
 */
#include "grid/paint/grid_bitmaps.h"

#include <algorithm>

#include "framework/graphics/bitmap_drawing.h"
#include "framework/graphics/bitmap_record.h"
#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/paint/drawing.h"

namespace vtl {

namespace {

constexpr std::size_t KeptPictureCount = 64;

// The loops advance by the tile's size and would not end with a side of 0; Draw turns such sizes
// away beforehand.
void Tile(HDC dc, const RECT& rect, HDC source, SIZE tile) {
    for (LONG y = rect.top; y < rect.bottom; y += tile.cy) {
        for (LONG x = rect.left; x < rect.right; x += tile.cx) {
            BitBlt(dc, x, y, std::min(tile.cx, rect.right - x), std::min(tile.cy, rect.bottom - y), source, 0, 0,
                   SRCCOPY);
        }
    }
}

}  // namespace

void BitmapSlot::SetBitmap(HBITMAP bitmap) {
    // The slot already owns this handle, and wrapping it again would give it two owners.
    if (bitmap == Bitmap()) return;
    bitmap_ = GdiObject<HBITMAP>{bitmap};
    palette_.Clear();
    size_ = SizeOfBitmap(bitmap);
}

void BitmapSlot::SetFromPacked(const CellText& picture) {
    auto made = picture.IsPicture() ? RecordToBitmap(picture.Bytes()) : std::nullopt;
    // The picture value goes too, so a button given a damaged picture is drawn without a frame.
    if (!made) {
        *this = {};
        return;
    }
    picture_ = picture;
    bitmap_ = std::move(made->bitmap);
    palette_ = std::move(made->palette);
    size_ = made->size;
}

void BitmapSlot::Draw(HDC dc, const RECT& rect, BitmapDrawMode mode, bool transparent) const {
    if (size_.cx <= 0 || size_.cy <= 0 || vtl::IsEmpty(rect)) return;
    const int width = std::min<int>(size_.cx, Width(rect));
    const int height = std::min<int>(size_.cy, Height(rect));
    // A bitmap can be selected into only one device context at a time, so this case is dealt with
    // before `source` takes it.
    if (mode == BitmapDrawMode::Copy && transparent) {
        return DrawTransparentBitmap(dc, Bitmap(), rect.left, rect.top, width, height);
    }

    const BitmapDC source{dc, Bitmap()};
    switch (mode) {
        case BitmapDrawMode::Copy: BitBlt(dc, rect.left, rect.top, width, height, source.Get(), 0, 0, SRCCOPY); break;
        case BitmapDrawMode::Stretch:
            StretchBlt(dc, rect.left, rect.top, Width(rect), Height(rect), source.Get(), 0, 0, size_.cx, size_.cy,
                       SRCCOPY);
            break;
        case BitmapDrawMode::Tile: Tile(dc, rect, source.Get(), size_); break;
    }
}

void ButtonBitmap::SetPicture(const CellText& picture) {
    normal_.SetFromPacked(picture);
    // Reads the value back from the normal slot, so that a picture refused there clears this slot
    // as well.
    pressed_.SetFromPacked(normal_.Picture());
}

SIZE ButtonBitmap::DrawnSize() const {
    const SIZE size = normal_.Size();
    const int height = std::max(availableHeight_, 0);
    // Past this line the image is taller than a height of 0 or more, so the division below cannot
    // be by 0. An image of 17 by 17 with 12 rows available comes out as 13 by 12.
    if (size.cy <= height) return size;
    // An odd width keeps the tip of an arrow in the middle.
    return {static_cast<LONG>(std::int64_t{size.cx} * height / size.cy) | 1, height};
}

void ButtonBitmap::Draw(HDC dc, RECT rect, bool up) const {
    const SIZE size = DrawnSize();
    rect.right = std::min(rect.right, rect.left + size.cx);
    rect.bottom = std::min(rect.bottom, rect.top + size.cy);
    // BF_ADJUST shrinks the rectangle to the inside of the frame, and the image is then stretched
    // into what is left.
    if (!Picture().IsEmpty()) DrawEdge(dc, &rect, up ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    (up || pressed_.IsEmpty() ? normal_ : pressed_).Draw(dc, rect, BitmapDrawMode::Stretch);
}

const BitmapSlot& PictureBitmaps::Get(const CellText& picture) {
    // By content: an owner that sets a picture for each cell makes a new value every time.
    auto slot =
        std::ranges::find_if(slots_, [&](const BitmapSlot& held) { return held.Picture().Compare(picture) == 0; });
    if (slot == slots_.end()) {
        if (slots_.size() < KeptPictureCount) slots_.emplace_back();
        // Either the slot just added or, in a full list, the one unused for longest, which is then
        // overwritten. The iterator is fetched anew because adding may have moved the slots.
        slot = slots_.end() - 1;
        slot->SetFromPacked(picture);
    }
    std::rotate(slots_.begin(), slot, slot + 1);
    return slots_.front();
}

}  // namespace vtl
