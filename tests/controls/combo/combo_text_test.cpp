#include <doctest.h>

#include "controls/combo/combo_messages.h"
#include "controls/transfer/drag_fixture.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("combo text: Text selects its row quietly, and BoundText shows the row's text") {
    ComboFixture combo;
    combo.Put("Text", "Banana");
    combo.Settle();
    CHECK(combo.Get("BoundText") == "20");
    CHECK(combo.Get("Text") == "Banana");
    CHECK(combo.events.Named("Change").empty());

    combo.events.Clear();
    combo.Put("BoundText", "30");
    combo.Settle();
    CHECK(combo.Get("Text") == "Cherry");
    CHECK(combo.events.Named("ItemChange").size() == 1);

    SUBCASE("a text that no row has leaves the row unselected") {
        combo.Put("Text", "Kiwi");
        combo.Settle();
        CHECK(combo.Get("Text") == "Kiwi");
        CHECK(combo.Get("BoundText") == "");
    }
}

TEST_CASE("combo text: a BoundText set before there are rows gives way to a Text set after it") {
    const struct {
        std::vector<std::pair<const char*, const char*>> puts;
        const char* shown;
    } cases[] = {
        {{{"BoundText", "1"}}, "Row 1"},
        {{{"BoundText", "1"}, {"Text", "Row 3"}}, "Row 3"},
        {{{"Text", "Row 3"}, {"BoundText", "1"}}, "Row 1"},
    };
    for (const auto& [puts, shown] : cases) {
        CAPTURE(shown);
        ComboFixture combo(NotOpened);
        combo.Open();
        combo.Put("ListField", "Name");
        combo.Put("BoundColumn", "Id");
        for (const auto& [name, value] : puts) combo.Put(name, value);
        combo.Bind(5);
        CHECK(combo.Get("Text") == shown);
    }
}

TEST_CASE("combo text: a row without a bookmark chooses nothing, so the value stays with the text") {
    ComboFixture combo;
    combo.Put("Text", "Banana");
    combo.Call("OpenCombo");
    combo.Settle();
    combo.events.Clear();
    // Past the last row. The cursor's own position there is where it last read, which nobody chose.
    WindowTarget(combo.Window()).Send(msg::ShowRowText, RowTextRequest::Choose, 20);
    combo.Settle();
    CHECK(combo.Get("Text") == "Banana");
    CHECK(combo.Get("BoundText") == "20");
    CHECK(combo.events.Named("ItemChange").empty());
}

TEST_CASE("combo text: typing completes the entry and selects what was added") {
    ComboFixture combo;
    combo.Put("AutoCompletion", true);
    combo.Focus();
    TypeText(combo.Edit(), "Ba");
    combo.Settle();
    CHECK(combo.Get("Text") == "Banana");
    CHECK(combo.Get("SelStart") == 2);
    CHECK(combo.Get("SelLength") == 4);
    CHECK(combo.Get("BoundText") == "20");
    CHECK(combo.events.Named("ItemChange").size() == 1);
    CHECK_FALSE(combo.events.Named("Change").empty());

    SUBCASE("Backspace takes the completion away without completing again") {
        PressKey(combo.Edit(), VK_BACK);
        combo.Settle();
        CHECK(combo.Get("Text") == "Ba");
    }
    SUBCASE("without completion the text stays as typed") {
        combo.Put("AutoCompletion", false);
        combo.Put("Text", "");
        TypeText(combo.Edit(), "Ch");
        combo.Settle();
        CHECK(combo.Get("Text") == "Ch");
        CHECK(combo.Get("BoundText") == "30");
    }
}

TEST_CASE("combo text: LimitToList asks about a committed text that no row has") {
    ComboFixture combo;
    combo.Put("LimitToList", true);
    combo.Focus();
    combo.Put("Text", "Kiwi");
    combo.Settle();
    combo.events.Clear();

    SUBCASE("NotInList, then Mismatch") {
        PressKey(combo.Edit(), VK_RETURN);
        combo.Settle();
        CHECK(combo.events.Sequence({"NotInList", "Mismatch"}) == "NotInList Mismatch");
        const auto asked = combo.events.Named("NotInList");
        REQUIRE(asked.size() == 1);
        CHECK(asked[0].arguments[0] == "Kiwi");
    }
    SUBCASE("a retry after adding the entry finds it, and Mismatch stays away") {
        combo.events.On("NotInList", [&](const EventCall& call) {
            combo.Call("AddItem", {"Kiwi;80"});
            call.Set("Retry", short{1});
        });
        PressKey(combo.Edit(), VK_RETURN);
        combo.Settle();
        CHECK(combo.events.Named("NotInList").size() == 1);
        CHECK(combo.events.Named("Mismatch").empty());
        CHECK(combo.Get("BoundText") == "80");
    }
    SUBCASE("a text in the list is committed without a word") {
        combo.Put("Text", "Fig");
        PressKey(combo.Edit(), VK_RETURN);
        combo.Settle();
        CHECK(combo.events.Named("NotInList").empty());
        CHECK(combo.events.Named("Mismatch").empty());
    }
}

TEST_CASE("combo text: in the list style typed letters search, and a pause starts again") {
    ComboFixture combo;
    combo.Put("ComboStyle", 2);
    combo.Put("MatchEntryTimeout", 50);
    combo.Focus();
    TypeText(combo.Edit(), "Gr");
    combo.Settle();
    CHECK(combo.Get("Text") == "Grape");
    Sleep(120);
    TypeText(combo.Edit(), "E");
    combo.Settle();
    CHECK(combo.Get("Text") == "Elder");
    CHECK(combo.Get("Locked") == false);
}

TEST_CASE("combo text: dropped text goes where it falls, or at the end beside the text") {
    const DragFixture combos(vnlOLEDropAutomatic);
    combos.target.Put("Text", "abc");
    const auto receiver = DropTargetOf(combos.target);
    REQUIRE(receiver);
    const struct {
        LONG x, y;
        const char* text;
    } cases[] = {{6, 8, "XYabc"}, {180, 8, "abcXY"}, {60, 40, "abcXY"}};
    for (const auto& c : cases) {
        CAPTURE(c.x);
        CAPTURE(c.y);
        combos.target.Put("Text", "abc");
        const auto data = ForeignText("XY");
        const POINTL point = combos.InTarget(c.x, c.y);
        DWORD effect = DROPEFFECT_COPY;
        REQUIRE(receiver->DragEnter(data.Get(), MK_CONTROL, point, &effect) == S_OK);
        effect = DROPEFFECT_COPY;
        REQUIRE(receiver->Drop(data.Get(), MK_CONTROL, point, &effect) == S_OK);
        CHECK(combos.target.Get("Text") == c.text);
        CHECK(combos.target.Get("SelText") == "XY");
    }
}

TEST_CASE("combo text: a press on the selected text starts an automatic drag, and elsewhere it does not") {
    const struct {
        int character;
        bool drags;
    } cases[] = {{9, true}, {2, false}, {14, false}};
    for (const auto& c : cases) {
        CAPTURE(c.character);
        DragFixture combos;
        combos.source.Put("OLEDragMode", vnlOLEDragAutomatic);
        combos.source.Put("Text", "two one two three");
        combos.source.Put("SelStart", 8);
        combos.source.Put("SelLength", 4);
        // The drag would wait for the button, which no device holds.
        combos.source.events.On("OLEGiveFeedback",
                                [](const EventCall&) { PostMessageA(GetCapture(), WM_KEYDOWN, VK_ESCAPE, 0); });
        const HWND edit = FindWindowExA(combos.source.Window(), nullptr, "EDIT", nullptr);
        const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, c.character, 0);
        SendMouse(edit, WM_LBUTTONDOWN, {LOWORD(at) + 1, HIWORD(at) + 2});
        SendMouse(edit, WM_LBUTTONUP, {LOWORD(at) + 1, HIWORD(at) + 2});
        Pump();
        CHECK(combos.source.events.Named("OLEStartDrag").size() == (c.drags ? 1 : 0));
    }
}

TEST_CASE("combo text: a double-click in the edit is no second click") {
    ComboFixture combo;
    combo.Focus();
    DoubleClick(combo.Edit(), {10, 5});
    combo.Settle();
    CHECK(combo.events.Named("DblClick").size() == 1);
    CHECK(combo.events.Named("Click").size() == 1);
}

}  // namespace
}  // namespace vtl::test
