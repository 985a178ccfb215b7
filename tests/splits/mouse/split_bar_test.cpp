/*
 * Drags the size box and the split bars with simulated input, then checks the number of splits,
 * their widths, the notifications raised and the release of the mouse. Handle 0 makes the first
 * division, and handle 1 is the bar right of the first split. Later steps in a test start from the
 * layout that earlier drags left, so their order matters.
 */
#include <doctest.h>

#include <string>

#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/mouse/mouse_fixture.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

struct SplitBarFixture : MouseFixture {
    SplitBarFixture() { Send(msg::SetHScrollMode, ScrollBarMode::Always); }

    void DragHandle(int index, int toX) {
        // The rectangle is read afresh for each drag, because an earlier drag may have moved the
        // bar. Only x changes on the way, so the gesture is purely horizontal.
        const RECT handle = Engine().Splits().GetSplitBarRect(index).rect;
        const POINT middle{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
        Drag(middle, {toX, middle.y});
    }

    int SplitWidth(int index) const { return Width(Engine().Splits().At(index)->GetWindowRect()); }
};

}  // namespace

TEST_CASE("mouse: the size box makes a split, and the bar sizes and removes it") {
    SplitBarFixture grid;
    grid.DragHandle(0, 10);
    CHECK(grid.Send(msg::GetSplitCount) == 1);

    grid.DragHandle(0, 199);
    REQUIRE(grid.Send(msg::GetSplitCount) == 2);
    CHECK(grid.SplitWidth(0) == 197);
    CHECK(grid.calls.Count(Notification::SplitCreated) == 1);

    grid.DragHandle(1, 299);
    // Dropping the bar at 10 neither resizes nor removes: the width stays at the 300 of the drag
    // before, and a single SplitResized is counted for the two.
    grid.DragHandle(1, 10);
    CHECK(grid.SplitWidth(0) == 300);
    CHECK(grid.calls.Count(Notification::SplitResized) == 1);

    grid.Click({30, grid.CellCenter(1, 3).y});
    CHECK(grid.Send(msg::GetCurrentSplit) == 1);
    CHECK(grid.calls.Count(GridEvent::CellChanging) == 1);

    grid.Send(msg::AddressSplit, 2);
    grid.Send(msg::SetSplitCaption, "right");
    // Stays empty unless the left split is dragged away. Only the right split was given a caption,
    // so the caption found at number 1 afterwards tells which of the two is left.
    std::string survivor;
    // Left of the window the pointer's coordinates are negative.
    SUBCASE("to the left") {
        grid.DragHandle(1, -5);
        survivor = "right";
    }
    SUBCASE("to the right") { grid.DragHandle(1, 499); }
    CHECK(grid.Send(msg::GetSplitCount) == 1);
    grid.Send(msg::AddressSplit, 1);
    CHECK(grid.Send(msg::GetSplitCaption) == survivor);
    CHECK(grid.SplitWidth(0) == 500);
    CHECK(grid.calls.Count(Notification::SplitRemoved) == 1);
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: a bar whose release is lost, or whose split goes, changes nothing") {
    SplitBarFixture grid;
    grid.DragHandle(0, 199);
    grid.calls.clear();
    const RECT handle = grid.Engine().Splits().GetSplitBarRect(1).rect;
    grid.Press({handle.left + 1, handle.top + 1});
    grid.MoveMouse({300, handle.top});
    // The button no longer counts as held although no release was delivered, so the next move is
    // the first chance to notice it.
    SUBCASE("lost") { grid.input.keysDown.clear(); }
    SUBCASE("gone") { grid.Send(msg::DeleteSplit, 1); }
    grid.MoveMouse({310, handle.top});
    grid.Release({310, handle.top});
    CHECK(grid.calls.Count(Notification::SplitResized) == 0);
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: a split bar that loses the capture leaves the splits as they were, and nothing drawn") {
    SplitBarFixture grid;
    const Screenshot before = grid.Capture();
    const RECT handle = grid.Engine().Splits().GetSplitBarRect(0).rect;
    const POINT middle{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    grid.Press(middle);
    grid.MoveMouse({200, middle.y});
    // Taking the capture for another window makes Windows send WM_CAPTURECHANGED to the one that
    // had it. The check after it makes sure that the grid's cleanup didn't take the capture from
    // its new owner.
    SetCapture(grid.Host());
    grid.Pump();
    CHECK(GetCapture() == grid.Host());
    ReleaseCapture();
    CHECK(IsEmpty(grid.input.clip));
    grid.Release({200, middle.y});
    CHECK(grid.Send(msg::GetSplitCount) == 1);
    CHECK(grid.Capture() == before);
}

TEST_CASE("mouse: in a pair too narrow for both, the left split's width is judged before the right one's") {
    SplitBarFixture grid;
    grid.DragHandle(0, 199);
    REQUIRE(grid.Send(msg::InsertSplit, 1) == Status::Ok);
    grid.Send(msg::SetSplitSize, 1, {SplitSizeMode::Exact, 14});
    grid.Send(msg::SetSplitSize, 2, {SplitSizeMode::Exact, 15});
    grid.Pump();
    const int bar = grid.Engine().Splits().At(0)->VBarWidth();
    // Guards the premise of the test. If the splits come out at 14 and 15 pixels, the sum is 32,
    // so the scroll bar must be at least 16 wide: 2 * 16 + 2 is 34, while 15 would give just 32.
    REQUIRE(grid.SplitWidth(0) + 3 + grid.SplitWidth(1) < 2 * bar + 2);
    grid.calls.clear();

    const int left = grid.Engine().Splits().At(0)->GetWindowRect().left;
    const int right = grid.Engine().Splits().At(1)->GetWindowRect().right;
    struct Case {
        std::string name;
        int x;
        int splits;
    };
    // Too wide to remove but narrower than twice the scroll bar: the right split, though it would be under 2 pixels,
    // stays too.
    for (const Case& drag : {Case{"left split kept", right - 2, 3}, Case{"left split removed", left, 2}}) {
        CAPTURE(drag.name);
        grid.DragHandle(1, drag.x);
        CHECK(grid.Send(msg::GetSplitCount) == drag.splits);
    }
    CHECK(grid.calls.Count(Notification::SplitResized) == 0);
    CHECK(grid.calls.Count(Notification::SplitRemoved) == 1);
}
