// A program that holds a control's window handle sends it words of its own.

#include <doctest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "grid/api/message.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

/// A long text, a buffer too short for it, a font that was deleted and a size beyond any screen.
void ProbeWindow(HWND window) {
    const std::string text(100'000, 'x');
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    char buffer[8] = "#######";
    CHECK(SendMessageA(window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)) == 0);
    CHECK(std::string_view(buffer) == "#######");
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer));
    CHECK(copied <= 3);
    CHECK(buffer[copied] == '\0');
    CHECK(std::string_view(buffer + 4) == "###");

    HFONT font = CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    DeleteObject(font);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    SendMessageA(window, WM_SIZE, SIZE_RESTORED, 0x7FFF7FFF);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CHECK(IsWindow(window));
}

/// Every private message, with words that are no address and numbers at the ends of their range.
template <class Fixture>
void SweepPrivateMessages() {
    const std::pair<WPARAM, LPARAM> words[] = {{0, 0x81}, {0x81, 0}, {1, 1}, {0xFFFF, 0xFFFF}, {WPARAM(-1), -1}};
    auto control = std::make_unique<Fixture>();
    for (UINT message = FirstGridMessage; message <= LastGridMessage; ++message) {
        CAPTURE(message);
        for (const auto& [wParam, lParam] : words) {
            if (!IsWindow(control->Window())) control = std::make_unique<Fixture>();
            SendMessageA(control->Window(), message, wParam, lParam);
        }
    }
    RedrawWindow(control->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CHECK(IsWindow(control->Window()));
}

TEST_CASE("window: a list and a combo survive what a sender that holds their window gives them") {
    SUBCASE("the list") {
        ListFixture list{{"Apple;10", "Cherry;30"}};
        ProbeWindow(list.Window());
        CHECK(list.Get("Columns.Count") == 2);
    }
    SUBCASE("the combo") {
        ComboFixture combo;
        ProbeWindow(combo.Window());
        CHECK(combo.Get("Columns.Count") == 2);
    }
}

TEST_CASE("window: no private message crashes a list or a combo with words that are no address") {
    SUBCASE("the list") { SweepPrivateMessages<ListFixture>(); }
    SUBCASE("the combo") { SweepPrivateMessages<ComboFixture>(); }
}

}  // namespace
}  // namespace vtl::test
