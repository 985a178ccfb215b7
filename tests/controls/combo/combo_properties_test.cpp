#include <doctest.h>

#include "framework/win32/rect.h"
#include "objects/columns/editor_interfaces.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

bool IsReadOnly(HWND edit) { return (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0; }

TEST_CASE("combo properties: a new combo's settings") {
    ComboFixture combo;
    CHECK(combo.Get("ComboStyle") == 0);
    CHECK(combo.Get("MaxComboItems") == 5);
    CHECK(combo.Get("ScrollTips") == false);
    CHECK(combo.Get("RowTracking") == true);
    CHECK(combo.Get("AutoSize") == true);
    CHECK(combo.Get("IsOpen") == false);
    CHECK(combo.Get("GapHeight").Number() > 0);
}

TEST_CASE("combo properties: the edit portion's height and the gap") {
    ComboFixture combo;
    const HWND window = combo.Window();
    RECT before{};
    GetClientRect(window, &before);
    combo.Put("EditHeight", 900.0F);
    combo.Settle();
    RECT after{};
    GetClientRect(window, &after);
    // AutoSize keeps the height that the font asks for.
    CHECK(Height(after) == Height(before));
    combo.Put("AutoSize", false);
    combo.Put("EditHeight", 900.0F);
    combo.Settle();
    GetClientRect(window, &after);
    CHECK(Height(after) == 60);

    combo.Put("GapHeight", 0.0F);
    CHECK(combo.Get("GapHeight") == 30);
}

TEST_CASE("combo properties: the edit is read-only in the list style or while Locked") {
    ComboFixture combo;
    const struct {
        int style;
        bool locked, readOnly;
    } cases[] = {{0, false, false}, {2, false, true}, {0, true, true}, {2, true, true}, {1, false, false}};
    for (const auto& c : cases) {
        CAPTURE(c.style);
        CAPTURE(c.locked);
        combo.Put("Locked", c.locked);
        combo.Put("ComboStyle", c.style);
        CHECK(IsReadOnly(combo.Edit()) == c.readOnly);
        combo.Put("ComboStyle", c.style);
        combo.Put("Locked", c.locked);
        CHECK(IsReadOnly(combo.Edit()) == c.readOnly);
    }
}

TEST_CASE("combo properties: the style can change at run time, both ways, and the columns stay") {
    ComboFixture combo;
    combo.Put("Columns(0).Caption", "Fruit");
    combo.Put("ComboStyle", 1);
    combo.Settle();
    REQUIRE(combo.List());
    CHECK((GetWindowLongA(combo.List(), GWL_STYLE) & WS_CHILD) != 0);
    CHECK(GetParent(combo.List()) == combo.Window());
    CHECK(combo.ListShows());
    CHECK(combo.Get("Columns(0).Caption") == "Fruit");
    combo.Call("OpenCombo");
    CHECK(combo.Get("IsOpen") == false);

    combo.Put("ComboStyle", 0);
    combo.Settle();
    CHECK((GetWindowLongA(combo.List(), GWL_STYLE) & WS_POPUP) != 0);
    CHECK_FALSE(combo.ListShows());
    CHECK(combo.Get("Columns(0).Caption") == "Fruit");
    combo.Call("OpenCombo");
    CHECK(combo.Get("IsOpen") == true);
    CHECK(combo.ListShows());
    combo.Call("CloseCombo");
}

TEST_CASE("combo properties: RightToLeft turns the edit round and keeps what it held") {
    ComboFixture combo;
    combo.Put("Text", "Cherry");
    combo.Put("SelStart", 1);
    combo.Put("SelLength", 3);
    combo.Put("Enabled", false);
    const HWND before = combo.Edit();
    combo.Put("RightToLeft", true);
    CHECK(combo.Edit() != before);
    CHECK((GetWindowLongA(combo.Edit(), GWL_STYLE) & ES_RIGHT) != 0);
    CHECK(combo.Get("Text") == "Cherry");
    CHECK(combo.Get("SelStart") == 1);
    CHECK(combo.Get("SelLength") == 3);
    CHECK_FALSE(IsWindowEnabled(combo.Edit()));
    CHECK(combo.Get("RightToLeft") == true);
}

TEST_CASE("combo properties: a saved combo comes back with its own settings") {
    ComboFixture original;
    original.Put("ComboStyle", 2);
    original.Put("MaxComboItems", 7);
    original.Put("DropdownWidth", 3000.0F);
    original.Put("DropdownPosition", 3);
    original.Put("AutoCompletion", true);
    original.Put("LimitToList", true);
    original.Put("Locked", true);
    const float width = static_cast<float>(original.Get("DropdownWidth").Number());
    for (const bool asBag : {false, true}) {
        CAPTURE(asBag);
        ComboFixture copy{NotOpened};
        if (asBag) {
            copy.Open(*SaveToBag(original.Unknown()));
        } else {
            copy.Open(SaveToBytes(original.Unknown()));
        }
        CHECK(copy.Get("ComboStyle") == 2);
        CHECK(copy.Get("MaxComboItems") == 7);
        CHECK(copy.Get("DropdownWidth").Number() == doctest::Approx(width).epsilon(0.02));
        CHECK(copy.Get("DropdownPosition") == 3);
        CHECK(copy.Get("AutoCompletion") == true);
        CHECK(copy.Get("LimitToList") == true);
        CHECK(copy.Get("Locked") == true);
        CHECK(IsReadOnly(copy.Edit()));
    }
}

TEST_CASE("combo properties: the run-time members refuse a designer") {
    ComboFixture combo{NotOpened, {.designMode = true}};
    combo.Open();
    for (const char* member : {"Text", "SelStart", "SelLength", "SelText", "IsOpen"}) {
        CAPTURE(member);
        CHECK(combo.TryGet(member).Error() == 394);
    }
    CHECK(combo.TryPut("Text", "Apple").Error() == 383);
}

TEST_CASE("combo properties: a grid edits its cells through the combo's editor link") {
    ComboFixture combo;
    const auto link = combo.As<ComboEditLinkInterface>();
    REQUIRE(link);
    HWND window = combo.form.Window();
    REQUIRE(link->Create(3, &window) == S_OK);
    CHECK(window == combo.Edit());

    Variant value("Banana");
    REQUIRE(link->SetValue(value) == S_OK);
    combo.Settle();
    CHECK(combo.Get("Text") == "Banana");
    Variant bound;
    REQUIRE(link->GetValue(&bound) == S_OK);
    CHECK(Value(bound) == "20");
    short length = 0;
    CHECK(link->GetTextLength(&length) == S_OK);
    CHECK(length == 6);
    CHECK(link->Select(0) == S_OK);
    CHECK(combo.Get("SelLength") == 6);

    short modified = 1;
    CHECK(link->SetModified(0) == S_OK);
    CHECK(link->GetModified(&modified) == S_OK);
    CHECK(modified == 0);
    combo.Call("OpenCombo");
    CHECK(link->Command(18) == S_OK);
    CHECK(combo.Get("IsOpen") == false);
}

}  // namespace
}  // namespace vtl::test
