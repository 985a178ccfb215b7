/*
 * Plays mouse and keyboard input by delivering messages straight to the grid or its editor, while
 * `input` holds the pointer and keys that the engine asks about. Mouse actions and modifiers
 * change that state before their message goes out, so that the two agree. Clicks and drags are
 * built from SendMouse, and key messages go to the window that KeyTarget names at that moment.
 */
#include "framework/win32/scope_exit.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

constexpr LPARAM KeyDownData = 1;
// Marks a key that was down and is now going up, with a repeat count of 1.
constexpr LPARAM KeyUpData = MAKELPARAM(1, KF_UP | KF_REPEAT);

bool BringsCharacter(int key) {
    return key == VK_RETURN || key == VK_TAB || key == VK_ESCAPE || key == VK_BACK || key == VK_SPACE;
}

}  // namespace

WPARAM GridFixture::MouseKeys() const {
    return (input.IsKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0) | (input.IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) |
           (input.IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
}

void GridFixture::SendMouse(UINT message, POINT at) {
    input.pointer = at;
    ClientToScreen(window_, &input.pointer);
    // The system sends neither of these two messages while a window holds the capture.
    if (GetCapture() != window_) {
        Deliver(WM_NCHITTEST, 0, MAKELPARAM(input.pointer.x, input.pointer.y));
        Deliver(WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, message));
    }
    Deliver(message, MouseKeys(), MAKELPARAM(at.x, at.y));
}

void GridFixture::MoveMouse(POINT to) { SendMouse(WM_MOUSEMOVE, to); }

void GridFixture::Press(POINT at) {
    MoveMouse(at);
    // MouseKeys reads this set, so it changes before the message: a button down carries
    // MK_LBUTTON, a button up does not.
    input.keysDown.insert(VK_LBUTTON);
    SendMouse(WM_LBUTTONDOWN, at);
}

void GridFixture::Release(POINT at) {
    input.keysDown.erase(VK_LBUTTON);
    // This may destroy the grid. The loop below therefore checks window_, as a null handle would
    // make PeekMessageA take the moves of every window of the thread.
    SendMouse(WM_LBUTTONUP, at);
    // The moves that a drag has posted to itself would claim that the button is still down.
    MSG stale;
    while (window_ && PeekMessageA(&stale, window_, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) continue;
}

void GridFixture::Click(POINT at) {
    Press(at);
    Release(at);
}

void GridFixture::DoubleClick(POINT at) {
    Click(at);
    input.keysDown.insert(VK_LBUTTON);
    // The double-click message takes the place of the second button down, so the order is down,
    // up, double-click, up.
    SendMouse(WM_LBUTTONDBLCLK, at);
    Release(at);
}

void GridFixture::Drag(POINT from, POINT to) {
    Press(from);
    MoveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveMouse(to);
    Release(to);
}

LRESULT GridFixture::Wheel(int delta) {
    // Unlike the other mouse messages, the wheel carries screen coordinates, which is how the
    // pointer is kept.
    return Deliver(WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), delta), MAKELPARAM(input.pointer.x, input.pointer.y));
}

HWND GridFixture::KeyTarget() const { return IsChild(window_, GetFocus()) ? GetFocus() : window_; }

void GridFixture::Key(int key, std::initializer_list<int> modifiers) {
    const ScopedValue held{input.keysDown, input.keysDown};
    input.keysDown.insert(modifiers);
    // With Alt held the system sends the WM_SYSKEY messages instead, and no WM_CHAR follows here.
    const bool alt = input.IsKeyDown(VK_MENU);
    const LPARAM altData = alt ? MAKELPARAM(0, KF_ALTDOWN) : 0;

    // The system queues the character for the window that had the focus when the key went down.
    const WindowTarget first{KeyTarget()};
    first.Deliver(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyDownData | altData);
    if (!alt && BringsCharacter(key)) first.Deliver(WM_CHAR, key, KeyDownData);
    // The focus is looked up again, because the key down may have opened or closed an editor.
    WindowTarget{KeyTarget()}.Deliver(alt ? WM_SYSKEYUP : WM_KEYUP, key, KeyUpData | altData);
}

void GridFixture::Type(std::string_view characters) {
    // The target is looked up for each character, since the first may open an editor that takes
    // the rest. The unsigned type keeps characters above 127 from turning into negative codes.
    for (const unsigned char character : characters) WindowTarget{KeyTarget()}.Deliver(WM_CHAR, character, KeyDownData);
}

}  // namespace vtl::test
