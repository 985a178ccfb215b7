/*
 * Answers for the pointer, the keyboard and the clock through one replaceable object. The active
 * source starts as the system's, and an override swaps it for its own lifetime. The
 * window-relative helpers go through the virtual calls, so they follow a replaced source too.
 */
#include "grid/input/input_source.h"

#include <utility>

namespace vtl {
namespace {

InputSource systemInput;
InputSource* activeInput = &systemInput;

}  // namespace

POINT InputSource::PointerPosition() const {
    POINT pointer{};
    GetCursorPos(&pointer);
    return pointer;
}

void InputSource::MovePointer(POINT to) { SetCursorPos(to.x, to.y); }

void InputSource::ClipPointer(const RECT* area) { ClipCursor(area); }

RECT InputSource::PointerClip() const {
    RECT area{};
    GetClipCursor(&area);
    return area;
}

// The high bit marks a key that is down, which makes the value negative.
bool InputSource::IsKeyDown(int key) const { return GetKeyState(key) < 0; }

bool InputSource::IsKeyHeldNow(int key) const {
    // The system answers for the buttons as they lie under the hand, which the user may have swapped.
    if ((key == VK_LBUTTON || key == VK_RBUTTON) && GetSystemMetrics(SM_SWAPBUTTON)) {
        key = key == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
    }
    return GetAsyncKeyState(key) < 0;
}

DWORD InputSource::TickCount() const { return GetTickCount(); }

POINT InputSource::PointerIn(HWND window) const {
    POINT pointer = PointerPosition();
    ScreenToClient(window, &pointer);
    return pointer;
}

void InputSource::MovePointerIn(HWND window, POINT to) {
    ClientToScreen(window, &to);
    MovePointer(to);
}

InputSource& Input() { return *activeInput; }

InputOverride::InputOverride(InputSource& source) : previous_(std::exchange(activeInput, &source)) {}

// Nested overrides must end in reverse order, since each puts back the source it found.
InputOverride::~InputOverride() { activeInput = previous_; }

}  // namespace vtl
