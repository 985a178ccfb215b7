#include "data/outline/group_tree.h"
#include "data/outline/group_row_store.h"

namespace vtl::test {
namespace {

std::vector<int> Visible(const GroupTree& tree) { return {tree.VisibleRows().begin(), tree.VisibleRows().end()}; }

TEST_CASE("outline: a parent of three opens and closes by two rows") {
    GroupTree tree(2);
    tree.AddRange(0, 2, {}, true);
    tree.AddRange(3, 3, {}, false);
    CHECK(tree.GetRowFlags(0, 0) == GroupRowFlags{.shown = true, .hasChildren = true, .firstOfGroup = true});
    CHECK_FALSE(tree.GetRowFlags(0, 1).shown);
    CHECK(Visible(tree) == std::vector{0, 3});

    CHECK(tree.Toggle(0, 0) == 2);
    CHECK(tree.GetRowFlags(0, 0) ==
          GroupRowFlags{.shown = true, .hasChildren = true, .expanded = true, .firstOfGroup = true});
    CHECK(tree.GetRowFlags(2, 1) == GroupRowFlags{.shown = true, .lastOfGroup = true});
    CHECK(Visible(tree) == std::vector{0, 1, 2, 3});

    CHECK(tree.Toggle(1, 1) == 0);
    CHECK(tree.Toggle(3, 0) == 0);
    CHECK(tree.Toggle(2, 0) == -2);
    CHECK(Visible(tree) == std::vector{0, 3});
}

TEST_CASE("outline: closing a group closes those inside it, which cannot open while it is closed") {
    GroupTree tree(3);
    tree.AddChildRange(0, 2, 1, true);
    tree.AddChildRange(2, 1, 1, false);
    tree.AddChildRange(3, 3, 1, true);
    tree.AddRange(0, 5, {}, true);
    CHECK(tree.Toggle(0, 1) == 0);
    CHECK(tree.Toggle(0, 0) == 2);
    CHECK(tree.Toggle(3, 1) == 2);
    CHECK(Visible(tree) == std::vector{0, 2, 3, 4, 5});
    CHECK(tree.FirstRowOfGroup(4, 1) == 3);

    CHECK(tree.Toggle(4, 0) == -4);
    CHECK(tree.Toggle(0, 0) == 2);
    CHECK(Visible(tree) == std::vector{0, 2, 3});
}

TEST_CASE("outline: rows and levels that do not exist answer nothing") {
    GroupTree tree(2);
    tree.AddRange(0, 2, {}, true);
    for (const auto& [row, level] : {std::pair{-1, 0}, {3, 0}, {INT_MAX, 1}, {1, -1}}) {
        CHECK(tree.GetRowFlags(row, level) == GroupRowFlags{});
        CHECK(tree.Toggle(row, level) == 0);
        CHECK(tree.FirstRowOfGroup(row, level) == 0);
        CHECK_FALSE(tree.IsRowVisible(row));
    }
}

TEST_CASE("outline: a group whose rows its children leave uncovered opens and closes what they cover") {
    GroupTree tree(3);
    tree.AddChildRange(0, 1, 1, false);
    tree.AddChildRange(3, 1, 2, false);
    tree.AddRange(0, 3, {}, true);
    CHECK(tree.Toggle(0, 0) == 0);
    CHECK(Visible(tree) == std::vector{0});
    CHECK(tree.Toggle(0, 0) == 0);
    CHECK(Visible(tree) == std::vector{0});
}

TEST_CASE("outline: the store steps to visible rows by whole steps, and never past the ends of the numbers") {
    const auto store = MakeCom<GroupRowStore>(InterfacePtr<TabulonArray>(), 2, 0, false);
    GroupTree& tree = store->Groups();
    tree.AddRange(0, 0, {}, false);
    tree.AddRange(1, 4, {}, true);
    for (int row = 5; row <= 7; ++row) tree.AddRange(row, row, {}, false);
    REQUIRE(Visible(tree) == std::vector{0, 1, 5, 6, 7});

    struct Case {
        LONG from, step, max;
        HRESULT result;
        LONG row;
    };
    for (const auto& [from, step, max, result, reached] : {Case{2, 1, 7, S_OK, 5},
                                                           {2, 2, 7, S_OK, 6},
                                                           {3, 2, 7, S_OK, 5},
                                                           {4, -3, 7, S_OK, 1},
                                                           {4, -2, 7, S_OK, 0},
                                                           {2, 2, 5, E_FAIL, 2},
                                                           {6, 5, 7, S_OK, 6},
                                                           {3, LONG_MIN, 7, E_FAIL, 3}}) {
        CAPTURE(from);
        CAPTURE(step);
        LONG row = from;
        CHECK(store->NextVisibleRow(&row, step, 0, max) == result);
        CHECK(row == reached);
    }

    LONG row = 7;
    CHECK(store->MoveByVisibleRows(&row, 1, 0, 7) == S_OK);
    CHECK(row == 8);
    row = 7;
    CHECK(store->MoveByVisibleRows(&row, 1, 0, LONG_MAX) == E_FAIL);
    CHECK(row == 7);
    row = 0;
    CHECK(store->MoveByVisibleRows(&row, -1, LONG_MIN, 7) == E_FAIL);
    CHECK(row == 0);
    row = 0;
    CHECK(store->MoveByVisibleRows(&row, 3, 0, 7) == S_OK);
    CHECK(row == 6);
}

}  // namespace
}  // namespace vtl::test
