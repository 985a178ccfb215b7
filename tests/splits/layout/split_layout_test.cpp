#include <vector>

#include "grid/model/grid_columns.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split_fixture.h"

namespace vtl::test {

TEST_CASE_FIXTURE(SplitFixture, "a band of one and a half lines rounds its half pixel down") {
    grid.metrics.headLines = 150;
    split.metrics.headingFontHeight = 13;
    grid.view.threeD = true;
    split.RecalcBandHeights();
    CHECK(split.metrics.headingLineHeight == 22);

    grid.view.threeD = false;
    grid.metrics.rowDividerWidth = 1;
    split.RecalcBandHeights();
    CHECK(split.metrics.headingLineHeight == 21);
}

TEST_CASE_FIXTURE(SplitFixture, "the rows that fit are counted below the bands, and never as fewer than none") {
    split.options.columnFooters = true;
    split.options.filterBar = true;
    grid.view.partialRows = true;
    Layout();
    const int bands = 300 - Height(geometry.GetDataArea());
    const int row = split.metrics.RowHeight();
    CHECK(bands == split.metrics.headingLineHeight + row + 5 + split.metrics.footerLineHeight + 1);

    const struct {
        int room, full, visible;
    } cases[] = {{3 * row, 3, 3}, {3 * row + 1, 3, 4}, {row - 1, 0, 1}, {-3 * row, 0, 0}};
    for (const auto& expected : cases) {
        Resize({400, bands + expected.room});
        CHECK(split.viewport.fullVisibleRows == expected.full);
        CHECK(split.viewport.visibleRows == expected.visible);
    }
}

TEST_CASE("a split leaves room for its neighbour's headings, footers and scroll bar") {
    SplitFixture list{{.columns = 1}};
    Split& other = list.AddCopy();
    other.options.columnHeaders = false;
    other.options.horizontalBar = ScrollBarMode::None;
    list.split.options.columnFooters = true;
    list.split.options.horizontalBar = ScrollBarMode::Always;
    list.Layout();
    CHECK(other.Geometry().GetDataArea().top == list.geometry.GetDataArea().top);
    CHECK(other.Geometry().GetDataArea().bottom == list.geometry.GetDataArea().bottom);

    // The captions come above the room that is left.
    list.split.captionText = other.captionText = "Caption";
    list.Layout();
    CHECK(other.Geometry().GetDataArea().top == list.geometry.GetDataArea().top);
    list.split.captionText = other.captionText = "";

    other.options.scrollGroup = 2;
    list.Layout();
    CHECK(other.GetClientRect().top == 0);
    CHECK(other.GetClientRect().bottom == 300 - other.HBarHeight());
}

TEST_CASE("a bar that comes or goes in a later split moves the bottom of the earlier ones") {
    SplitFixture list{{.columns = 2}};
    Split& other = list.AddCopy();
    list.split.options.horizontalBar = other.options.horizontalBar = ScrollBarMode::Automatic;
    const int bottom = list.geometry.GetDataArea().bottom;
    for (const bool overflows : {true, false}) {
        other.Columns().SetWidth(1, overflows ? 1000 : 50);
        list.Layout();
        REQUIRE(other.viewport.showsHorizontalBar == overflows);
        REQUIRE_FALSE(list.split.viewport.showsHorizontalBar);
        CHECK(list.geometry.GetDataArea().bottom == other.Geometry().GetDataArea().bottom);
        CHECK(list.geometry.GetDataArea().bottom == (overflows ? bottom - other.HBarHeight() : bottom));
    }
}

TEST_CASE_FIXTURE(SplitFixture, "captions push the client area down") {
    grid.captionText = "Grid";
    split.captionText = "Split";
    Layout();
    CHECK(grid.metrics.splitsArea.top == grid.metrics.captionFontHeight + 2);
    CHECK(split.GetClientRect().top == grid.metrics.splitsArea.top + split.metrics.captionLineHeight + 2);
}

TEST_CASE("a split that grows at the last row shows earlier rows") {
    SplitFixture list{{.rows = 100}};
    list.split.Scroller().ScrollToTopRow(100);
    const int top = list.split.viewport.firstVisibleRow;
    list.Resize({400, 300 + 4 * list.split.metrics.RowHeight()});
    CHECK(list.split.viewport.firstVisibleRow == top - 4);
    CHECK(list.split.viewport.lastVisibleRow == 100);
}

TEST_CASE("one layout is enough when the vertical bar takes the last column's room") {
    SplitFixture list{{.rows = 3, .columnWidth = 98}};
    REQUIRE_FALSE(list.split.viewport.showsHorizontalBar);
    list.grid.rowCount = 100;
    list.Layout();
    CHECK(list.split.viewport.showsVerticalBar);
    CHECK(list.split.viewport.showsHorizontalBar);
}

TEST_CASE("a split sized by columns asks for the visible ones, without the last divider") {
    SplitFixture list{{.rows = 3}};
    list.columns.SetVisible(2, false);
    list.split.options.sizeMode = SplitSizeMode::NumberOfColumns;
    for (const auto& [size, width] : {std::pair{0, 0}, {2, 159}, {9, 239}}) {
        list.split.options.size = size;
        CHECK(list.split.GetWidthForSizeMode() == width);
    }
}

TEST_CASE("spring mode scales the columns with the window") {
    SplitFixture list{{.rows = 0}};
    list.grid.options.proportionalWidths = true;
    list.split.options.springMode = true;
    list.split.options.horizontalBar = ScrollBarMode::None;
    list.columns.Find(3)->minWidth = 40;

    SUBCASE("to half, but for one that would reach its minimum") {
        list.grid.Layout().RequestLayout();
        list.Resize({200, 300});
        CHECK(list.columns.GetWidth(1) == 40);
        CHECK(list.columns.GetWidth(3) == 80);
        CHECK(list.columns.GetWidth(4) == 40);
    }
    SUBCASE("but not to nothing and back") {
        list.Resize({0, 300});
        list.Resize({400, 300});
        CHECK(list.columns.GetWidth(1) == 80);
    }
    SUBCASE("nor lose the widths when nearly shut, then shut, then opened again") {
        list.Resize({30, 300});
        const int narrow = list.columns.GetWidth(1);
        REQUIRE(narrow < 10);
        list.Resize({0, 300});
        CHECK(list.columns.GetWidth(1) == narrow);
        list.Resize({400, 300});
        // What the narrow widths lost to rounding is kept, so they come back whole.
        CHECK(list.columns.GetWidth(1) == 80);
    }
}

TEST_CASE("spring mode ends a border dragged a pixel at a time where one jump ends, both ways") {
    SplitFixture list{{.rows = 0}};
    list.grid.options.proportionalWidths = true;
    list.split.options.springMode = true;
    list.split.options.horizontalBar = ScrollBarMode::None;
    const auto widths = [&] {
        std::vector<int> all;
        for (int position = 1; position <= list.columns.GetCount(); ++position)
            all.push_back(list.columns.GetWidth(position));
        return all;
    };
    const auto walk = [&](int from, int to) {
        for (int width = from; width != to;) {
            width += to > from ? 1 : -1;
            list.Resize({width, 300});
        }
    };
    const std::vector<int> wide = widths();

    for (const int narrow : {200, 317, 123}) {
        CAPTURE(narrow);
        list.Resize({narrow, 300});
        const std::vector<int> jumped = widths();
        REQUIRE(jumped != wide);
        list.Resize({400, 300});
        REQUIRE(widths() == wide);

        walk(400, narrow);
        CHECK(widths() == jumped);
        walk(narrow, 400);
        CHECK(widths() == wide);
    }
}

TEST_CASE_FIXTURE(SplitFixture, "a run of changes to 200 columns in four splits costs one layout") {
    for (int added = 0; added < 3; ++added) AddCopy();
    int rowRequests = 0;
    owner.On(msg::AdjustRowWindow, [&](GridFixture&, RowWindow&) { return ++rowRequests < 0; });

    for (int column = 5; column <= 200; ++column) {
        columns.SetWidth(split.PositionOfColumn(column), 30);
        grid.Layout().OnStyleChanged();
    }
    CHECK(rowRequests == 0);
    grid.Layout().EnsureLayout();
    CHECK(std::exchange(rowRequests, 0) >= 4);
    grid.Layout().EnsureLayout();
    CHECK(rowRequests == 0);
}

TEST_CASE_FIXTURE(SplitFixture, "the owner may remove splits, columns or the grid when a layout asks it for rows") {
    AddCopy();
    std::function<void()> action;
    SUBCASE("splits") {
        action = [&] { grid.Splits().ResetSplits(1); };
    }
    SUBCASE("columns") {
        action = [&] { ResetColumns(grid, false); };
    }
    SUBCASE("grid") {
        action = [&] { Destroy(); };
    }
    owner.On(msg::AdjustRowWindow, [&](GridFixture&, RowWindow&) {
        if (action) std::exchange(action, nullptr)();
        return false;
    });
    Layout();
    CHECK_FALSE(action);
    CHECK(Send(msg::GetColumnCount) == 0);
}

}  // namespace vtl::test
