#include "data/outline/group_tree.h"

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

}  // namespace
}  // namespace vtl::test
