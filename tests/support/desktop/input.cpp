/*
 * Simulates keys and mouse by sending messages straight to a window, and edits the thread's
 * key-state table to match. That table belongs to the calling thread, so the window must be on the
 * same thread for its GetKeyState to agree. Keys go through `Stroke` and mouse buttons and moves
 * through `SendMouse`; both hold the modifiers with `HeldKeys` and put the former ones back on
 * return. Sent messages bypass the queue, so `Pump` and `PumpUntil` are there for whatever the
 * window posts.
 */
#include "support/desktop/input.h"

#include <array>

namespace vtl::test {
namespace {

constexpr BYTE KeyIsDown = 0x80;
constexpr LPARAM KeyDownDetails = 1;
// A repeat count of 1 with the two top bits set: the key was down and is now being released.
constexpr LPARAM KeyUpDetails = static_cast<LPARAM>(0xC0000001);
constexpr int DragSteps = 4;

bool IsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

void SetDown(int virtualKey, bool down) {
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    // Writes the whole byte, so the key's toggle bit is cleared as well.
    keys[virtualKey] = down ? KeyIsDown : 0;
    SetKeyboardState(keys.data());
}

void Hold(Modifiers modifiers) {
    SetDown(VK_SHIFT, modifiers.shift);
    SetDown(VK_CONTROL, modifiers.control);
    SetDown(VK_MENU, modifiers.alt);
}

void TrackButton(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return SetDown(VK_LBUTTON, true);
        case WM_LBUTTONUP: return SetDown(VK_LBUTTON, false);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: return SetDown(VK_RBUTTON, true);
        case WM_RBUTTONUP: return SetDown(VK_RBUTTON, false);
    }
}

WORD MouseKeyFlags() {
    return (IsDown(VK_LBUTTON) ? MK_LBUTTON : 0) | (IsDown(VK_RBUTTON) ? MK_RBUTTON : 0) |
           (IsDown(VK_SHIFT) ? MK_SHIFT : 0) | (IsDown(VK_CONTROL) ? MK_CONTROL : 0);
}

void Stroke(HWND window, UINT virtualKey, BYTE character, Modifiers modifiers) {
    const HeldKeys held(modifiers);
    SendMessageA(window, modifiers.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyDownDetails);
    // With Alt held, the stroke is a system key and sends no WM_CHAR.
    if (character && !modifiers.alt) SendMessageA(window, WM_CHAR, character, KeyDownDetails);
    SendMessageA(window, modifiers.alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyUpDetails);
}

}  // namespace

void Pump(int mostMessages) {
    // The limit ends the loop even if a handler keeps posting new messages.
    for (MSG message; mostMessages-- > 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeLimitMs) {
    for (const DWORD start = GetTickCount(); !done(); Pump()) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start > timeLimitMs) return false;
        // Wakes for new messages or after a short timeout, so a condition that changes without a
        // message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
    }
    return true;
}

// The former state is read in the initialiser, before the body overwrites it.
HeldKeys::HeldKeys(Modifiers modifiers) : former_{IsDown(VK_SHIFT), IsDown(VK_CONTROL), IsDown(VK_MENU)} {
    Hold(modifiers);
}

HeldKeys::~HeldKeys() { Hold(former_); }

void PressKey(HWND window, UINT virtualKey, Modifiers modifiers) {
    // For these keys the character code equals the virtual key code, so one value serves both
    // messages.
    const bool types = virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_TAB ||
                       virtualKey == VK_BACK || virtualKey == VK_SPACE;
    Stroke(window, virtualKey, types ? virtualKey : 0, modifiers);
}

void TypeText(HWND window, std::string_view text) {
    for (const char character : text) {
        const SHORT key = VkKeyScanA(character);
        // "A" yields 0x0141: key 0x41 with Shift. WM_CHAR gets the character itself, not the key.
        Stroke(window, LOBYTE(key), character, {.shift = HIBYTE(key) == 1});
    }
}

void SendMouse(HWND window, UINT message, POINT point, Modifiers modifiers) {
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    const HWND captured = GetCapture();
    // As with real input, a window that has captured the mouse gets the message, with the point
    // converted from `window` to its own client coordinates.
    const HWND target = captured ? captured : window;
    const POINT onScreen = point;
    ScreenToClient(target, &point);

    const HeldKeys held(modifiers);
    // The system asks a window that has not captured the mouse for its cursor before each mouse message.
    if (!captured) {
        const auto hit = static_cast<WORD>(SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(onScreen.x, onScreen.y)));
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
    }
    // Must precede `MouseKeyFlags`, so that a button-down message carries its own button's flag
    // and a button-up message does not. The state lasts between calls, which is how the moves of
    // `Drag` show the button as held.
    TrackButton(message);
    SendMessageA(target, message, MouseKeyFlags(), MAKELPARAM(point.x, point.y));
}

void Click(HWND window, POINT point, Modifiers modifiers) {
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) SendMouse(window, message, point, modifiers);
}

// Follows the system's sequence: down, up, double-click, up.
void DoubleClick(HWND window, POINT point) {
    Click(window, point);
    for (const UINT message : {WM_LBUTTONDBLCLK, WM_LBUTTONUP}) SendMouse(window, message, point);
}

void Drag(HWND window, POINT from, POINT to, Modifiers modifiers) {
    SendMouse(window, WM_MOUSEMOVE, from, modifiers);
    SendMouse(window, WM_LBUTTONDOWN, from, modifiers);
    for (int step = 1; step <= DragSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on `to`: from x = 10 to 17
        // the moves go to 11, 13, 15 and 17.
        const POINT between{from.x + (to.x - from.x) * step / DragSteps, from.y + (to.y - from.y) * step / DragSteps};
        SendMouse(window, WM_MOUSEMOVE, between, modifiers);
    }
    SendMouse(window, WM_LBUTTONUP, to, modifiers);
}

void TurnWheel(HWND window, int delta, Modifiers modifiers) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const HeldKeys held(modifiers);
    // WM_MOUSEWHEEL takes screen coordinates, unlike the other mouse messages here, so the
    // window's centre is passed unconverted.
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), delta),
                 MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

}  // namespace vtl::test
