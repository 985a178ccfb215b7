#include <doctest.h>

#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("a cell in view is fetched once, until it is refreshed") {
    GridFixture grid;
    CHECK(grid.Send(msg::GetCellString, 2) == "B1");
    grid.cells[{2, 1}] = CellText::FromText("new");
    CHECK(grid.Send(msg::GetCellString, 2) == "B1");
    grid.Send(msg::RefreshCell, 2, 1);
    CHECK(grid.Send(msg::GetCellString, 2) == "new");
}

TEST_CASE("a picture reads as its kind, and the value that it stands for") {
    GridFixture grid;
    const CellText picture{"bits", 4, CellKind::Picture};
    grid.cells[{1, 1}] = picture;
    grid.Send(msg::RefreshAll);
    CHECK(grid.Send(msg::GetCellString, 1) == "<Bitmap>");
    grid.Send(msg::SetValueItem, 1, {0, CellText::FromText("7"), picture});
    grid.Send(msg::SetValueItemFlags, 1, {ValueItemFlags::Translate});
    CHECK(grid.Send(msg::GetCellString, 1) == "<Bitmap>.7");
}

TEST_CASE("a translating column shows its default item for a value that matches no item, and nothing for no value") {
    GridFixture grid;
    grid.cells[{1, 1}] = CellText{};
    grid.cells[{1, 2}] = CellText::FromText("unknown");
    grid.Send(msg::SetValueItem, 1, {0, CellText::FromText("7"), CellText::FromText("Seven")});
    grid.Send(msg::SetValueItemFlags, 1, {ValueItemFlags::Translate});
    grid.Send(msg::SetDefaultValueItem, 1, 0);
    grid.Send(msg::RefreshAll);
    grid.calls.clear();
    CHECK(grid.Send(msg::GetCellString, 1) == "");
    // Nothing is cached for an empty answer: the owner is asked again.
    grid.Send(msg::GetCellString, 1);
    CHECK(grid.calls.Count(Callback::CellText) >= 2);
    grid.Send(msg::SetCurrentCell, 1, 2);
    CHECK(grid.Send(msg::GetCellString, 1) == "Seven");
}

TEST_CASE("a bookmark is cached only while its row is in view") {
    GridFixture grid{{.rows = 100}};
    grid.Send(msg::CacheRowBookmark, 2, CellText::FromText("third"));
    CHECK(std::string(grid.Send(msg::GetRowBookmark, 3).GetText()) == "third");
    grid.Send(msg::GetRowBookmark, 90);
    grid.Send(msg::GetRowBookmark, 90);
    CHECK(grid.calls.Count(Callback::Bookmark) == 2);
}

TEST_CASE("a bookmark cached without a record is an empty one, which replaces the row's former bookmark") {
    for (const UINT message : {msg::CacheRowBookmark.number, msg::CacheRowBookmarkText.number}) {
        CAPTURE(message);
        GridFixture grid{{.rows = 100}};
        grid.Send(msg::CacheRowBookmark, 2, CellText::FromText("third"));
        CHECK(grid.Deliver(message, 2, 0) == 0);
        // An empty bookmark in the cache is none, so the owner is asked again.
        CHECK(std::string(grid.Send(msg::GetRowBookmark, 3).GetText()) != "third");
        CHECK(grid.calls.Count(Callback::Bookmark) == 1);
    }
}

TEST_CASE("unchecking a row stores its check boxes, and ends the edit the same whether the store succeeds or not") {
    for (const bool accepted : {true, false}) {
        GridFixture grid;
        grid.acceptStores = accepted;
        grid.Send(msg::SetValueItemFlags, 3, {static_cast<std::uint32_t>(ValuePresentation::CheckBox)});
        grid.Send(msg::UncheckCurrentRow);

        const std::initializer_list<OwnerCall> steps{msg::EditBegan, Notification::EditTextChanged, Callback::Store,
                                                     msg::EditEnded};
        CHECK(grid.calls.Only(steps) == OwnerCalls(steps));
        CHECK(grid.calls.Last(msg::EditEnded).a == static_cast<LPARAM>(EditResult::Stored));
        CHECK(grid.Send(msg::GetCellString, 3) == (accepted ? "0" : "C1"));
        CHECK(grid.Send(msg::GetCellString, 1) == "A1");
    }
}

}  // namespace
}  // namespace vtl::test
