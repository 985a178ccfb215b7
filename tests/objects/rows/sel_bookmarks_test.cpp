#include <doctest.h>

#include "framework/win32/safe_array.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

TEST_CASE("SelBookmarks: holds each row once, in the order of adding") {
    ListFixture list;
    list.Bind(10);
    const auto bookmark = [&](int row) { return list.Call("RowBookmark", {row}); };
    for (const int row : {4, 1, 4, 2}) list.Call("SelBookmarks.Add", {bookmark(row)});
    CHECK(list.Each("SelBookmarks") == std::vector{bookmark(4), bookmark(1), bookmark(2)});

    list.Call("SelBookmarks.Remove", {0});
    CHECK(list.Get("SelBookmarks(0)") == bookmark(1));
    CHECK(list.TryGet("SelBookmarks.Item(2)").Error() == 6150);
    CHECK(list.TryCall("SelBookmarks.Remove", {-1}).Error() == 6150);
    CHECK(list.TryCall("SelBookmarks.Add", {Variant::Null()}).Error() == 6149);
    CHECK(list.Get("SelBookmarks.Count") == 2);
}

TEST_CASE("collections: a whole number of any type indexes as an integer does, and any other number is a name") {
    ListFixture list;
    list.Bind(10);
    for (const int row : {1, 2}) list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {row})});
    list.Put("Columns(1).Caption", "Second");
    // JScript passes 1 as a double when it computed it.
    CHECK(list.Get("SelBookmarks", {1.0}) == list.Get("SelBookmarks", {1}));
    CHECK(list.Object("Columns", {1.0f}).Get("Caption") == "Second");
    struct Case {
        const char* collection;
        double index;
        long error;
    };
    const auto typed = [](VARTYPE type, auto set) {
        Variant index;
        index.vt = type;
        set(index);
        return index;
    };
    // A host's typed variable reaches the item by number too; true is -1.
    for (const Variant& index :
         {typed(VT_UI1, [](VARIANT& v) { v.bVal = 1; }), typed(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 10'000; }),
          typed(VT_DATE, [](VARIANT& v) { v.date = 1.0; }), typed(VT_I8, [](VARIANT& v) { v.llVal = 1; }),
          typed(VT_UI4, [](VARIANT& v) { v.ulVal = 1; }),
          typed(VT_DECIMAL, [](VARIANT& v) { VarDecFromI4(1, &v.decVal); })}) {
        CAPTURE(index.vt);
        CHECK(list.Object("Columns", {index}).Get("Caption") == "Second");
    }
    CHECK(list.TryGet("Columns", {typed(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; })}).Error() == 6145);
    for (const auto& [collection, index, error] : {Case{"SelBookmarks", 2.0, 6150},
                                                   {"Columns", -1.0, 6145},
                                                   {"PrintInfos", 1.0, 6256},
                                                   {"Columns", 1e300, 6147}}) {
        CAPTURE(collection);
        CAPTURE(index);
        CHECK(list.TryGet(collection, {index}).Error() == error);
    }
}

TEST_CASE("SelBookmarks: a check-box list ticks and clears the boxes of rows added and removed at once") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    list.Put("MultiSelect", vnlMultiSelectCheckbox);
    list.Settle();
    const auto shownIsWhole = [&] {
        list.Settle();
        const Screenshot shown{list.Window()};
        RedrawWindow(list.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        list.Settle();
        return shown == Screenshot{list.Window()};
    };
    const Screenshot unticked{list.Window()};
    for (const int row : {1, 2}) {
        list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {row})});
        CHECK(shownIsWhole());
    }
    list.Call("SelBookmarks.Remove", {0});
    CHECK(shownIsWhole());
    list.Call("SelBookmarks.Remove", {0});
    list.Settle();
    CHECK(Screenshot{list.Window()} == unticked);
}

TEST_CASE("SelBookmarks: refuses a bookmark that names no row") {
    ListFixture list{{"Apple;1", "Banana;2", "Cherry;3"}};
    for (const Variant& bookmark : {Variant("garbage"), Variant(99999), Variant(-1)}) {
        CHECK(list.TryCall("SelBookmarks.Add", {bookmark}).Error() == 6149);
    }
    CHECK(list.Get("SelBookmarks.Count") == 0);
    list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {2})});
    CHECK(list.Get("SelBookmarks.Count") == 1);
}

TEST_CASE("SelBookmarks: the places before the first row and after the last are no rows to select") {
    ListFixture list;
    list.Bind(10);
    for (const std::uint8_t place : {1, 2}) {
        CAPTURE(int{place});
        const std::uint8_t bytes[] = {place};
        const Variant bookmark(SafeArray::FromBytes(bytes), VT_UI1);
        CHECK(list.TryCall("SelBookmarks.Add", {bookmark}).Error() == 6149);
        CHECK(list.TryPut("SelectedItem", bookmark).Error() == 6149);
    }
    CHECK(list.Get("SelBookmarks.Count") == 0);
}

TEST_CASE("SelBookmarks: is empty inside SelChange") {
    ListFixture list;
    list.Put("MultiSelect", vnlMultiSelectSimple);
    list.Bind(10);
    list.Click(list.Cell(0));
    long inside = -1;
    list.events.On("SelChange", [&](const EventCall&) { inside = list.Get("SelBookmarks.Count").Int(); });
    list.Click(list.Cell(2));
    CHECK(inside == 0);
    CHECK(list.Get("SelBookmarks.Count") == 2);
}

TEST_CASE("SelBookmarks: it and Layouts may outlive their control") {
    ListFixture list;
    const ScriptObject collections[] = {list.Object("SelBookmarks"), list.Object("Layouts")};
    list.Close();
    for (const ScriptObject& collection : collections) {
        CHECK(collection.TryGet("Count").Error() == 6146);
        CHECK(collection.TryGet("Item(0)").Error() == 6146);
        CHECK(collection.TryCall("Add", {"1"}).Error() == 6146);
    }
}

}  // namespace
}  // namespace vtl::test
