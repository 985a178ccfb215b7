/*
 * Plays mouse gestures on a grid through MouseFixture and checks them by the grid's answers to
 * messages, by the owner calls it recorded and by pictures of its window. Key state and the grid's
 * clock come from `grid.input`, so a test adds 500 ticks where a user would wait half a second. A
 * column drag or selection at rest posts moves to itself, so pumping the queue carries it on;
 * MoveComesTo and Bystanders watch those moves in real time. A test that compares pictures takes
 * the first one after its preparing clicks, so that only the gesture can make a difference.
 */
#include <doctest.h>

#include <utility>

#include "framework/graphics/device_context.h"
#include "grid/window/grid.h"
#include "splits/mouse/mouse_fixture.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

/// Whether a move for `target` comes, now or once the paints and timers that wait have had their turn. Every other
/// message is handled on the way.
bool MoveComesTo(HWND target) {
    // Real time, not the grid's clock, bounds the wait to one second. The unsigned difference
    // stays right even if the tick count wraps to 0 meanwhile.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 1000;) {
        MSG message{};
        // Looks for the move before the general peek below can take and dispatch it, and leaves it
        // in the queue, so that the gesture still gets it when the test goes on.
        if (PeekMessageA(&message, target, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) return true;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // With the queue empty, sleeps until something arrives, but at most USER_TIMER_MINIMUM
            // (10 ms), so that the one-second limit is still checked when nothing comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return false;
}

/// A window of the grid's thread that counts its paints, and a timer of the thread that counts its ticks and has the
/// window painted again at each.
struct Bystanders {
    static constexpr UINT Period = 20;

    Bystanders() {
        // Registered once for the process: a second registration under the same name would fail
        // and give no atom, and the test below makes two Bystanders in turn.
        static const ATOM windowClass = [] {
            WNDCLASSA description{};
            description.lpfnWndProc = Procedure;
            description.hInstance = GetModuleHandleA(nullptr);
            description.lpszClassName = "VtlBystander";
            return RegisterClassA(&description);
        }();
        window = OwnedWindow{CreateWindowExA(0, MAKEINTATOM(windowClass), "", WS_POPUP | WS_VISIBLE, 900, 600, 60, 60,
                                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)};
        shown = window.Get();
        // The counters are static and outlive an object, so each new one has to start them again
        // from 0.
        paints = ticks = 0;
        // A timer without a window gets its id from Windows, which is why the result is kept for
        // KillTimer. Tick runs only when the thread dispatches the timer's message, so its count
        // shows whether the message loop still gets that far.
        timer = SetTimer(nullptr, 0, Period, Tick);
    }
    // The body of a destructor runs before the members go, so the ticks stop before the window
    // they invalidate is destroyed.
    ~Bystanders() { KillTimer(nullptr, timer); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted. Without it WM_PAINT would come again at once,
        // and `paints` would no longer depend on the ticks.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        ++paints;
        return 0;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ++ticks;
        InvalidateRect(shown, nullptr, FALSE);
    }

    OwnedWindow window;
    UINT_PTR timer = 0;
    // Static, as Tick is a plain callback that gets no object, and a null window from a timer that
    // has none.
    static inline HWND shown = nullptr;
    static inline int paints = 0;
    static inline int ticks = 0;
};

}  // namespace

// doctest runs the body anew for each subcase, so each starts with a fresh grid, and the check at
// the end holds for all of them. In these drags the new width is the pointer's distance from the
// column's left edge less 3: 103 gives 100, 43 gives 40, and 3 gives 0, which hides the column.
TEST_CASE("mouse: dragging a column's border") {
    MouseFixture grid;
    const int start = grid.CellRect(2, 1).left;
    const POINT border = grid.HeadingBorder(2);

    SUBCASE("sizes the column") {
        grid.Drag(border, {start + 103, border.y});
        CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 100);
        CHECK(grid.calls.Last(GridEvent::ColumnResize).a == 2);
        CHECK(grid.calls.Count(Notification::ColumnResized) == 1);
    }
    SUBCASE("hides it, and its neighbour's border brings it back") {
        grid.Drag(border, {start + 3, border.y});
        CHECK_FALSE(grid.Send(msg::GetColumnVisible, 2));
        CHECK(grid.calls.Count(Notification::ColumnHidden) == 1);

        // The hidden column has no width, so its border lies on that of column 1. A press 3 pixels
        // to the right takes hold of column 2, not of column 1.
        grid.Drag(Shifted(grid.HeadingBorder(1), 3), {start + 43, border.y});
        CHECK(grid.Send(msg::GetColumnVisible, 2));
        CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 40);
    }
    SUBCASE("changes nothing when the owner cancels") {
        const Screenshot before = grid.Capture();
        grid.cancelled = {GridEvent::ColumnResize};
        // This drag goes past the column's left edge and would hide it, the next would widen
        // column 2. The owner is asked once for each and refuses both.
        grid.Drag(grid.HeadingBorder(1), {-30, border.y});
        grid.Drag(border, Shifted(border, 30));
        CHECK(grid.calls.Count(GridEvent::ColumnResize) == 2);
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
        CHECK(grid.Capture() == before);
    }
    SUBCASE("ends at the next move when the release is lost") {
        grid.Press(border);
        // Takes the button out of the key state without any release message. The next move finds
        // it up and ends the drag at its own position, so 103 - 3 = 100 is still applied.
        grid.input.keysDown.clear();
        grid.MoveMouse({start + 103, border.y});
        CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 100);
    }
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: the only column is not hidden") {
    MouseFixture grid({.columns = 1});
    // The drop at x 0 would leave the column no width, which hides a column that has neighbours.
    grid.Drag(Shifted(grid.HeadingBorder(1), -4), {0, grid.Heading(1).y});
    CHECK(grid.Send(msg::GetColumnVisible, 1));
}

TEST_CASE("mouse: a double click on a border fits the column, within the split") {
    MouseFixture grid({.rows = 3, .size = {500, 300}});
    grid.DoubleClick(grid.HeadingBorder(1));
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) < 45);

    // The wide text is stored for row 4 while the grid has three rows, and counts only once the
    // row count takes it in. 200 letters are far wider than the split, so the fitted width stops
    // at 500 - 4 = 496.
    grid.cells[{2, 4}] = CellText::FromText(std::string(200, 'W'));
    grid.Send(msg::SetRowCount, 4);
    grid.DoubleClick(grid.HeadingBorder(2));
    CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 500 - 4);
}

TEST_CASE("mouse: dragging a row's border sizes all rows") {
    MouseFixture grid;
    grid.ShowSelectors();
    const RECT row = grid.CellRect(1, 2);
    const POINT border{MouseFixture::SelectorWidth / 2, grid.CellRect(1, 3).top};
    // The row height that the message reports is 2 more than the pixels a drag sets.
    const auto pixels = [&] { return grid.Send(msg::GetRowHeight) - 2; };
    const int before = pixels();

    // The refused drag comes first in every subcase. It must report no RowsResized, or the count
    // of 1 at the end would be 2.
    grid.cancelled = {GridEvent::RowResize};
    grid.Drag(border, Shifted(border, 0, 10));
    CHECK(pixels() == before);

    grid.cancelled.clear();
    SUBCASE("taller") {
        // The border lies between rows 2 and 3, so the height is measured from the top of row 2:
        // 31 pixels below it gives 30.
        grid.Drag(border, {border.x, row.top + 31});
        CHECK(pixels() == 30);
    }
    SUBCASE("never below two pixels") {
        // Above the window the distance from the row's top is negative, and the height is held at
        // 2.
        grid.Drag(border, {border.x, -20});
        CHECK(pixels() == 2);
    }
    SUBCASE("a click on the border makes the pitch, less one, the height") {
        grid.Send(msg::SetRowDividerStyle, DividerStyle::Inset);
        const int pitch = grid.Send(msg::GetLineHeights).rowPitch;
        // The border's place is read again, since the divider style set above can change the pitch
        // and so move the rows.
        grid.Click({border.x, grid.CellRect(1, 3).top});
        CHECK(pixels() == pitch - 1);
    }
    CHECK(grid.calls.Count(Notification::RowsResized) == 1);
}

TEST_CASE("mouse: a row border is offered where a drag sizes the rows, and not in the empty space below the last") {
    MouseFixture grid({.rows = 3, .columns = 5, .size = {500, 300}, .columnWidth = 60});
    grid.ShowSelectors();
    const int pitch = grid.Send(msg::GetLineHeights).rowPitch;
    // Row 3 is the last, so one pitch below its top the empty space begins. The points tried are
    // just below that line, where the borders of further rows would be if there were any, and 2
    // pixels above it, where the last row can still be sized.
    const int emptyTop = grid.CellRect(1, 3).top + pitch;
    // The drag that sizes comes last, as it moves the rows.
    for (const auto& [y, sizes] : {std::pair{emptyTop + 1, false},
                                   {emptyTop + pitch, false},
                                   {emptyTop + 3 * pitch + 1, false},
                                   {emptyTop - 2, true}}) {
        CAPTURE(y - emptyTop);
        const POINT at{MouseFixture::SelectorWidth / 2, y};
        grid.MoveMouse(at);
        // The cursor, the hit test and the drag itself have to agree at each point, or the grid
        // would offer a sizing it does not carry out, or hide one that it does.
        CHECK((grid.Engine().CurrentSplit().GetCursorKind() == CursorKind::RowSize) == sizes);
        CHECK((grid.Send(msg::PointAt, {}, at) == Area::RowSize) == sizes);

        const int height = grid.Send(msg::GetRowHeight);
        grid.Drag(at, Shifted(at, 0, 10));
        CHECK((grid.Send(msg::GetRowHeight) != height) == sizes);
    }
}

TEST_CASE("mouse: a sizing line leaves nothing behind, whatever is painted while it shows") {
    MouseFixture grid;
    grid.ShowSelectors();
    const Screenshot before = grid.Capture();
    const POINT column = grid.HeadingBorder(1);
    const POINT row{MouseFixture::SelectorWidth / 2, grid.CellRect(1, 3).top};
    for (const auto& [border, to] : {std::pair{column, Shifted(column, 30)}, {row, Shifted(row, 0, 12)}}) {
        // A paint is due, as after a press that removes an editor.
        InvalidateRect(grid.Window(), nullptr, FALSE);
        grid.Press(border);
        // Lets the paint that is due run while the sizing line shows. A line drawn and later
        // erased by inverting pixels, for example, would come out wrong if a paint in between
        // wiped it.
        grid.Pump();
        grid.MoveMouse(to);
        grid.Pump();
        // The release is back where the press was, so the size stays as it was and any pixel that
        // differs is a remnant of the line.
        grid.Release(border);
        CHECK(grid.Capture() == before);
    }
}

TEST_CASE("mouse: sizing a column from a held cell button leaves no piece of the line where it began") {
    for (const bool rightToLeft : {false, true}) {
        CAPTURE(rightToLeft);
        MouseFixture grid;
        grid.Send(msg::SetRightToLeft, rightToLeft);
        grid.Send(msg::SetColumnHeaders, false);
        grid.Send(msg::SetColumnButton, 2, true);
        grid.Click(grid.CellCenter(2, 1));
        // In right-to-left the column's edge is the first pixel of its cells, which the held button repaints.
        const RECT cell = grid.CellRect(2, 1);
        const int edge = rightToLeft ? cell.left : cell.right;
        // This point belongs to both the column's border and the cell's button, so one press
        // starts the sizing and holds the button down, as the two REQUIREs confirm.
        const POINT press{rightToLeft ? edge + 1 : edge, grid.CellCenter(2, 1).y};
        const POINT to = Shifted(press, rightToLeft ? -30 : 30);
        const Screenshot before = grid.Capture();
        grid.Press(press);
        const Split& split = grid.Engine().CurrentSplit();
        REQUIRE(split.gesture == Gesture::ColumnSizing);
        REQUIRE(split.current.buttonPressed);
        grid.Pump();
        grid.MoveMouse(to);
        const Screenshot during = grid.Capture();
        int traces = 0;
        // Compares the whole height of the one pixel column where the line first stood. By now the
        // line has moved 30 pixels away, so every difference there is a piece left behind.
        for (int y = 0; y < before.Size().cy; ++y) traces += during.At({edge, y}) != before.At({edge, y});
        CHECK(traces == 0);
        // The line must really show at its new place, otherwise the check for traces would pass
        // with no line drawn at all.
        CHECK(during.At({to.x, cell.top + 1}) != before.At({to.x, cell.top + 1}));
        grid.Release(to);
        CHECK(grid.IsMouseFree());
    }
}

TEST_CASE("mouse: headings select columns") {
    MouseFixture grid;
    // The drag runs backwards, from C to B, and the selection still reads in column order. C stays
    // the anchor: the click with Shift on E selects from C to E and drops B.
    grid.Drag(grid.Heading(3), grid.Heading(2));
    CHECK(grid.SelectedColumns() == "BC");
    CHECK(grid.calls.Count(msg::ClearSelection) == 1);

    grid.input.keysDown = {VK_SHIFT};
    grid.Click(grid.Heading(5));
    CHECK(grid.SelectedColumns() == "CDE");

    grid.input.keysDown.clear();
    grid.cancelled = {GridEvent::ColumnSelectionChange};
    grid.Click(grid.Heading(1));
    CHECK(grid.SelectedColumns() == "CDE");
    // The old selection is cleared before the owner is asked, so after a refusal the owner is told
    // to bring its own back.
    CHECK(grid.calls.Count(msg::RestoreSelection) == 1);
}

TEST_CASE("mouse: without column sizing a press neither selects a heading nor holds a cell's button down") {
    MouseFixture grid;
    grid.Send(msg::SetAllowColumnSizing, false);
    grid.Send(msg::SetColumnButton, 2, true);
    grid.Click(grid.CellCenter(2, 1));
    grid.Click(grid.Heading(3));
    CHECK(grid.SelectedColumns() == "");
    // A point in the cell's button 3 pixels from the column's edge, where a press could also take
    // the border if sizing were allowed.
    const POINT button{grid.CellRect(2, 1).right - 3, grid.CellCenter(2, 1).y};
    grid.Press(button);
    // Asked between press and release, because after the release the mouse would be free in any
    // case.
    CHECK(grid.IsMouseFree());
    grid.Release(button);
}

// The first drag selects B and C; the second starts on a selected heading and so moves them
// instead of selecting. A drop on a heading puts them before it, and a drop on its far edge behind
// it. On heading 5 that gives ADBCE, reported as 4, and on its edge ADEBC, reported as 5.
TEST_CASE("mouse: selected columns are dragged to another place") {
    struct Case {
        int target;
        bool atFarEdge;
        int reported;
        std::string order;
    };
    // In the last two cases B and C would land where they are: on their own heading, or before D,
    // which already follows them. A `reported` of 0 stands for no ColumnMoved at all.
    for (const Case& drop : {Case{5, false, 4, "ADBCE"},
                             {1, false, 1, "BCADE"},
                             {5, true, 5, "ADEBC"},
                             {3, false, 0, "ABCDE"},
                             {4, false, 0, "ABCDE"}}) {
        CAPTURE(drop.target);
        MouseFixture grid;
        grid.Drag(grid.Heading(2), grid.Heading(3));
        grid.Drag(grid.Heading(2), drop.atFarEdge ? grid.HeadingBorder(drop.target) : grid.Heading(drop.target));
        CHECK(grid.ColumnOrder() == drop.order);
        CHECK(grid.calls.Count(Notification::ColumnMoved) == (drop.reported != 0 ? 1 : 0));
        if (drop.reported != 0) CHECK(grid.calls.Last(GridEvent::ColumnMove).a == drop.reported);
        CHECK(grid.SelectedColumns() == "BC");
        // The current column stays number 1 whatever the new order, even in BCADE, where A has
        // become the third.
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
    }
}

TEST_CASE("mouse: a column drop does nothing once the owner has changed the columns meanwhile") {
    MouseFixture grid;
    grid.Drag(grid.Heading(2), grid.Heading(3));
    // Removes column A inside the call that asks about the move. The drop's target was worked out
    // for the old columns, so it must be given up: BCDE is the removal alone.
    grid.During(GridEvent::ColumnMove, [&] { grid.Send(msg::RemoveColumn, 1); });
    grid.Drag(grid.Heading(2), grid.Heading(5));
    CHECK(grid.ColumnOrder() == "BCDE");
    CHECK(grid.calls.Count(Notification::ColumnMoved) == 0);
}

TEST_CASE("mouse: a cancelled column drag shows its marker and leaves nothing behind") {
    MouseFixture grid;
    grid.cancelled = {GridEvent::ColumnMove};
    // Selects the heading, so that the press below begins a drag and not a selection. The picture
    // is taken after this click and thus includes the selection.
    grid.Click(grid.Heading(2));
    const Screenshot before = grid.Capture();
    grid.Press(grid.Heading(2));
    // Goes there in steps of 7 pixels, so that the dragged picture and the marker are drawn and
    // erased many times over before the release.
    for (POINT at = grid.Heading(2); at.x < grid.Heading(4).x; at.x += 7) grid.MoveMouse(at);
    CHECK(Screenshot(grid.Window()).CountPixels(RGB(215, 0, 0)) > 0);
    grid.Release(grid.Heading(4));
    CHECK(grid.calls.Count(GridEvent::ColumnMove) == 1);
    CHECK(grid.Capture() == before);
}

TEST_CASE("mouse: resting at the edge scrolls a column every half second") {
    MouseFixture grid({.rows = 3, .columns = 20});
    const POINT edge{398, grid.Heading(1).y};
    // Empty on purpose: a press on a heading that is not selected begins a selection, while the
    // other subcase clicks it first, so that the press begins a drag.
    SUBCASE("while selecting") {}
    SUBCASE("while dragging") { grid.Click(grid.Heading(1)); }
    grid.Press(grid.Heading(1));
    for (const int left : {2, 3}) {
        // The grid's clock stands still during the five moves, so they scroll one column together,
        // not five. Only the 500 ticks added afterwards allow the next step.
        for (int move = 0; move < 5; ++move) grid.MoveMouse(edge);
        CHECK(grid.Send(msg::GetLeftColumn) == left);
        grid.input.ticks += 500;
    }
    grid.Release(edge);
}

TEST_CASE("mouse: a column drag or selection that rests draws nothing, and keeps its moves coming") {
    constexpr COLORREF Foreign = RGB(1, 2, 3);
    for (const bool dragsColumns : {true, false}) {
        CAPTURE(dragsColumns);
        MouseFixture grid;
        if (dragsColumns) grid.Click(grid.Heading(2));
        grid.Press(grid.Heading(2));
        const POINT rest = grid.Heading(3);
        grid.MoveMouse(rest);
        REQUIRE(grid.Engine().CurrentSplit().gesture == (dragsColumns ? Gesture::ColumnDrag : Gesture::ColumnSelect));
        // Finishes the paints that are due before the dot is set, so that they cannot be what
        // wipes it.
        grid.Pump();

        // A dot that nothing of the grid draws, on the screen where the dragged picture and the heading lie.
        POINT dot = Shifted(rest, 3, 2);
        ClientToScreen(grid.Window(), &dot);
        const WindowDC screen{nullptr};
        SetPixel(screen.Get(), dot.x, dot.y, Foreign);
        REQUIRE(GetPixel(screen.Get(), dot.x, dot.y) == Foreign);
        // Handles the moves that the resting gesture posts to itself. If one of them drew the
        // heading or the picture again, the dot would be gone.
        grid.Pump();
        CHECK(GetPixel(screen.Get(), dot.x, dot.y) == Foreign);
        CHECK(MoveComesTo(grid.Window()));
        grid.Release(rest);
    }
}

// Windows hands out WM_PAINT and WM_TIMER only when no posted message waits. A gesture that posts
// its next move at once, over and over, would therefore stop every other window and timer of the
// thread.
TEST_CASE("mouse: while a column drag or selection rests, the thread's windows paint and its timers tick") {
    for (const bool dragsColumns : {true, false}) {
        CAPTURE(dragsColumns);
        MouseFixture grid({.rows = 3, .columns = 20});
        const POINT edge{398, grid.Heading(1).y};
        if (dragsColumns) grid.Click(grid.Heading(1));
        grid.Press(grid.Heading(1));
        for (int move = 0; move < 5; ++move) grid.MoveMouse(edge);
        REQUIRE(grid.Send(msg::GetLeftColumn) == 2);

        const Bystanders others;
        bool stepped = false;
        // An ordinary message loop that runs for 600 ms of real time. A timer of 20 ms could tick
        // about 30 times in it, so asking for 5 leaves room for a slow machine.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 600;) {
            MSG message{};
            if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
            // Half a second later, by the grid's clock: the reposted moves scroll on.
            if (others.ticks >= 3 && !std::exchange(stepped, true)) grid.input.ticks += 500;
        }
        CHECK(others.ticks >= 5);
        CHECK(others.paints >= 5);
        CHECK(grid.Send(msg::GetLeftColumn) == 3);
        CHECK(MoveComesTo(grid.Window()));
        grid.Release(edge);
    }
}

TEST_CASE("mouse: a resting drag reposts its move to the relay window only where the pointer is over it") {
    const OwnedWindow elsewhere{
        CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 900, 600, 40, 40, nullptr, nullptr, nullptr, nullptr)};
    for (const bool overRelay : {false, true}) {
        CAPTURE(overRelay);
        MouseFixture grid({.rows = 3, .columns = 20});
        // The grid's host lies under the pointer, the other window far from it. Only the host may
        // get the move; otherwise it goes to the grid's own window.
        const HWND relay = overRelay ? grid.Host() : elsewhere.Get();
        grid.Send(msg::SetForwardedInput, false, relay);
        grid.Click(grid.Heading(1));
        grid.Press(grid.Heading(1));
        const POINT edge{398, grid.Heading(1).y};
        grid.MoveMouse(edge);
        grid.Pump();
        grid.MoveMouse(edge);
        CHECK(MoveComesTo(overRelay ? relay : grid.Window()));
        if (!overRelay) {
            // The split's own moves go on scrolling at the edge.
            const int left = grid.Send(msg::GetLeftColumn);
            grid.input.ticks += 500;
            grid.Pump();
            CHECK(grid.Send(msg::GetLeftColumn) == left + 1);
        }
        grid.Release(edge);
        // Takes out the moves still queued for the relay, so that none is left over for what runs
        // next.
        MSG stale;
        while (PeekMessageA(&stale, relay, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) continue;
    }
}

TEST_CASE("mouse: a column drag or selection ends when its release goes elsewhere or its capture is taken") {
    enum class Loss { ReleasedElsewhere, CaptureTaken, CancelMode };
    for (const bool dragsColumns : {true, false}) {
        for (const Loss loss : {Loss::ReleasedElsewhere, Loss::CaptureTaken, Loss::CancelMode}) {
            CAPTURE(dragsColumns);
            CAPTURE(static_cast<int>(loss));
            MouseFixture grid;
            if (dragsColumns) grid.Click(grid.Heading(2));
            const std::string selected = grid.SelectedColumns();
            const Screenshot before = grid.Capture();
            // Forgets the calls of the preparing click, so that the counts below cover the gesture
            // alone.
            grid.calls.clear();
            grid.Press(grid.Heading(2));
            grid.MoveMouse(grid.Heading(4));
            const Split& split = grid.Engine().CurrentSplit();
            REQUIRE(split.gesture == (dragsColumns ? Gesture::ColumnDrag : Gesture::ColumnSelect));

            switch (loss) {
                // No message says so; the moves that the drag posts to itself still claim the button.
                case Loss::ReleasedElsewhere: grid.input.keysDown.erase(VK_LBUTTON); break;
                case Loss::CaptureTaken: SetCapture(grid.Host()); break;
                case Loss::CancelMode: SendMessageA(grid.Window(), WM_CANCELMODE, 0, 0); break;
            }
            grid.Pump();
            MSG waiting{};
            // A gesture that had not really ended would have posted its next move by now.
            CHECK_FALSE(PeekMessageA(&waiting, grid.Window(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
            CHECK(split.gesture == Gesture::None);
            CHECK(IsEmpty(grid.input.clip));
            // When another window took the capture, the grid must not take it away from it again.
            // In the other two cases nobody may hold it.
            CHECK(GetCapture() == (loss == Loss::CaptureTaken ? grid.Host() : nullptr));
            // Gives back what the host took in CaptureTaken, or the next round would begin with a
            // foreign capture.
            ReleaseCapture();

            if (loss == Loss::ReleasedElsewhere) {
                // The button is up: the gesture ends where the pointer was last seen.
                CHECK(grid.calls.Count(dragsColumns ? GridEvent::ColumnMove : GridEvent::ColumnSelectionChange) == 1);
                if (!dragsColumns) CHECK(grid.SelectedColumns() == "BCD");
            } else {
                // Without a release nothing is dropped, and the selection is as it was.
                CHECK(grid.ColumnOrder() == "ABCDE");
                CHECK(grid.SelectedColumns() == selected);
                CHECK(grid.calls.Count(GridEvent::ColumnMove) == 0);
                // Only a selection has changed anything before its end, so only it tells the owner
                // to restore; a drag leaves the selection alone until the drop.
                CHECK(grid.calls.Count(msg::RestoreSelection) == (dragsColumns ? 0 : 1));
                CHECK(grid.Capture() == before);
            }
        }
    }
}

TEST_CASE("mouse: a turn of the wheel ends a row sizing or a column drag, and leaves what a repaint shows") {
    for (const bool dragsColumn : {false, true}) {
        CAPTURE(dragsColumn);
        MouseFixture grid({.rows = 100, .columns = 5, .size = {500, 300}, .columnWidth = 60});
        grid.ShowSelectors();
        if (dragsColumn) grid.Click(grid.Heading(2));
        const int height = grid.Send(msg::GetRowHeight);
        const POINT start =
            dragsColumn ? grid.Heading(2) : POINT{MouseFixture::SelectorWidth / 2, grid.CellRect(1, 3).top};
        grid.Press(start);
        POINT at = start;
        // Moves on in four steps, 36 pixels across for the column or 12 down for the row, so that
        // the gesture is well under way when the wheel turns.
        for (int step = 0; step < 4; ++step) grid.MoveMouse(at = dragsColumn ? Shifted(at, 9) : Shifted(at, 0, 3));
        const Split& split = grid.Engine().CurrentSplit();
        REQUIRE(split.gesture == (dragsColumn ? Gesture::ColumnDrag : Gesture::RowSizing));

        grid.Wheel(-WHEEL_DELTA);
        CHECK(grid.Send(msg::GetTopRow) > 1);
        CHECK(split.gesture == Gesture::None);
        CHECK(grid.IsMouseFree());
        // This release comes after the gesture has ended. It must neither drop the column nor
        // apply the 12 pixels to the row height.
        grid.Release(at);
        CHECK(grid.ColumnOrder() == "ABCDE");
        CHECK(grid.Send(msg::GetRowHeight) == height);

        grid.Pump();
        const Screenshot shown = grid.Capture();
        // Compares the window with a full repaint of itself. A remnant of the line or the dragged
        // picture that scrolled along with the rows would vanish here and show up as a difference.
        InvalidateRect(grid.Window(), nullptr, TRUE);
        grid.Pump();
        CHECK(grid.Capture() == shown);
    }
}

TEST_CASE("mouse: without column selection a heading moves its column at once, past each heading it passes") {
    struct Case {
        int from;
        int to;
        bool flicks;  ///< No move is seen over the headings between.
        std::string order;
    };
    // The column ends at the place of the heading reached: A dragged to heading 3 becomes the
    // third, E dragged to heading 2 the second. With `flicks` a single move has to pass all the
    // headings between.
    for (const Case& move : {Case{1, 3, false, "BCADE"}, {1, 3, true, "BCADE"}, {5, 2, true, "AEBCD"}}) {
        CAPTURE(move.from);
        CAPTURE(move.flicks);
        MouseFixture grid;
        grid.ChangeView([](ViewOptions& view) { view.columnSelection = false; });
        const POINT to = grid.Heading(move.to);
        if (move.flicks) {
            grid.Press(grid.Heading(move.from));
            grid.MoveMouse(to);
            grid.Release(to);
        } else {
            grid.Drag(grid.Heading(move.from), to);
        }
        CHECK(grid.ColumnOrder() == move.order);
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
        // The owner is not asked with ColumnMove, and hears of the whole gesture in one
        // ColumnMoved, even though A passes two headings.
        CHECK(grid.calls.Only({GridEvent::ColumnMove, Notification::ColumnMoved}) ==
              OwnerCalls{Notification::ColumnMoved});
    }
}

TEST_CASE("mouse: without column selection a heading press that passes no heading reports no move") {
    MouseFixture grid;
    grid.ChangeView([](ViewOptions& view) { view.columnSelection = false; });
    const POINT heading = grid.Heading(2);
    grid.Press(heading);
    REQUIRE(grid.Engine().CurrentSplit().gesture == Gesture::LiveColumnMove);
    // Five pixels stay within the same heading, so the column has passed none.
    grid.MoveMouse(Shifted(heading, 5));
    grid.Release(Shifted(heading, 5));
    CHECK(grid.ColumnOrder() == "ABCDE");
    // Every press on a heading starts the live move, and a move's release is no click of a heading.
    CHECK(grid.calls.Only({GridEvent::ColumnMove, Notification::ColumnMoved, Notification::HeadingClicked}) ==
          OwnerCalls{});
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: dragging over cells selects a range, and scrolls below them") {
    MouseFixture grid({.rows = 100});
    grid.Send(msg::SetSelectionOptions, false, true);
    grid.Press(grid.CellCenter(2, 2));
    grid.MoveMouse(Shifted(grid.CellCenter(2, 2), 10));
    grid.MoveMouse(grid.CellCenter(3, 5));
    CHECK(grid.SelectedColumns() == "BC");
    CHECK(grid.calls.Last(msg::BeginRangeRows).a == 2);
    CHECK(grid.calls.Last(msg::ExtendRangeRows).a == 5);

    const POINT below{grid.Heading(3).x, 320};
    // Four moves within 20 ticks scroll two rows, from top row 1 to 3: below the cells the clock
    // sets the pace, not the number of moves.
    for (const DWORD wait : {0, 10, 5, 5}) {
        grid.input.ticks += wait;
        grid.MoveMouse(below);
    }
    CHECK(grid.Send(msg::GetTopRow) == 3);
    CHECK(grid.calls.Last(msg::ExtendRangeRows).a == grid.Send(msg::GetLastVisibleRow));

    // The columns picked up during the drag are only settled at the release. A refusal there
    // leaves none selected.
    grid.cancelled = {GridEvent::ColumnSelectionChange};
    grid.Release(below);
    CHECK(grid.SelectedColumns() == "");
}

TEST_CASE("mouse: right-to-left mirrors sizing and dragging") {
    MouseFixture grid;
    grid.Send(msg::SetRightToLeft, true);
    // Mirrored, a column's right edge stays put and its border is on the left. Dropped 83 pixels
    // from the right edge, the border gives 83 - 3 = 80.
    const RECT heading = grid.CellRect(2, rows::Heading);
    grid.Drag({heading.left, grid.Heading(2).y}, {heading.right - 83, grid.Heading(2).y});
    CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 80);
    grid.Click(grid.Heading(2));
    grid.Drag(grid.Heading(2), grid.Heading(5));
    CHECK(grid.ColumnOrder() == "ACDBE");
}

TEST_CASE("mouse: the owner may take everything away inside any call") {
    // Reads all its points before the first gesture, because a blow may leave no cells or headings
    // to ask about. The gestures after the blow are still played, on whatever remains of the grid.
    const auto play = [](MouseFixture& grid) {
        const POINT border = grid.HeadingBorder(2);
        const POINT first = grid.Heading(1);
        const POINT third = grid.Heading(3);
        const POINT cell = grid.CellCenter(2, 3);
        const POINT box = grid.CellCenter(3, 3);
        const POINT rowBorder{5, grid.CellRect(1, 3).top};
        const POINT selector{5, grid.CellCenter(1, 5).y};
        const POINT fourthBorder = grid.HeadingBorder(4);
        const POINT hidden{grid.CellRect(4, 1).left, border.y};
        grid.Drag(fourthBorder, hidden);
        grid.Click(cell);
        grid.Click(box);
        grid.Click(box);
        grid.Click(selector);
        grid.Drag(border, Shifted(border, 9));
        grid.Click(first);
        grid.Drag(first, third);
        grid.Drag(cell, Shifted(cell, 90, 40));
        grid.Drag(rowBorder, Shifted(rowBorder, 0, 4));
        grid.Drag(third, {30, 10});
        grid.Click(third);
        grid.Drag(third, {30, 10});
    };
    // Each blow pulls something from under a running gesture: the window, the splits, the kind of
    // view or the columns. Code that goes on after a call to the owner has to check that what it
    // worked on is still there.
    const std::function<void(MouseFixture&)> blows[] = {
        [](MouseFixture& grid) { grid.Destroy(); },
        [](MouseFixture& grid) { grid.Send(msg::ResetSplits, 2); },
        [](MouseFixture& grid) { grid.ChangeView([](ViewOptions& view) { view.cardView = true; }); },
        [](MouseFixture& grid) { grid.Send(msg::SetColumnCount, 0); },
        [](MouseFixture& grid) { grid.Send(msg::ResetColumnsAndSplits); },
    };
    const OwnerCall moments[] = {Notification::MoveAccepted,
                                 GridEvent::CellChanging,
                                 GridEvent::RowChanging,
                                 GridEvent::ColumnResize,
                                 Notification::HeadingClicked,
                                 msg::ClearSelection,
                                 msg::SelectRow,
                                 GridEvent::RowSelectionChange,
                                 GridEvent::ColumnMove,
                                 msg::ExtendRangeRows,
                                 GridEvent::ColumnSelectionChange,
                                 GridEvent::RowResize,
                                 GridEvent::GroupColumnMove,
                                 msg::MayEdit,
                                 msg::EditBegan,
                                 Callback::Store,
                                 Notification::ColumnHidden,
                                 Notification::ColumnMoved};
    // Tries every blow at every moment, 5 times 18, each on a fresh grid, since a blow leaves
    // little to reuse.
    for (const auto& blow : blows) {
        for (const OwnerCall& moment : moments) {
            CAPTURE(moment.code);
            MouseFixture grid;
            grid.ShowSelectors();
            grid.Send(msg::SetEditingAllowed, true);
            grid.Send(msg::SetValueItemFlags, 3, {static_cast<std::uint32_t>(ValuePresentation::CheckBox)});
            grid.Send(msg::SetSelectionOptions, false, true);
            grid.ChangeView([](ViewOptions& view) { view.groupView = true; });
            grid.During(moment, [&] { blow(grid); });
            play(grid);
            // Proves that `play` reaches the moment, as otherwise the blow would never fall and
            // the round would test nothing. A moment added to the list needs a gesture in `play`
            // that brings it about.
            CHECK(grid.calls.Count(moment) > 0);
            CHECK(grid.IsMouseFree());
        }
    }
}
TEST_CASE("mouse: on a fixed line a narrower column gives its room to those after it") {
    for (const bool fixed : {true, false}) {
        CAPTURE(fixed);
        MouseFixture grid({.columns = 4, .size = {500, 300}, .columnWidth = 100});
        grid.Send(msg::SetMultipleLines, true);
        grid.Send(msg::SetFixedLines, true);
        grid.Send(msg::SetIgnoreLinks, fixed);
        const auto width = [&](int column) { return Width(grid.CellRect(column, 1)); };
        const int end = grid.CellRect(4, 1).right;
        // All columns start at the same width, so column 2's also serves as the old width of
        // column 1 below.
        const int before = width(2);
        const POINT border = grid.HeadingBorder(1);
        grid.Drag(border, Shifted(border, -40));

        CHECK(width(1) < before);
        CHECK(grid.CellRect(4, 1).right == end);
        CHECK(grid.CellRect(4, 1).top == grid.CellRect(1, 1).top);
        CHECK(width(3) == width(2));
        // The line's end stays put in both cases. With `fixed`, columns 2 and 3 widen alike;
        // without it both keep their width, which leaves the room to column 4.
        CHECK((fixed ? width(2) > before : width(2) == before));
    }
}
