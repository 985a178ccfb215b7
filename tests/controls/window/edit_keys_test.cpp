/*
 * Checks two sides of editing in a list: requests to begin an edit are refused, and a message that
 * an edit has ended still decides what becomes of a changed row. The tests send the grid's
 * messages to the list's window themselves, then read the outcome from the control, the painted
 * cell and the table behind it.
 */
#include <doctest.h>

#include "grid/api/messages.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("editing: a list edits no cell, so F2 opens no editor and every edit that the grid asks for is refused") {
    ListFixture list;
    SUBCASE("bound") { list.Bind(10); }
    SUBCASE("bound, the column merging equal cells") {
        list.Bind(10);
        list.Put("Columns(1).Merge", true);
    }
    SUBCASE("filled with items") { list.Fill({"Apple;1", "Banana;2", "Cherry;3"}); }
    list.Click(list.Cell(1, 1));
    const WindowTarget grid(list.Window());
    // The control answers for the grid, since the message comes to the grid's window through the control.
    CHECK_FALSE(grid.Send(msg::MayEdit, 0));
    CHECK_FALSE(grid.Send(msg::MayEdit, 'a'));
    list.Press(VK_F2);
    CHECK_FALSE(grid.Send(msg::IsEditing));
    // A printable key is another way to ask for an editor, so it is tried apart from F2.
    list.Type("z");
    CHECK_FALSE(grid.Send(msg::IsEditing));
    CHECK(list.CellText(1, 1) != "z");
}

TEST_CASE("editing: the end of an edit keeps the row's value, or puts back what the row held before") {
    struct Case {
        UpdateMode mode;
        EditResult result;
        const char* kept;
    };
    // The escape outside an edit brings Row 3 back; a cancelled edit, tried with write-through,
    // keeps the value that was put.
    for (const auto& [mode, result, kept] : {Case{UpdateMode::WriteThrough, EditResult::Stored, "Changed"},
                                             {UpdateMode::WriteThrough, EditResult::Cancelled, "Changed"},
                                             {UpdateMode::WriteThrough, EditResult::EscapeOutsideEdit, "Row 3"},
                                             {UpdateMode::Buffered, EditResult::Stored, "Changed"},
                                             {UpdateMode::Buffered, EditResult::EscapeOutsideEdit, "Row 3"}}) {
        CAPTURE(static_cast<int>(mode));
        CAPTURE(static_cast<int>(result));
        ListFixture list;
        const auto table = MakeNumberedTable(10);
        list.Bind(table, {.updateMode = mode});
        // The grid names no column: the edit was the current cell's.
        list.Put("Row", 2);
        list.Put("Col", 1);
        // Rows in view count from 0 and ids from 1, so row 2 is id 3. The checks at the end rely
        // on the change going there.
        REQUIRE(list.Get("Columns(0).Value") == 3);
        list.Put("Columns(1).Value", "Changed");
        // No editor ran, so the message that ends an edit is sent by hand.
        WindowTarget(list.Window()).Send(msg::EditEnded, result);
        list.Settle();
        CHECK(list.Get("Columns(1).Value") == kept);
        CHECK(list.CellText(2, 1) == kept);
        // Only the edited row changes, whichever row the other consumers share.
        for (const int id : {1, 2, 3, 4})
            CHECK(Value(table->Get(id, 1)) == (id == 3 ? kept : "Row " + std::to_string(id)));
    }
}

}  // namespace
}  // namespace vtl::test
