/*
 * Sets and reads the combo's properties through its automation names and compares them with the
 * real windows: styles, sizes, focus and selection. Other tests save a combo and load it into a
 * second one, from a property bag and from bytes, or use it as a cell editor through its link
 * interface. A designer's combo is made with NotOpened and design mode, then opened by the test,
 * and its size is read from the site's position. Sizes cross three units here: pixels, himetric
 * for OLE extents, and the properties' own, of which 15 make a pixel in these checks.
 */
#include <doctest.h>

#include <algorithm>

#include "controls/binding/served_list.h"
#include "data/unbound/array_interface.h"
#include "framework/win32/rect.h"
#include "grid/api/control_ids.h"
#include "grid/api/split_messages.h"
#include "objects/columns/editor_interfaces.h"
#include "resources/enumerations.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

// Reads the edit window's own style bit, which Windows updates on EM_SETREADONLY, so this tells
// the real state and not what the properties claim.
bool IsReadOnly(HWND edit) { return (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0; }

int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// An inch is 2540 himetric units. At 96 dpi 20 pixels become 529, and ToPixels brings 529 back to
// 20, since MulDiv rounds to the nearest in both directions.
LONG ToHimetric(LONG pixels) { return MulDiv(pixels, 2540, ScreenDpi()); }
LONG ToPixels(LONG himetric) { return MulDiv(himetric, ScreenDpi(), 2540); }

TEST_CASE("combo properties: a new combo's settings") {
    ComboFixture combo;
    CHECK(combo.Get("ComboStyle") == 0);
    CHECK(combo.Get("MaxComboItems") == 5);
    CHECK(combo.Get("ScrollTips") == false);
    CHECK(combo.Get("RowTracking") == true);
    CHECK(combo.Get("AutoSize") == true);
    CHECK(combo.Get("IsOpen") == false);
    CHECK(combo.Get("GapHeight").Number() > 0);
    // Ten heading lines are the most that is accepted; eleven is refused with an error and not cut
    // down to ten.
    CHECK(combo.TryPut("HeadLines", 11).result != S_OK);
    CHECK(combo.TryPut("HeadLines", 10).result == S_OK);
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
    // AutoSize keeps the height that the font asks for, and says so.
    CHECK(Height(after) == Height(before));
    // The 900 asked for is not what reads back: the property gives the real height, at 15 units a
    // pixel.
    CHECK(combo.Get("EditHeight").Number() == doctest::Approx(Height(before) * 15));
    combo.Put("AutoSize", false);
    combo.Put("EditHeight", 900.0F);
    combo.Settle();
    GetClientRect(window, &after);
    // Without AutoSize the same 900 takes effect: 900 / 15 = 60 pixels.
    CHECK(Height(after) == 60);

    combo.Put("GapHeight", 0.0F);
    // A gap of zero is accepted but raised to 30, which is 2 pixels at 15 units each.
    CHECK(combo.Get("GapHeight") == 30);
}

TEST_CASE("combo properties: the edit is read-only in the list style or while Locked") {
    ComboFixture combo;
    // The edit is read-only when either cause holds, so style 2 stays so while unlocked. The last
    // case follows a locked list style on the same combo, and must clear what both causes had set.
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
        // The same pair again in the other order, because either setter could undo the other's
        // work: setting Locked to false last must not make the list style's edit writable.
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
    // GetParent gives a popup's owner as well as a child's parent, so the WS_CHILD check above is
    // needed to tell the two apart.
    CHECK(GetParent(combo.List()) == combo.Window());
    CHECK(combo.ListShows());
    CHECK(combo.Get("Columns(0).Caption") == "Fruit");
    // In the simple style the list is always in view and there is nothing to drop down, so IsOpen
    // stays false although ListShows is true.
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
    // RightToLeft replaces the edit with a new window, so a handle taken earlier must not be used
    // afterwards. Text, selection and the disabled state have to be carried over to the new one.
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

TEST_CASE("combo properties: RightToLeft set while the edit has the focus keeps the focus, unheard by the site") {
    ComboFixture combo;
    combo.Put("Text", "Cherry");
    combo.Focus();
    combo.Settle();
    REQUIRE(GetFocus() == combo.Edit());
    combo.Put("SelStart", 1);
    combo.Put("SelLength", 3);
    // Cleared only now, or the OnFocus from the combo first taking the focus would count.
    combo.site->calls.clear();
    combo.Put("RightToLeft", true);
    combo.Settle();
    CHECK(GetFocus() == combo.Edit());
    // One more OnFocus is tolerated, but a loss must not be told: the focus only passes from the
    // old edit to the new one inside the same control.
    CHECK(std::ranges::count(combo.site->calls, "OnFocus") <= 1);
    CHECK(std::ranges::count(combo.site->calls, "OnFocusLost") == 0);
    CHECK(combo.Get("SelStart") == 1);
    CHECK(combo.Get("SelLength") == 3);
}

TEST_CASE("combo properties: a designer's combo grows and shrinks with its style") {
    ComboFixture combo{NotOpened, {.designMode = true}};
    combo.Open();
    combo.Put("ComboStyle", 0);
    combo.Settle();
    // The site's position is read, not the window, because in design mode the control has its
    // container give it the new size.
    const int closed = Height(combo.site->options.position);
    CHECK(closed < 30);
    combo.Put("ComboStyle", 1);
    combo.Settle();
    const int simple = Height(combo.site->options.position);
    CHECK(simple > closed + 30);
    CHECK(combo.ListShows());
    RECT list{};
    GetWindowRect(combo.List(), &list);
    CHECK(list.top > combo.ControlOnScreen().top);

    SUBCASE("IntegralHeight makes the list's rows whole") {
        combo.Put("IntegralHeight", true);
        const RECT place = combo.site->options.position;
        // A few pixels taller, well short of a row: the extent comes back to the last whole row.
        SIZEL himetric{ToHimetric(Width(place)), ToHimetric(simple + 4)};
        // SetExtent succeeds even when the control settles on another height, so the extent has to
        // be read back to learn the real one.
        REQUIRE(combo.As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &himetric) == S_OK);
        SIZEL extent{};
        REQUIRE(combo.As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
        // One pixel is allowed for the rounding between pixels and himetric.
        CHECK(std::abs(ToPixels(extent.cy) - simple) <= 1);
    }
    SUBCASE("leaving the simple style shrinks it back") {
        combo.Put("ComboStyle", 0);
        combo.Settle();
        CHECK(Height(combo.site->options.position) == closed);
        CHECK_FALSE(combo.ListShows());
    }
}

TEST_CASE("combo properties: a designer's simple combo with IntegralHeight shows whole rows above its list's bar") {
    ComboFixture combo{NotOpened, {.designMode = true}};
    combo.Open();
    combo.Put("ComboStyle", 1);
    combo.Put("IntegralHeight", true);
    // Columns wider than the control give the list a horizontal bar.
    combo.Put("Columns(0).Width", 9000.0F);
    combo.Settle();
    const WindowTarget list(combo.List());
    REQUIRE(list.Send(msg::GetScrollBarInfo).horizontal);
    const int pitch = list.Send(msg::GetLineHeights).rowPitch;
    // Heights at uneven distances, so that they leave different remainders when divided into rows.
    for (const int proposed : {160, 170, 181, 195}) {
        CAPTURE(proposed);
        RECT place = combo.site->options.position;
        place.bottom = place.top + proposed;
        // The first move proposes a height. The control answers through GetExtent, and the second
        // move applies that answer, as a container would.
        combo.Move(place);
        SIZEL extent{};
        REQUIRE(combo.As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
        // The window takes the height that the control settled on.
        place.bottom = place.top + ToPixels(extent.cy);
        combo.Move(place);
        combo.Settle();
        RECT bar{};
        GetWindowRect(list.Send(msg::GetScrollBarInfo).horizontal, &bar);
        MapWindowPoints(nullptr, combo.List(), reinterpret_cast<POINT*>(&bar), 2);
        // The height in pixels from the first data row's top down to the bar. With a pitch of 17,
        // 85 is five whole rows and passes, while 90 leaves 5 over and fails.
        const int rows = bar.top - list.Send(msg::GetDataTop);
        CHECK(rows % pitch == 0);
        // Zero would pass the remainder check too, so at least one row is demanded.
        CHECK(rows >= pitch);
    }
}

TEST_CASE("combo properties: in the storage mode a row number selects the row") {
    ComboFixture combo;
    combo.Put("DataMode", vnlUnboundSt);
    // The bounds are inclusive: rows 0 to 3 and columns 0 to 1, which is just what the loop fills.
    const auto created = MakeArray(0, 3, 0, 1);
    const auto array = created.As<TabulonArray>();
    const char* names[] = {"Apple", "Banana", "Cherry", "Damson"};
    for (int row = 0; row < 4; ++row) {
        REQUIRE(PutElement(*array, row, 0, Variant(names[row])) == S_OK);
        REQUIRE(PutElement(*array, row, 1, Variant(std::to_string(row * 10))) == S_OK);
    }
    combo.Put("Array", created.Get());
    combo.Call("ReBind");
    combo.Settle();
    // Rows count from zero, so 2 is the third row, Cherry.
    combo.Put("SelectedItem", 2);
    combo.Settle();
    CHECK(combo.Get("Text") == "Cherry");
    CHECK(combo.Get("SelectedItem") == 2);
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
    // The width is read back from the original, since it may not be kept as exactly 3000. The copy
    // may differ by about 2 per cent, some 60 in 3000.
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
        // The loaded settings must also have reached the edit window, not just the properties.
        CHECK(IsReadOnly(copy.Edit()));
    }
}

TEST_CASE("combo properties: an older form's drop-down height becomes the rows that fit in it") {
    ComboFixture original;
    // Wide enough that no horizontal bar takes a part of the height.
    original.Put("DropdownWidth", 9000.0F);
    original.Put("MaxComboItems", 3);
    original.Call("OpenCombo");
    // The height of a list that shows exactly three rows, to be saved below beside a MaxComboItems
    // of 6, so the two entries contradict each other.
    const int height = Height(original.ListOnScreen());
    original.Call("CloseCombo");
    original.Put("MaxComboItems", 6);
    const auto bag = SaveToBag(original.Unknown());
    bag->entries["_PropDict"] = Variant(bag->entries["_PropDict"].Text() + ";OldHeight,515,3");
    // The 20 extra himetric units are less than one pixel at 96 dpi. They keep rounding from
    // taking the height below three whole rows.
    bag->entries["OldHeight"] = Value(static_cast<long>(ToHimetric(height) + 20));

    ComboFixture copy{NotOpened};
    copy.Open(*bag);
    // The height wins over the number that the same form holds; the program may still change it.
    CHECK(copy.Get("MaxComboItems") == 3);
    copy.Put("MaxComboItems", 6);
    CHECK(copy.Get("MaxComboItems") == 6);
}

TEST_CASE("combo properties: a reloaded combo saves the name that it loaded for an unbound column") {
    ComboFixture original;
    // The fixture's two columns are 0 and 1, so this one becomes column 2 and takes the third
    // field of the added line, "red".
    original.Call("Columns.Add", {2});
    original.Put("DataMode", vnlAddItem);
    original.Call("AddItem", {"Apple;10;red"});
    original.Settle();
    REQUIRE(original.Get("Columns(2).DataField") == "Column0");
    // Ways 0 and 1 open from a bag and from bytes. Ways 2 and 3 load the same two forms before the
    // control has a site, and only then site, connect and show it.
    for (const int way : {0, 1, 2, 3}) {
        CAPTURE(way);
        ComboFixture copy{NotOpened};
        const auto bag = SaveToBag(original.Unknown());
        const Bytes bytes = SaveToBytes(original.Unknown());
        if (way == 0) copy.Open(*bag);
        if (way == 1) copy.Open(bytes);
        if (way >= 2) {
            REQUIRE((way == 2 ? LoadFrom(copy.Unknown(), *bag) : LoadFrom(copy.Unknown(), bytes)) == S_OK);
            copy.Site();
            copy.Connect();
            copy.Show();
        }
        copy.Call("OpenCombo");
        copy.Settle();
        // Looks at what a second save writes, after the list has been opened, so a name lost or
        // made anew at any step in between shows up.
        CHECK(SaveToBag(copy.Unknown())->entries["Columns(2).DataField"] == "Column0");
    }

    // A column added after the reload is named afresh, apart from the loaded one, and shows its own values.
    ComboFixture copy{NotOpened};
    copy.Open(*SaveToBag(original.Unknown()));
    copy.Call("Columns.Add", {3});
    // The fields go to the columns in order: "green" to the loaded column 2 and "large" to the new
    // column 3. If both columns had the name Column0, they could not show different values.
    copy.Call("AddItem", {"Pear;20;green;large"});
    copy.Call("OpenCombo");
    copy.Settle();
    CHECK(copy.Get("Columns(2).DataField") == "Column0");
    CHECK(copy.Get("Columns(3).DataField") == "Column1");
    CHECK(copy.Get("Columns(2).Text") == "green");
    CHECK(copy.Get("Columns(3).Text") == "large");
}

// The return value of EM_GETSEL has 16 bits for each end of the selection, so positions this high
// can be had only through the message's pointer arguments. Cut to 16 bits, 70,000 would come back
// as 4,464.
TEST_CASE("combo properties: SelStart, SelLength and SelText reach past 65,535 characters") {
    ComboFixture combo;
    const std::string text = std::string(70'000, 'a') + "tail";
    // A limit of zero asks the edit for the largest it can have, well above the default.
    SendMessageA(combo.Edit(), EM_SETLIMITTEXT, 0, 0);
    SendMessageA(combo.Edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    combo.Put("SelStart", 70'000);
    combo.Put("SelLength", 4);
    CHECK(combo.Get("SelStart") == 70'000);
    CHECK(combo.Get("SelLength") == 4);
    CHECK(combo.Get("SelText") == "tail");
}

// Start and length must be clamped without adding them first: 1 + 2,147,483,647 no longer fits in
// a 32-bit int and would turn negative.
TEST_CASE("combo properties: a selection moved or grown toward the largest position stops at the text's end") {
    ComboFixture combo;
    combo.Put("Text", "Banana");
    combo.Put("SelStart", 1);
    combo.Put("SelLength", 3);
    SUBCASE("SelStart") { combo.Put("SelStart", 2'147'483'646); }
    SUBCASE("SelLength") {
        // From position 1 only five of Banana's six characters are left, so the length stops at 5.
        combo.Put("SelLength", 2'147'483'647);
        CHECK(combo.Get("SelText") == "anana");
        // Position 6 is behind the last character, where the selection can only be empty. Both
        // subcases thus end in the same state.
        combo.Put("SelStart", 6);
    }
    CHECK(combo.Get("SelStart") == 6);
    CHECK(combo.Get("SelLength") == 0);
    CHECK(combo.Get("Text") == "Banana");
}

TEST_CASE("combo properties: the run-time members refuse a designer") {
    ComboFixture combo{NotOpened, {.designMode = true}};
    combo.Open();
    for (const char* member : {"Text", "SelStart", "SelLength", "SelText", "IsOpen"}) {
        CAPTURE(member);
        // Reading and writing are refused with different error numbers, 394 here and 383 for the
        // put below.
        CHECK(combo.TryGet(member).Error() == 394);
    }
    CHECK(combo.TryPut("Text", "Apple").Error() == 383);
}

TEST_CASE("combo properties: a grid edits its cells through the combo's editor link") {
    ComboFixture combo;
    const auto link = combo.As<ComboEditLinkInterface>();
    REQUIRE(link);
    // The handle is passed in and out: it enters as the form's window and comes back as the
    // combo's edit.
    HWND window = combo.form.Window();
    REQUIRE(link->Create(3, &window) == S_OK);
    CHECK(window == combo.Edit());

    Variant value("Banana");
    REQUIRE(link->SetValue(value) == S_OK);
    combo.Settle();
    CHECK(combo.Get("Text") == "Banana");
    Variant bound;
    REQUIRE(link->GetValue(&bound) == S_OK);
    // SetValue was given the text that the list shows, but GetValue returns the bound value of
    // that row, "20" for Banana.
    CHECK(Value(bound) == "20");
    short length = 0;
    CHECK(link->GetTextLength(&length) == S_OK);
    CHECK(length == 6);
    // Select(0) selects the whole text, here six characters.
    CHECK(link->Select(0) == S_OK);
    CHECK(combo.Get("SelLength") == 6);

    // Starts at 1, so that the 0 checked below must have been written by GetModified. The flag
    // cleared here is also what lets the last subcase see it set again.
    short modified = 1;
    CHECK(link->SetModified(0) == S_OK);
    CHECK(link->GetModified(&modified) == S_OK);
    CHECK(modified == 0);
    combo.Call("OpenCombo");
    CHECK(link->Command(18) == S_OK);
    CHECK(combo.Get("IsOpen") == false);

    SUBCASE("it takes the cell's place, in front of the grid") {
        POINT corner{30, 40};
        // Move takes screen coordinates, so the place in the form is converted first.
        ClientToScreen(combo.form.Window(), &corner);
        REQUIRE(link->Move(corner.x, corner.y, corner.x + 150, corner.y + 19) == S_OK);
        REQUIRE(link->Show() == S_OK);
        combo.Settle();
        RECT bounds{};
        GetWindowRect(combo.Window(), &bounds);
        CHECK(bounds.left == corner.x);
        CHECK(bounds.top == corner.y);
        CHECK(bounds.right == corner.x + 150);
        CHECK(bounds.bottom == corner.y + 19);
        CHECK(IsWindowVisible(combo.Window()));
        REQUIRE(link->Hide() == S_OK);
        CHECK_FALSE(IsWindowVisible(combo.Window()));
    }
    SUBCASE("a row chosen in the list tells the grid") {
        std::vector<WPARAM> commands;
        // The lambda holds references to locals of this subcase, so it must not outlive them.
        combo.form.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == combo.Window()) commands.push_back(wParam);
            return false;
        };
        combo.Call("OpenCombo");
        combo.Put("SelectedItem", combo.Get("GetBookmark", {0}));
        PressKey(combo.Edit(), VK_DOWN);
        PressKey(combo.Edit(), VK_RETURN);
        combo.Settle();
        // Taken off before commands goes out of scope, because the form lives on until the test
        // ends and could still receive messages while it is torn down.
        combo.form.onMessage = nullptr;
        REQUIRE_FALSE(commands.empty());
        // WM_COMMAND carries the control's id in the low word and the notification in the high
        // word. Only the last command is checked, so others may come before it.
        CHECK(commands.back() == MAKEWPARAM(control_id::EditEditor, EN_UPDATE));
        CHECK(link->GetModified(&modified) == S_OK);
        CHECK(modified == 1);
    }
}

}  // namespace
}  // namespace vtl::test
