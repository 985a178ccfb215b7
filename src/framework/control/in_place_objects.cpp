// A control's two in-place interfaces, and how it claims keys from its container.

#include "framework/control/control_interfaces.h"

namespace vtl {
namespace {

bool IsPlainKey(const MSG& message) { return message.message == WM_KEYDOWN || message.message == WM_KEYUP; }
bool IsSystemKey(const MSG& message) { return message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP; }

LRESULT Resend(HWND window, const MSG& message) {
    return SendMessageA(window, message.message, message.wParam, message.lParam);
}

/// What the control's window says of the key, as it would say it to the dialog manager. A window that says nothing
/// of any key is taken to want them all.
bool WantsKey(HWND window, const MSG& message) {
    constexpr LRESULT Wanted = DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE;
    MSG asked = message;
    const LRESULT code = SendMessageA(window, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&asked));
    return code == 0 || (code & Wanted) != 0;
}

/// Tab is handled by the control's own window, which has the focus meanwhile. A Tab that the window says it does not
/// want is left to the container at once: moving the focus back and forth for it would fire the key's events, and
/// the container would deliver the key a second time.
bool OfferTab(ControlBase& control, HWND focus, const MSG& message) {
    const HWND window = control.Window();
    if (!window || (control.RealWindow() && !WantsKey(window, message))) return false;
    if (focus && focus != window) SetFocus(window);
    const LRESULT answer = control.CallWindowProc(window, message.message, message.wParam, message.lParam);
    if (focus && focus != window) SetFocus(focus);
    return answer == 0;
}

/// The keys that the control gets before the container does.
bool ClaimNavigationKey(ControlBase& control, const MSG& message) {
    constexpr LRESULT EnterDeclined = -1;
    const HWND focus = control.HasFocusInside();
    const HWND target = focus ? focus : control.GetKeyTarget();
    if (!target) return false;

    const WPARAM key = message.wParam;
    if (key == VK_TAB) return OfferTab(control, focus, message);
    if (key == VK_RETURN) {
        if (Resend(target, message) == EnterDeclined) return false;
        // The container drops a key that the control claims, and with it the character that the key would make,
        // which is where Enter does its work.
        MSG translated = message;
        translated.hwnd = target;
        if (message.message == WM_KEYDOWN) TranslateMessage(&translated);
        return true;
    }
    if (key < VK_PRIOR || key > VK_DOWN) return false;
    Resend(target, message);
    return true;
}

bool TranslateKey(ControlBase& control, MSG& message) {
    if (IsPlainKey(message) && ClaimNavigationKey(control, message)) return true;
    const auto site = control.Site().ControlSite();
    if (site && site->TranslateAccelerator(&message, GetShiftState()) == S_OK) return true;

    const HWND focus = control.HasFocusInside();
    if (!focus) return false;
    // Alt with an arrow opens a drop-down, and stays with the window that has it.
    if (IsSystemKey(message) && message.wParam != VK_UP && message.wParam != VK_DOWN && focus != control.Window()) {
        message.hwnd = control.RealWindow();
    }
    if (!IsPlainKey(message) || message.wParam != VK_DELETE) return false;
    Resend(focus, message);
    return true;
}

}  // namespace

HRESULT CtOleInPlaceObject::GetWindow(HWND* window) {
    VTL_RETURN_IF_FAILED(Answer(window, owner_.RealWindow()));
    return *window ? S_OK : E_FAIL;
}

HRESULT CtOleInPlaceObject::InPlaceDeactivate() {
    return Run([&] { owner_.InPlaceDeactivate(); });
}

HRESULT CtOleInPlaceObject::UIDeactivate() {
    return Run([&] { owner_.UIDeactivate(); });
}

HRESULT CtOleInPlaceObject::SetObjectRects(LPCRECT position, LPCRECT clip) {
    return position ? Run([&] { return owner_.SetObjectRects(*position, clip); }) : E_POINTER;
}

HRESULT CtOleInPlaceActiveObject::TranslateAccelerator(MSG* message) {
    return message ? Run([&] { return TranslateKey(owner_, *message) ? S_OK : S_FALSE; }) : E_POINTER;
}

HRESULT CtOleInPlaceActiveObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return Run([&] {
        if (const auto frame = owner_.InPlaceFrame()) frame->SetBorderSpace(nullptr);
        if (const auto document = owner_.DocumentWindow()) document->SetBorderSpace(nullptr);
    });
}

}  // namespace vtl
