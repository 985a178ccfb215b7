/*
 * Exercises the set of splits in a grid: how they share its width, how they are numbered,
 * selected, deleted and replaced, and how points are matched to them. Tests change the set through
 * messages, pump where layout or painting must catch up, then compare geometry, recorded calls or
 * the split objects themselves. Split numbers start at 1 and 0 stands for the current split,
 * whereas indexes into the set start at 0. Inserting or deleting a split shifts these numbers, so
 * tests tell splits apart by a value or pointer they hold.
 */
#include "grid/model/split_set.h"

#include <doctest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/win32/rect.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

/// Each split's left edge and width.
std::vector<int> Spans(const GridFixture& grid) {
    std::vector<int> spans;
    for (const Split* split : grid.Engine().Splits().All()) {
        const RECT outer = split->GetWindowRect();
        // Adds two numbers for each split, so {0, 99, 102, 99, 204, 98} reads as three splits
        // starting at 0, 102 and 204.
        spans.insert(spans.end(), {outer.left, Width(outer)});
    }
    return spans;
}

/// For each split, whether it is the rightmost one in view.
std::vector<bool> Rightmost(const GridFixture& grid) {
    std::vector<bool> answers;
    for (const Split* split : grid.Engine().Splits().All())
        answers.push_back(grid.Engine().Splits().IsRightmostVisible(*split));
    return answers;
}

RECT PlaceOf(HWND bar) {
    RECT place{};
    GetWindowRect(bar, &place);
    // Converts from screen to the parent's client coordinates, the ones that split bar rectangles
    // use. The count of 2 treats the RECT as its two corner points.
    MapWindowPoints(nullptr, GetParent(bar), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace

TEST_CASE("scalable splits share what the bars and the other splits leave") {
    GridFixture grid{{.size = {302, 200}, .windowless = true}};
    grid.Send(msg::ResetSplits, 3);
    CHECK(grid.Send(msg::GetColumnCount) == 0);
    // Two gaps of 3 pixels leave 302 - 6 = 296 for three equal shares: 99, 99 and 98.
    CHECK(Spans(grid) == std::vector{0, 99, 102, 99, 204, 98});
    // The last split reaches the right edge, but the ones before it take room.
    CHECK(Rightmost(grid) == std::vector{true, false, false});

    // doctest runs the test from the top for each subcase, so each one starts with the three equal
    // splits.
    SUBCASE("from the right") {
        grid.Send(msg::SetRightToLeft, true);
        // The same widths are laid out from the right edge: 302 - 99 = 203, then 203 - 3 - 99 =
        // 101.
        CHECK(Spans(grid) == std::vector{203, 99, 101, 99, 0, 98});
    }
    SUBCASE("with no shares at all") {
        for (const int split : {1, 2, 3}) grid.Send(msg::SetSplitSize, split, {.size = 0});
        // With every share at 0 the last split takes all that the gaps leave, 302 - 6 = 296.
        CHECK(Spans(grid) == std::vector{0, 0, 3, 0, 6, 296});
        CHECK(Rightmost(grid) == std::vector{true, false, true});
    }
    SUBCASE("with no room left") {
        grid.Send(msg::SetSplitSize, 2, {SplitSizeMode::Exact, 5000});
        // The exact split is cut to what remains after the first gap, 302 - 3 = 299. The third
        // then starts at 305, beyond the edge, with no width.
        CHECK(Spans(grid) == std::vector{0, 0, 3, 299, 305, 0});
        CHECK(Rightmost(grid) == std::vector{true, true, false});
    }
}

TEST_CASE("a deleted split hands over to a neighbour, and the only one stays") {
    GridFixture grid;
    grid.Send(msg::InsertSplit, 0);
    // A number beyond the last split adds one, so this makes three splits and selects the new one.
    grid.Send(msg::SetCurrentSplit, 9);
    REQUIRE(grid.Send(msg::GetCurrentSplit) == 3);
    // The values 10, 20 and 30 identify the splits after deletions have renumbered them.
    for (const int split : {1, 2, 3}) grid.Send(msg::SetSplitOwnerValue, split, split * 10);

    for (const int number : {-1, 5}) {
        CHECK(grid.Send(msg::InsertSplit, number) == Status::Failed);
        CHECK(grid.Send(msg::DeleteSplit, number) == Status::Failed);
        CHECK_FALSE(grid.Send(msg::GetSplitSize, number));
    }
    // Zero does not select the first split: after the deletion the current one reads 20, where
    // split 1 would read 10.
    grid.Send(msg::SetCurrentSplit, 0);
    CHECK(grid.Send(msg::DeleteSplit, 3) == Status::Ok);
    CHECK(grid.Send(msg::GetSplitOwnerValue, 0) == 20);
    grid.Send(msg::SetCurrentSplit, 1);
    // Here 0 deletes the current split, the one holding 10, and its right neighbour takes over.
    CHECK(grid.Send(msg::DeleteSplit, 0) == Status::Ok);
    CHECK(grid.Send(msg::GetSplitOwnerValue, 0) == 20);
    CHECK(grid.Send(msg::DeleteSplit, 1) == Status::Refused);
}

TEST_CASE("a removed split is forgotten by hot tracking, and the next paint reports the current split anew") {
    GridFixture grid{{.columns = 9}};
    grid.ChangeView([](ViewOptions& view) { view.hotTracking = true; });
    grid.Send(msg::InsertSplit, 0);
    grid.Pump();
    REQUIRE(grid.Send(msg::GetCurrentSplit) == 2);
    // The point lies over the left split, so hot tracking holds that one when it is deleted.
    grid.MoveMouse({20, 40});
    grid.calls.clear();

    REQUIRE(grid.Send(msg::DeleteSplit, 1) == Status::Ok);
    // The same point now belongs to the remaining split; the move must not reach for the deleted
    // one.
    grid.MoveMouse({20, 40});
    grid.Pump();
    // The current split went from number 2 to number 1, and the paint reports this once.
    CHECK(grid.calls.Count(Notification::SplitChanged) == 1);
}

TEST_CASE("the owner sees where a change of split leads, and may cancel it") {
    GridFixture grid;
    grid.Send(msg::SetCurrentCell, 3, 2);
    grid.Send(msg::InsertSplit, 0);
    // The new split is laid out at its paint, or by the first message that depends on the layout.
    grid.Pump();
    grid.calls.clear();
    // Inserting before it has already made the old split number 2, so selecting it changes nothing
    // and raises no event.
    grid.Send(msg::SetCurrentSplit, 2);
    CHECK(grid.calls.empty());

    std::vector<int> destination;
    // The destination can be read while the event runs, so the handler collects it there and the
    // check comes later.
    grid.During(GridEvent::CellChanging, [&] {
        destination = {grid.Send(msg::GetDestinationSplitIndex), grid.Send(msg::GetDestinationRow),
                       grid.Send(msg::GetDestinationColumnIndex)};
    });
    grid.cancelled = {GridEvent::CellChanging};
    grid.Send(msg::SetCurrentSplit, 1);
    // Split and column are indexes from 0 and the row is a number: split 1 gives 0, row 2 gives 2
    // and column 3 gives 2.
    CHECK(destination == std::vector{0, 2, 2});
    CHECK(grid.Send(msg::GetCurrentSplit) == 2);
    // Outside a change there is no destination column, and the answer is -1.
    CHECK(grid.Send(msg::GetDestinationColumnIndex) == -1);
}

TEST_CASE("the horizontal scroll bars leave room for the handles of splits that can be sized") {
    for (const bool rightToLeft : {false, true}) {
        CAPTURE(rightToLeft);
        GridFixture grid{{.columns = 9}};
        grid.Send(msg::SetRightToLeft, rightToLeft);
        grid.Send(msg::InsertSplit, 0);
        const SplitSet& splits = grid.Engine().Splits();
        CHECK(splits.GetSplitBarRect(0).kind == SplitBarKind::SizeBox);
        CHECK(splits.GetSplitBarRect(1).kind == SplitBarKind::Bar);

        for (const int index : {0, 1}) {
            const RECT handle = splits.GetSplitBarRect(index).rect;
            const RECT bar = PlaceOf(splits.At(index)->BarWindow(ScrollBar::Horizontal));
            // The handle sits at the left end of the bar, or at its right end when the grid runs
            // from right to left, and the two touch without a gap.
            CHECK((rightToLeft ? bar.right == handle.left : bar.left == handle.right));
            CHECK(grid.Send(msg::PointAt, {handle.left, handle.top}) == Area::SplitSizeBox);
        }

        grid.Send(msg::SetSizingLocked, true);
        // Locking removes the first split's handle, and with it the indent of its scroll bar,
        // while the bar between the splits stays but becomes fixed.
        CHECK(grid.Engine().Splits().GetSplitBarRect(0).kind == SplitBarKind::None);
        CHECK(splits.GetSplitBarRect(1).kind == SplitBarKind::Fixed);
        CHECK(splits.At(0)->hBarLeftIndent == 0);
    }
}

TEST_CASE("the grid's hit tests know its bands and its splits") {
    GridFixture grid;
    grid.Send(msg::SetCaption, "Grid");
    grid.Send(msg::InsertSplit, 0);
    grid.Send(msg::SetSplitCaption, "Second");
    // Taken after the captions and the second split are in place, since they move the cells.
    const POINT heading = grid.CellCenter(2, rows::Heading);
    struct Case {
        POINT point;
        Area area;
        int split, column, row;
    };
    for (const Case& expected : {
             Case{{-1, 50}, Area::Outside, 0, 0, -1},
             Case{{50, 2}, Area::Caption, 0, 0, -1},
             Case{{heading.x, grid.CellRect(2, rows::Heading).top - 2}, Area::SplitCaption, 0, 0, -1},
             Case{heading, Area::ColumnHeading, 2, 2, 0},
             Case{grid.CellCenter(1, 3), Area::Data, 2, 1, 3},
         }) {
        CHECK(grid.Send(msg::PointAt, expected.point) == expected.area);
        CHECK(grid.Send(msg::SplitFromPoint, expected.point) == expected.split);
        CHECK(grid.Send(msg::ColumnFromPoint, expected.point) == expected.column);
        CHECK(grid.Send(msg::RowFromPoint, expected.point) == expected.row);
        // A window that we did not write packs the point into the parameter.
        const auto packed = [&](auto message) {
            return SendMessageA(grid.Window(), message.number, 0, MAKELPARAM(expected.point.x, expected.point.y));
        };
        CHECK(packed(msg::PointAt) == static_cast<LRESULT>(expected.area));
        CHECK(packed(msg::SplitFromPoint) == expected.split);
        CHECK(packed(msg::ColumnFromPoint) == expected.column);
        CHECK(packed(msg::RowFromPoint) == expected.row);
    }
}

TEST_CASE("another kind of view replaces the splits and keeps what they hold") {
    GridFixture grid;
    grid.Send(msg::SwapColumnPosition, 1, 2);
    grid.Send(msg::SetSplitBackColor, RGB(1, 2, 3));
    // Each kind is built from the one before, so order and colour must survive three replacements
    // in a row.
    for (const ViewKind kind : {ViewKind::Card, ViewKind::Transposed, ViewKind::Normal}) {
        grid.Send(msg::SetViewOptions,
                  {.cardView = kind == ViewKind::Card, .transposedView = kind == ViewKind::Transposed});
        grid.Pump();
        CHECK(grid.Engine().CurrentSplit().GetViewKind() == kind);
        CHECK(grid.ColumnOrder() == "BACD");
        CHECK(grid.Send(msg::GetSplitBackColor) == RGB(1, 2, 3));
    }
    grid.Send(msg::SetViewOptions, {.cardView = true});
    grid.Send(msg::ResetSplits, 2);
    // Splits made by a reset take the kind of the current view, not the normal one.
    for (const Split* split : grid.Engine().Splits().All()) CHECK(split->GetViewKind() == ViewKind::Card);
}

TEST_CASE("selecting a split beyond the last adds one only while there is room for it") {
    GridFixture grid{{.windowless = true}};
    REQUIRE(grid.Send(msg::ResetSplits, SplitSet::MaxCount) == Status::Ok);
    // The set is full, so a number past its end adds nothing.
    grid.Send(msg::SetCurrentSplit, SplitSet::MaxCount + 1);
    CHECK(grid.Send(msg::GetSplitCount) == SplitSet::MaxCount);
    grid.Send(msg::DeleteSplit, 1);
    // One place is free again. A single split is added however far the number lies beyond the end,
    // and it is selected under its real number, MaxCount.
    grid.Send(msg::SetCurrentSplit, SplitSet::MaxCount + 5);
    CHECK(grid.Send(msg::GetSplitCount) == SplitSet::MaxCount);
    CHECK(grid.Send(msg::GetCurrentSplit) == SplitSet::MaxCount);
}

TEST_CASE("a column's radio buttons and check box are prepared anew only where it presents them") {
    GridFixture grid;
    grid.Send(msg::ResetSplits, 2);
    grid.Send(msg::SetValueItemFlags, 1, {.bits = static_cast<std::uint32_t>(ValuePresentation::RadioButtons)});
    grid.Send(msg::SetValueItemFlags, 2, {.bits = static_cast<std::uint32_t>(ValuePresentation::CheckBox)});
    // Gives column 1 an item for its radio buttons to present.
    REQUIRE(grid.Send(msg::SetValueItem, 1, {.value = CellText::FromText("1")}) == Status::Ok);
    using Held = std::pair<std::shared_ptr<ValueItemLayout>, std::shared_ptr<CheckBoxPainter>>;
    const auto held = [&grid] {
        std::vector<Held> objects;
        for (Split* split : grid.Engine().Splits().All()) {
            SplitColumnList& columns = split->Columns();
            objects.emplace_back(columns.GetValueItemLayout(columns.FindColumn(1)),
                                 columns.GetCheckBoxHelper(columns.FindColumn(2)));
        }
        return objects;
    };
    // Holding these pointers keeps the old objects alive, so a new one cannot reuse an old address
    // and look unchanged in the comparisons below.
    const std::vector<Held> before = held();
    REQUIRE(before.size() == 2);
    REQUIRE((before[1].first && before[1].second));

    SplitBroadcast& splits = grid.Engine().AllSplits();
    // Column 2 presents a check box, not radio buttons, and 9 and -1 are no columns, so these
    // calls must leave the held objects alone. The next loop does the same for check boxes, with
    // column 1.
    for (const int column : {2, 9, -1}) splits.FreeValueItemLayouts(column);
    for (const int column : {1, 9, -1}) splits.FreeCheckBoxHelpers(column);
    CHECK(held() == before);
    // One call on the broadcast reaches the splits together, so the loop below expects a different
    // object in each of them.
    splits.FreeValueItemLayouts(1);
    splits.FreeCheckBoxHelpers(2);
    const std::vector<Held> after = held();
    for (std::size_t split = 0; split < after.size(); ++split) {
        CHECK(after[split].first != before[split].first);
        CHECK(after[split].second != before[split].second);
    }
}
