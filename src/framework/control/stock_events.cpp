// A control's window procedure, and the events that every control fires from it.

#include "framework/control/stock_events.h"

#include "framework/control/control_base.h"
#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

struct MouseButton {
    short button;
    WPARAM key;
    UINT down;
    UINT up;
    UINT doubleClick;
};

constexpr MouseButton MouseButtons[] = {
    {event_button::Left, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {event_button::Right, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {event_button::Middle, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

}  // namespace

short GetShiftState() {
    const auto bitIfDown = [](int key, short bit) { return GetKeyState(key) < 0 ? bit : 0; };
    return static_cast<short>(bitIfDown(VK_SHIFT, event_shift::Shift) | bitIfDown(VK_CONTROL, event_shift::Control) |
                              bitIfDown(VK_MENU, event_shift::Alt));
}

short ButtonsOf(WPARAM keys) {
    short buttons = 0;
    for (const MouseButton& mouse : MouseButtons) {
        if (keys & mouse.key) buttons |= mouse.button;
    }
    return buttons;
}

UINT KeyPressOfferMessage() {
    static const UINT message = RegisterWindowMessageA("WM_KEYPRESS_EVENT");
    return message;
}

HRESULT ControlBase::FireEvent(DISPID dispid, std::initializer_list<EventArgument> arguments) {
    return FireEventV(dispid, {arguments.begin(), arguments.size()});
}

HRESULT ControlBase::FireEventV(DISPID dispid, std::span<const EventArgument> arguments) {
    const auto alive = KeepAlive();
    const ScopedValue firing(firing_, true);
    const HRESULT fired = [&] {
        const PendingWork::Outside handlers;
        return events_.FireEvent(dispid, arguments);
    }();
    // The change that raised the event goes on from what the handlers left, as if nothing that they did had waited.
    PendingWork::Settle();
    return fired;
}

LRESULT ControlBase::CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const auto alive = KeepAlive();
    const LRESULT result = GuardOr<LRESULT>(0, [&] {
        PendingWork::SettleFromOutside();
        const PendingWork::Call call;
        return WindowProc(window, message, wParam, lParam);
    });
    // A container may destroy its form, and this window with it, without closing the control.
    if (message == WM_NCDESTROY) ForgetWindow(window);
    return result;
}

LRESULT ControlBase::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR && IsDesignTime() && !inPlace_.uiActive) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    const auto alive = KeepAlive();
    if (message == KeyPressOfferMessage()) return OfferKeyPress(window, message, wParam, lParam);

    const bool wasShown = inPlace_.shown;
    const HWND formerWindow = window_;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        if (!FireKeyEvent(DISPID_KEYDOWN, wParam)) return 0;
    } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
        if (!FireKeyEvent(DISPID_KEYUP, wParam)) return 0;
    } else if (IsClientMouseMessage(message)) {
        FireMouseEvents(window, message, wParam, PointFromLParam(lParam));
    }
    const bool takenAway = (wasShown && !inPlace_.shown) || window_ != formerWindow;
    return takenAway ? 0 : DefWindowProc(window, message, wParam, lParam);
}

LRESULT ControlBase::DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window == WindowlessHandle ? 0 : ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ControlBase::OfferKeyPress(HWND window, UINT message, WPARAM character, LPARAM keyData) {
    const HWND formerWindow = window_;
    auto keyAscii = static_cast<short>(character);
    FireEvent(DISPID_KEYPRESS, {&keyAscii});
    if (window_ != formerWindow) return 0;
    // Unsigned, as a double-byte character fills all sixteen bits.
    const auto answer = static_cast<WORD>(keyAscii);
    DefWindowProc(window, message, answer, keyData);
    return answer;
}

/// False when a handler has swallowed the key.
bool ControlBase::FireKeyEvent(DISPID dispid, WPARAM& key) {
    auto keyCode = static_cast<short>(key);
    FireEvent(dispid, {&keyCode, GetShiftState()});
    key = static_cast<WPARAM>(keyCode);
    return keyCode != 0;
}

void ControlBase::FireMouseEvents(HWND window, UINT message, WPARAM keys, POINT point) {
    const short shift = GetShiftState();
    if (message == WM_MOUSEMOVE) return FireMouseMove(window, ButtonsOf(keys), shift, point);
    for (const MouseButton& mouse : MouseButtons) {
        if (message == mouse.down) {
            FireEvent(DISPID_MOUSEDOWN, {mouse.button, shift, point.x, point.y});
            clicks_.Press(mouse.button);
        } else if (message == mouse.up) {
            FireEvent(DISPID_MOUSEUP, {mouse.button, shift, point.x, point.y});
            if (clicks_.Release(mouse.button)) FireClick();
        } else if (message == mouse.doubleClick) {
            FireEvent(DISPID_DBLCLICK);
            clicks_.DoubleClick(mouse.button);
        }
    }
}

void ControlBase::FireMouseMove(HWND, short buttons, short shift, POINT point) {
    FireEvent(DISPID_MOUSEMOVE, {buttons, shift, point.x, point.y});
}

void ControlBase::FireClick() { FireEvent(DISPID_CLICK); }

}  // namespace vtl
