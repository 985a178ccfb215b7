#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl::test {

/// What the screen shows where a window's client area is, popups above it included.
class Screenshot {
public:
    explicit Screenshot(HWND window);
    /// What a device shows from its top left corner, such as a picture drawn into a bitmap.
    Screenshot(HDC dc, SIZE size);

    SIZE Size() const { return size_; }
    /// CLR_INVALID outside the picture.
    COLORREF At(POINT point) const;
    int CountPixels(COLORREF colour) const;
    /// Writes a .bmp file.
    [[nodiscard]] bool Save(const std::string& path) const;

    bool operator==(const Screenshot& other) const { return size_.cx == other.size_.cx && pixels_ == other.pixels_; }

private:
    void Copy(HDC source, const RECT& area);
    BITMAPINFOHEADER Header() const;

    SIZE size_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vtl::test
