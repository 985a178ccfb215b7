#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/win32/gdi.h"

namespace vtl {

/// What every grid of the module shares, from the registration of the window classes until their removal.
class GridResources {
public:
    GridResources(HINSTANCE module, const std::string& gridClass);

    /// One of `cursor_id`; a right-to-left grid gets the mirrored form where there is one.
    HCURSOR Cursor(std::uint16_t id, bool rightToLeft = false) const;
    /// One of the record selector markers of `bitmap_id`, likewise.
    HBITMAP Marker(std::uint16_t id, bool rightToLeft = false) const;
    /// For these two, the flat image stands in for the 3-D one on a screen without high colour.
    HBITMAP RadioButton(bool on, bool threeD) const;
    HBITMAP CheckBox(bool checked, bool threeD, bool greyed = false) const;

    const HINSTANCE module;
    const std::string cellTipClass;
    const std::string scrollBarClass;
    const std::string scrollTipClass;

private:
    using Bitmaps = std::map<std::uint16_t, GdiObject<HBITMAP>>;

    HBITMAP Load(Bitmaps& into, std::uint16_t id) const;
    void LoadCheckBoxes(std::uint16_t off, std::uint16_t on);
    static HBITMAP Find(const Bitmaps& bitmaps, std::uint16_t id);

    Bitmaps bitmaps_;
    Bitmaps greyedBitmaps_;
};

const GridResources& Resources();

/// Changes every pixel of one colour in a bitmap that is selected into no DC.
void RecolorBitmap(HBITMAP bitmap, COLORREF from, COLORREF to);

}  // namespace vtl
