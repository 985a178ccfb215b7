/*
 * Drives a live combo with the pointer and the keys, then checks its value, its list and the
 * events it fired. The tests bring the combo to a known state, let it settle and clear the
 * recorder before the gesture under test, because events left from the setup would be counted with
 * the gesture's own. Screen points from OnScreen go to PointerMove and PointerClick, while
 * SendMouse gets client points together with the window. Events are compared as one string, so a
 * missing, doubled or misplaced event fails the check.
 */
#include <doctest.h>

#include "framework/win32/rect.h"
#include "grid/api/grid_messages.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

// The point comes in by value, so ClientToScreen rewrites a copy and the caller's client point
// stays as it was.
POINT OnScreen(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

/// The mouse and key events in the order that they fired, the rest left out.
std::string InputEvents(const EventRecorder& events) {
    return events.Sequence({"MouseDown", "MouseUp", "Click", "DblClick", "KeyDown", "KeyUp"});
}

/// What the screen shows of the drop-down button, its frame and arrow.
std::vector<COLORREF> ButtonLook(const ComboFixture& combo) {
    // Paints what is still invalid first, or the picture could show the button as it was before
    // the last change.
    UpdateWindow(combo.Window());
    const Screenshot picture(combo.Window());
    const POINT middle = combo.Button();
    // Half is rounded down and the loops take in both ends: a bar 17 pixels wide gives 8, so 17 by
    // 17 pixels are read around the middle.
    const int half = GetSystemMetrics(SM_CXVSCROLL) / 2;
    std::vector<COLORREF> pixels;
    for (int y = middle.y - half; y <= middle.y + half; ++y) {
        for (int x = middle.x - half; x <= middle.x + half; ++x) pixels.push_back(picture.At({x, y}));
    }
    return pixels;
}

int CurrentRow(const ComboFixture& combo) { return WindowTarget(combo.List()).Send(msg::GetCurrentRow); }

// The body runs once for each subcase, so the same moves and click meet a list that was locked
// before opening, after opening, or in the simple style.
TEST_CASE("combo input: a locked combo's list neither follows the pointer nor takes a click") {
    ComboFixture combo;
    combo.Put("Text", "Apple");
    combo.Focus();
    combo.Settle();
    SUBCASE("dropped down by the program") {
        combo.Put("Locked", true);
        combo.Call("OpenCombo");
    }
    SUBCASE("opened, then locked") {
        combo.Call("OpenCombo");
        combo.Put("Locked", true);
    }
    SUBCASE("the simple style's") {
        combo.Put("ComboStyle", 1);
        combo.Put("Locked", true);
    }
    combo.Settle();
    REQUIRE(combo.ListShows());
    // The row is remembered instead of written as a number, as the checks need only that it stays
    // the same in whichever way the list came to show.
    const int row = CurrentRow(combo);
    combo.events.Clear();

    PointerMove(OnScreen(combo.List(), combo.ListRow(3)));
    // A second move, because the first one after opening may go unreported, as a later test here
    // shows.
    PointerMove(OnScreen(combo.List(), combo.ListRow(4)));
    combo.Settle();
    CHECK(CurrentRow(combo) == row);
    PointerClick(OnScreen(combo.List(), combo.ListRow(2)));
    combo.Settle();
    CHECK(combo.Get("Text") == "Apple");
    CHECK(combo.Get("BoundText") == "10");
    CHECK(CurrentRow(combo) == row);
    CHECK(combo.events.Named("ItemChange").empty());
    // The user's press is still an event, once.
    CHECK(InputEvents(combo.events) == "MouseDown MouseUp Click");
}

TEST_CASE("combo input: a click on the open list's heading chooses nothing, and leaves the list open") {
    ComboFixture combo;
    combo.Put("Text", "Apple");
    combo.Focus();
    PointerClick(OnScreen(combo.Window(), combo.Button()));
    combo.Settle();
    REQUIRE(combo.Get("IsOpen") == true);
    combo.events.Clear();

    PointerClick(OnScreen(combo.List(), combo.ListPlaces().Heading(0)));
    combo.Settle();
    CHECK(combo.Get("IsOpen") == true);
    CHECK(combo.events.Named("HeadClick").size() == 1);
    // The value stays with the text that the edit shows.
    CHECK(combo.Get("Text") == "Apple");
    CHECK(combo.Get("BoundText") == "10");
    // The keys move in the list, as if the heading had never been clicked.
    KeyStroke(VK_DOWN);
    // Two steps from Apple pass Banana and end on Cherry. Had the heading click moved the current
    // row, the same two keys would end elsewhere.
    KeyStroke(VK_DOWN);
    combo.Settle();
    CHECK(combo.Get("IsOpen") == true);
    CHECK(combo.Get("Text") == "Cherry");

    SUBCASE("a click on the chosen row still closes") {
        // The row number that the list reports is one higher than the number that ListRow takes
        // for the same row.
        PointerClick(OnScreen(combo.List(), combo.ListRow(CurrentRow(combo) - 1)));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("Text") == "Cherry");
        CHECK(combo.Get("BoundText") == "30");
    }
}

// A locked combo still fires the button's events but stays closed, and Page Down opens no closed
// list. The program can open a locked one, which the last case relies on.
TEST_CASE("combo input: each press, release and key fires its events once") {
    const struct {
        const char* gesture;
        bool locked, open;
        std::string events;
        bool openAfter;
    } cases[] = {
        {"the button", false, false, "MouseDown MouseUp Click", true},
        {"the button", true, false, "MouseDown MouseUp Click", false},
        {"a row", false, true, "MouseDown MouseUp Click", false},
        {"Page Down", false, true, "KeyDown KeyUp", true},
        {"Page Down", false, false, "KeyDown KeyUp", false},
        {"Page Up", true, true, "KeyDown KeyUp", true},
    };
    for (const auto& c : cases) {
        CAPTURE(c.gesture);
        CAPTURE(c.locked);
        CAPTURE(c.open);
        ComboFixture combo;
        combo.Put("Locked", c.locked);
        combo.Focus();
        if (c.open) combo.Call("OpenCombo");
        combo.Settle();
        combo.events.Clear();
        // As a string_view the gesture is compared by its text; two plain char pointers would be
        // compared by address.
        const std::string_view gesture = c.gesture;
        if (gesture == "the button") {
            PointerClick(OnScreen(combo.Window(), combo.Button()));
        } else if (gesture == "a row") {
            PointerClick(OnScreen(combo.List(), combo.ListRow(2)));
        } else {
            // Whatever is not named above ends here, and anything but "Page Up" is sent as Page
            // Down, so a new gesture needs its own branch.
            KeyStroke(gesture == "Page Up" ? VK_PRIOR : VK_NEXT);
        }
        combo.Settle();
        CHECK(InputEvents(combo.events) == c.events);
        CHECK(combo.Get("IsOpen") == c.openAfter);
    }
}

// Each subcase uses up the unreported move in another place. The two moves after the clearing, one
// over the edit and one over the list, must then give exactly two events.
TEST_CASE("combo input: the pointer over the open combo is reported, but for the first move after opening") {
    ComboFixture combo;
    combo.Focus();
    combo.Call("OpenCombo");
    combo.Settle();
    SUBCASE("that move was outside the combo") {
        RECT form{};
        GetClientRect(combo.form.Window(), &form);
        PointerMove(OnScreen(combo.form.Window(), {form.right - 10, form.bottom - 10}));
    }
    SUBCASE("that move was over the edit") { PointerMove(OnScreen(combo.Edit(), {4, 4})); }
    combo.Settle();
    combo.events.Clear();
    // Four pixels away from the second subcase's point, so the pointer really moves here too.
    PointerMove(OnScreen(combo.Edit(), {8, 4}));
    PointerMove(OnScreen(combo.List(), combo.ListRow(1)));
    combo.Settle();
    CHECK(combo.events.Named("MouseMove").size() == 2);
    CHECK(combo.Get("IsOpen") == true);
}

TEST_CASE("combo input: the press that closes the list with its button keeps it pressed until the release") {
    ComboFixture combo;
    combo.Focus();
    combo.Call("OpenCombo");
    combo.Settle();
    const auto raised = ButtonLook(combo);
    combo.events.Clear();

    // The press and the release are sent apart, so that the state between them can be checked:
    // list closed, capture held by the edit, button drawn pressed.
    SendMouse(combo.Window(), WM_LBUTTONDOWN, combo.Button());
    CHECK(combo.Get("IsOpen") == false);
    CHECK(GetCapture() == combo.Edit());
    CHECK_FALSE(ButtonLook(combo) == raised);

    SendMouse(combo.Window(), WM_LBUTTONUP, combo.Button());
    combo.Settle();
    CHECK(GetCapture() == nullptr);
    CHECK(ButtonLook(combo) == raised);
    // There is no MouseDown here: the press that closes the list goes unreported, unlike the press
    // on a closed combo's button, and only the release and the click follow.
    CHECK(InputEvents(combo.events) == "MouseUp Click");
}

}  // namespace
}  // namespace vtl::test
