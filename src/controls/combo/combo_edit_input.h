#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

class VtlCombo;
enum class ComboHit;

/// The mouse, the keys and the focus as the edit portion receives them. While the drop-down is open the edit holds
/// the capture, so every mouse message passes here first, and those that fall on the list are handed to its grid.
class ComboEditInput {
public:
    explicit ComboEditInput(VtlCombo& combo) : combo_(combo) {}

    /// The edit's messages; an empty answer leaves the message to the edit itself.
    std::optional<LRESULT> OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Keys that reach the control's window rather than the edit, as a container translates them.
    std::optional<LRESULT> OnControlKey(WPARAM key);
    /// The answer to WM_GETDLGCODE of the edit and the control window for the key `virtualKey`.
    LRESULT DialogCode(WPARAM virtualKey) const;
    /// Focus messages of the control's window.
    void OnControlFocus(bool gained, HWND other);
    /// A press or release on the button, in the control's coordinates; false elsewhere.
    bool OnControlButton(UINT message, POINT point);

private:
    std::optional<LRESULT> OnButtonDown(UINT message, WPARAM keys, POINT point, short button);
    std::optional<LRESULT> OnButtonUp(UINT message, WPARAM keys, POINT point, short button);
    std::optional<LRESULT> OnDoubleClick(UINT message, WPARAM keys, POINT point, short button);
    std::optional<LRESULT> OnMouseMove(WPARAM keys, POINT point);
    std::optional<LRESULT> OnKeyDown(UINT message, WPARAM key);
    std::optional<LRESULT> OnKeyUp(WPARAM key);
    void OnCharacter(UINT character);
    std::optional<LRESULT> OnFocus(bool gained, HWND other);
    /// Hands a mouse message to the list's grid, in its client coordinates.
    void PassToList(UINT message, WPARAM keys, POINT editPoint, ComboHit hit);
    void PostToWindowUnder(UINT message, WPARAM keys, POINT editPoint) const;
    bool StartsTextDrag(POINT editPoint) const;
    void PressButton(bool pressed);

    VtlCombo& combo_;
    /// A set bit keeps the next release of that button from being a click.
    short doubleClicked_ = 0;
};

}  // namespace vtl
