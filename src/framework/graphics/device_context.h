#pragma once

#include "framework/win32/gdi.h"

namespace vtl {

/// A memory device context with a bitmap selected for its whole life.
class BitmapDC {
public:
    /// Borrows the bitmap, which must not be selected elsewhere.
    BitmapDC(HDC compatibleWith, HBITMAP bitmap)
        : dc_{CreateCompatibleDC(compatibleWith)}, selected_{dc_.Get(), bitmap} {}
    /// Owns the bitmap.
    BitmapDC(HDC compatibleWith, GdiObject<HBITMAP> bitmap)
        : owned_{std::move(bitmap)}, dc_{CreateCompatibleDC(compatibleWith)}, selected_{dc_.Get(), owned_.Get()} {}

    HDC Get() const { return dc_.Get(); }

private:
    GdiObject<HBITMAP> owned_;
    OwnedDC dc_;
    SelectedObject selected_;
};

/// Keeps a palette selected and realised for a scope. A null palette realises the one that is there.
class [[nodiscard]] RealizedPalette {
public:
    RealizedPalette(HDC dc, HPALETTE palette, bool background = false)
        : dc_{dc}, former_{palette ? SelectPalette(dc, palette, background) : nullptr} {
        RealizePalette(dc);
    }
    RealizedPalette(const RealizedPalette&) = delete;
    RealizedPalette& operator=(const RealizedPalette&) = delete;
    ~RealizedPalette() {
        if (former_) SelectPalette(dc_, former_, TRUE);
    }

private:
    HDC dc_;
    HPALETTE former_;
};

}  // namespace vtl
