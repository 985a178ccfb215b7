#include <doctest.h>

#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("window: the grid ends with the control, however the container lets go") {
    ListFixture list;
    const HWND window = list.Window();
    REQUIRE(IsWindow(window));
    SUBCASE("closed") { list.Close(); }
    SUBCASE("only released") { list.Abandon(); }
    SUBCASE("with its window destroyed from outside") {
        DestroyWindow(window);
        CHECK(list.Window() == nullptr);
        list.Close();
    }
    SUBCASE("released by a handler in the middle of a message") {
        list.events.On("Paint", [&](const EventCall&) { list.Abandon(); });
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CHECK_FALSE(IsWindow(window));
    CHECK(list.server.CanUnload());
}

TEST_CASE("window: an item added just before the container lets go leaves nothing behind") {
    RegisterCompanions();
    ListFixture list{NotOpened};
    const auto add = [&] {
        list.Put("DataMode", vnlAddItem);
        list.Call("AddItem", {"Fig;40"});
    };
    // Nothing reaches the list after the item, so its rows are still to be shown again when it goes.
    SUBCASE("never sited") {
        add();
        list.Abandon();
    }
    SUBCASE("only released") {
        list.Open();
        add();
        list.Abandon();
    }
    SUBCASE("with its window destroyed from outside") {
        list.Open();
        add();
        DestroyWindow(list.Window());
        list.Close();
    }
    CHECK(list.server.CanUnload());
    // Work that stayed behind would run here, on a list that is gone.
    ListFixture next;
    CHECK(next.Get("ListCount") == 0);
}

TEST_CASE("window: a control whose style fonts a script changed goes when only released") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    const auto changeFonts = [](const ScriptObject& control) {
        control.Put("Style.Font.Bold", true);
        control.Put("Columns(0).Style.Font.Italic", true);
        CHECK(control.Get("Style.Font.Bold") == true);
    };
    SUBCASE("never sited") { changeFonts(ScriptObject(server.Create(clsid::VtlList).Get())); }
    SUBCASE("sited, shown and then only released") {
        Form form;
        HostedControl list(form, server.Create(clsid::VtlCombo));
        list.Open();
        changeFonts(list);
        list.Abandon();
    }
    SUBCASE("while the script still holds a font") {
        Form form;
        HostedControl list(form, server.Create(clsid::VtlList));
        list.Open();
        const ScriptObject font = list.Object("Style.Font");
        list.Abandon();
        CHECK_FALSE(server.CanUnload());
        font.Put("Bold", true);
    }
    CHECK(server.CanUnload());
}

TEST_CASE("window: the selection and layout collections outlive a control that was only released") {
    ListFixture list;
    list.Bind(20);
    list.Click(list.Cell(2));
    const ScriptObject collections[] = {list.Object("SelBookmarks"), list.Object("Layouts")};
    list.Abandon();
    CHECK(list.server.CanUnload() == false);
    for (const ScriptObject& collection : collections) CHECK(collection.TryGet("Count").Error() == 6146);
}

TEST_CASE("window: OnInit fires once, when a sink can hear it") {
    ListFixture list{NotOpened};
    list.Site();
    list.InitNew();
    SUBCASE("connected late") {
        list.Show();
        list.Settle();
        list.Connect();
        list.Move({0, 0, 300, 200});
    }
    SUBCASE("frozen at first") {
        list.Connect();
        list.As<IOleControl>()->FreezeEvents(TRUE);
        list.Show();
        list.Settle();
        CHECK(list.events.All().empty());
        list.As<IOleControl>()->FreezeEvents(FALSE);
    }
    list.Settle();
    CHECK(list.events.Named("OnInit").size() == 1);
    list.Move({0, 0, 320, 240});
    list.Settle();
    CHECK(list.events.Named("OnInit").size() == 1);
}

TEST_CASE("window: the border follows BorderStyle and Appearance") {
    const struct {
        int border, appearance;
        bool line, edge;
    } cases[] = {{1, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}, {0, 1, false, false}};
    ListFixture list;
    for (const auto& c : cases) {
        list.Put("BorderStyle", c.border);
        list.Put("Appearance", c.appearance);
        CHECK(((GetWindowLongA(list.Window(), GWL_STYLE) & WS_BORDER) != 0) == c.line);
        CHECK(((GetWindowLongA(list.Window(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) == c.edge);
    }
}

TEST_CASE("window: the focus activates the control, and Tab is left to the container") {
    ListFixture list;
    SetFocus(list.Window());
    CHECK(std::ranges::count(list.site->calls, "OnFocus") == 1);
    CHECK(list.form.ActiveObject() != nullptr);
    CHECK(SendMessageA(list.Window(), WM_KEYDOWN, VK_TAB, 0) == 1);
    SetFocus(list.form.Window());
    CHECK(std::ranges::count(list.site->calls, "OnFocusLost") == 1);
}

}  // namespace
}  // namespace vtl::test
