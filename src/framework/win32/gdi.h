#pragma once

#include "framework/win32/unique_handle.h"

namespace vtl {
namespace detail {

inline void CloseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void CloseDeviceContext(HDC dc) { DeleteDC(dc); }
inline void CloseMetafileHandle(HMETAFILE metafile) { DeleteMetaFile(metafile); }

}  // namespace detail

/// Owns a pen, brush, font, bitmap, palette or region.
template <class Handle>
using GdiObject = UniqueHandle<Handle, detail::CloseGdiObject>;

/// Owns a device context that was created, as by CreateCompatibleDC, and not borrowed from a window.
using OwnedDC = UniqueHandle<HDC, detail::CloseDeviceContext>;

using OwnedMetafile = UniqueHandle<HMETAFILE, detail::CloseMetafileHandle>;

/// Borrows a window's client device context, or with no window the screen's, for a scope.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

/// Keeps an object selected into a device context for a scope. A null object selects nothing.
class [[nodiscard]] SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), former_(object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (former_) SelectObject(dc_, former_);
    }

private:
    HDC dc_;
    HGDIOBJ former_;
};

/// Restores a device context's whole state at the end of a scope.
class [[nodiscard]] SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), state_(SaveDC(dc)) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC() {
        if (state_) RestoreDC(dc_, state_);
    }

private:
    HDC dc_;
    int state_;
};

}  // namespace vtl
