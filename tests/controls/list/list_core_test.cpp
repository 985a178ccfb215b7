#include <doctest.h>

#include "controls/window/bound_control.h"
#include "controls/window/row_selection.h"
#include "framework/automation/auto_object.h"
#include "framework/win32/gdi.h"
#include "fruit_script.h"
#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/enumerations.h"
#include "support/container/saved_state.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

/// A list of fruit in AddItem mode whose Text is the Name and whose BoundText the Code.
struct FruitList : ListFixture {
    FruitList() {
        RegisterCompanions();
        FillFruit(*this);
        Settle();
    }

    std::string Names() const {
        std::string names;
        for (int row = 0; row < Get("VisibleRows").Int(); ++row) names += CellText(row, 0) + " ";
        return names;
    }
};

TEST_CASE("list: items are found by their text and by their bound value") {
    FruitList list;
    CHECK(list.Names() == "Apple Banana Cherry ");
    CheckFruitLookups(list);

    // What is not there leaves no row current, and names no item.
    list.Put("Text", "Kiwi");
    CHECK(list.Get("Text") == "");
    list.Put("BoundText", "99");
    CHECK(list.Get("Text") == "");
    CHECK(list.Get("SelectedItem").IsNull());
    // A container that binds BoundText to a field hands it Null for an empty field, which clears as "" does.
    list.Put("BoundText", "20");
    REQUIRE(list.Get("Text") == "Banana");
    list.Put("BoundText", Variant::Null());
    CHECK(list.Get("Text") == "");
    CHECK(list.Get("SelectedItem").IsNull());

    CHECK(list.TryCall("AddItem", {"Fig;40", 5}).Error() == 6281);
    CHECK(list.Get("ListCount") == 3);
}

TEST_CASE("list: a BoundText that waits while events are frozen gives way to a row chosen after it") {
    const struct {
        std::vector<std::pair<const char*, const char*>> puts;
        const char* shown;
    } cases[] = {
        {{{"BoundText", "30"}}, "Cherry"},
        {{{"BoundText", "30"}, {"Text", "Banana"}}, "Banana"},
        {{{"Text", "Banana"}, {"BoundText", "30"}}, "Cherry"},
        {{{"BoundText", "30"}, {"Text", "Kiwi"}}, "Cherry"},
    };
    for (const auto& [puts, shown] : cases) {
        CAPTURE(std::string(shown));
        FruitList list;
        list.As<IOleControl>()->FreezeEvents(TRUE);
        for (const auto& [name, value] : puts) list.Put(name, value);
        list.As<IOleControl>()->FreezeEvents(FALSE);
        list.Settle();
        CHECK(list.Get("Text") == shown);
    }
}

TEST_CASE("list: a bookmark of no row is refused while events are frozen, where the rows come from no event") {
    const auto check = [](ListFixture& list) {
        list.Put("SelectedItem", list.Call("RowBookmark", {1}));
        const Value chosen = list.Get("SelectedItem");
        const Value text = list.Get("Text");
        list.As<IOleControl>()->FreezeEvents(TRUE);
        for (const char* property : {"SelectedItem", "Bookmark"}) {
            for (const int bookmark : {99999, -5}) {
                CAPTURE(property);
                CAPTURE(bookmark);
                CHECK(list.TryPut(property, bookmark).Error() == 6149);
            }
        }
        CHECK(list.Get("SelectedItem") == chosen.Number());
        // A row that is there is taken as before.
        const Value third = list.Call("RowBookmark", {2});
        list.Put("SelectedItem", third);
        list.As<IOleControl>()->FreezeEvents(FALSE);
        list.Settle();
        CHECK(list.Get("SelectedItem") == third.Number());
        CHECK(list.Get("Text") != text.Text());
    };
    SUBCASE("bound") {
        ListFixture list;
        list.Bind(5);
        check(list);
    }
    SUBCASE("AddItem") {
        FruitList list;
        check(list);
    }
}

TEST_CASE("list: the check-box mode shows check boxes in every split, and the other modes no selectors") {
    ListFixture list{{"Apple;1", "Banana;2"}};
    list.Call("Splits.Add", {1});
    const WindowTarget grid(list.Window());
    const auto selectorWidth = [&](int split) {
        const int current = grid.Send(msg::AddressSplit, split);
        const int width = grid.Send(msg::GetShowRecordSelectors) ? grid.Send(msg::GetRecordSelectorWidth) : 0;
        grid.Send(msg::AddressSplit, current);
        return width;
    };
    for (const int mode : {vnlMultiSelectCheckbox, vnlMultiSelectNone, vnlMultiSelectCheckbox, vnlMultiSelectSimple}) {
        CAPTURE(mode);
        list.Put("MultiSelect", mode);
        for (const int split : {1, 2}) {
            CAPTURE(split);
            CHECK(selectorWidth(split) == (mode == vnlMultiSelectCheckbox ? GetSystemMetrics(SM_CXSIZE) + 1 : 0));
        }
    }
}

TEST_CASE("list: removing items forgets the selected one") {
    FruitList list;
    list.Put("BoundText", "20");
    REQUIRE(list.Get("SelectedItem").IsNull() == false);
    SUBCASE("one") {
        list.Call("RemoveItem", {1});
        CHECK(list.Get("ListCount") == 2);
        CHECK(list.Names() == "Apple Cherry ");
    }
    SUBCASE("all") {
        list.Call("Clear");
        CHECK(list.Get("ListCount") == 0);
    }
    list.Settle();
    CHECK(list.Get("SelectedItem").IsNull());
    CHECK(list.Get("BoundText") == "");
    CHECK(list.Get("Text") == "");
}

TEST_CASE("list: the first item goes where it is told, and only into an index that exists") {
    RegisterCompanions();
    ListFixture list;
    list.Put("DataMode", vnlAddItem);
    CHECK(list.TryCall("AddItem", {"Fig;40", 1}).Error() == 6281);
    CHECK(list.Get("ListCount") == 0);
    list.Call("AddItem", {"Fig;40", 0});
    list.Call("AddItem", {"Date;50", 0});
    list.Settle();
    CHECK(list.Get("ListCount") == 2);
    CHECK(list.CellText(0, 0) == "Date");
    CHECK(list.CellText(1, 0) == "Fig");
}

TEST_CASE("list: typing finds the next item that begins with the keys") {
    ListFixture list{{"Apple;1", "Avocado;2", "Banana;3", "Apricot;4"}};
    list.Put("ListField", "Name");
    list.Focus();
    list.Click(list.Cell(2));
    SUBCASE("the same key again moves on, and wraps") {
        list.Put("MatchEntry", vnlMatchEntryStandard);
        for (const char* expected : {"Apple", "Avocado", "Apricot", "Apple"}) {
            list.Type("a");
            CHECK(list.Get("Text") == expected);
        }
    }
    SUBCASE("keys in quick succession make one text") {
        list.Put("MatchEntry", vnlMatchEntryExtended);
        list.Type("apr");
        CHECK(list.Get("Text") == "Apricot");
        list.Put("MatchEntryTimeout", 0);
        Sleep(20);
        list.Type("b");
        CHECK(list.Get("Text") == "Banana");
    }
    SUBCASE("nothing is searched under a mouse that is outside") {
        list.Put("MatchEntry", vnlMatchEntryStandard);
        list.Put("MatchCol", vnlCurrentMousePos);
        SetCursorPos(0, 0);
        list.Type("a");
        CHECK(list.Get("Text") == "Banana");
    }
}

TEST_CASE("list: the keys that end the typed text, and what KeyPress handlers make of a key") {
    ListFixture list{{"Apple;1", "Avocado;2", "Banana;3", "Apricot;4"}};
    list.Put("ListField", "Name");
    list.Put("MatchEntry", vnlMatchEntryExtended);
    list.Focus();
    list.Click(list.Cell(2));
    UINT ending = 0;
    SUBCASE("Backspace starts the text anew") { ending = VK_BACK; }
    SUBCASE("so does Delete") { ending = VK_DELETE; }
    if (ending != 0) {
        list.Type("apr");
        REQUIRE(list.Get("Text") == "Apricot");
        list.Press(ending);
        list.Type("b");
        CHECK(list.Get("Text") == "Banana");
    }
    SUBCASE("a KeyAscii of 0 stops the key, and one of 8 is a Backspace") {
        list.events.On("KeyPress", [](const EventCall& call) { call.Set("KeyAscii", 0); });
        list.Type("a");
        CHECK(list.Get("Text") == "Banana");
        list.events.On("KeyPress",
                       [](const EventCall& call) { call.Set("KeyAscii", call[0].Int() == '!' ? 8 : call[0].Int()); });
        list.Type("ap!b");
        CHECK(list.Get("Text") == "Banana");
    }
    SUBCASE("Enter is offered on its way down, once, and its character is what the handler made of it") {
        list.events.On("KeyPress", [](const EventCall& call) { call.Set("KeyAscii", 'a'); });
        list.events.Clear();
        list.Press(VK_RETURN);
        const auto presses = list.events.Named("KeyPress");
        REQUIRE(presses.size() == 1);
        CHECK(presses[0].arguments.at(0) == 13);
        CHECK(list.Get("Text") == "Apple");
    }
}

TEST_CASE("list: Shift or Control with Space selects the current row in the Simple mode") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.Put("MultiSelect", vnlMultiSelectSimple);
    list.Focus();
    list.Put("Row", 1);
    list.Press(VK_SPACE);
    CHECK(list.Get("SelBookmarks.Count") == 0);
    list.Press(VK_SPACE, {.shift = true});
    REQUIRE(list.Get("SelBookmarks.Count") == 1);
    CHECK(list.Call("Columns(0).CellText", {list.Get("SelBookmarks(0)")}) == "Banana");
    list.Put("Row", 2);
    list.Press(VK_SPACE, {.control = true});
    CHECK(list.Get("SelBookmarks.Count") == 2);
}

TEST_CASE("list: Click waits until the messages are delivered") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.events.Clear();
    const POINT cell = list.Cell(1);
    SendMessageA(list.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    SendMessageA(list.Window(), WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    CHECK(list.events.Sequence({"MouseDown", "MouseUp", "Click"}) == "MouseDown MouseUp");
    list.Settle();
    CHECK(list.events.Sequence({"MouseDown", "MouseUp", "Click"}) == "MouseDown MouseUp Click");
    CHECK(list.Get("Columns(0).Text") == "Banana");
}

TEST_CASE("list: a Shift click without a selected item selects just that row") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.Put("MultiSelect", vnlMultiSelectExtended);
    list.Click(list.Cell(1), {.shift = true});
    REQUIRE(list.Get("SelBookmarks.Count") == 1);
    CHECK(list.Call("Columns(0).CellText", {list.Get("SelBookmarks(0)")}) == "Banana");
    list.Click(list.Cell(2), {.shift = true});
    CHECK(list.Get("SelBookmarks.Count") == 2);
}

}  // namespace
}  // namespace vtl::test
namespace vtl::test {
namespace {

TEST_CASE("list: with IntegralHeight its height holds whole rows") {
    ListFixture list{{"A;1", "B;2", "C;3", "D;4", "E;5", "F;6", "G;7", "H;8", "I;9", "J;10", "K;11", "L;12"}};
    list.Put("IntegralHeight", true);
    // A horizontal bar that comes and goes with the height would change the room for rows.
    list.Put("ScrollBars", 2);
    const int pitch = list.CellRect(1, 0).top - list.CellRect(0, 0).top;
    REQUIRE(pitch > 1);
    const int dotsPerInch = GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSY);
    // What the control makes of a height that a container proposes.
    const auto fitted = [&](int pixels) {
        constexpr int HimetricPerInch = 2540;
        SIZEL extent{};
        REQUIRE(list.As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
        extent.cy = MulDiv(pixels, HimetricPerInch, dotsPerInch);
        REQUIRE(list.As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent) == S_OK);
        REQUIRE(list.As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
        return MulDiv(extent.cy, dotsPerInch, HimetricPerInch);
    };
    const int height = fitted(150);
    CHECK(height <= 150);
    CHECK(height > 150 - pitch);
    for (const int more : {1, pitch - 1}) CHECK(fitted(height + more) == height);
    CHECK(fitted(height + pitch) == height + pitch);
    CHECK(fitted(1) == fitted(height - (height - 1) / pitch * pitch));
}

TEST_CASE("list: the selected rows in view, the first and the last, and whether any row between them is not") {
    ListFixture list{{"A;1", "B;2", "C;3", "D;4", "E;5"}};
    list.Put("MultiSelect", vnlMultiSelectExtended);
    const auto object = AutoObject::From(list.As<IDispatch>().Get());
    const auto* control = dynamic_cast<BoundControl*>(object.Get());
    REQUIRE(control);
    const RowSelection& selection = control->Selection();
    const auto spanned = [&] {
        return std::to_string(selection.FindSelectedDisplayRow(false)) + ".." +
               std::to_string(selection.FindSelectedDisplayRow(true)) +
               (selection.IsSelectionContiguous() ? " whole" : " gaps");
    };
    CHECK(spanned() == "-1..-1 gaps");
    list.Click(list.Cell(1));
    CHECK(spanned() == "2..2 whole");
    list.Click(list.Cell(3), {.control = true});
    CHECK(spanned() == "2..4 gaps");
    for (const int row : {1, 2, 3, 4, 5}) CHECK_FALSE(selection.BeepInsideSelection(row));
    list.Click(list.Cell(2), {.control = true});
    CHECK(spanned() == "2..4 whole");
}

TEST_CASE("list: a cancelled selection change keeps the rows that were selected") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.Put("MultiSelect", vnlMultiSelectExtended);
    list.Click(list.Cell(0));
    REQUIRE(list.Get("SelBookmarks.Count") == 1);
    list.events.Cancel("SelChange");
    list.Click(list.Heading(1));
    list.Click(list.Cell(2), {.control = true});
    CHECK(list.Get("SelBookmarks.Count") == 1);
    CHECK(list.Call("Columns(0).CellText", {list.Get("SelBookmarks(0)")}) == "Apple");
}

}  // namespace
}  // namespace vtl::test
namespace vtl::test {
namespace {

TEST_CASE("list: a run of added items rebinds once, before anything else reaches the list") {
    FruitList list;
    list.events.Clear();
    for (const char* item : {"Fig;40;green", "Grape;50;green;sweet", "Kiwi;60;brown"}) list.Call("AddItem", {item});
    SUBCASE("a call sees the new rows and columns") {
        CHECK(list.Get("Columns.Count") == 4);
        CHECK(list.Get("ListCount") == 6);
        list.Settle();
        CHECK(list.Names() == "Apple Banana Cherry Fig Grape Kiwi ");
    }
    SUBCASE("without a call, reading the window's queue rebinds") {
        Pump();
        CHECK(list.events.Sequence({"FirstRowChange", "RowChange"}) == "FirstRowChange RowChange");
    }
}

TEST_CASE("list: a message that a handler sends after adding an item finds the item there") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    int rows = 0;
    list.events.On("KeyDown", [&](const EventCall&) {
        list.Call("AddItem", {"Fig;40"});
        rows = WindowTarget(list.Window()).Send(msg::GetRowCount);
    });
    PressKey(list.Window(), VK_SHIFT);
    CHECK(rows == 3);
}

TEST_CASE("list: an item that adds a column leaves the list changed, for a container that asks before saving") {
    FruitList list;
    (void)SaveToBytes(list.Unknown());
    REQUIRE(list.As<IPersistStreamInit>()->IsDirty() == S_FALSE);
    list.Call("AddItem", {"Grape;50;green;sweet"});
    CHECK(list.As<IPersistStorage>()->IsDirty() == S_OK);
    CHECK(list.As<IPersistStreamInit>()->IsDirty() == S_OK);
}

TEST_CASE("list: the key whose KeyDown handler added an item moves over the rows that the item left") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    list.Click(list.Cell(1));
    list.events.On("KeyDown", [&](const EventCall&) { list.Call("AddItem", {"Fig;40"}); });
    list.events.Clear();
    PressKey(list.Window(), VK_DOWN);
    // The rebinding left no row current, and Down goes to the first.
    CHECK(list.events.Sequence({"KeyDown", "SelChange"}) == "KeyDown SelChange");
    CHECK(list.Get("Text") == "Apple");
}

}  // namespace
}  // namespace vtl::test
namespace vtl::test {
namespace {

TEST_CASE("list: rebinding again and again keeps the row numbers in range") {
    // Each rebinding renumbers the rows by a quarter of a million, and enough of them would overflow a row number.
    constexpr int Rebindings = 9000;
    ListFixture list;
    list.Put("DataMode", vnlAddItem);
    for (int item = 1; item <= 50; ++item) list.Call("AddItem", {std::to_string(item)});
    list.Settle();
    for (int rebinding = 0; rebinding < Rebindings; ++rebinding) list.Call("ReBind");
    list.Settle();
    CHECK(list.CellText(0, 0) == "1");
}

}  // namespace
}  // namespace vtl::test
