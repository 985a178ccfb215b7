/*
 * Checks from two sides what the grid marks for repainting after a change. Some tests compare the
 * window's pending update area with the cells that should be touched, which catches painting too
 * much. Others compare the picture after a change with one painted from scratch, which catches
 * painting too little. Both need a window with nothing pending before the change, so that older
 * requests don't mix with the new one.
 */
#include <doctest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "framework/win32/gdi.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

/// Whether what a change leaves to repaint is exactly the rectangle around two cells.
bool Repaints(GridFixture& grid, const std::function<void()>& change, const RECT& first, const RECT& last) {
    grid.Pump();
    change();
    RECT expected{};
    RECT invalid{};
    // Two empty rectangles give an empty union, which is how a caller says that nothing may be
    // repainted. The update rectangle is a bounding box too, so a gap between the two cells goes
    // unnoticed.
    UnionRect(&expected, &first, &last);
    GetUpdateRect(grid.Window(), &invalid, FALSE);
    return EqualRect(&invalid, &expected);
}

/// What the window shows once all of it is painted again.
Screenshot Repainted(GridFixture& grid) {
    RedrawWindow(grid.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return grid.Capture();
}

TEST_CASE("a change repaints no more than it touches") {
    for (const bool rightToLeft : {false, true}) {
        GridFixture grid{{.rows = 10}};
        grid.Send(msg::SetRightToLeft, rightToLeft);
        // The rectangles are read after the direction is set, because mirroring moves the cells.
        // The union in Repaints doesn't care which of the two corner cells is further left.
        const RECT cell = grid.CellRect(3, 5);
        const RECT heading = grid.CellRect(2, rows::Heading);
        CHECK(Repaints(
            grid, [&] { grid.Send(msg::RefreshCell, 3, 5); }, cell, cell));
        CHECK(Repaints(
            grid, [&] { grid.Send(msg::RefreshRow, 5); }, grid.CellRect(1, 5), grid.CellRect(4, 5)));
        CHECK(Repaints(
            grid, [&] { grid.Send(msg::SetCurrentColumn, 2); }, grid.CellRect(1, 1), grid.CellRect(2, 1)));
        CHECK(Repaints(
            grid, [&] { grid.Send(msg::SetColumnHeadingForeColor, 2, RGB(9, 9, 9)); }, heading, heading));
        CHECK(Repaints(grid, [&] { grid.Send(msg::SetSplitFooterForeColor, RGB(9, 9, 9)); }, {}, {}));

        // A merged cell can span rows above and below the one named, so refreshing one cell now
        // has to cover the column from the top of the data to the bottom of the client area.
        grid.Send(msg::SetColumnMerge, 3, true);
        const RECT strip{cell.left, grid.Send(msg::GetDataTop), cell.right, grid.Send(msg::GetGridClientRect).bottom};
        CHECK(Repaints(
            grid, [&] { grid.Send(msg::RefreshCell, 3, 5); }, strip, strip));
    }
}

TEST_CASE("a record selector repaints all that it paints, with the divider below its row") {
    GridFixture grid{{.rows = 30}};
    grid.Send(msg::SetRecordSelectors, 16, RecordSelectorMode::Show);
    grid.Send(msg::SetRowDividerStyle, DividerStyle::Raised);
    // Rows shorter than the current row's marker, which then reaches into the divider.
    grid.Send(msg::SetRowHeight, 9);
    REQUIRE(grid.Send(msg::GetRowDividerWidth) == 2);
    grid.ChangeView([](ViewOptions& view) { view.threeD = false; });
    Repainted(grid);
    // Moves the marker down, then to the row next to it, then back up, so that both the row left
    // behind and the row reached are tried in either direction.
    for (const int row : {3, 4, 1}) {
        grid.Send(msg::SetCurrentRow, row);
        // This picture has to be taken before the full repaint, which would paint over whatever
        // the change had left stale.
        const Screenshot changed = grid.Capture();
        CHECK(changed == Repainted(grid));
    }
}

TEST_CASE("a merged cell holding the current row is framed again when the current cell leaves the filter bar") {
    GridFixture grid{{.rows = 30}};
    grid.Send(msg::SetColumnMerge, 2, true);
    // Rows 1 to 7 share one text and rows 8 to 30 another, so current row 4 lies inside the first
    // merged cell rather than at its start.
    for (int row = 1; row <= 30; ++row) grid.cells[{2, row}] = CellText::FromText(row < 8 ? "same" : "other");
    grid.Send(msg::SetFilterBar, true);
    grid.Send(msg::SetCurrentRow, 4);
    grid.Send(msg::SetCurrentColumn, 3);
    grid.Send(msg::RefreshAll);
    Repainted(grid);
    for (const bool inFilterBar : {true, false}) {
        grid.Send(msg::SetFilterBarCurrent, inFilterBar);
        const Screenshot changed = grid.Capture();
        CHECK(changed == Repainted(grid));
    }
}

TEST_CASE("a column of wrapped rows repaints down to its footer when the last row in view is the highest there is") {
    GridFixture grid{{.rows = 10}};
    // No int lies above this row number, so a refresh that counted one past the last row would
    // overflow.
    grid.Send(msg::SetRowCount, INT_MAX);
    grid.Send(msg::SetMultipleLines, true);
    grid.Send(msg::SetColumnFooters, true);
    grid.Send(msg::SetTopRow, INT_MAX);
    grid.Pump();
    REQUIRE(grid.Send(msg::GetLastVisibleRow) == INT_MAX);
    const RECT lastRow = grid.CellRect(2, INT_MAX);
    // Every lambda has its own type, so both are wrapped in std::function to share one list.
    for (const auto& refresh : {std::function{[&] { grid.Send(msg::RefreshColumn, 2); }},
                                std::function{[&] { grid.Send(msg::RefreshRow, INT_MAX); }}}) {
        grid.Pump();
        refresh();
        RECT invalid{};
        CHECK(GetUpdateRect(grid.Window(), &invalid, FALSE));
        CHECK(invalid.bottom > lastRow.top);
    }
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST_CASE("a merged column between group levels repaints whole when any changed row starts a nested group") {
    // Static because the callback is a lambda without captures and can reach nothing else. It is
    // cleared after the first paint, so that only rows asked about because of the new count
    // remain.
    static std::vector<int> asked;
    GridFixture grid{{.rows = 3}};
    for (const int column : {1, 2, 3}) grid.Send(msg::SetColumnGroupLevel, column, column);
    grid.Send(msg::SetColumnMerge, 2, true);
    grid.Send(msg::SetGroupOutlineCallback, [](HWND, int row, int, OutlineOperation operation, const CellText&) {
        if (operation != OutlineOperation::GetFlags) return 0;
        asked.push_back(row);
        const unsigned flags = outline::Shown | outline::HasChildren | (row == 6 ? outline::Expanded : 0);
        return static_cast<int>(flags);
    });
    grid.Pump();
    asked.clear();
    // Rows 3 to 10 are new, and only the sixth starts a group.
    grid.Send(msg::SetRowCount, 10);
    // Makes sure that the grid did ask about the row that starts a group; without that the region
    // below would prove nothing about groups.
    CHECK(std::ranges::count(asked, 6) > 0);

    // A region is used rather than the update rectangle, whose bounding box could contain the
    // point although the merged cell there was never marked.
    const GdiObject<HRGN> invalid{CreateRectRgn(0, 0, 0, 0)};
    GetUpdateRgn(grid.Window(), invalid.Get(), FALSE);
    const RECT first = grid.CellRect(2, 1);
    CHECK(PtInRegion(invalid.Get(), (first.left + first.right) / 2, (first.top + first.bottom) / 2));
}

}  // namespace
}  // namespace vtl::test
