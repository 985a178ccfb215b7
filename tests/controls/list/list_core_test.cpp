#include <doctest.h>

#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

/// A list of fruit in AddItem mode whose Text is the Name and whose BoundText the Code.
struct FruitList : ListFixture {
    FruitList() : ListFixture{{"Apple;10;red", "Cherry;30;dark"}} {
        Put("ListField", "Name");
        Put("BoundColumn", "Code");
        Call("AddItem", {"Banana;20;yellow", 1});
        Settle();
    }

    std::string Names() const {
        std::string names;
        for (int row = 0; row < Get("VisibleRows").Int(); ++row) names += CellText(row, 0) + " ";
        return names;
    }
};

TEST_CASE("list: items are found by their text and by their bound value") {
    FruitList list;
    CHECK(list.Get("ListCount") == 3);
    CHECK(list.Names() == "Apple Banana Cherry ");

    list.Put("Text", "Ba");
    CHECK(list.Get("Text") == "Banana");
    CHECK(list.Get("BoundText") == "20");
    list.Put("BoundText", "30");
    CHECK(list.Get("Text") == "Cherry");
    CHECK(list.Get("Columns(2).Text") == "dark");

    // What is not there leaves no row current, and names no item.
    list.Put("Text", "Kiwi");
    CHECK(list.Get("Text") == "");
    list.Put("BoundText", "99");
    CHECK(list.Get("Text") == "");
    CHECK(list.Get("SelectedItem").IsNull());

    CHECK(list.TryCall("RemoveItem", {3}).Error() == 6281);
    CHECK(list.TryCall("AddItem", {"Fig;40", 5}).Error() == 6281);
    CHECK(list.Get("ListCount") == 3);
}

TEST_CASE("list: removing items forgets the selected one") {
    FruitList list;
    list.Put("BoundText", "20");
    REQUIRE(list.Get("SelectedItem").IsNull() == false);
    SUBCASE("one") {
        list.Call("RemoveItem", {1});
        CHECK(list.Get("ListCount") == 2);
        CHECK(list.Names() == "Apple Cherry ");
    }
    SUBCASE("all") {
        list.Call("Clear");
        CHECK(list.Get("ListCount") == 0);
    }
    list.Settle();
    CHECK(list.Get("SelectedItem").IsNull());
    CHECK(list.Get("BoundText") == "");
    CHECK(list.Get("Text") == "");
}

TEST_CASE("list: the first item goes where it is told, and only into an index that exists") {
    RegisterCompanions();
    ListFixture list;
    list.Put("DataMode", vnlAddItem);
    CHECK(list.TryCall("AddItem", {"Fig;40", 1}).Error() == 6281);
    CHECK(list.Get("ListCount") == 0);
    list.Call("AddItem", {"Fig;40", 0});
    list.Call("AddItem", {"Date;50", 0});
    list.Settle();
    CHECK(list.Get("ListCount") == 2);
    CHECK(list.CellText(0, 0) == "Date");
    CHECK(list.CellText(1, 0) == "Fig");
}

TEST_CASE("list: typing finds the next item that begins with the keys") {
    ListFixture list{{"Apple;1", "Avocado;2", "Banana;3", "Apricot;4"}};
    list.Put("ListField", "Name");
    list.Focus();
    list.Click(list.Cell(2));
    SUBCASE("the same key again moves on, and wraps") {
        list.Put("MatchEntry", vnlMatchEntryStandard);
        for (const char* expected : {"Apple", "Avocado", "Apricot", "Apple"}) {
            list.Type("a");
            CHECK(list.Get("Text") == expected);
        }
    }
    SUBCASE("keys in quick succession make one text") {
        list.Put("MatchEntry", vnlMatchEntryExtended);
        list.Type("apr");
        CHECK(list.Get("Text") == "Apricot");
        list.Put("MatchEntryTimeout", 0);
        Sleep(20);
        list.Type("b");
        CHECK(list.Get("Text") == "Banana");
    }
    SUBCASE("nothing is searched under a mouse that is outside") {
        list.Put("MatchEntry", vnlMatchEntryStandard);
        list.Put("MatchCol", vnlCurrentMousePos);
        SetCursorPos(0, 0);
        list.Type("a");
        CHECK(list.Get("Text") == "Banana");
    }
}

TEST_CASE("list: a Shift click without a selected item selects just that row") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.Put("MultiSelect", vnlMultiSelectExtended);
    list.Click(list.Cell(1), {.shift = true});
    REQUIRE(list.Get("SelBookmarks.Count") == 1);
    CHECK(list.Call("Columns(0).CellText", {list.Get("SelBookmarks(0)")}) == "Banana");
    list.Click(list.Cell(2), {.shift = true});
    CHECK(list.Get("SelBookmarks.Count") == 2);
}

}  // namespace
}  // namespace vtl::test
