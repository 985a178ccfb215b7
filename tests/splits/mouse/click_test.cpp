/*
 * Plays presses, drags and pointer moves into the grid and checks the current cell, the column
 * order, the stored cell texts and the calls made to the owner. Points come from helpers such as
 * CellCenter and Heading, so most clicks follow the grid's real layout. The fixture's input member
 * stands in for the keys held down and the pointer's place, and its cancelled list makes the owner
 * refuse an event. Calls add up over a case, so several cases clear them before the click they
 * care about. The last case also needs a second thread with a window of its own.
 */
#include <doctest.h>

#include "framework/win32/unique_handle.h"
#include "splits/mouse/mouse_fixture.h"

using namespace vtl;
using namespace vtl::test;

TEST_CASE("mouse: a click moves the current cell once the owner agrees") {
    MouseFixture grid;
    const std::initializer_list<OwnerCall> steps{Notification::MoveAccepted, GridEvent::CellChanging,
                                                 GridEvent::RowChanging};
    // Cancels one event at a time, since either refusal alone must be enough to keep the current
    // row at 1.
    for (const GridEvent event : {GridEvent::CellChanging, GridEvent::RowChanging}) {
        grid.cancelled = {event};
        grid.Click(grid.CellCenter(2, 4));
        CHECK(grid.Send(msg::GetCurrentRow) == 1);
    }
    grid.cancelled.clear();
    grid.calls.clear();
    // Runs while the owner is handling the event, when the current row has not changed yet but the
    // row to come can already be asked for.
    grid.During(GridEvent::CellChanging, [&] { CHECK(grid.Send(msg::GetDestinationRow) == 4); });
    grid.Click(grid.CellCenter(2, 4));
    CHECK(grid.calls.Only(steps) == OwnerCalls(steps));
    CHECK(grid.calls.Last(GridEvent::RowChanging).a == 2);
    CHECK(grid.Send(msg::GetCurrentRow) == 4);
    CHECK(grid.Send(msg::GetCurrentColumn) == 2);

    // A click in a column that takes no focus still moves the row, to 6, while the current column
    // stays 2.
    grid.Send(msg::SetColumnAllowFocus, 3, false);
    grid.Click(grid.CellCenter(3, 6));
    CHECK(grid.Send(msg::GetCurrentRow) == 6);
    CHECK(grid.Send(msg::GetCurrentColumn) == 2);
}

TEST_CASE("mouse: a click does nothing once the owner has moved its column meanwhile") {
    MouseFixture grid;
    // Taking column 1 away in the middle of the click shifts the columns under it, so the cell
    // that was pressed is no longer the one found there. The click is dropped and the row stays 1.
    grid.During(GridEvent::RowChanging, [&] { grid.Send(msg::RemoveColumn, 1); });
    grid.Click(grid.CellCenter(3, 4));
    CHECK(grid.Send(msg::GetCurrentRow) == 1);
}

TEST_CASE("mouse: a press that travels is a cell drag and no click") {
    MouseFixture grid;
    grid.Drag(grid.CellCenter(2, 3), grid.CellCenter(3, 3));
    CHECK(grid.calls.Count(msg::BeginCellDrag) == 1);
    CHECK(grid.Send(msg::GetCurrentRow) == 1);
}

TEST_CASE("mouse: the second click edits, but not that of a double click") {
    MouseFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.DoubleClick(grid.CellCenter(2, 3));
    CHECK(grid.calls.Count(msg::EditBegan) == 0);
    // The double click has already made this cell the current one, so a single further click is
    // enough to begin the edit.
    grid.Click(grid.CellCenter(2, 3));
    CHECK(grid.calls.Count(msg::EditBegan) == 1);
}

TEST_CASE("mouse: a click on the cut last row scrolls it in") {
    MouseFixture grid({.rows = 100});
    grid.ChangeView([](ViewOptions& view) { view.partialRows = true; });
    // Leaves just 5 pixels of row 6 in the window, and the click lands 2 pixels into them.
    // Scrolling by one row, to a top row of 2, makes the clicked row fit.
    grid.Resize({400, grid.CellRect(1, 6).top + 5});
    grid.Click({30, grid.CellRect(1, 6).top + 2});
    CHECK(grid.Send(msg::GetCurrentRow) == 6);
    CHECK(grid.Send(msg::GetTopRow) == 2);
}

TEST_CASE("mouse: a record selector selects its row") {
    MouseFixture grid;
    grid.ShowSelectors();
    const POINT selector{MouseFixture::SelectorWidth / 2, grid.CellCenter(1, 5).y};
    grid.Click(selector);
    CHECK(grid.calls.Only(OwnerCall::Kind::Event) == OwnerCalls{GridEvent::CommitEdit, GridEvent::CellChanging,
                                                                GridEvent::RowChanging, GridEvent::RowSelectionChange});
    CHECK(grid.calls.Last(msg::SelectRow).b == 5);

    grid.calls.clear();
    // Row 5 is current by now, so this click causes no cell or row change, just the commit and the
    // selection event. As the owner cancels that event, the selection has to be restored.
    grid.input.keysDown = {VK_CONTROL};
    grid.cancelled = {GridEvent::RowSelectionChange};
    grid.Click(selector);
    CHECK(grid.calls.Only(OwnerCall::Kind::Event) == OwnerCalls{GridEvent::CommitEdit, GridEvent::RowSelectionChange});
    CHECK(grid.calls.Count(msg::RestoreSelection) == 1);
}

TEST_CASE("mouse: the buttons of headings and footers") {
    MouseFixture grid;
    grid.Send(msg::SetColumnButtonHeader, 2, true);
    grid.Send(msg::SetColumnFooters, true);
    grid.Click(grid.Heading(2));
    CHECK(grid.calls.Count(Notification::HeadingClicked) == 1);
    CHECK(grid.Send(msg::GetClickedColumn).column == 2);
    CHECK(grid.SelectedColumns() == "");

    grid.Click(grid.CellCenter(3, rows::Footer));
    CHECK(grid.calls.Count(Notification::FooterClicked) == 1);

    // doctest runs the whole case again for each subcase, so each starts from a new grid with the
    // two clicks above already made. The check at the end then applies after either one.
    SUBCASE("Ctrl selects instead") {
        grid.input.keysDown = {VK_CONTROL};
        grid.Click(grid.Heading(2));
        CHECK(grid.SelectedColumns() == "B");
    }
    SUBCASE("a press that travels moves the column") {
        grid.Drag(grid.Heading(2), grid.Heading(4));
        // Dropped on the heading of D, column B lands in front of it, not in its place.
        CHECK(grid.ColumnOrder() == "ACBDE");
    }
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: a cell's button is reported at once when the cell is current, else after the move") {
    MouseFixture grid;
    grid.Send(msg::SetColumnButton, 2, true);
    const auto button = [&](int row) { return POINT{grid.CellRect(2, row).right - 6, grid.CellCenter(2, row).y}; };
    const std::initializer_list<OwnerCall> clicks{Notification::CellButtonClicked, Notification::DropDownButtonClicked};
    // The cell is not current yet, so this click moves to it and reports no button, even after the
    // queued messages have been handled.
    grid.Click(button(3));
    grid.Pump();
    CHECK(grid.calls.Only(clicks).empty());

    grid.Click(button(3));
    grid.Send(msg::SetColumnButtonAlways, 2, true);
    // With the button always shown, the click on row 5 both moves the cell and counts for the
    // button. Together with the click before it, the owner gets one call of each kind, in the
    // listed order.
    grid.Click(button(5));
    grid.Pump();
    CHECK(grid.calls.Only(clicks) == OwnerCalls(clicks));
    CHECK(grid.Send(msg::GetCurrentRow) == 5);
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: a click toggles a check box and steps through a cycling column, which may have no items") {
    MouseFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetValueItemFlags, 2, {static_cast<std::uint32_t>(ValuePresentation::CheckBox)});
    grid.Click(grid.CellCenter(2, 3));
    CHECK(std::string(grid.cells[{2, 3}].GetText()) == "0");

    grid.Send(msg::SetValueItemFlags, 3, {ValueItemFlags::Cycle});
    grid.Send(msg::SetValueItemFlags, 4, {static_cast<std::uint32_t>(ValuePresentation::RadioButtons)});
    // Forgets the check box's click, so that the count of 0 speaks for the two columns without
    // items alone.
    grid.calls.clear();
    grid.Click(grid.CellCenter(3, 3));
    grid.Click(grid.CellCenter(4, 3));
    CHECK(grid.calls.Count(Callback::Store) == 0);

    grid.Send(msg::SetValueItem, 3, {0, CellText::FromText("low"), CellText::FromText("low")});
    grid.Send(msg::SetValueItem, 3, {1, CellText::FromText("high"), CellText::FromText("high")});
    // There are two items and three clicks, so the last click has to wrap round from the last item
    // to the first.
    for (const std::string expected : {"low", "high", "low"}) {
        grid.Click(grid.CellCenter(3, 3));
        CHECK(grid.cells[{3, 3}].GetText() == expected);
    }
}

TEST_CASE("mouse: a radio button is hit where it is drawn, inside the cell's border") {
    MouseFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetRowHeight, 50);
    grid.Send(msg::SetColumnWidth, 4, 120);
    for (const int index : {0, 1}) {
        const CellText item = CellText::FromText(index == 0 ? "a" : "b");
        grid.Send(msg::SetValueItem, 4, {index, item, item});
    }
    grid.Send(msg::SetValueItemFlags, 4, {static_cast<std::uint32_t>(ValuePresentation::RadioButtons)});
    grid.cells[{4, 2}] = CellText::FromText("b");
    // The text was put straight into the fixture's cells, so the grid has to be told to fetch the
    // column again.
    grid.Send(msg::RefreshColumn, 4);

    const auto clickFirstButton = [&](int border) {
        StyleRecord style;
        style.id = style_id::ColumnStyle;
        style.split = 1;
        style.column = 4;
        style.mask = style_mask::BorderSize | style_mask::BorderType | style_mask::BorderColor;
        style.borderSize = border;
        style.borderType = border_side::Left | border_side::Right | border_side::Top | border_side::Bottom;
        REQUIRE(grid.Send(msg::SetStyle, style) == Status::Ok);
        grid.Pump();
        // The first button's glyph, as drawn from the corner of the cell's text inside its border.
        const RECT cell = grid.CellRect(4, 2);
        // The point moves in with the border: 6 pixels right and 5 down from the cell's corner
        // without a border, 26 and 25 with one of 20. The row height of 50 leaves 10 pixels
        // between two such borders, so the second point is still inside them.
        grid.Click({cell.left + 2 + border + 4, cell.top + border + 5});
        return std::string(grid.cells[{4, 2}].GetText());
    };
    CHECK(clickFirstButton(0) == "a");
    // Back to the second item; otherwise the cell would still hold "a" from the first click, and
    // the last check could not fail.
    grid.cells[{4, 2}] = CellText::FromText("b");
    grid.Send(msg::RefreshColumn, 4);
    CHECK(clickFirstButton(20) == "a");
}

TEST_CASE("mouse: a click on a group's glyph toggles it") {
    // Static because the callback below has no captures and can reach no ordinary local variable.
    // It is reset by hand, as a static keeps its value between runs of the case.
    static int toggledRow;
    toggledRow = 0;
    MouseFixture grid;
    grid.Send(msg::SetColumnGroupLevel, 1, 1);
    grid.Send(msg::SetColumnGroupLevel, 2, 2);
    grid.Send(msg::SetGroupOutlineCallback, [](HWND, int row, int, OutlineOperation operation, const CellText&) {
        if (operation == OutlineOperation::Toggle) toggledRow = row;
        return static_cast<int>(outline::Shown | outline::HasChildren);
    });
    // At x 40 the click misses the glyph and nothing may toggle; at x 10, on row 3, it hits.
    grid.Click({40, grid.CellCenter(1, 2).y});
    CHECK(toggledRow == 0);
    grid.Click({10, grid.CellCenter(1, 3).y});
    CHECK(toggledRow == 3);
}

TEST_CASE("mouse: the current row can follow the pointer") {
    MouseFixture grid;
    grid.Send(msg::SetRowTracking, true);
    grid.MoveMouse(grid.CellCenter(2, 7));
    CHECK(grid.Send(msg::GetCurrentRow) == 7);
    // A heading has no row to follow, so the current row stays at 7.
    grid.MoveMouse(grid.Heading(2));
    CHECK(grid.Send(msg::GetCurrentRow) == 7);
}

TEST_CASE("mouse: a hot heading sinks back when the pointer has left the grid") {
    MouseFixture grid;
    grid.ChangeView([](ViewOptions& view) { view.hotTracking = true; });
    const Screenshot plain = grid.Capture();
    grid.MoveMouse(grid.Heading(2));
    CHECK_FALSE(grid.Capture() == plain);
    // Moves the pointer away without sending the grid a mouse message, so the grid has to notice
    // by itself. PumpUntil keeps messages running until the picture matches the plain one or its
    // limit is reached.
    grid.input.pointer = {-1000, -1000};
    CHECK(PumpUntil([&] { return grid.Capture() == plain; }, 3000));
}

namespace {

/// A window on a thread of its own that answers no message for a while, as a busy program's.
struct BusyWindow {
    // A window belongs to the thread that creates it, and only that thread can answer its messages
    // or destroy it. While this thread sleeps, a message sent to the window from another thread
    // waits. The event is set after the window handle is stored, so whoever waited for it can read
    // the handle.
    static DWORD WINAPI Run(void* argument) {
        auto& busy = *static_cast<BusyWindow*>(argument);
        busy.window =
            CreateWindowExA(WS_EX_TOPMOST, "STATIC", "busy", WS_POPUP | WS_VISIBLE, busy.place.left, busy.place.top,
                            Width(busy.place), Height(busy.place), nullptr, nullptr, nullptr, nullptr);
        SetEvent(busy.ready.Get());
        Sleep(BusyMilliseconds);
        DestroyWindow(busy.window);
        return 0;
    }

    explicit BusyWindow(const RECT& place) : place(place) {
        thread = OwnedFile{CreateThread(nullptr, 0, Run, this, 0, nullptr)};
        // Waits only if the thread was started, as otherwise nobody would ever set the event.
        if (thread) WaitForSingleObject(ready.Get(), INFINITE);
    }
    ~BusyWindow() {
        // The thread still uses this object after its sleep, to destroy the window, so the object
        // must not go away before the thread has ended.
        if (thread) WaitForSingleObject(thread.Get(), INFINITE);
    }

    static constexpr DWORD BusyMilliseconds = 1000;
    RECT place;
    HWND window = nullptr;
    // A manual-reset event that starts unset. It is created before the constructor's body runs,
    // and so before the thread that sets it.
    OwnedFile ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    OwnedFile thread;
};

}  // namespace

TEST_CASE("mouse: a press let go over a busy program's window does not wait for it") {
    MouseFixture grid;
    RECT beside{};
    GetWindowRect(grid.Window(), &beside);
    const RECT outside{beside.right + 20, beside.top, beside.right + 70, beside.top + 50};
    const BusyWindow busy{outside};
    REQUIRE(busy.window);
    POINT over{outside.left + 25, outside.top + 25};
    // The case proves nothing unless the busy window really is the topmost one at the point of
    // release.
    REQUIRE(WindowFromPoint(over) == busy.window);
    // Turns the screen position into one relative to the grid's window, which here lies outside
    // its right edge.
    ScreenToClient(grid.Window(), &over);

    grid.Press(grid.HeadingBorder(2));
    const DWORD start = GetTickCount();
    grid.Release(over);
    // The limit is 500 of the 1000 milliseconds that the window stays silent, so waiting out most
    // of its sleep would fail. Unsigned subtraction keeps the difference right even if the tick
    // count wraps in between.
    CHECK(GetTickCount() - start < BusyWindow::BusyMilliseconds / 2);
}
