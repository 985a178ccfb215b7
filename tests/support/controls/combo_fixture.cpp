/*
 * Opens a filled combo for tests, finds the windows that it consists of, and feeds it input
 * through the system's own queue. The pointer and key functions build INPUT records and pass them
 * to `Send`, which injects them and pumps this thread's messages before it returns. Pointer
 * functions take screen coordinates, whereas `Button` answers in the control's client coordinates,
 * so a caller has to convert between them.
 */
#include "support/controls/combo_fixture.h"

#include "framework/win32/rect.h"
#include "grid/api/grid_window.h"
#include "resources/guids.h"

namespace vtl::test {
namespace {

struct OwnedGrid {
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK FindOwnedGrid(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<OwnedGrid*>(parameter);
    char name[64]{};
    GetClassNameA(window, name, sizeof name);
    // The owner is compared too, so that the drop-down of a combo on another form is passed over.
    // TRUE continues the enumeration and FALSE ends it at the first match.
    if (std::string_view(name) != GridClassName || GetWindow(window, GW_OWNER) != search.owner) return TRUE;
    search.found = window;
    return FALSE;
}

BOOL CALLBACK FindShownGrid(HWND window, LPARAM found) {
    char name[64]{};
    GetClassNameA(window, name, sizeof name);
    if (std::string_view(name) != GridClassName || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void Send(std::initializer_list<INPUT> inputs) {
    // SendInput wants a pointer to mutable records, which an initializer list cannot give. One
    // call for the whole batch keeps other input from slipping in between.
    std::vector<INPUT> all(inputs);
    SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT));
    Pump();
    // Injected input may reach the queue after the first pump has found it empty; the pause and
    // the second pump catch it.
    Sleep(20);
    Pump();
}

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
    INPUT input{.type = INPUT_MOUSE};
    input.mi = {.dx = dx, .dy = dy, .mouseData = data, .dwFlags = flags};
    return input;
}

INPUT Key(WORD key, bool up) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = key, .dwFlags = up ? KEYEVENTF_KEYUP : 0u};
    return input;
}

// Absolute moves span 0 to 65535 across the primary screen, and half the width is added to round
// to the nearest step. On a screen 1920 wide, x = 0 gives 0 and x = 1919 gives 65535.
INPUT MoveTo(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    return Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (screen.x * 65535 + width / 2) / (width - 1),
                 (screen.y * 65535 + height / 2) / (height - 1));
}

}  // namespace

ComboFixture::ComboFixture(Unopened, SiteOptions options) : ControlFixture(clsid::VtlCombo, std::move(options)) {}

ComboFixture::ComboFixture(SiteOptions options) : ComboFixture(NotOpened, std::move(options)) {
    Open();
    Settle();
    // `Fill` names the data fields, so it comes before the two properties that refer to them.
    Fill(Fruit);
    Put("ListField", "Name");
    Put("BoundColumn", "Code");
    Settle();
}

// With a null parent FindWindowExA would search the desktop's children, hence the test for a
// window.
HWND ComboFixture::Edit() const { return Window() ? FindWindowExA(Window(), nullptr, "EDIT", nullptr) : nullptr; }

HWND ComboFixture::List() const {
    if (!Window()) return nullptr;
    if (const HWND child = FindWindowExA(Window(), nullptr, GridClassName, nullptr)) return child;
    // A grid that is no child is a popup, and the system makes a top-level window its owner, so
    // the search compares with the control's root.
    OwnedGrid search{GetAncestor(Window(), GA_ROOT)};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedGrid, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Without a list GetWindowRect fails and the rectangle stays all zero.
RECT ComboFixture::ListOnScreen() const {
    RECT bounds{};
    GetWindowRect(List(), &bounds);
    return bounds;
}

RECT ComboFixture::ControlOnScreen() const {
    RECT bounds{};
    GetWindowRect(Window(), &bounds);
    return bounds;
}

POINT ComboFixture::Button() const {
    RECT client{};
    GetClientRect(Window(), &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // For a client area of 120 by 21 and a scroll bar width of 17 this is (109, 10).
    return {client.right - 3 - width / 2, client.bottom / 2};
}

void PointerMove(POINT screen) { Send({MoveTo(screen)}); }

void PointerClick(POINT screen) {
    // The move is sent and handled by itself, so that the window has seen the pointer arrive
    // before the button goes down.
    Send({MoveTo(screen)});
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void RightClick(POINT screen) {
    Send({MoveTo(screen)});
    Send({Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_RIGHTUP)});
}

// The cast keeps the sign bits: -120 travels as 0xFFFFFF88.
void WheelTurn(int delta) { Send({Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta))}); }

void KeyStroke(WORD virtualKey, bool alt) {
    if (alt) {
        Send({Key(VK_MENU, false), Key(virtualKey, false), Key(virtualKey, true), Key(VK_MENU, true)});
    } else {
        Send({Key(virtualKey, false), Key(virtualKey, true)});
    }
}

void KeyTyping(std::string_view text) {
    for (const char character : text) {
        const SHORT key = VkKeyScanA(character);
        // The high byte's lowest bit means Shift: "A" yields 0x0141, Shift with key 0x41.
        if (HIBYTE(key) & 1) {
            Send({Key(VK_SHIFT, false), Key(LOBYTE(key), false), Key(LOBYTE(key), true), Key(VK_SHIFT, true)});
        } else {
            KeyStroke(LOBYTE(key));
        }
    }
}

HWND ShownDropDown() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownGrid, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace vtl::test
