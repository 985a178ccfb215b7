/*
 * Drives a combo control through its real window, with pointer, key and wheel input as well as
 * program calls, and checks how its list opens, where it sits, how tall it is and how it closes.
 * The cases mostly share one pattern: build a ComboFixture, set properties, act, call Settle so
 * that pending events and layout arrive, then compare properties, screen rectangles, the mouse
 * capture or recorded events. The capture is a recurring witness: while a drop-down list is open
 * the edit holds it, and once the list closes nobody does. Pointer helpers take screen positions,
 * so client points pass through OnScreen first. Later cases cover binding to a data source,
 * teardown while open and the painted pixels.
 */
#include <doctest.h>

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/api/split_messages.h"
#include "resources/guids.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

// The point is taken by value, so ClientToScreen changes the local copy and the caller's point
// stays in client coordinates.
POINT OnScreen(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

/// Just above the lower arrow of the open list's vertical bar, on the screen.
POINT LowerArrowOf(const ComboFixture& combo) {
    // The bar is a window of its own, whose handle the list hands out in its answer. Without a
    // vertical bar the handle is null, and REQUIRE ends the test here instead of letting a click
    // land at a meaningless place.
    const HWND bar = WindowTarget(combo.List()).Send(msg::GetScrollBarInfo).vertical;
    REQUIRE(bar);
    RECT bounds{};
    GetWindowRect(bar, &bounds);
    // GetWindowRect already gives screen coordinates, so OnScreen is not needed. A bar from x 100
    // to 117 that ends at y 150 gives the point (108, 146).
    return {(bounds.left + bounds.right) / 2, bounds.bottom - 4};
}

TEST_CASE("combo drop-down: OpenCombo and CloseCombo, with their events after the call") {
    ComboFixture combo;
    CHECK_FALSE(combo.ListShows());
    combo.Call("OpenCombo");
    CHECK(combo.Get("IsOpen") == true);
    CHECK(combo.ListShows());
    // The list shows as soon as the call returns, but its Open event waits until Settle. A handler
    // therefore can't run inside OpenCombo.
    CHECK(combo.events.Named("Open").empty());
    combo.Settle();
    CHECK(combo.events.Named("Open").size() == 1);
    CHECK(GetCapture() == combo.Edit());

    // The list is already open here, so this call must add no second Open event: the sequence
    // checked below still has one Open, followed by one Close.
    combo.Call("OpenCombo");
    combo.Call("CloseCombo");
    combo.Settle();
    CHECK(combo.Get("IsOpen") == false);
    CHECK_FALSE(combo.ListShows());
    CHECK(GetCapture() == nullptr);
    CHECK(combo.events.Sequence({"Open", "Close"}) == "Open Close");
}

TEST_CASE("combo drop-down: where the list opens") {
    ComboFixture combo;
    // The list must be wider than the control, or a left-aligned and a right-aligned list would
    // have the same edges and the alignment checks would prove nothing.
    combo.Put("DropdownWidth", 9000.0F);
    const RECT control = combo.ControlOnScreen();
    const struct {
        // The expected result for a DropdownPosition value: 0 and 1 both open below and
        // left-aligned, 2 goes above, 3 aligns on the right, and 4 does both.
        int position;
        bool above, rightAligned;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}, {4, true, true}};
    for (const auto& c : cases) {
        CAPTURE(c.position);
        combo.Put("DropdownPosition", c.position);
        combo.Call("OpenCombo");
        const RECT list = combo.ListOnScreen();
        if (c.above) {
            CHECK(list.bottom == control.top);
        } else {
            // Below the control a gap is allowed, while a list above must touch the control's top
            // edge exactly.
            CHECK(list.top >= control.bottom);
        }
        // The inner parentheses are needed: doctest puts its own operator in front of the
        // expression, which would otherwise bind to the condition alone and not to the whole
        // choice.
        CHECK((c.rightAligned ? list.right == control.right : list.left == control.left));
        CHECK(Width(list) > Width(control));
        // The list closes before the next pass, so that the next position is tested by a fresh
        // opening.
        combo.Call("CloseCombo");
    }
}

TEST_CASE("combo drop-down: by default the list keeps on the screen") {
    ComboFixture combo;
    combo.Put("DropdownWidth", 6000.0F);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The form moves so that the combo lies in a corner of the screen.
    const struct { bool right, bottom; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        CAPTURE(c.right);
        CAPTURE(c.bottom);
        // Measured again in each pass, because the previous pass moved the form.
        const RECT control = combo.ControlOnScreen();
        RECT form{};
        GetWindowRect(combo.form.Window(), &form);
        // Chosen so that the combo's right edge ends 10 pixels short of the screen's. On a screen
        // 1920 wide, with the form's left at 100 and the control's right at 340, the offset is 240
        // and x is 1670, which puts the control's right at 1910. The next line does the same for
        // the bottom.
        const int x = c.right ? screenWidth - (control.right - form.left) - 10 : 0;
        const int y = c.bottom ? screenHeight - (control.bottom - form.top) - 10 : 0;
        // The two zeros for the size are ignored because of SWP_NOSIZE.
        SetWindowPos(combo.form.Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        combo.Settle();
        // The rectangle taken before the move is out of date by now, so the list is compared with
        // this one.
        const RECT placed = combo.ControlOnScreen();
        combo.Call("OpenCombo");
        const RECT list = combo.ListOnScreen();
        // No DropdownPosition is set in this case: the list picks its own side, above the control
        // at the bottom of the screen and below it otherwise. The horizontal edge is chosen in the
        // same way on the next line.
        CHECK((c.bottom ? list.bottom == placed.top : list.top >= placed.bottom));
        CHECK((c.right ? list.right == placed.right : list.left == placed.left));
        combo.Call("CloseCombo");
    }
}

TEST_CASE("combo drop-down: the list is as tall as MaxComboItems rows, or as the rows that there are") {
    ComboFixture combo;
    CHECK(combo.Get("MaxComboItems") == 5);
    // Zero is accepted but raised to 1, so the list keeps room for at least one row.
    combo.Put("MaxComboItems", 0);
    CHECK(combo.Get("MaxComboItems") == 1);

    combo.Put("MaxComboItems", 3);
    combo.Call("OpenCombo");
    const int three = Height(combo.ListOnScreen());
    combo.Call("CloseCombo");
    combo.Put("MaxComboItems", 6);
    combo.Call("OpenCombo");
    const int six = Height(combo.ListOnScreen());
    combo.Call("CloseCombo");
    CHECK(six > three);

    combo.Put("MaxComboItems", 20);
    combo.Call("OpenCombo");
    // With more rows allowed than exist, the height is bounded from both sides. If three rows took
    // 66 pixels, the list must stay under 66 * 20 / 3 = 440, yet be taller than it was for six
    // rows.
    const int all = Height(combo.ListOnScreen());
    combo.Call("CloseCombo");
    // Seven rows, well under twenty.
    CHECK(all < three * 20 / 3);
    CHECK(all > six);
    // The list opened taller than it is to be now.
    combo.Put("MaxComboItems", 3);
    combo.Call("OpenCombo");
    // Exact equality shows that the height is worked out anew at the opening, and that nothing
    // remains of the taller list before it.
    CHECK(Height(combo.ListOnScreen()) == three);
    combo.Call("CloseCombo");

    // doctest runs the whole case again for each subcase, so the heights above are measured afresh
    // in this run.
    SUBCASE("moved while open, the list keeps to its rows, and fits a horizontal bar below them") {
        combo.Put("MaxComboItems", 20);
        combo.Call("OpenCombo");
        combo.Settle();
        REQUIRE(Height(combo.ListOnScreen()) == all);
        combo.Move({10, 40, 410, 60});
        combo.Settle();
        CHECK(Height(combo.ListOnScreen()) == all);
        // The control is now 410 - 10 = 400 pixels wide. DropdownWidth was not set in this case,
        // and the open list takes the control's new width.
        CHECK(Width(combo.ListOnScreen()) == 400);
        // Columns too wide for the list: the bar goes below the rows, which all stay in view.
        combo.Put("Columns(0).Width", combo.Get("Columns(0).Width").Number() * 4);
        combo.Move({10, 40, 150, 60});
        combo.Settle();
        const HWND bar = WindowTarget(combo.List()).Send(msg::GetScrollBarInfo).horizontal;
        REQUIRE(bar);
        RECT bounds{};
        GetWindowRect(bar, &bounds);
        CHECK(Height(combo.ListOnScreen()) > all);
        // CellRect counts from the list's own top, while the bar's bounds are on the screen, so
        // the list's top is subtracted. With the bar at 300 and the list at 80, the cell must end
        // at 220 or higher up. Rows count from 0, so row 6 is the seventh and last.
        CHECK(combo.ListPlaces().CellRect(6, 0).bottom <= bounds.top - combo.ListOnScreen().top);
        combo.Call("CloseCombo");
    }
    SUBCASE("a width of 0 is the edit portion's") {
        combo.Put("DropdownWidth", 0);
        combo.Call("OpenCombo");
        CHECK(Width(combo.ListOnScreen()) == Width(combo.ControlOnScreen()));
    }
}

// The subcases share this start, with the focus in the edit and the list opened by its button, and
// also the checks at the end. A new subcase must leave the focus in the edit, and the capture in
// step with IsOpen.
TEST_CASE("combo drop-down: a user opens, moves, chooses and closes with the pointer and the keys") {
    ComboFixture combo;
    combo.Focus();
    combo.Settle();
    REQUIRE(GetFocus() == combo.Edit());

    PointerClick(OnScreen(combo.Window(), combo.Button()));
    combo.Settle();
    REQUIRE(combo.Get("IsOpen") == true);

    SUBCASE("the arrows move, and Enter chooses") {
        KeyStroke(VK_DOWN);
        KeyStroke(VK_DOWN);
        combo.Settle();
        // Moving through the rows already changes the text while the list stays open. Enter then
        // closes the list and keeps the choice.
        CHECK(combo.Get("Text") == "Banana");
        CHECK(combo.Get("IsOpen") == true);
        KeyStroke(VK_RETURN);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("Text") == "Banana");
        CHECK(combo.Get("BoundText") == "20");
    }
    SUBCASE("a click on a row chooses it and closes; the focus stays where the container knows it is") {
        const auto focusCalls = [&] {
            return std::ranges::count(combo.site->calls, "OnFocus") +
                   std::ranges::count(combo.site->calls, "OnFocusLost");
        };
        // A baseline is taken because giving the combo the focus above may already have logged
        // calls. What matters is that the clicks add none.
        const auto before = focusCalls();
        // A click on a column heading is not a choice, so the list must stay open. The single
        // ItemChange expected below also shows that this click raised none.
        PointerClick(OnScreen(combo.List(), combo.ListPlaces().Heading(0)));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == true);
        PointerClick(OnScreen(combo.List(), combo.ListRow(2)));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("Text") == "Cherry");
        CHECK(combo.events.Named("ItemChange").size() == 1);
        CHECK(focusCalls() == before);
    }
    SUBCASE("a right click on the list's scroll bar scrolls nothing, and the next click picks a row") {
        const Value top = combo.Get("FirstRow");
        RightClick(LowerArrowOf(combo));
        combo.Settle();
        CHECK(combo.Get("FirstRow") == top);
        // The edit must still hold the capture after the right click, or the next click would not
        // be relayed to the row beneath it.
        CHECK(GetCapture() == combo.Edit());
        PointerClick(OnScreen(combo.List(), combo.ListRow(1)));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("FirstRow") == top);
    }
    SUBCASE("RightToLeft set while open keeps the capture, so that a click outside still closes") {
        combo.Put("RightToLeft", true);
        CHECK(combo.Get("IsOpen") == true);
        // Checked both at once and after Settle, so that a loss of the capture in the call itself
        // and one caused by a later message are both caught.
        CHECK(GetCapture() == combo.Edit());
        combo.Settle();
        CHECK(GetCapture() == combo.Edit());
        RECT form{};
        GetClientRect(combo.form.Window(), &form);
        PointerClick(OnScreen(combo.form.Window(), {form.right - 20, form.bottom - 20}));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        // The shared checks after the subcases expect the focus in the edit, so it is set there
        // after the click on the form.
        SetFocus(combo.Edit());
    }
    SUBCASE("the list's scroll bar scrolls, and the list stays open") {
        const Value top = combo.Get("FirstRow");
        PointerClick(LowerArrowOf(combo));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == true);
        CHECK_FALSE(combo.Get("FirstRow") == top);
        CHECK(GetCapture() == combo.Edit());
    }
    SUBCASE("Escape closes and keeps the text") {
        KeyStroke(VK_ESCAPE);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("Text") == "");
    }
    SUBCASE("a click outside closes, and reaches what it was made on") {
        const RECT form = [&] {
            RECT client{};
            GetClientRect(combo.form.Window(), &client);
            return client;
        }();
        std::vector<UINT> formPresses;
        // Records the left presses that reach the form. Exactly one is expected: the click that
        // closes the list is neither swallowed nor delivered twice.
        combo.form.onMessage = [&](UINT message, WPARAM, LPARAM) {
            if (message == WM_LBUTTONDOWN) formPresses.push_back(message);
            return false;
        };
        PointerClick(OnScreen(combo.form.Window(), {form.right - 20, form.bottom - 20}));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        CHECK(formPresses.size() == 1);
        // The handler holds formPresses by reference. That vector ends with this block, while the
        // form lives on through the checks below, so the handler must be removed first.
        combo.form.onMessage = nullptr;
    }
    SUBCASE("a click on the edit closes") {
        PointerClick(OnScreen(combo.Edit(), {5, 5}));
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
    }
    SUBCASE("F4 closes and opens again") {
        KeyStroke(VK_F4);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        KeyStroke(VK_F4);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == true);
    }
    SUBCASE("Alt+Up closes, and Alt+Down opens") {
        // The second argument holds Alt down during the stroke. Without it these keys would move
        // through the rows, as in the first subcase.
        KeyStroke(VK_UP, true);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == false);
        KeyStroke(VK_DOWN, true);
        combo.Settle();
        CHECK(combo.Get("IsOpen") == true);
    }
    combo.Settle();
    CHECK(GetFocus() == combo.Edit());
    // One check serves subcases that end open and those that end closed: the edit holds the
    // capture exactly when IsOpen is true.
    CHECK(GetCapture() == (combo.Get("IsOpen").Bool() ? combo.Edit() : nullptr));
}

TEST_CASE("combo drop-down: a click on a row tells the site of the focus only when it brings the focus") {
    // An open drop-down's list is a popup that the edit relays: a pick leaves the focus in the edit, and the site
    // hears nothing. A simple combo's list is a child of the form, and a click on it from another control brings
    // the focus to the combo, which the site hears once.
    struct Case {
        std::string_view style;
        int comboStyle;
        bool simple;
    };
    const Case cases[] = {{"drop-down combo", 0, false}, {"simple combo", 1, true}, {"drop-down list", 2, false}};
    for (const Case& c : cases) {
        CAPTURE(c.style);
        ComboFixture combo;
        combo.Put("ComboStyle", c.comboStyle);
        // A second child of the form that can hold the focus, so that the click on the simple
        // combo's list really has to bring it over.
        const OwnedWindow other(CreateWindowA("button", "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 60, 20,
                                              combo.form.Window(), nullptr, nullptr, nullptr));
        if (c.simple) {
            SetFocus(other.Get());
        } else {
            combo.Focus();
            combo.Settle();
            combo.Call("OpenCombo");
        }
        combo.Settle();
        REQUIRE(combo.ListShows());
        // Setting up logs focus calls too, so the log is emptied to leave just what the click
        // causes.
        combo.site->calls.clear();

        PointerClick(OnScreen(combo.List(), combo.ListRow(2)));
        combo.Settle();
        CHECK(combo.Get("Text") == "Cherry");
        CHECK(GetFocus() == combo.Edit());
        CHECK(std::ranges::count(combo.site->calls, "OnFocus") == (c.simple ? 1 : 0));
        CHECK(std::ranges::count(combo.site->calls, "OnFocusLost") == 0);
        if (!c.simple) CHECK(combo.Get("IsOpen") == false);
    }
}

TEST_CASE("combo drop-down: a column sized to its contents is sized again at each opening, until a width is given") {
    ComboFixture combo(NotOpened);
    combo.Open();
    combo.Bind(3);
    // Each call is one complete opening and closing, so calling it twice tests two separate
    // openings.
    const auto widthWhenOpen = [&] {
        combo.Call("OpenCombo");
        combo.Settle();
        const double width = combo.Get("Columns(1).Width").Number();
        combo.Call("CloseCombo");
        combo.Settle();
        return width;
    };
    // The column is first made far too wide. A width under 4000 at the next opening then proves
    // that AutoSize took effect.
    combo.Put("Columns(1).Width", 5000);
    combo.Call("Columns(1).AutoSize");
    const double fitted = widthWhenOpen();
    REQUIRE(fitted < 4000);
    combo.Put("Columns(1).Width", fitted * 3);
    // The width is read back, and later openings are compared with what the control itself reports
    // and not with fitted * 3.
    const double given = combo.Get("Columns(1).Width").Number();
    CHECK(given > fitted * 2);
    CHECK(widthWhenOpen() == given);
    // Asked a second time, so that a fit put off until the opening after next would also be
    // noticed.
    CHECK(widthWhenOpen() == given);
}

TEST_CASE("combo drop-down: rebound to more rows, the list fits them when it next opens") {
    ComboFixture combo(NotOpened);
    combo.Open();
    combo.Bind(1);
    combo.Call("OpenCombo");
    combo.Settle();
    const int one = Height(combo.ListOnScreen());
    combo.Call("CloseCombo");
    // Bound again while the list is closed. The height for one row must not be carried over to the
    // next opening.
    combo.Bind(3);
    // Closed, the list keeps the place that it last opened in.
    combo.Call("OpenCombo");
    combo.Settle();
    CHECK(Height(combo.ListOnScreen()) > one);
    CHECK(combo.Get("VisibleRows") == 3);
    // Rows count from 0, so a bookmark for row 2 shows that the third row really exists.
    CHECK_FALSE(combo.Get("RowBookmark", {2}).IsNull());
}

TEST_CASE("combo drop-down: a row picked from bound rows is the combo's own, and the source's row stays") {
    ComboFixture combo(NotOpened);
    combo.Open();
    combo.Bind(MakeNumberedTable(5));
    combo.Put("ListField", "Name");
    combo.Focus();
    combo.Call("OpenCombo");
    combo.Settle();
    REQUIRE(combo.Get("IsOpen") == true);
    // The row that the source itself holds as current. Picking from the list must leave it alone.
    const int shared = combo.source->Member()->CurrentId();
    FailingCalls& calls = *combo.source->failing;
    // Logging starts after binding and opening, so that the log covers just the pick.
    calls.logging = true;

    PointerClick(OnScreen(combo.List(), combo.ListRow(2)));
    combo.Settle();
    CHECK(combo.Get("IsOpen") == false);
    CHECK(combo.Get("Text") == "Row 3");
    CHECK(combo.source->Member()->CurrentId() == shared);
    // An unchanged row id alone could hide a move to a row and back, so the log must also show
    // that SetRowPosition was not called.
    CHECK(std::ranges::count(calls.log, std::string("IRowPosition::SetRowPosition")) == 0);
}

TEST_CASE("combo drop-down: the wheel scrolls the open list, even after the pointer crossed another") {
    ComboFixture combo;
    HostedControl other(combo.form, combo.server.Create(clsid::VtlList), {.position = {10, 300, 300, 400}});
    other.Open();
    // The pointer passes over another list on the same form first, so that this control has had
    // the chance to take the wheel for itself.
    PointerMove(OnScreen(other.Window(), {20, 20}));
    combo.Focus();
    PointerClick(OnScreen(combo.Window(), combo.Button()));
    combo.Settle();
    REQUIRE(combo.Get("IsOpen") == true);
    const int top = WindowTarget(combo.List()).Send(msg::GetTopRow);
    PointerMove(OnScreen(combo.List(), combo.ListRow(1)));
    // A negative turn is towards the user and scrolls down, so the index of the top row must grow.
    WheelTurn(-WHEEL_DELTA);
    combo.Settle();
    CHECK(combo.Get("IsOpen") == true);
    CHECK(WindowTarget(combo.List()).Send(msg::GetTopRow) > top);
}

TEST_CASE("combo drop-down: a locked combo neither opens nor takes typing") {
    ComboFixture combo;
    // The text is set before the lock, so that there is a value for the typing to leave unchanged.
    combo.Put("Text", "Fig");
    combo.Put("Locked", true);
    combo.Focus();
    PointerClick(OnScreen(combo.Window(), combo.Button()));
    KeyStroke(VK_F4);
    KeyTyping("x");
    combo.Settle();
    CHECK(combo.Get("IsOpen") == false);
    CHECK(combo.Get("Text") == "Fig");
}

TEST_CASE("combo drop-down: the simple style shows its list below, which follows the typing") {
    ComboFixture combo;
    combo.Put("ComboStyle", 1);
    combo.Focus();
    combo.Settle();
    REQUIRE(combo.ListShows());
    // The picture is saved just when the environment variable names a folder. An ordinary run
    // writes no file here.
    if (const char* folder = std::getenv("VTL_SCREENSHOTS")) {
        const Screenshot form(combo.form.Window());
        CHECK(form.Save(std::string(folder) + "/combo_open_wide.bmp"));
    }
    RECT list{};
    GetWindowRect(combo.List(), &list);
    CHECK(list.top > combo.ControlOnScreen().top);
    KeyTyping("Da");
    combo.Settle();
    // Two typed letters are enough to move the list to a matching row, which gives the bound
    // value. Down then goes on from that row to Elder.
    CHECK(combo.Get("BoundText") == "40");
    KeyStroke(VK_DOWN);
    combo.Settle();
    CHECK(combo.Get("Text") == "Elder");
    CHECK(GetFocus() == combo.Edit());

    // The list is a part of the control, and reports the pointer in the control's coordinates.
    POINT inControl{5, 5};
    // Turns the list's point into the control's coordinates. If the list starts 24 pixels below
    // the control's top, y becomes 29, and the event must report 29 and not 5.
    MapWindowPoints(combo.List(), combo.Window(), &inControl, 1);
    SendMouse(combo.List(), WM_MOUSEMOVE, {5, 5});
    const auto moves = combo.events.Named("MouseMove");
    REQUIRE_FALSE(moves.empty());
    CHECK(moves.back().arguments[3].Number() == inControl.y);
}

TEST_CASE("combo drop-down: nothing is left behind when the combo goes while it is open") {
    ComboFixture combo;
    combo.Call("OpenCombo");
    combo.Settle();
    // Both handles are kept now, because the combo can't be asked for them once it is gone.
    const HWND list = combo.List();
    const HWND window = combo.Window();
    REQUIRE(IsWindowVisible(list));
    SUBCASE("closed") { combo.Close(); }
    SUBCASE("only released") { combo.Abandon(); }
    SUBCASE("its form destroyed") { DestroyWindow(combo.form.Window()); }
    SUBCASE("released by a handler of Open") {
        // The list is already open from the start of the case, so it must close before another
        // Open event can occur.
        combo.Call("CloseCombo");
        combo.events.On("Open", [&](const EventCall&) { combo.Abandon(); });
        combo.Call("OpenCombo");
        // Open is raised after the call, so the handler releases the combo while Settle is
        // running. This is the teardown in the middle of an event.
        combo.Settle();
    }
    Pump();
    CHECK_FALSE(IsWindow(list));
    CHECK_FALSE(IsWindow(window));
    CHECK(GetCapture() == nullptr);
}

TEST_CASE("combo drop-down: what the combo looks like, closed and open") {
    ComboFixture combo;
    combo.Move({20, 20, 220, 120});
    combo.Put("Text", "Cherry");
    combo.Settle();
    const Screenshot closed(combo.Window());
    // The control was given a height of 120 - 20 = 100, but the closed combo's window stays under
    // 40 pixels tall.
    CHECK(closed.Size().cy < 40);
    // The button's face is the system's, with the arrow in its middle.
    const POINT button = combo.Button();
    // A point 4 pixels to the side of the centre and 4 above it misses the arrow and shows the
    // face. The centre itself is on the arrow.
    CHECK(closed.At({button.x + 4, button.y - 4}) == GetSysColor(COLOR_BTNFACE));
    CHECK(closed.At(button) == RGB(0, 0, 0));

    combo.Call("OpenCombo");
    combo.Settle();
    // RDW_UPDATENOW makes the list and its child windows paint before the call returns, so the
    // picture doesn't catch them half drawn.
    RedrawWindow(combo.List(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Screenshot open(combo.List());
    CHECK(open.CountPixels(GetSysColor(COLOR_HIGHLIGHT)) > 0);
    if (const char* folder = std::getenv("VTL_SCREENSHOTS")) {
        CHECK(closed.Save(std::string(folder) + "/combo_closed.bmp"));
        const Screenshot form(combo.form.Window());
        CHECK(form.Save(std::string(folder) + "/combo_open.bmp"));
    }
    combo.Call("CloseCombo");

    // Disabled, the text and the arrow are grey.
    combo.Put("Enabled", false);
    combo.Settle();
    RedrawWindow(combo.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Screenshot disabled(combo.Window());
    // Not a single black pixel may remain, which covers the text and the arrow at once.
    CHECK(disabled.CountPixels(RGB(0, 0, 0)) == 0);
    CHECK(disabled.CountPixels(GetSysColor(COLOR_GRAYTEXT)) > 0);
}

/// How many pixels of a window's frame area are black, as the screen shows it.
int BlackPixelsOf(HWND window, HWND under) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // Passing the rectangle as two points maps both corners, from the screen to the client
    // coordinates in which the picture is read.
    MapWindowPoints(nullptr, under, reinterpret_cast<POINT*>(&bounds), 2);
    const Screenshot picture(under);
    int black = 0;
    // The right and bottom edges are exclusive, so a bar of 17 by 100 pixels is read as 1700
    // points.
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) black += picture.At({x, y}) == RGB(0, 0, 0) ? 1 : 0;
    }
    return black;
}

TEST_CASE("combo drop-down: a list with a vertical bar alone draws that bar") {
    ComboFixture combo;
    // Wide enough for both columns, so that no horizontal bar is needed.
    combo.Put("DropdownWidth", 9000.0F);
    SUBCASE("opened by the program") { combo.Call("OpenCombo"); }
    SUBCASE("animated") {
        combo.Put("AnimateWindow", 2);
        combo.Put("AnimateWindowTime", 50);
        combo.Call("OpenCombo");
    }
    SUBCASE("narrow columns") {
        // Replaces the width set for the whole case. The list is now as wide as the edit portion,
        // so the columns are narrowed to avoid a horizontal bar.
        combo.Put("DropdownWidth", 0.0F);
        combo.Put("Columns(0).Width", 600.0F);
        combo.Put("Columns(1).Width", 600.0F);
        combo.Call("OpenCombo");
    }
    // With 20 rows allowed, the seven rows fit without a vertical bar. With 4 they don't, so the
    // second opening has to bring the bar back and paint it.
    SUBCASE("opened again after all rows fitted") {
        combo.Put("MaxComboItems", 20);
        combo.Call("OpenCombo");
        combo.Settle();
        combo.Call("CloseCombo");
        combo.Put("MaxComboItems", 4);
        combo.Call("OpenCombo");
    }
    SUBCASE("opened by the button") {
        combo.Focus();
        PointerClick(OnScreen(combo.Window(), combo.Button()));
    }
    SUBCASE("the simple style's, which ends where the control does") {
        combo.Put("ComboStyle", 1);
        combo.Settle();
        // In the simple style the list is part of the control, so the two must end at the same
        // line.
        CHECK(combo.ListOnScreen().bottom == combo.ControlOnScreen().bottom);
    }
    combo.Settle();
    REQUIRE(combo.ListShows());
    const ScrollBarInfo bars = WindowTarget(combo.List()).Send(msg::GetScrollBarInfo);
    REQUIRE(bars.vertical);
    CHECK(IsWindowVisible(bars.vertical));
    // A horizontal bar may be absent or merely hidden, and both pass. The inner parentheses let
    // doctest take the whole condition as one value.
    CHECK_FALSE((bars.horizontal && IsWindowVisible(bars.horizontal)));
    RECT bounds{};
    GetWindowRect(bars.vertical, &bounds);
    // Some black is expected from the arrows, so the limit is a quarter of the area. A bar of 17
    // by 80 has 1360 pixels and must show fewer than 340 black ones.
    CHECK(BlackPixelsOf(bars.vertical, combo.form.Window()) < Width(bounds) * Height(bounds) / 4);
}

}  // namespace
}  // namespace vtl::test
