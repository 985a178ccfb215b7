/*
 * Tests the grid as a window among others: how it is created or adopted, how it prints, captures
 * the mouse, confines and picks the cursor, and talks to its owner, its parent and other threads.
 * The fixture supplies the host window, the owner and a simulated input source, and the tests
 * reach into Engine() where no message shows the state. Several tests replace a window procedure
 * or an owner's answer to see what passes through. What the grid holds globally, such as capture
 * and cursor, is read back through the system's own calls.
 */
#include <doctest.h>

#include <map>

#include "framework/graphics/device_context.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/input/mouse_capture.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "grid/window/owner_link.h"
#include "resources/resource_ids.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

TEST_CASE("an adopted grid keeps its columns and follows its window's size") {
    GridFixture grid{{.windowless = true}};
    CHECK(Width(grid.Send(msg::GetGridClientRect)) == 400);
    grid.Resize({350, 200});
    CHECK(Width(grid.Engine().CurrentSplit().GetWindowRect()) == 350);
    // Neither the resize nor what went before it may have bothered the owner.
    CHECK(grid.calls.empty());

    // The engine moves into a real window with its columns and split intact. From then on the
    // window decides the size, so the windowless rectangle of 10 by 10 sent below is ignored and
    // the width stays at 500.
    grid.MoveIntoWindow();
    CHECK(grid.ColumnOrder() == "ABCD");
    CHECK(grid.Engine().CurrentSplit().Window() == grid.Window());
    grid.Resize({500, 200});
    grid.Send(msg::SetWindowlessRect, {0, 0, 10, 10});
    CHECK(Width(grid.Engine().CurrentSplit().GetWindowRect()) == 500);
}

namespace {

/// Where the bars were told to print themselves, by bar. The system prints no bars, so the test asks the bars alone.
std::map<HWND, POINT> printOrigins;
// One pointer serves both bars, so they must share the same original procedure. It has to be set
// before either of them gets a message through RecordPrintOrigin.
WNDPROC barProcedure = nullptr;

LRESULT CALLBACK RecordPrintOrigin(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // Whoever prints a child shifts the origin of the device context to the child's place first,
    // so the origin at this moment tells where the bar will appear. The message is then passed on
    // like the others.
    if (message == WM_PRINT) GetViewportOrgEx(reinterpret_cast<HDC>(wParam), &printOrigins[bar]);
    return CallWindowProcA(barProcedure, bar, message, wParam, lParam);
}

}  // namespace

TEST_CASE("a printed grid has its scroll bars where the screen shows them, from either side") {
    for (const bool rightToLeft : {false, true}) {
        CAPTURE(rightToLeft);
        GridFixture grid{{.rows = 200, .columns = 9}};
        grid.Send(msg::SetRightToLeft, rightToLeft);
        grid.Pump();
        const ScrollBarInfo bars = grid.Send(msg::GetScrollBarInfo);
        REQUIRE((bars.vertical && bars.horizontal));
        for (const HWND bar : {bars.vertical, bars.horizontal}) {
            barProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordPrintOrigin)));
        }

        // Entries of the previous round go first, since a new bar could be given the handle of an
        // old one.
        printOrigins.clear();
        // The picture is not looked at, so a tiny monochrome bitmap is enough; the origins are
        // recorded whatever its size.
        const BitmapDC printed{nullptr, GdiObject<HBITMAP>{CreateBitmap(8, 8, 1, 1, nullptr)}};
        grid.Send(msg::PaintToDC, printed.Get());
        for (const HWND bar : {bars.vertical, bars.horizontal}) {
            RECT place{};
            GetWindowRect(bar, &place);
            place = MapRect(place, nullptr, grid.Window());
            // Required before the lookups below, because operator[] would add a missing bar at 0,0
            // and a bar that was not printed could then pass.
            REQUIRE(printOrigins.contains(bar));
            CHECK(printOrigins[bar].x == place.left);
            CHECK(printOrigins[bar].y == place.top);
        }
    }
}

TEST_CASE("creation data that is not the grid's own gets a new grid") {
    GridFixture windowless{{.windowless = true}};
    GridCreateData wrongSize{.size = 4, .grid = &windowless.Engine()};
    GridCreateData wrongTag{.grid = &windowless.Engine()};
    wrongTag.tag[0] = 'z';
    // All three must be turned down: a size that does not match, a tag that differs in its first
    // character, and no data at all. The engine that the first two point to has columns, so a
    // count of 0 proves that the window made its own.
    for (GridCreateData* data : {&wrongSize, &wrongTag, static_cast<GridCreateData*>(nullptr)}) {
        const OwnedWindow window{
            CreateWindowExA(0, GridClassName, "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, data)};
        CHECK(GridTarget{window.Get()}.Send(msg::GetSplitCount) == 1);
        CHECK(GridTarget{window.Get()}.Send(msg::GetColumnCount) == 0);
    }
    CHECK(WindowlessGridProc(nullptr, WM_DESTROY, 0, 0) == 0);
}

TEST_CASE("a message that the grid sends itself comes back only when the owner passes it on") {
    GridFixture grid;
    OwnerLink& link = grid.Engine().Owner();
    WPARAM wParam = 1;
    LPARAM lParam = 2;
    LRESULT result = 0;
    // This handler answers 7 and keeps the message, so SendSelfEx reports false, hands back the 7
    // and leaves both words alone. The next one passes the message on with 3 and 4, so SendSelfEx
    // reports true and the words become what the owner passed.
    grid.owner.OnRaw(WM_APP, [](GridFixture&, WPARAM, LPARAM) { return 7; });
    grid.owner.OnRaw(WM_APP + 1,
                     [](GridFixture& self, WPARAM, LPARAM) { return GridWindowProc(self.Window(), WM_APP + 1, 3, 4); });

    CHECK_FALSE(link.SendSelfEx(WM_APP, wParam, lParam, result));
    CHECK((result == 7 && wParam == 1 && lParam == 2));
    CHECK(link.SendSelfEx(WM_APP + 1, wParam, lParam, result));
    CHECK((wParam == 3 && lParam == 4));
}

TEST_CASE("notifications go to the parent unless the owner asks for them") {
    GridFixture grid;
    // Static, because a window procedure is a plain function and the lambda may capture nothing.
    // The plus sign turns it into that function pointer.
    static WPARAM command;
    const auto hostProcedure = +[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND) command = wParam;
        return DefWindowProcA(window, message, wParam, lParam);
    };
    SetWindowLongPtrA(grid.Host(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProcedure));
    // The parent tells its children apart by this number, and it comes back packed into the wParam
    // of WM_COMMAND.
    SetWindowLongPtrA(grid.Window(), GWLP_ID, 42);

    grid.Send(msg::SetNotifyParent, true);
    grid.Send(msg::SetCurrentRow, 2);
    CHECK(command == PackNotification(42, Notification::CurrentRowSet));
    CHECK(grid.calls.Count(Notification::CurrentRowSet) == 0);
}

TEST_CASE("the cursor is free while the focus is away, and when the grid goes") {
    GridFixture grid;
    MouseCapture& capture = grid.Engine().Capture();
    const RECT area{10, 10, 90, 90};
    capture.ConfineCursor(&area);
    capture.SuspendCursorClip();
    // An empty rectangle means no confinement. Suspending remembers the area, resuming restores it
    // exactly, and destroying the grid lifts it without a separate call.
    CHECK(IsEmpty(grid.input.clip));
    capture.ResumeCursorClip();
    CHECK(EqualRect(&grid.input.clip, &area));
    grid.Destroy();
    CHECK(IsEmpty(grid.input.clip));
}

TEST_CASE("removing the split that holds the capture gives the capture back") {
    GridFixture grid;
    grid.Send(msg::InsertSplit, 0);
    // The host takes the capture first, so that the last check can tell giving it back from merely
    // letting it go.
    SetCapture(grid.Host());
    grid.Engine().Capture().BeginCapture(grid.Engine().CurrentSplit());
    REQUIRE(GetCapture() == grid.Window());
    CHECK(grid.Send(msg::DeleteSplit, 0) == Status::Ok);
    CHECK(grid.Engine().Capture().CaptureMode() == nullptr);
    CHECK(GetCapture() == grid.Host());
}

TEST_CASE("the owner may take the grid apart in any call that a message causes") {
    const std::function<void(GridFixture&)> blows[] = {
        [](GridFixture& grid) { grid.Destroy(); },
        [](GridFixture& grid) { grid.Send(msg::ResetColumnsAndSplits); },
        [](GridFixture& grid) { grid.Send(msg::DeleteSplit, 0); },
    };
    const std::function<void(GridFixture&)> messages[] = {
        [](GridFixture& grid) { grid.Send(msg::SetCurrentSplit, 1); },
        [](GridFixture& grid) { grid.Send(msg::InsertSplit, 1); },
        [](GridFixture& grid) { grid.Send(msg::SetCurrentRow, 20); },
        [](GridFixture& grid) {
            grid.Send(msg::ResetRows, {50, 40});
        },
        [](GridFixture& grid) { grid.Deliver(WM_VSCROLL, SB_PAGEDOWN, 0); },
    };
    for (const auto& blow : blows) {
        for (const auto& message : messages) {
            GridFixture grid;
            grid.Send(msg::InsertSplit, 0);
            grid.Pump();
            bool struck = false;
            // The hook is set after the pump, so calls left over from the set-up cannot use up the
            // blow. It strikes at the first call alone, since the blow itself may cause more calls
            // and would otherwise start again inside them.
            grid.onCall = [&](const OwnerCall&) {
                if (!std::exchange(struck, true)) blow(grid);
            };
            message(grid);
            // Without this a message that caused no call would pass without testing anything. The
            // pump after it runs whatever the message had put off, now against a grid that may be
            // gone or rebuilt.
            CHECK(struck);
            grid.Pump();
            if (grid.Window()) CHECK(grid.Send(msg::GetCurrentSplit) >= 1);
        }
    }
}

TEST_CASE("each grid shows the row cursor of its own direction") {
    GridFixture mirrored;
    GridFixture plain;
    mirrored.Send(msg::SetRightToLeft, true);
    for (GridFixture* grid : {&mirrored, &plain}) grid->Send(msg::SetSelectionMargin, true);
    // Plain comes twice, around the mirrored grid, so a cursor left over from the other direction
    // would be noticed.
    for (const auto& [grid, rightToLeft] : {std::pair{&plain, false}, {&mirrored, true}, {&plain, false}}) {
        CAPTURE(rightToLeft);
        // Makes this grid's simulated input the one in force for the length of the round.
        const InputOverride input{grid->input};
        const RECT first = grid->CellRect(1, 3);
        // The strip along the near edge of the rows selects them.
        const int margin = rightToLeft ? first.right - 3 : first.left + 3;
        grid->MoveMouse({margin, grid->CellCenter(1, 3).y});
        CHECK(GetCursor() == Resources().Cursor(cursor_id::RowSelect, rightToLeft));
    }
    // If both directions had the same cursor, the loop would prove nothing.
    CHECK(Resources().Cursor(cursor_id::RowSelect, true) != Resources().Cursor(cursor_id::RowSelect, false));
}

TEST_CASE("a change of direction picks the cursor under the pointer again") {
    GridFixture grid;
    grid.Send(msg::SetSelectionMargin, true);
    const InputOverride input{grid.input};
    const POINT margin{grid.CellRect(1, 3).left + 3, grid.CellCenter(1, 3).y};
    grid.MoveMouse(margin);
    const HCURSOR rowSelect = Resources().Cursor(cursor_id::RowSelect, false);
    REQUIRE(GetCursor() == rowSelect);

    // Any other word than the setter's and the getter's only picks the cursor again.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    constexpr UINT RightToLeft = 1576;
    // The arrow set just before has to give way to the row cursor, while the direction itself
    // stays as it was.
    CHECK(grid.Deliver(RightToLeft, 2, 0) == 0);
    CHECK(GetCursor() == rowSelect);
    CHECK_FALSE(grid.Send(msg::GetRightToLeft));

    // Mirrored, the margin lies at the other edge, and the pointer stays over a cell.
    grid.MoveMouse(margin);
    REQUIRE(GetCursor() == rowSelect);
    // The pointer does not move, but the spot beneath it changes from margin to cell. Neither row
    // cursor may remain, so the grid has to pick again by itself.
    grid.Send(msg::SetRightToLeft, true);
    CHECK(GetCursor() != rowSelect);
    CHECK(GetCursor() != Resources().Cursor(cursor_id::RowSelect, true));
}

namespace {

// CreateThread hands over a single pointer, so the window and the function travel together.
struct Sender {
    HWND window;
    std::function<void(HWND)> send;
};

DWORD WINAPI RunSender(void* argument) {
    const auto& sender = *static_cast<const Sender*>(argument);
    sender.send(sender.window);
    return 0;
}

/// Sends from a thread of its own, and handles here what it sends until it ends.
void SendFromOtherThread(HWND window, std::function<void(HWND)> send) {
    // The new thread reads this object from the present stack frame, so the frame has to outlast
    // it.
    const Sender sender{window, std::move(send)};
    const OwnedFile thread{CreateThread(nullptr, 0, RunSender, const_cast<Sender*>(&sender), 0, nullptr)};
    REQUIRE(thread);
    const HANDLE handle = thread.Get();
    // A message sent from another thread waits until this one handles it, so a plain wait for the
    // thread would leave both waiting for each other. The result WAIT_OBJECT_0 + 1 means that
    // messages arrived, and PeekMessageA delivers sent ones while it looks. The loop ends when the
    // thread does, or after 20 seconds without either.
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, 20000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    // A wait of zero time tells a thread that has ended from one that ran out of time.
    CHECK(WaitForSingleObject(handle, 0) == WAIT_OBJECT_0);
}

}  // namespace

TEST_CASE("an address that another thread sends is refused, and what this process sends meanwhile is taken") {
    GridFixture grid;
    const int height = grid.Send(msg::GetRowHeight);
    // Runs on the grid's own thread while the other thread's message is still being handled. Its
    // two captions come from here, one through SendMessage and one directly, so both must be
    // accepted even then.
    grid.owner.OnRaw(WM_APP, [](GridFixture& fixture, WPARAM, LPARAM) {
        GridTarget(fixture.Window()).Send(msg::SetColumnCaption, 2, "near");
        GridTarget(fixture.Window()).Direct().Send(msg::SetColumnCaption, 3, "nearer");
        return LRESULT{1};
    });
    static const std::string_view distant = "distant";
    SendFromOtherThread(grid.Window(), [height](HWND window) {
        SendMessageA(window, msg::SetColumnCaption.number, 1, reinterpret_cast<LPARAM>(&distant));
        // What would be a record of this process, were the sender here.
        SendMessageA(window, msg::SetCellTextCallback.number, 0, 0x1234);
        // A plain number needs no address, so it is taken from the other thread as well.
        SendMessageA(window, msg::SetRowHeight.number, 0, height + 5);
        SendMessageA(window, WM_APP, 0, 0);
    });
    CHECK(grid.Send(msg::GetColumnCaption, 1) == "A");
    CHECK(grid.Send(msg::GetColumnCaption, 2) == "near");
    CHECK(grid.Send(msg::GetColumnCaption, 3) == "nearer");
    CHECK(grid.Send(msg::GetRowHeight) == height + 5);
    grid.Send(msg::RefreshAll);
    grid.Pump();
    // The callback of 0x1234 was refused, so the fixture's own callback still supplies the cells.
    CHECK(grid.calls.Count(Callback::CellText) > 0);
}
