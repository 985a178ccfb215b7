/*
 * Sends window messages to a hosted control and checks the events its container records, the
 * messages the control goes on to handle and the keys it claims. Handlers set on the host's event
 * recorder may change an argument, hide the control or let it go while the message is still being
 * processed. Each case builds its own open control, so none depends on another.
 */
#include "framework/control/panel.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

TEST_CASE_FIXTURE(OpenPanelFixture, "control: mouse events") {
    // Clearing first makes each result cover just the messages of its own call.
    const auto send = [&](std::initializer_list<UINT> messages) {
        host.events.Clear();
        for (const UINT message : messages) SendMessageA(host.Window(), message, 0, MAKELPARAM(3, 4));
        return host.events.Sequence();
    };
    // A Click needs a press before the release: the release after the double click gives none, nor
    // does the lone one below.
    CHECK(send({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) ==
          "MouseDown MouseUp Click DblClick MouseUp");
    CHECK(send({WM_LBUTTONUP}) == "MouseUp");
    CHECK(send({WM_MBUTTONDOWN, WM_MBUTTONUP}) == "MouseDown MouseUp Click");
    CHECK(host.events.All()[0].arguments[0] == event_button::Middle);

    const HeldKeys held({.shift = true, .alt = true});
    // Both masks come to 5, 1 for left plus 4 for middle and 1 for Shift plus 4 for Alt; the x of
    // -1 must keep its sign.
    SendMessageA(host.Window(), WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON, MAKELPARAM(-1, 5));
    const auto& moved = host.events.All().back().arguments;
    CHECK(std::array{moved[0].Int(), moved[1].Int(), moved[2].Int(), moved[3].Int()} == std::array{5L, 5L, -1L, 5L});

    host.As<IOleControl>()->FreezeEvents(TRUE);
    CHECK(send({WM_LBUTTONDOWN}) == "");
    host.As<IOleControl>()->FreezeEvents(FALSE);
    CHECK(panel.FireEvent(1234) == DISP_E_MEMBERNOTFOUND);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: handlers change and swallow keys") {
    host.events.On("KeyDown", [&](const EventCall& call) {
        CHECK(panel.IsFiring());
        // A KeyCode of 0 swallows 'A' before the control handles it, while 'B' goes on as 'C'.
        call.Set("KeyCode", call[0] == 'A' ? 0 : 'C');
    });
    SendMessageA(host.Window(), WM_KEYDOWN, 'A', 0);
    CHECK(Handled(WM_KEYDOWN) == 0);
    SendMessageA(host.Window(), WM_KEYDOWN, 'B', 0);
    CHECK(panel.messages.back() == std::pair<UINT, WPARAM>(WM_KEYDOWN, 'C'));
    CHECK_FALSE(panel.IsFiring());

    constexpr WPARAM DoubleByteCharacter = 0x82A0;
    // With no KeyPress handler set yet, the character must come back whole, not cut to one byte.
    CHECK(SendMessageA(host.Window(), KeyPressOfferMessage(), DoubleByteCharacter, 0) == DoubleByteCharacter);
    host.events.On("KeyPress", [](const EventCall& call) { call.Set("KeyAscii", 65); });
    CHECK(SendMessageA(host.Window(), KeyPressOfferMessage(), 97, 0) == 65);
    CHECK(panel.messages.back() == std::pair<UINT, WPARAM>(KeyPressOfferMessage(), 65));
}

TEST_CASE("control: a handler may release the last reference") {
    for (const UINT message : {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}, UINT{WM_KEYDOWN}, KeyPressOfferMessage()}) {
        for (const auto letGo : {&HostedControl::Close, &HostedControl::Abandon}) {
            OpenPanelFixture fixture;
            const HWND window = fixture.host.Window();
            // Sent before the handler is set, so that a WM_LBUTTONUP below ends a real press.
            SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
            fixture.host.events.OnAny([&](const EventCall&) { (fixture.host.*letGo)(); });
            SendMessageA(window, message, 'A', 0);
            CHECK_FALSE(IsWindow(window));
            // Checked while the fixture still exists: its later cleanup must not be what frees the
            // control.
            CHECK(CanUnloadNow() == S_OK);
        }
    }
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: a message goes no further when its handler hides the control") {
    host.events.On("MouseDown", [&](const EventCall&) { host.DoVerb(OLEIVERB_HIDE); });
    SendMessageA(host.Window(), WM_LBUTTONDOWN, 0, 0);
    CHECK(Handled(WM_LBUTTONDOWN) == 0);
}

TEST_CASE("control: a designer keeps its own cursor until the control is UI-active") {
    OpenPanelFixture fixture({.designMode = true});
    SendMessageA(fixture.host.Window(), WM_SETCURSOR, 0, 0);
    CHECK(fixture.Handled(WM_SETCURSOR) == 0);
    fixture.host.Focus();
    SendMessageA(fixture.host.Window(), WM_SETCURSOR, 0, 0);
    CHECK(fixture.Handled(WM_SETCURSOR) > 0);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: claims navigation keys only while it has the focus") {
    const auto active = host.As<IOleInPlaceActiveObject>();
    const auto translate = [&](WPARAM key) {
        MSG message{.hwnd = GetFocus(), .message = WM_KEYDOWN, .wParam = key};
        return active->TranslateAccelerator(&message);
    };
    SetFocus(form.Window());
    CHECK(translate(VK_DOWN) == S_FALSE);
    host.Focus();
    for (const WPARAM key : {VK_TAB, VK_RETURN, VK_PRIOR, VK_DOWN, VK_DELETE}) CHECK(translate(key) == S_OK);
    CHECK(translate('A') == S_FALSE);
    // One event for each of the five claimed keys; the refused ones fire none.
    CHECK(host.events.Named("KeyDown").size() == 5);

    const HWND child = CreateWindowA("static", "", WS_CHILD | WS_VISIBLE, 0, 0, 9, 9, host.Window(), {}, {}, {});
    SetFocus(child);
    CHECK(translate(VK_TAB) == S_OK);
    CHECK(GetFocus() == child);
    for (const WPARAM key : {VK_F4, VK_DOWN}) {
        MSG message{.hwnd = child, .message = WM_SYSKEYDOWN, .wParam = key};
        CHECK(active->TranslateAccelerator(&message) == S_FALSE);
        // Both keys are refused, but F4 is redirected from the child to the control by rewriting
        // the message's hwnd.
        CHECK(message.hwnd == (key == VK_DOWN ? child : host.Window()));
    }
}

}  // namespace
}  // namespace vtl::test
