#include "controls/combo/combo_edit_input.h"

#include "controls/combo/combo_drop_down.h"
#include "controls/combo/combo_geometry.h"
#include "controls/combo/combo_messages.h"
#include "controls/combo/text_matching.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/row_search.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "framework/control/stock_events.h"
#include "framework/win32/characters.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/rect.h"
#include "objects/drag_drop/control_drag_drop.h"

namespace vtl {
namespace {

struct ButtonMessages {
    short button;
    UINT down;
    UINT up;
    UINT doubleClick;
};

constexpr ButtonMessages Buttons[] = {
    {event_button::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {event_button::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {event_button::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

/// The Chinese systems deliver a double-byte character's two bytes in a way of their own, which is left to the edit.
bool JoinsTrailByte() {
    constexpr LANGID SimplifiedChinese = 0x804;
    constexpr LANGID TraditionalChinese = 0x404;
    const LANGID language = GetSystemDefaultLangID();
    return language != SimplifiedChinese && language != TraditionalChinese;
}

/// A bar scrolls for as long as the left button is held: no other message may start that, or the scroll would run
/// until a left release that nobody is about to make.
bool StartsScroll(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }

}  // namespace

std::optional<LRESULT> ComboEditInput::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const ButtonMessages& mouse : Buttons) {
        const POINT point = PointFromLParam(lParam);
        if (message == mouse.down) return OnButtonDown(message, wParam, point, mouse.button);
        if (message == mouse.up) return OnButtonUp(message, wParam, point, mouse.button);
        if (message == mouse.doubleClick) return OnDoubleClick(message, wParam, point, mouse.button);
    }
    switch (message) {
        case WM_MOUSEMOVE: return OnMouseMove(wParam, PointFromLParam(lParam));
        case WM_MOUSEWHEEL:
            if (combo_.activity.open) {
                // The engine passes the wheel on to the grid that the pointer last crossed, which while the
                // drop-down is open is no other than its own.
                combo_.SendToList(WM_NCMOUSEMOVE, HTBORDER, lParam);
                combo_.SendToList(message, wParam, lParam);
            }
            return 0;
        // The edit itself would ask the container, which activates the control through the focus anyway.
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return OnKeyDown(message, wParam);
        case WM_KEYUP:
        case WM_SYSKEYUP: return OnKeyUp(wParam);
        case WM_CHAR:
            OnCharacter(JoinsTrailByte() ? WithTrailByte(combo_.EditWindow(), LOWORD(wParam)) : LOWORD(wParam));
            return 0;
        case WM_GETDLGCODE: return DialogCode(wParam);
        case WM_SETFOCUS: return OnFocus(true, reinterpret_cast<HWND>(wParam));
        case WM_KILLFOCUS: return OnFocus(false, reinterpret_cast<HWND>(wParam));
        default: return std::nullopt;
    }
}

void ComboEditInput::PressButton(bool pressed) {
    if (combo_.activity.buttonPressed == pressed) return;
    combo_.activity.buttonPressed = pressed;
    InvalidateRect(combo_.HostWindow(), &combo_.Geometry().button, FALSE);
}

void ComboEditInput::PassToList(UINT message, WPARAM keys, POINT editPoint, ComboHit hit) {
    if (hit == ComboHit::List) {
        const POINT point = MapPoint(editPoint, combo_.EditWindow(), combo_.ListWindow());
        if (message == WM_MOUSEMOVE) {
            // Straight to the grid, which tracks the row: the move was reported here already.
            if (!combo_.settings.locked) combo_.SendToList(message, keys, PointToLParam(point));
            return;
        }
        // Through the list's window, not `SendToList`: there the list fires the mouse events of its own presses and
        // releases, and a locked combo keeps them from the grid, as it does for a list that is clicked directly.
        SendMessageA(combo_.ListWindow(), message, keys, PointToLParam(point));
    } else if (hit == ComboHit::ListScrollBar && StartsScroll(message)) {
        combo_.DropDown().TrackScrollBar(editPoint);
    }
}

void ComboEditInput::PostToWindowUnder(UINT message, WPARAM keys, POINT editPoint) const {
    POINT screen = MapPoint(editPoint, combo_.EditWindow(), nullptr);
    const HWND under = WindowFromPoint(screen);
    if (!under) return;
    ScreenToClient(under, &screen);
    PostMessageA(under, message, keys, PointToLParam(screen));
}

bool ComboEditInput::StartsTextDrag(POINT editPoint) const {
    if (combo_.IsDesignTime() || combo_.DragDrop().dragMode <= vnlOLEDragManual || combo_.DragDrop().IsDragging()) {
        return false;
    }
    if (!ClientHolds(combo_.EditWindow(), editPoint)) return false;
    const auto [start, end] = EditSelectionOf(combo_.EditWindow());
    const auto position =
        static_cast<DWORD>(LOWORD(SendMessageA(combo_.EditWindow(), EM_CHARFROMPOS, 0, PointToLParam(editPoint))));
    return start <= position && position < end;
}

std::optional<LRESULT> ComboEditInput::OnButtonDown(UINT message, WPARAM keys, POINT point, short button) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    const ComboHit hit = combo.DropDown().HitTest(point);
    combo.activity.pressBeganInEdit = hit == ComboHit::Edit && !combo.settings.IsList();
    if (hit == ComboHit::Outside) {
        if (GetCapture() == combo.EditWindow()) ReleaseCapture();
        combo.DropDown().Close(false);
        // The press was meant for whatever lies there; it arrives once, where it was made.
        PostToWindowUnder(message, keys, point);
        return 0;
    }
    if (hit == ComboHit::Control) PressButton(!combo.activity.buttonPressed);
    if (combo.activity.open && (hit == ComboHit::Edit || hit == ComboHit::Control)) {
        combo.DropDown().Close(hit == ComboHit::Edit);
        // A press on the button keeps it pressed, and the capture with the edit, until the release.
        if (hit == ComboHit::Control) PressButton(true);
        // The press only closes, as a press outside would; the edit does not see it.
        return 0;
    }
    if (!combo.activity.open && (hit == ComboHit::Control || (hit == ComboHit::Edit && combo.settings.IsList()))) {
        if (!combo.settings.locked) {
            SetFocus(combo.EditWindow());
            combo.DropDown().Open();
        }
        return 0;
    }
    if (hit == ComboHit::List) combo.activity.listClicked = true;
    if (hit != ComboHit::List && hit != ComboHit::ListScrollBar) {
        combo.FireEvent(DISPID_MOUSEDOWN, {button, GetShiftState(), point.x, point.y});
        if (!alive->Window()) return 0;
    }
    if (button == event_button::Left && StartsTextDrag(point)) {
        static_cast<void>(combo.OLEDrag());
        return 0;
    }
    PassToList(message, keys, point, hit);
    // The grid takes the focus for a press, which belongs in the edit portion.
    if (alive->Window() && hit == ComboHit::List && GetFocus() == combo.ListWindow()) SetFocus(combo.EditWindow());
    doubleClicked_ &= static_cast<short>(~button);
    if (hit == ComboHit::Edit) return std::nullopt;
    return 0;
}

std::optional<LRESULT> ComboEditInput::OnButtonUp(UINT message, WPARAM keys, POINT point, short button) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    PressButton(false);
    if (!combo.activity.open && GetCapture() == combo.EditWindow()) ReleaseCapture();
    const ComboHit hit = combo.DropDown().HitTest(point);
    const bool handled = hit != ComboHit::Edit && !combo.activity.pressBeganInEdit;
    // A release on the list fires its events there, as its press did.
    if (hit != ComboHit::Outside && hit != ComboHit::List) {
        if (hit != ComboHit::ListScrollBar)
            combo.FireEvent(DISPID_MOUSEUP, {button, GetShiftState(), point.x, point.y});
        if (alive->Window() && !(doubleClicked_ & button)) combo.FireEvent(DISPID_CLICK);
    }
    if (alive->Window() && hit != ComboHit::Outside) PassToList(message, keys, point, hit);
    doubleClicked_ &= static_cast<short>(~button);
    combo.activity.pressBeganInEdit = false;
    // The grid may have taken the capture and the focus for the press.
    if (alive->Window() && GetFocus() == combo.ListWindow()) SetFocus(combo.EditWindow());
    if (alive->Window() && combo.activity.open && GetCapture() != combo.EditWindow()) SetCapture(combo.EditWindow());
    return handled ? std::optional<LRESULT>(0) : std::nullopt;
}

std::optional<LRESULT> ComboEditInput::OnDoubleClick(UINT message, WPARAM keys, POINT point, short button) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    const ComboHit hit = combo.DropDown().HitTest(point);
    if (hit != ComboHit::Outside) {
        if (hit != ComboHit::ListScrollBar && hit != ComboHit::List) combo.FireEvent(DISPID_DBLCLICK);
        doubleClicked_ |= button;
        if (alive->Window() && hit != ComboHit::Edit) PassToList(message, keys, point, hit);
    }
    const bool handled = hit != ComboHit::Edit || combo.settings.IsList();
    return handled ? std::optional<LRESULT>(0) : std::nullopt;
}

std::optional<LRESULT> ComboEditInput::OnMouseMove(WPARAM keys, POINT point) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    const ComboHit hit = combo.DropDown().HitTest(point);
    // Any move uses up the one that is ignored, wherever it goes.
    const bool ignored = std::exchange(combo.activity.ignoreFirstMove, false);
    if (hit != ComboHit::Outside && !ignored) {
        // The list's own window reports nothing while it is open, so a move over it is reported here, once.
        if (hit != ComboHit::ListScrollBar) {
            combo.FireEvent(DISPID_MOUSEMOVE, {ButtonsOf(keys), GetShiftState(), point.x, point.y});
        }
        if (alive->Window()) PassToList(WM_MOUSEMOVE, keys, point, hit);
    }
    if (alive->Window() && GetCapture() == combo.EditWindow()) {
        POINT screen = MapPoint(point, combo.EditWindow(), nullptr);
        if (const HWND under = WindowFromPoint(screen)) {
            const LRESULT area = SendMessageA(under, WM_NCHITTEST, 0, PointToLParam(screen));
            if (area != HTNOWHERE && area != HTERROR) {
                SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(area, WM_MOUSEMOVE));
            }
        }
    }
    return hit == ComboHit::Edit ? std::nullopt : std::optional<LRESULT>(0);
}

std::optional<LRESULT> ComboEditInput::OnKeyDown(UINT message, WPARAM key) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    // Page Up and Page Down too: they go to the list past its window's handler, which would otherwise fire for them.
    auto code = static_cast<short>(key);
    combo.FireEvent(DISPID_KEYDOWN, {&code, GetShiftState()});
    if (!alive->Window()) return 0;
    key = static_cast<WPARAM>(static_cast<WORD>(code));
    const bool alt = message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    switch (key) {
        case 0:
        case VK_ESCAPE:
        case VK_RETURN: return 0;
        case VK_F4:
            if (combo.activity.open) {
                combo.DropDown().Close(true);
            } else if (!combo.settings.locked) {
                combo.DropDown().Open();
            }
            return std::nullopt;
        case VK_DOWN:
        case VK_UP:
            if (!alt) return OnControlKey(key);
            if (key == VK_DOWN && !combo.settings.locked) combo.DropDown().Open();
            // The system must see the key, or it takes the release of Alt for a call of the menu.
            return std::nullopt;
        case VK_PRIOR:
        case VK_NEXT: return OnControlKey(key);
        case VK_TAB: return std::nullopt;
        default: return std::nullopt;
    }
}

std::optional<LRESULT> ComboEditInput::OnControlKey(WPARAM key) {
    VtlCombo& combo = combo_;
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            if (combo.settings.locked) return 0;
            combo.SendToList(WM_KEYDOWN, key, 0);
            return 0;
        case VK_HOME:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_DELETE:
            combo.activity.settingText = false;
            if (key == VK_DELETE && combo.settings.IsList()) return 0;
            return combo.CallEditProc(WM_KEYDOWN, key, 0);
        case VK_TAB:
            if (GetCapture() == combo.EditWindow()) ReleaseCapture();
            return 1;
        case VK_RETURN: combo.DropDown().Close(true); return 0;
        default: return std::nullopt;
    }
}

std::optional<LRESULT> ComboEditInput::OnKeyUp(WPARAM key) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    auto code = static_cast<short>(key);
    combo.FireEvent(DISPID_KEYUP, {&code, GetShiftState()});
    if (!alive->Window()) return 0;
    switch (code) {
        case 0:
        case VK_ESCAPE:
        case VK_RETURN: return 0;
        case VK_UP:
            if (GetKeyState(VK_MENU) < 0 && combo.activity.open) {
                combo.DropDown().Close(true);
                return 0;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

void ComboEditInput::OnCharacter(UINT character) {
    VtlCombo& combo = combo_;
    const auto alive = combo.KeepAlive();
    auto keyAscii = static_cast<short>(character);
    combo.FireEvent(DISPID_KEYPRESS, {&keyAscii});
    if (!alive->Window() || keyAscii == 0 || combo.settings.locked) return;
    const auto typed = static_cast<WORD>(keyAscii);
    const DeferredEvents& deferred = combo.Deferred();
    switch (typed) {
        case VK_ESCAPE: combo.DropDown().Close(true); return;
        case VK_RETURN:
            if (combo.activity.open || combo.settings.IsSimple()) {
                const auto request = combo.settings.autoCompletion ? RowTextRequest::Show : RowTextRequest::Choose;
                deferred.Post(msg::ShowRowText, request, combo.Rows().CurrentRow());
                deferred.Post(msg::ShowRowText, RowTextRequest::Choose, 0);
                combo.DropDown().Close(true);
            } else if (combo.settings.limitToList) {
                deferred.Post(msg::ShowRowText, RowTextRequest::Commit, 0);
            }
            return;
        case VK_BACK:
            combo.CallEditProc(WM_CHAR, VK_BACK, 0);
            if (combo.settings.IsList()) {
                combo.Search().typedText.Clear();
            } else {
                combo.activity.backspaceTyped = true;
                deferred.PostOnce(msg::MatchEditText, true);
            }
            return;
        default: break;
    }
    if (typed > 0xFF) {
        // A double-byte character reaches the edit as its two bytes.
        combo.CallEditProc(WM_CHAR, HIBYTE(typed), 0);
        combo.CallEditProc(WM_CHAR, LOBYTE(typed), 0);
    } else if (combo.settings.IsList()) {
        combo.Search().AddTypedCharacter(typed);
    } else {
        combo.CallEditProc(WM_CHAR, typed, 0);
    }
    deferred.PostOnce(msg::MatchEditText, true);
}

std::optional<LRESULT> ComboEditInput::OnFocus(bool gained, HWND other) {
    VtlCombo& combo = combo_;
    const HWND edit = combo.EditWindow();
    const bool inside = other == combo.HostWindow() || other == combo.ListWindow() || other == edit;
    if (gained) {
        // The control window hears where the focus came from, so that the container learns of a click straight
        // into the edit.
        if (other != combo.HostWindow())
            SendMessageA(combo.HostWindow(), WM_SETFOCUS, reinterpret_cast<WPARAM>(inside ? edit : other), 0);
        if (other == combo.ListWindow()) return combo.settings.IsList() ? std::optional<LRESULT>(0) : std::nullopt;
        if (combo.settings.IsList()) {
            combo.CallEditProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(other), 0);
            HideCaret(edit);
            combo.Redraw();
            return 0;
        }
        const LRESULT result = combo.CallEditProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(other), 0);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return result;
    }
    if (inside) return std::nullopt;
    SendMessageA(combo.HostWindow(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
    const LRESULT result = combo.CallEditProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
    if (combo.settings.IsList()) {
        combo.Redraw();
    } else {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    }
    combo.DropDown().Close(true);
    return result;
}

LRESULT ComboEditInput::DialogCode(WPARAM virtualKey) const {
    const VtlCombo& combo = combo_;
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Tab is the container's, and so are Enter and Escape when they would do nothing here: a dialog's default and
    // cancel buttons then still answer them. The combo selects its text itself when it takes the focus.
    const bool entersRow = combo.activity.open || combo.settings.IsSimple() || combo.settings.limitToList;
    if ((virtualKey == VK_RETURN && entersRow) || (virtualKey == VK_ESCAPE && combo.activity.open)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

void ComboEditInput::OnControlFocus(bool gained, HWND other) {
    VtlCombo& combo = combo_;
    const HWND edit = combo.EditWindow();
    if (gained) {
        if (other == edit) return;
        if (const auto site = combo.Site().ControlSite()) site->OnFocus(TRUE);
        if (!combo.IsUIActive()) combo.InPlaceActivate(OLEIVERB_UIACTIVATE);
        if (GetFocus() != edit) SetFocus(edit);
        return;
    }
    if (other == edit || other == combo.ListWindow() || other == combo.HostWindow()) return;
    if (const auto site = combo.Site().ControlSite()) site->OnFocus(FALSE);
    if (combo.settings.limitToList) combo.Deferred().Post(msg::ShowRowText, RowTextRequest::Commit, 0);
}

bool ComboEditInput::OnControlButton(UINT message, POINT point) {
    VtlCombo& combo = combo_;
    if (!Contains(combo.Geometry().button, point)) return false;
    if (message == WM_LBUTTONDOWN) {
        PressButton(true);
        SetFocus(combo.EditWindow());
        if (!combo.settings.locked) combo.DropDown().Open();
    } else {
        PressButton(false);
    }
    return true;
}

}  // namespace vtl
