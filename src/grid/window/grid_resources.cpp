/*
 * Loads the bitmaps that grids share and hands out bitmaps and cursors by state, with
 * right-to-left variants where they exist. The constructor fills one set of normal and one of
 * greyed images, recolouring the check boxes to suit. Lookups for the 3D look fall back to the
 * flat image when no 3D one is there. Returned bitmaps stay owned by this object.
 */
#include "grid/window/grid_resources.h"

#include "framework/graphics/bitmap_drawing.h"
#include "grid/paint/drawing.h"
#include "resources/resource_ids.h"

namespace vtl {
namespace {

// The colours that the check-box images are drawn in.
constexpr COLORREF BoxColor = RGB(255, 255, 255);
// A colour to search for in the images, not one that is shown: LoadCheckBoxes replaces it.
constexpr COLORREF CheckColor = RGB(255, 0, 0);

std::uint16_t MirroredCursor(std::uint16_t id) {
    switch (id) {
        case cursor_id::RowSelect: return cursor_id::RowSelectRightToLeft;
        case cursor_id::HiddenColumnSize: return cursor_id::HiddenColumnSizeRightToLeft;
        case cursor_id::SplitCreate: return cursor_id::SplitCreateRightToLeft;
        default: return id;
    }
}

}  // namespace

// A grid class named "Grid" gives "Grid_BL", "Grid_SC" and "Grid_ST".
GridResources::GridResources(HINSTANCE module, const std::string& gridClass)
    : module(module),
      cellTipClass(gridClass + "_BL"),
      scrollBarClass(gridClass + "_SC"),
      scrollTipClass(gridClass + "_ST") {
    using namespace bitmap_id;
    for (const auto id :
         {CurrentRowMarker, CurrentRowMarkerRightToLeft, EditingMarker, AddNewMarker, RadioOffFlat, RadioOnFlat}) {
        Load(bitmaps_, id);
    }
    LoadCheckBoxes(CheckOffFlat, CheckOnFlat);
    // Without high colour the 3D images stay out of the maps, which is what sends RadioButton and
    // CheckBox to the flat ones.
    if (!ScreenHasHighColor()) return;
    Load(bitmaps_, RadioOff3D);
    Load(bitmaps_, RadioOn3D);
    LoadCheckBoxes(CheckOff3D, CheckOn3D);
}

HBITMAP GridResources::Load(Bitmaps& into, std::uint16_t id) const {
    // The map owns the bitmap, and the bare handle is returned so that the caller can recolour it
    // in place. A failed load stores null, which RecolorBitmap ignores.
    return (into[id] = GdiObject<HBITMAP>{LoadBitmapA(module, MAKEINTRESOURCEA(id))}).Get();
}

void GridResources::LoadCheckBoxes(std::uint16_t off, std::uint16_t on) {
    Load(bitmaps_, off);
    RecolorBitmap(Load(bitmaps_, on), CheckColor, RGB(0, 0, 0));
    // Loaded a second time, since recolouring changes the pixels and the normal image must keep
    // its white box. The system colours are read at this moment.
    RecolorBitmap(Load(greyedBitmaps_, off), BoxColor, GetSysColor(COLOR_3DLIGHT));
    const HBITMAP greyedOn = Load(greyedBitmaps_, on);
    RecolorBitmap(greyedOn, BoxColor, GetSysColor(COLOR_3DLIGHT));
    RecolorBitmap(greyedOn, CheckColor, GetSysColor(COLOR_GRAYTEXT));
}

HBITMAP GridResources::Find(const Bitmaps& bitmaps, std::uint16_t id) {
    const auto found = bitmaps.find(id);
    return found != bitmaps.end() ? found->second.Get() : nullptr;
}

// The system loads a resource's cursor once, shares it and frees it with the module.
HCURSOR GridResources::Cursor(std::uint16_t id, bool rightToLeft) const {
    return LoadCursorA(module, MAKEINTRESOURCEA(rightToLeft ? MirroredCursor(id) : id));
}

HBITMAP GridResources::Marker(std::uint16_t id, bool rightToLeft) const {
    // Of the markers, only the one for the current row has a mirrored image; the others are the
    // same in both directions.
    const bool mirrored = rightToLeft && id == bitmap_id::CurrentRowMarker;
    return Find(bitmaps_, mirrored ? bitmap_id::CurrentRowMarkerRightToLeft : id);
}

HBITMAP GridResources::RadioButton(bool on, bool threeD) const {
    const HBITMAP raised = threeD ? Find(bitmaps_, on ? bitmap_id::RadioOn3D : bitmap_id::RadioOff3D) : nullptr;
    return raised ? raised : Find(bitmaps_, on ? bitmap_id::RadioOnFlat : bitmap_id::RadioOffFlat);
}

HBITMAP GridResources::CheckBox(bool checked, bool threeD, bool greyed) const {
    const Bitmaps& set = greyed ? greyedBitmaps_ : bitmaps_;
    const HBITMAP raised = threeD ? Find(set, checked ? bitmap_id::CheckOn3D : bitmap_id::CheckOff3D) : nullptr;
    return raised ? raised : Find(set, checked ? bitmap_id::CheckOnFlat : bitmap_id::CheckOffFlat);
}

void RecolorBitmap(HBITMAP bitmap, COLORREF from, COLORREF to) {
    // Equal colours need no work, as when the system's light 3D colour is itself white.
    if (!bitmap || from == to) return;
    const OwnedDC dc{CreateCompatibleDC(nullptr)};
    ReplaceBitmapColor(dc.Get(), bitmap, from, to);
}

}  // namespace vtl
