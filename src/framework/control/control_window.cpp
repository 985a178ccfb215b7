// A control's window: its place, its clipping, its border and its size.

#include "framework/control/control_base.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"
#include "framework/win32/screen_dc.h"

namespace vtl {

void ControlBase::DestroyControlWindow() {
    // The handle stays valid for the messages that the destruction sends.
    if (RealWindow()) DestroyWindow(window_);
    window_ = nullptr;
}

void ControlBase::ForgetWindow(HWND window) {
    if (window == window_) window_ = nullptr;
}

void ControlBase::ShowControl() {
    if (RealWindow()) ShowWindow(window_, SW_SHOW);
}

void ControlBase::HideWindow(HWND window) {
    if (window != WindowlessHandle) ShowWindow(window, SW_HIDE);
}

void ControlBase::MoveControlWindow(HWND window, const RECT& position, bool redraw) {
    if (window == WindowlessHandle) return;
    SetWindowPos(window, nullptr, position.left, position.top, Width(position), Height(position),
                 SWP_NOZORDER | SWP_NOACTIVATE | (redraw ? 0 : SWP_NOREDRAW));
}

HWND ControlBase::SetParentWindow(HWND parent) { return SetParent(RealWindow(), parent); }

void ControlBase::SetClipRect(const RECT* clip, RECT& position) {
    if (!RealWindow()) return;
    GdiObject<HRGN> region;
    if (RECT visible; clip && IntersectRect(&visible, &position, clip) && !EqualRect(&visible, &position)) {
        OffsetRect(&visible, -position.left, -position.top);
        region = GdiObject<HRGN>(CreateRectRgnIndirect(&visible));
    }
    const bool windowOwnsRegion = SetWindowRgn(window_, region.Get(), TRUE);
    if (windowOwnsRegion) static_cast<void>(region.Detach());
}

void ControlBase::SetBorderStyle(WORD style, HWND window) {
    if (std::exchange(borderStyle_, style) == style || !RealWindow()) return;
    if (!window) window = window_;
    const LONG borderless = GetWindowLongA(window, GWL_STYLE) & ~WS_BORDER;
    SetWindowLongA(window, GWL_STYLE, style ? borderless | WS_BORDER : borderless);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

SIZE ControlBase::GetBorderSize() {
    return borderStyle_ ? SIZE{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)} : SIZE{};
}

SIZE ControlBase::GetExtent() const { return ScreenDC().DeviceToHimetric(extent_); }

SIZE ControlBase::PlaceSize() const {
    if (IsRectEmpty(&position_)) return extent_;
    return {Width(position_), Height(position_)};
}

void ControlBase::TakePlace(const RECT& position) {
    position_ = position;
    // Some containers show a control before they size it, or never size it: what they save must still be the size
    // that the user saw. The window follows the place by itself, so nothing else needs to hear of this.
    if (!extentGiven_ && !IsRectEmpty(&position)) extent_ = {Width(position), Height(position)};
}

bool ControlBase::IsWindowExtent(SIZE himetric) {
    return himetric.cx >= 0 && himetric.cy >= 0 && IsWindowSize(ScreenDC().HimetricToDevice(himetric));
}

HRESULT ControlBase::SetExtent(SIZE himetric) {
    if (!IsWindowExtent(himetric)) return E_INVALIDARG;
    ApplyExtent(himetric);
    extentGiven_ = true;
    return S_OK;
}

void ControlBase::ApplyExtent(SIZE himetric, bool keepPlace) {
    SIZE pixels = ScreenDC().HimetricToDevice(himetric);
    FireViewChange();
    if (window_) AdjustExtent(pixels);
    extent_ = pixels;
    if (RealWindow() && !(keepPlace && inPlace_.shown)) {
        SetWindowPos(window_, nullptr, 0, 0, pixels.cx, pixels.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The window has just taken that size, and with it the place.
        if (inPlace_.shown) {
            position_.right = position_.left + pixels.cx;
            position_.bottom = position_.top + pixels.cy;
        }
    }
    OnExtentChanged();
}

void ControlBase::RefitExtent() { ApplyExtent(GetExtent(), true); }

LRESULT ControlBase::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    return window_ ? DefWindowProc(window_, message, wParam, lParam) : NoWindow;
}

LRESULT ControlBase::SendToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    return RealWindow() ? SendMessageA(window_, message, wParam, lParam) : NoWindow;
}

HWND ControlBase::HasFocusInside() {
    const HWND focus = GetFocus();
    return IsInside(focus) ? focus : nullptr;
}

bool ControlBase::IsInside(HWND window) const {
    for (; window; window = GetParent(window)) {
        if (window == window_) return true;
    }
    return false;
}

HWND ControlBase::GetKeyTarget() { return nullptr; }

}  // namespace vtl
