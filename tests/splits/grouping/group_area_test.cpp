#include <doctest.h>

#include "grid/model/column_table.h"
#include "grid/window/grid.h"
#include "splits/mouse/mouse_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

struct GroupFixture : MouseFixture {
    GroupFixture() {
        ShowSelectors();
        ChangeView([](ViewOptions& view) { view.groupView = true; });
    }

    void Group(std::initializer_list<int> columns) {
        int position = 0;
        for (const int column : columns) REQUIRE(Send(msg::AddGroupColumn, column, ++position));
        Send(msg::AddressSplit, 2);
        calls.clear();
    }

    /// The captions of the columns that a split shows, in its order.
    std::string Shown(int split) {
        const int addressed = Send(msg::AddressSplit, split);
        std::string shown = ColumnOrder();
        std::erase_if(shown, [&](char caption) { return !Send(msg::GetColumnVisible, caption - 'A' + 1); });
        Send(msg::AddressSplit, addressed);
        return shown;
    }

    RECT GroupHeading(int column) {
        Pump();
        return Engine().Columns().GetAt(column)->groupHeadingRect;
    }

    void DragGroupHeading(int column, POINT to) {
        const RECT heading = GroupHeading(column);
        Press({heading.left + 5, heading.top + 5});
        MoveMouse({heading.left + 7, heading.top + 5});
        MoveMouse(to);
        Release(to);
    }
};

}  // namespace

TEST_CASE("grouping: the first column makes a split of its own, and the last takes it away") {
    GroupFixture grid;
    grid.Group({3, 1});
    CHECK(grid.Send(msg::GetSplitSize, 1) == SplitSize{SplitSizeMode::NumberOfColumns, 2});
    CHECK(grid.Shown(1) == "CA");
    CHECK(grid.Shown(2) == "BDE");
    CHECK(grid.Send(msg::GetRecordSelectorWidth) == 0);
    CHECK_FALSE(grid.Send(msg::GetColumnAllowSizing, 3));

    CHECK(grid.Send(msg::RemoveGroupColumn, 3));
    CHECK(grid.Shown(1) == "A");
    CHECK(grid.Send(msg::GetColumnAllowSizing, 3));

    grid.Send(msg::ClearGroupColumns);
    CHECK(grid.Send(msg::GetSplitCount) == 1);
    CHECK(grid.Shown(1) == "ABCDE");
    CHECK(grid.Send(msg::GetRecordSelectorWidth) == MouseFixture::SelectorWidth);
    CHECK(grid.calls.Count(GridEvent::GroupColumnMove) == 0);
}

TEST_CASE("grouping: requests that make no sense change nothing") {
    CHECK_FALSE(MouseFixture().Send(msg::AddGroupColumn, 1, 1));
    GroupFixture grid;
    for (const int column : {0, -1, 6}) CHECK_FALSE(grid.Send(msg::AddGroupColumn, column, 1));
    CHECK_FALSE(grid.Send(msg::RemoveGroupColumn, 1));
    CHECK(grid.Send(msg::GetSplitCount) == 1);

    CHECK(grid.Send(msg::AddGroupColumn, 2, 99));
    CHECK(grid.Send(msg::AddGroupColumn, 4, -3));
    CHECK_FALSE(grid.Send(msg::AddGroupColumn, 2, 1));
    CHECK(grid.Shown(1) == "DB");
    // The grouped columns lead the group split, where a place in the grouping finds them.
    grid.Send(msg::AddressSplit, 1);
    CHECK(grid.ColumnOrder().starts_with("DB"));
}

TEST_CASE("grouping: a heading dropped in the area is grouped at that place") {
    struct Case {
        int after;
        int position;
        std::string order;
    };
    for (const Case& drop : {Case{0, 1, "DABC"}, {1, 2, "ADBC"}, {3, 4, "ABCD"}}) {
        GroupFixture grid;
        grid.Group({1, 2, 3});
        const POINT target{drop.after == 0 ? 2 : grid.GroupHeading(drop.after).right + 2, 10};
        grid.Click(grid.Heading(4));
        grid.Drag(grid.Heading(4), target);
        CHECK(grid.calls.Last(GridEvent::GroupColumnMove).a == drop.position);
        CHECK(grid.Shown(1) == drop.order);
        CHECK(grid.calls.Count(Notification::ColumnMoved) == 1);
    }
}

TEST_CASE("grouping: a cancelled first grouping leaves one split") {
    GroupFixture grid;
    grid.cancelled = {GridEvent::GroupColumnMove};
    grid.Click(grid.Heading(2));
    grid.Drag(grid.Heading(2), {30, 10});
    CHECK(grid.calls.Count(GridEvent::GroupColumnMove) == 1);
    CHECK(grid.Send(msg::GetSplitCount) == 1);
    CHECK(grid.Shown(1) == "ABCDE");
}

TEST_CASE("grouping: a grouped heading is clicked, moved and dragged out") {
    GroupFixture grid;
    grid.Group({1, 2, 3});
    const RECT second = grid.GroupHeading(2);
    grid.Click({second.left + 5, second.top + 5});
    CHECK(grid.calls.Count(Notification::GroupHeadingClicked) == 1);
    CHECK(grid.Send(msg::GetClickedColumn).column == 2);

    grid.cancelled = {GridEvent::GroupColumnMove};
    grid.DragGroupHeading(1, {second.right + 2, 10});
    grid.DragGroupHeading(2, grid.Heading(4));
    CHECK(grid.calls.Count(GridEvent::GroupColumnMove) == 2);
    CHECK(grid.calls.Last(GridEvent::GroupColumnMove).a == -1);
    CHECK(grid.calls.Count(Notification::ColumnMoved) == 0);
    CHECK(grid.Shown(1) == "ABC");

    grid.cancelled.clear();
    grid.DragGroupHeading(1, {second.right + 2, 10});
    CHECK(grid.Shown(1) == "BAC");
    grid.DragGroupHeading(1, grid.Heading(4));
    CHECK(grid.Shown(1) == "BC");
    CHECK(grid.Shown(2) == "ADE");
    CHECK(grid.IsMouseFree());
}

TEST_CASE("grouping: a cancelled removal of the last grouped column keeps both splits") {
    GroupFixture grid;
    grid.Group({2});
    grid.cancelled = {GridEvent::GroupColumnMove};
    grid.DragGroupHeading(2, grid.Heading(4));
    CHECK(grid.calls.Count(GridEvent::GroupColumnMove) == 1);
    CHECK(grid.Send(msg::GetSplitCount) == 2);
    CHECK(grid.Shown(1) == "B");
    CHECK(grid.Shown(2) == "ACDE");
    CHECK(grid.Send(msg::GetRecordSelectorWidth) == 0);

    grid.cancelled.clear();
    grid.DragGroupHeading(2, grid.Heading(4));
    CHECK(grid.Send(msg::GetSplitCount) == 1);
    CHECK(grid.Send(msg::GetRecordSelectorWidth) == MouseFixture::SelectorWidth);
}
