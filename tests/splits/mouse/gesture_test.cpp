#include <doctest.h>

#include "framework/graphics/device_context.h"
#include "grid/window/grid.h"
#include "splits/mouse/mouse_fixture.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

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

        grid.Drag(Shifted(grid.HeadingBorder(1), 3), {start + 43, border.y});
        CHECK(grid.Send(msg::GetColumnVisible, 2));
        CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 40);
    }
    SUBCASE("changes nothing when the owner cancels") {
        const Screenshot before = grid.Capture();
        grid.cancelled = {GridEvent::ColumnResize};
        grid.Drag(grid.HeadingBorder(1), {-30, border.y});
        grid.Drag(border, Shifted(border, 30));
        CHECK(grid.calls.Count(GridEvent::ColumnResize) == 2);
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
        CHECK(grid.Capture() == before);
    }
    SUBCASE("ends at the next move when the release is lost") {
        grid.Press(border);
        grid.input.keysDown.clear();
        grid.MoveMouse({start + 103, border.y});
        CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 100);
    }
    CHECK(grid.IsMouseFree());
}

TEST_CASE("mouse: the only column is not hidden") {
    MouseFixture grid({.columns = 1});
    grid.Drag(Shifted(grid.HeadingBorder(1), -4), {0, grid.Heading(1).y});
    CHECK(grid.Send(msg::GetColumnVisible, 1));
}

TEST_CASE("mouse: a double click on a border fits the column, within the split") {
    MouseFixture grid({.rows = 3, .size = {500, 300}});
    grid.DoubleClick(grid.HeadingBorder(1));
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) < 45);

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
    const auto pixels = [&] { return grid.Send(msg::GetRowHeight) - 2; };
    const int before = pixels();

    grid.cancelled = {GridEvent::RowResize};
    grid.Drag(border, Shifted(border, 0, 10));
    CHECK(pixels() == before);

    grid.cancelled.clear();
    SUBCASE("taller") {
        grid.Drag(border, {border.x, row.top + 31});
        CHECK(pixels() == 30);
    }
    SUBCASE("never below two pixels") {
        grid.Drag(border, {border.x, -20});
        CHECK(pixels() == 2);
    }
    SUBCASE("a click on the border makes the pitch, less one, the height") {
        grid.Send(msg::SetRowDividerStyle, DividerStyle::Inset);
        const int pitch = grid.Send(msg::GetLineHeights).rowPitch;
        grid.Click({border.x, grid.CellRect(1, 3).top});
        CHECK(pixels() == pitch - 1);
    }
    CHECK(grid.calls.Count(Notification::RowsResized) == 1);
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
        grid.Pump();
        grid.MoveMouse(to);
        grid.Pump();
        grid.Release(border);
        CHECK(grid.Capture() == before);
    }
}

TEST_CASE("mouse: headings select columns") {
    MouseFixture grid;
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
    CHECK(grid.calls.Count(msg::RestoreSelection) == 1);
}

TEST_CASE("mouse: without column sizing a press neither selects a heading nor holds a cell's button down") {
    MouseFixture grid;
    grid.Send(msg::SetAllowColumnSizing, false);
    grid.Send(msg::SetColumnButton, 2, true);
    grid.Click(grid.CellCenter(2, 1));
    grid.Click(grid.Heading(3));
    CHECK(grid.SelectedColumns() == "");
    const POINT button{grid.CellRect(2, 1).right - 3, grid.CellCenter(2, 1).y};
    grid.Press(button);
    CHECK(grid.IsMouseFree());
    grid.Release(button);
}

TEST_CASE("mouse: selected columns are dragged to another place") {
    struct Case {
        int target;
        bool atFarEdge;
        int reported;
        std::string order;
    };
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
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
    }
}

TEST_CASE("mouse: a column drop does nothing once the owner has changed the columns meanwhile") {
    MouseFixture grid;
    grid.Drag(grid.Heading(2), grid.Heading(3));
    grid.During(GridEvent::ColumnMove, [&] { grid.Send(msg::RemoveColumn, 1); });
    grid.Drag(grid.Heading(2), grid.Heading(5));
    CHECK(grid.ColumnOrder() == "BCDE");
    CHECK(grid.calls.Count(Notification::ColumnMoved) == 0);
}

TEST_CASE("mouse: a cancelled column drag shows its marker and leaves nothing behind") {
    MouseFixture grid;
    grid.cancelled = {GridEvent::ColumnMove};
    grid.Click(grid.Heading(2));
    const Screenshot before = grid.Capture();
    grid.Press(grid.Heading(2));
    for (POINT at = grid.Heading(2); at.x < grid.Heading(4).x; at.x += 7) grid.MoveMouse(at);
    CHECK(Screenshot(grid.Window()).CountPixels(RGB(215, 0, 0)) > 0);
    grid.Release(grid.Heading(4));
    CHECK(grid.calls.Count(GridEvent::ColumnMove) == 1);
    CHECK(grid.Capture() == before);
}

TEST_CASE("mouse: resting at the edge scrolls a column every half second") {
    MouseFixture grid({.rows = 3, .columns = 20});
    const POINT edge{398, grid.Heading(1).y};
    SUBCASE("while selecting") {}
    SUBCASE("while dragging") { grid.Click(grid.Heading(1)); }
    grid.Press(grid.Heading(1));
    for (const int left : {2, 3}) {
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
        grid.Pump();

        // A dot that nothing of the grid draws, on the screen where the dragged picture and the heading lie.
        POINT dot = Shifted(rest, 3, 2);
        ClientToScreen(grid.Window(), &dot);
        const WindowDC screen{nullptr};
        SetPixel(screen.Get(), dot.x, dot.y, Foreign);
        REQUIRE(GetPixel(screen.Get(), dot.x, dot.y) == Foreign);
        grid.Pump();
        CHECK(GetPixel(screen.Get(), dot.x, dot.y) == Foreign);
        MSG waiting{};
        CHECK(PeekMessageA(&waiting, grid.Window(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
        grid.Release(rest);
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
            CHECK_FALSE(PeekMessageA(&waiting, grid.Window(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
            CHECK(split.gesture == Gesture::None);
            CHECK(IsEmpty(grid.input.clip));
            CHECK(GetCapture() == (loss == Loss::CaptureTaken ? grid.Host() : nullptr));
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
                CHECK(grid.calls.Count(msg::RestoreSelection) == (dragsColumns ? 0 : 1));
                CHECK(grid.Capture() == before);
            }
        }
    }
}

TEST_CASE("mouse: without column selection a heading moves its column at once, past each heading it passes") {
    struct Case {
        int from;
        int to;
        bool flicks;  ///< No move is seen over the headings between.
        std::string order;
    };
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
        CHECK(grid.calls.Only({GridEvent::ColumnMove, Notification::ColumnMoved}) ==
              OwnerCalls{Notification::ColumnMoved});
    }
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
    for (const DWORD wait : {0, 10, 5, 5}) {
        grid.input.ticks += wait;
        grid.MoveMouse(below);
    }
    CHECK(grid.Send(msg::GetTopRow) == 3);
    CHECK(grid.calls.Last(msg::ExtendRangeRows).a == grid.Send(msg::GetLastVisibleRow));

    grid.cancelled = {GridEvent::ColumnSelectionChange};
    grid.Release(below);
    CHECK(grid.SelectedColumns() == "");
}

TEST_CASE("mouse: right-to-left mirrors sizing and dragging") {
    MouseFixture grid;
    grid.Send(msg::SetRightToLeft, true);
    const RECT heading = grid.CellRect(2, rows::Heading);
    grid.Drag({heading.left, grid.Heading(2).y}, {heading.right - 83, grid.Heading(2).y});
    CHECK(grid.Send(msg::GetColumnWidthPixels, 2) == 80);
    grid.Click(grid.Heading(2));
    grid.Drag(grid.Heading(2), grid.Heading(5));
    CHECK(grid.ColumnOrder() == "ACDBE");
}

TEST_CASE("mouse: the owner may take everything away inside any call") {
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
        const int before = width(2);
        const POINT border = grid.HeadingBorder(1);
        grid.Drag(border, Shifted(border, -40));

        CHECK(width(1) < before);
        CHECK(grid.CellRect(4, 1).right == end);
        CHECK(grid.CellRect(4, 1).top == grid.CellRect(1, 1).top);
        CHECK(width(3) == width(2));
        CHECK((fixed ? width(2) > before : width(2) == before));
    }
}
