// How a control draws itself on a device of the container's choice.

#include "framework/control/control_interfaces.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"

namespace vtl {

void ControlBase::FireViewChange() {
    // A control without a window of its own is painted only by its container.
    if (inPlace_.active && RealWindow()) return;
    DWORD aspects = 0;
    DWORD flags = 0;
    InterfacePtr<IAdviseSink> sink;
    interfaces_->viewObject.GetAdvise(&aspects, &flags, sink.Put());
    constexpr LONG WholeView = -1;
    if (sink) sink->OnViewChange(DVASPECT_CONTENT, WholeView);
}

HRESULT ControlBase::Draw(HDC dc, const RECT& bounds) {
    if (!window_ && (site_.IsHtml() || !EnsureWindowToDraw())) return E_FAIL;

    POINT corners[] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    LPtoDP(dc, corners, std::size(corners));
    const SavedDC saved(dc);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetMapMode(dc, MM_TEXT);
    PaintFramed(dc, {corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    return S_OK;
}

HRESULT ControlBase::DrawToMetafileDC(HDC dc, const RECT& bounds) {
    if (!window_ && !EnsureWindowToDraw()) return E_FAIL;
    const SavedDC saved(dc);
    return DrawToBitmap(dc, bounds);
}

HRESULT ControlBase::DrawToBitmap(HDC dc, const RECT& bounds) {
    // The window lays itself out from its place, which may differ from the extent that the container asked for.
    const SIZE size = PlaceSize();
    if (size.cx <= 0 || size.cy <= 0) return S_OK;
    const WindowDC screen(RealWindow());
    const OwnedDC memory(CreateCompatibleDC(screen.Get()));
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    if (!memory || !bitmap) return E_OUTOFMEMORY;

    const SelectedObject selected(memory.Get(), bitmap.Get());
    PatBlt(memory.Get(), 0, 0, size.cx, size.cy, WHITENESS);
    PaintFramed(memory.Get(), {0, 0, size.cx, size.cy});
    SetViewportOrgEx(memory.Get(), 0, 0, nullptr);
    StretchBlt(dc, bounds.left, bounds.top, Width(bounds), Height(bounds), memory.Get(), 0, 0, size.cx, size.cy,
               SRCCOPY);
    return S_OK;
}

OwnedMetafile ControlBase::DrawToMetafile() {
    const HDC dc = CreateMetaFileA(nullptr);
    if (!dc) return {};
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    const SIZE size = PlaceSize();
    SetWindowExtEx(dc, size.cx, size.cy, nullptr);
    const HRESULT result = Guard([&] { return DrawToBitmap(dc, {0, 0, size.cx, size.cy}); });
    OwnedMetafile metafile(CloseMetaFile(dc));
    if (FAILED(result)) metafile.Clear();
    return metafile;
}

/// Only an activation can tell a control where to make its window. The focus that the activation took goes back to
/// where it was, since the control is not left active for the user.
bool ControlBase::EnsureWindowToDraw() {
    const HWND focus = GetFocus();
    if (!InPlaceActivate(OLEIVERB_UIACTIVATE)) return false;
    UIDeactivate();
    if (HasFocusInside() && !IsInside(focus)) SetFocus(IsWindow(focus) ? focus : nullptr);
    return true;
}

/// Draws the border along `bounds`, which is in pixels, and the window's contents inside it.
void ControlBase::PaintFramed(HDC dc, RECT bounds) {
    if (borderStyle_) {
        FrameRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const SIZE border = GetBorderSize();
        InflateRect(&bounds, -border.cx, -border.cy);
    }
    SetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    SetViewportExtEx(dc, Width(bounds), Height(bounds), nullptr);
    if (window_) PaintWindowToDC(window_, dc);
}

void ControlBase::PaintWindowToDC(HWND window, HDC dc) {
    if (window == WindowlessHandle) return;
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(window, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

}  // namespace vtl
