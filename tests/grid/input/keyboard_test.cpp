#include <doctest.h>

#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

/// The current cell, as "B7".
std::string Cell(const GridFixture& grid) {
    return grid.Send(msg::GetColumnCaption, grid.Send(msg::GetCurrentColumn)) +
           std::to_string(grid.Send(msg::GetCurrentRow));
}

std::string After(GridFixture& grid, int key, std::initializer_list<int> modifiers = {}) {
    grid.Key(key, modifiers);
    return Cell(grid);
}

const OwnerCall MoveSteps[] = {GridEvent::CellChanging, GridEvent::RowChanging, Notification::MoveAccepted,
                               Notification::CurrentRowSet};

TEST_CASE("a move down asks the owner, who can see where it leads") {
    GridFixture grid;
    int destination = 0;
    grid.During(GridEvent::CellChanging, [&] { destination = grid.Send(msg::GetDestinationRow); });
    CHECK(After(grid, VK_DOWN) == "A2");
    CHECK(grid.calls.Only({MoveSteps[0], MoveSteps[1], MoveSteps[2], MoveSteps[3]}) ==
          OwnerCalls(MoveSteps, std::end(MoveSteps)));
    CHECK(grid.calls.Last(GridEvent::RowChanging).b == 2);
    CHECK(destination == 2);
    CHECK(grid.Send(msg::GetDestinationRow) == -1);

    grid.Send(msg::SetCurrentRow, 20);
    CHECK(After(grid, VK_DOWN) == "A20");
    CHECK(grid.calls.Count(Notification::PastLastRow) == 1);
}

TEST_CASE("a cancelled move changes nothing") {
    for (const GridEvent event : {GridEvent::CellChanging, GridEvent::RowChanging}) {
        GridFixture grid{{.rows = 100}};
        grid.Send(msg::SetFilterBar, true);
        grid.cancelled = {event};
        for (const int key : {VK_DOWN, VK_NEXT, VK_UP}) CHECK(After(grid, key) == "A1");
        CHECK(grid.Send(msg::GetTopRow) == 1);
        CHECK_FALSE(grid.Send(msg::GetFilterBarCurrent));
        CHECK_FALSE(grid.Send(msg::HasDestination));

        grid.cancelled.clear();
        grid.Key(VK_UP);
        CHECK(grid.Send(msg::GetFilterBarCurrent));
    }
}

TEST_CASE("column keys skip what takes no focus, and wrap only when asked to") {
    GridFixture grid;
    grid.Send(msg::SetColumnAllowFocus, 2, false);
    CHECK(After(grid, VK_RIGHT) == "C1");
    CHECK(After(grid, VK_END) == "D1");
    grid.calls.clear();
    CHECK(After(grid, VK_TAB) == "D1");
    CHECK(grid.calls.Only({GridEvent::CellChanging, GridEvent::RowChanging}).empty());

    grid.Send(msg::SetWrapAtRowEnd, true);
    CHECK(After(grid, VK_TAB) == "A2");
    CHECK(After(grid, VK_TAB, {VK_SHIFT}) == "D1");
    CHECK(After(grid, VK_HOME) == "A1");
    CHECK(After(grid, VK_LEFT) == "A1");
    grid.Send(msg::SetRightToLeft, true);
    CHECK(After(grid, VK_LEFT) == "C1");
    CHECK(After(grid, VK_RIGHT) == "A1");
    grid.Send(msg::SetEnterDirection, EnterDirection::NextRow);
    CHECK(After(grid, VK_RETURN) == "A2");
}

TEST_CASE("a move into the next split asks the owner once") {
    GridFixture grid;
    grid.Send(msg::InsertSplit, 0);
    grid.Send(msg::SetCurrentSplit, 1);
    grid.Send(msg::SetTabAcrossSplits, true);
    grid.Key(VK_END);
    grid.calls.clear();
    CHECK(After(grid, VK_TAB) == "A1");
    CHECK(grid.Send(msg::GetCurrentSplit) == 2);
    CHECK(grid.calls.Count(GridEvent::CellChanging) == 1);
    CHECK(After(grid, VK_LEFT) == "D1");
    CHECK(grid.Send(msg::GetCurrentSplit) == 1);
}

TEST_CASE("the page keys move the view, or like a list box the current row") {
    GridFixture grid{{.rows = 100}};
    const int page = grid.Send(msg::GetFullVisibleRows);
    const auto rowAfter = [&](int key) {
        grid.Key(key);
        return grid.Send(msg::GetCurrentRow);
    };
    CHECK(rowAfter(VK_NEXT) == 1 + page);
    CHECK(grid.Send(msg::GetTopRow) == 1 + page);
    CHECK(rowAfter(VK_PRIOR) == 1);

    grid.ChangeView([](ViewOptions& view) { view.listBoxPaging = true; });
    CHECK(rowAfter(VK_NEXT) == page);
    CHECK(grid.Send(msg::GetTopRow) == 1);
    CHECK(rowAfter(VK_DOWN) == page + 1);
    CHECK(grid.Send(msg::GetTopRow) == 2);

    grid.Resize({400, 10});
    CHECK(rowAfter(VK_NEXT) == page + 2);
    CHECK(rowAfter(VK_PRIOR) == page + 1);
}

TEST_CASE("a move up from a row that was scrolled away goes up by one") {
    GridFixture grid{{.rows = 100}};
    grid.Send(msg::SetCurrentRow, 60);
    grid.Send(msg::SetTopRow, 1);
    CHECK(After(grid, VK_UP) == "A59");
    CHECK(grid.Send(msg::IsCellVisible, 0, 0));
}

TEST_CASE("keyboard selection is taken back when the owner cancels it") {
    GridFixture grid;
    grid.Send(msg::SetSelectionOptions, true, false);
    grid.cancelled = {GridEvent::RowSelectionChange};
    grid.Key(VK_DOWN);
    const std::initializer_list<OwnerCall> steps{msg::SaveSelection, msg::SelectRowByKey, GridEvent::RowSelectionChange,
                                                 msg::RestoreSelection};
    CHECK(grid.calls.Only(steps) == OwnerCalls(steps));
}

TEST_CASE("an open edit keeps the arrow keys until the caret is at the text's end") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetEditorText, "abc");
    CHECK(grid.Send(msg::EditorKeepsKey, VK_LEFT));
    CHECK_FALSE(grid.Send(msg::EditorKeepsKey, VK_RIGHT));
    CHECK_FALSE(grid.Send(msg::EditorKeepsKey, VK_DOWN));
    grid.input.keysDown = {VK_SHIFT};
    CHECK(grid.Send(msg::EditorKeepsKey, VK_RIGHT));
}

TEST_CASE("an open edit past 65,535 characters keeps the arrow keys by where its caret really is") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetEditorText, "");
    const HWND editor = grid.Send(msg::GetEditorWindow);
    REQUIRE(editor);
    SendMessageA(editor, EM_SETLIMITTEXT, 0, 0);
    // Short lines, which the editor wraps quickly.
    std::string text;
    while (text.size() < 70'000) text += std::string(98, 'a') + "\r\n";
    grid.Send(msg::SetEditorText, text.c_str());
    const int length = GetWindowTextLengthA(editor);
    REQUIRE(length == static_cast<int>(text.size()));
    // Read in 16 bits, a caret at the end would seem in the middle, and one at 65,536 at the start.
    SendMessageA(editor, EM_SETSEL, length, length);
    CHECK_FALSE(grid.Send(msg::EditorKeepsKey, VK_RIGHT));
    SendMessageA(editor, EM_SETSEL, 65'536, 65'536);
    CHECK(grid.Send(msg::EditorKeepsKey, VK_LEFT));
    CHECK(grid.Send(msg::EditorKeepsKey, VK_RIGHT));
}

TEST_CASE("the owner may take anything away in the middle of a move") {
    const std::function<void(GridFixture&)> upsets[] = {
        [](GridFixture& grid) { grid.Destroy(); },
        [](GridFixture& grid) { grid.Send(msg::ResetSplits, 1); },
        [](GridFixture& grid) { grid.Send(msg::SetRowCount, 0); },
    };
    for (const auto& upset : upsets) {
        for (const OwnerCall& step : MoveSteps) {
            for (const int key : {VK_DOWN, VK_PRIOR, VK_TAB}) {
                GridFixture grid{{.rows = 100}};
                grid.Send(msg::SetWrapAtRowEnd, true);
                grid.Send(msg::SetCurrentCell, 4, 50);
                grid.During(step, [&] { upset(grid); });
                grid.Deliver(WM_KEYDOWN, key, 1);
                CHECK(grid.Send(msg::GetCurrentRow) <= grid.Send(msg::GetRowCount));
                CHECK_FALSE(grid.Send(msg::HasDestination));
            }
        }
    }
}

}  // namespace
}  // namespace vtl::test
