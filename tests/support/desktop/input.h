#pragma once

#include <functional>
#include <string_view>

#include "framework/win32/platform.h"

// What a user does to a window, as the messages that the system would send. Points are client coordinates.

namespace vtl::test {

/// Dispatches pending messages. The bound matters: a drag reposts its mouse move without end.
void Pump(int mostMessages = 500);
/// Pumps, with timers running, until `done` holds; false when the time is up first.
bool PumpUntil(const std::function<bool()>& done, DWORD timeLimitMs = 10'000);

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

/// Makes GetKeyState report the modifier keys as held, for a scope.
class HeldKeys {
public:
    explicit HeldKeys(Modifiers modifiers);
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys();

private:
    Modifiers former_;
};

/// Key down, the character that the key would type if it is Enter, Escape, Tab, Backspace or Space, and key up.
void PressKey(HWND window, UINT virtualKey, Modifiers modifiers = {});
/// Key down, character and key up for each character.
void TypeText(HWND window, std::string_view text);

/// Moves the pointer there and sends one mouse message, to the window that holds the capture if any does.
void SendMouse(HWND window, UINT message, POINT point, Modifiers modifiers = {});
void Click(HWND window, POINT point, Modifiers modifiers = {});
void DoubleClick(HWND window, POINT point);
void Drag(HWND window, POINT from, POINT to, Modifiers modifiers = {});
/// One notch away from the user is WHEEL_DELTA.
void TurnWheel(HWND window, int delta, Modifiers modifiers = {});

}  // namespace vtl::test
