/*
 * Drives a list's grid with mouse drags, scroll messages and property puts, and checks the events
 * that result and what handlers can change. The tests of resizing and of moving a column share a
 * pattern: a cancelling handler must leave the state as it was, then a handler that does nothing
 * lets the same gesture through. Many tests settle the message queue before they look, since some
 * changes are posted or painted later.
 */
#include <doctest.h>

#include "grid/api/codes.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

void ScrollVertically(const ListFixture& list, int request, int position = 0) {
    // Sent to the bar's own window and not settled, so a caller can look before posted events are
    // delivered. MAKEWPARAM keeps 16 bits of the position, which is therefore a share of
    // ScrollScale and not a row number.
    SendMessageA(list.VerticalBar(), WM_VSCROLL, MAKEWPARAM(request, position), 0);
}

TEST_CASE("rows: a cancelled resize keeps the column's width") {
    ListFixture list;
    list.Bind(3);
    const auto width = list.Get("Columns(1).Width");
    list.events.Cancel("ColResize");
    list.Drag(list.HeadingEdge(1), {.dx = 40});
    CHECK(list.Get("Columns(1).Width") == width);
    REQUIRE(list.events.Named("ColResize").size() == 1);
    CHECK(list.events.Named("ColResize")[0].arguments[0] == 1);

    // The plain handler takes the place of the cancelling one.
    list.events.On("ColResize", [](const EventCall&) {});
    list.Drag(list.HeadingEdge(1), {.dx = 40});
    CHECK(list.Get("Columns(1).Width").Number() > width.Number());
}

TEST_CASE("rows: dragging a row divider at the left edge sizes the rows, unless RowResize cancels") {
    ListFixture list;
    list.Bind(3);
    const RECT first = list.CellRect(0, 0);
    // Four pixels inside the left edge, on the line between the first two rows.
    const POINT divider{first.left + 4, first.bottom};
    const auto height = list.Get("RowHeight");
    // AllowRowSizing has not been put yet, so this drag must not even raise the event.
    list.Drag(divider, {.dy = 10});
    CHECK(list.events.Named("RowResize").empty());

    list.Put("AllowRowSizing", true);
    list.events.Cancel("RowResize");
    list.Drag(divider, {.dy = 10});
    CHECK(list.Get("RowHeight") == height);
    CHECK(list.events.Named("RowResize").size() == 1);

    list.events.On("RowResize", [](const EventCall&) {});
    list.Drag(divider, {.dy = 10});
    CHECK(list.Get("RowHeight").Number() > height.Number());
}

TEST_CASE("rows: a selected heading dragged onto another moves its column, unless ColMove cancels") {
    ListFixture list;
    list.Bind(3);
    list.Put("AllowColMove", true);
    const auto dragSecondOntoFirst = [&] {
        // The click selects the heading, which has to be selected before a drag moves it. The
        // distance is negative, since the first heading lies to the left.
        list.Click(list.Heading(1));
        list.Drag(list.Heading(1), {.dx = list.Heading(0).x - list.Heading(1).x});
    };
    // A column keeps its index when it moves, so the order on screen is read from the Left values.
    const auto nameFirst = [&] { return list.Get("Columns(1).Left").Number() < list.Get("Columns(0).Left").Number(); };
    list.events.Cancel("ColMove");
    dragSecondOntoFirst();
    CHECK_FALSE(nameFirst());

    list.events.Clear();
    list.events.On("ColMove", [](const EventCall&) {});
    dragSecondOntoFirst();
    REQUIRE(list.events.Named("ColMove").size() == 1);
    CHECK(list.events.Named("ColMove")[0].arguments[0] == 0);
    CHECK(nameFirst());
}

TEST_CASE("rows: a click on a footer names its column") {
    ListFixture list;
    list.Bind(3);
    list.Put("ColumnFooters", true);
    list.Settle();
    list.Click(list.Footer(1));
    REQUIRE(list.events.Named("FootClick").size() == 1);
    CHECK(list.events.Named("FootClick")[0].arguments[0] == 1);
}

TEST_CASE("rows: Scroll comes first and may cancel; FirstRowChange waits for the queue") {
    ListFixture list;
    list.Bind(100);
    list.events.Clear();
    ScrollVertically(list, SB_LINEDOWN);
    // Scroll fired while the message was being handled; FirstRowChange still waits in the queue,
    // which Settle then works off.
    CHECK(list.events.Sequence({"Scroll", "FirstRowChange"}) == "Scroll");
    list.Settle();
    CHECK(list.events.Sequence({"Scroll", "FirstRowChange"}) == "Scroll FirstRowChange");
    CHECK(list.CellText(0, 1) == "Row 2");

    list.events.Cancel("Scroll");
    ScrollVertically(list, SB_LINEDOWN);
    list.Settle();
    CHECK(list.CellText(0, 1) == "Row 2");
}

TEST_CASE("rows: FirstRowChange never fires inside a Row put, and one that scrolls each time lets it return") {
    ListFixture list;
    list.Bind(100);
    bool scrolling = true;
    bool inPut = false;
    int firedInPut = 0;
    list.events.On("FirstRowChange", [&](const EventCall&) {
        if (inPut) ++firedInPut;
        // Scrolling on by a row causes another change, so the events keep feeding themselves until
        // the flag is cleared.
        if (scrolling) list.Call("Scroll", {0, 1});
    });
    list.events.Clear();
    inPut = true;
    list.Put("FirstRow", 10);
    // The change is posted once the grid has painted it; the Row put finds it waiting.
    UpdateWindow(list.Window());
    list.Put("Row", 2);
    inPut = false;
    CHECK(firedInPut == 0);
    CHECK(list.events.Named("FirstRowChange").empty());
    // The message loop delivers each change as it comes; the handler's own scrolling goes on there.
    Pump(20);
    CHECK(list.events.Named("FirstRowChange").size() >= 1);
    // Cleared before settling, because a handler that goes on scrolling would keep filling the
    // queue.
    scrolling = false;
    list.Settle();
    CHECK(firedInPut == 0);
}

TEST_CASE("rows: a dragged cell is offered by split, bookmark and column") {
    ListFixture list;
    list.Bind(10);
    list.Drag(list.Cell(1, 1), {.dx = 20});
    const auto drags = list.events.Named("DragCell");
    REQUIRE(drags.size() == 1);
    CHECK(drags[0].arguments[0] == 0);
    // The bookmark is looked up by place in view, where 1 is the second row, the one that was
    // dragged.
    CHECK(drags[0].arguments[1] == list.Call("RowBookmark", {1}));
    CHECK(drags[0].arguments[2] == 1);
}

TEST_CASE("rows: while the thumb is dragged, FetchScrollTips names the vertical bar and a row") {
    ListFixture list;
    list.Bind(60);
    list.Put("ScrollTips", true);
    list.ScrollVertically(SB_THUMBTRACK, ScrollScale / 2);
    const auto tips = list.events.Named("FetchScrollTips");
    REQUIRE(tips.size() >= 1);
    CHECK(tips[0].arguments[2] == vnlVertical);
    CHECK_FALSE(tips[0].arguments[1].IsEmpty());
    // Ends the tracking that SB_THUMBTRACK began, so the list is not left in the middle of a drag.
    list.ScrollVertically(SB_ENDSCROLL);
}

TEST_CASE("rows: the thumb reaches both ends of a million rows") {
    ListFixture list;
    list.Bind(1'000'000);
    const auto dragTo = [&](int position) {
        ScrollVertically(list, SB_THUMBPOSITION, position);
        list.Settle();
    };
    dragTo(ScrollScale / 2);
    // Halfway is row 500,000, with 200 rows allowed to either side; the two ends below must be
    // exact.
    CHECK(std::abs(std::stoi(list.CellText(0, 0)) - 500'000) <= 200);
    dragTo(ScrollScale);
    CHECK(list.CellText(list.Get("VisibleRows").Int() - 1, 0) == "1000000");
    dragTo(0);
    CHECK(list.CellText(0, 0) == "1");
}

TEST_CASE("rows: positions count from the first row in view") {
    ListFixture list;
    list.Bind(100);
    list.Put("Row", 2);
    // Places run from 0 to VisibleRows - 1, so the count itself is the first one refused, just as
    // 4 is for the columns 0 to 3.
    CHECK(list.TryPut("Row", list.Get("VisibleRows")).Error() == 6148);
    CHECK(list.TryPut("LeftCol", 4).Error() == 6145);
    CHECK(list.TryPut("FirstRow", Variant()).Error() == 6149);

    list.Call("Scroll", {0, 1});
    // The current row stays with its record while the view moves: one line down takes it from
    // place 2 to 1, and ten more put it above the view, which reads as -1.
    CHECK(list.Get("Row") == 1);
    list.Call("Scroll", {0, 10});
    CHECK(list.Get("Row") == -1);
    // Scrolling far past the start stops at the first row.
    list.Call("Scroll", {0, -1000});
    CHECK(list.CellText(0, 1) == "Row 1");

    // The value names a row by its bookmark; as an offset from 0 it would show Row 61.
    list.Put("FirstRow", 60);
    list.Settle();
    CHECK(list.CellText(0, 1) == "Row 60");
}

TEST_CASE("rows: what a handler does to a row's style is painted") {
    constexpr COLORREF Pink = RGB(255, 128, 192);
    ListFixture list;
    list.Bind(3);
    list.events.On("FetchRowStyle", [&](const EventCall& call) {
        // Argument 1 is the bookmark and argument 2 the style object, so Pink goes to the second
        // record, which is row 1 in view.
        if (call[1] == 2) ScriptObject(ObjectOf(call[2])).Put("BackColor", static_cast<long>(Pink));
    });
    list.Put("FetchRowStyle", true);
    list.Call("Refresh");
    list.Settle();
    const Screenshot screen(list.Window());
    // Samples close to the cell's right edge, to read the background and not the text.
    const auto background = [&](int row) { return screen.At({list.CellRect(row, 1).right - 4, list.Cell(row).y}); };
    CHECK(background(1) == Pink);
    CHECK(background(2) != Pink);
}

TEST_CASE("rows: OwnerDrawCell names each cell of its column by bookmark") {
    ListFixture list;
    list.Bind(2);
    list.Put("Columns(1).OwnerDraw", true);
    list.Call("Refresh");
    list.Settle();
    const auto cells = list.events.Named("OwnerDrawCell");
    // A cell may be painted more than once, so more events are accepted, but the first two must
    // name the two rows in order.
    REQUIRE(cells.size() >= 2);
    CHECK(cells[0].arguments[1] == 1);
    CHECK(cells[1].arguments[1] == 2);
    CHECK(cells[0].arguments[2] == 0);
    CHECK(cells[0].arguments[3] == 1);
}

TEST_CASE("rows: cells that could not be read while events were frozen come back at the thaw") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    // This picture is the reference: the frozen list must differ from it after the Refresh, and
    // the thawed one must match it again without another Refresh.
    const Screenshot filled(list.Window());
    list.As<IOleControl>()->FreezeEvents(TRUE);
    list.Call("Refresh");
    list.Settle();
    CHECK_FALSE(Screenshot(list.Window()) == filled);
    list.As<IOleControl>()->FreezeEvents(FALSE);
    list.Settle();
    CHECK(Screenshot(list.Window()) == filled);
}

}  // namespace
}  // namespace vtl::test
