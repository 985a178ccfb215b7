/*
 * Covers the value items of a column, which pair a stored value with the text or picture shown for
 * it. ItemsFixture fills the first column, and CheckItems states what that column must answer, so
 * the same checks serve the original list and the copies loaded from a stream or a property bag.
 * The remaining cases change, share and remove items, and then walk collections through their
 * enumerators.
 */
#include <doctest.h>

#include <limits>

#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/script_host.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

/// A list whose first column has the items 1 → "One", 2 → a picture and 3 → "Three", the last its default.
struct ItemsFixture : ListFixture {
    ItemsFixture() {
        Bind(3);
        AddItem("1", "One");
        AddItem("2", BitmapPicture().Get());
        AddItem("3", "Three");
        // Counted from zero, so 2 is "Three". It has to follow the three additions, because an
        // index outside the items is refused.
        items.Put("DefaultItem", 2);
        items.Put("Presentation", vnlSortedComboBox);
        items.Put("Translate", true);
    }

    void AddItem(const Variant& value, const Variant& display) const {
        // The item is made on its own, given both halves and only then added to the column.
        const ScriptObject item(server.Create(clsid::ValueItem).Get());
        item.Put("Value", value);
        item.Put("DisplayValue", display);
        items.Call("Add", {item.Dispatch()});
    }

    // Members are initialised before the constructor body runs, so this is fetched ahead of Bind
    // and is ready when AddItem uses it.
    const ScriptObject items = Object("Columns(0).ValueItems");
};

void CheckItems(const ScriptObject& list) {
    const ScriptObject items = list.Object("Columns(0).ValueItems");
    // Stops here if items are missing, since the checks below index up to 2.
    REQUIRE(items.Get("Count") == 3);
    CHECK(items.Get("Item(0).Value") == "1");
    CHECK(items.Get("Item(0).DisplayValue") == "One");
    CHECK(items.Get("Item(1).DisplayValue").vt == VT_DISPATCH);
    CHECK(items.Get("Item(1).DisplayValue.Type") == PICTYPE_BITMAP);
    CHECK(items.Get("Item(2).DisplayValue") == "Three");
    CHECK(items.Get("DefaultItem") == 2);
    CHECK(items.Get("Presentation") == vnlSortedComboBox);
    CHECK(items.Get("Translate") == true);
}

TEST_CASE("ValueItems: the items, a picture and the default item survive a stream and a bag") {
    ItemsFixture list;
    // Checking the original first means that a failure further down belongs to saving or loading.
    CheckItems(list);
    ListFixture fromStream{NotOpened};
    fromStream.Open(SaveToBytes(list.Unknown()));
    CheckItems(fromStream);
    for (const bool asText : {false, true}) {
        CAPTURE(asText);
        ListFixture fromBag{NotOpened};
        fromBag.Open(*SaveToBag(list.Unknown(), asText));
        CheckItems(fromBag);
    }
}

TEST_CASE("ValueItems: an item of a column can be added to another, and the default stays in range") {
    ItemsFixture list;
    const ScriptObject other = list.Object("Columns(1).ValueItems");
    other.Call("Add", {list.Get("Columns(0).ValueItems(0)")});
    other.Call("Add", {list.Get("Columns(0).ValueItems(1)")});
    CHECK(other.Get("Count") == 2);
    CHECK(other.Get("Item(0).Value") == "1");
    CHECK(other.Get("Item(0).DisplayValue") == "One");
    CHECK(other.Get("Item(1).DisplayValue.Type") == PICTYPE_BITMAP);

    // -1 is accepted below the first index. With two items the range is -1 to 1, so -2 and 2 are
    // both refused.
    other.Put("DefaultItem", -1);
    CHECK(other.Get("DefaultItem") == -1);
    CHECK(other.TryPut("DefaultItem", -2).Error() == 380);
    CHECK(other.TryPut("DefaultItem", 2).Error() == 380);
    CHECK(other.TryGet("Item", {2}).Error() == 6245);
    // The items have no names: a number that is not whole, or a text, is no index either.
    CHECK(other.TryGet("Item", {1.5}).Error() == 6245);
    CHECK(other.TryGet("Item", {"One"}).Error() == 6245);
    CHECK(other.TryCall("Remove", {std::numeric_limits<double>::quiet_NaN()}).Error() == 6245);
    // A floating-point index will do if it is whole: 1.0 finds the second item, where 1.5 found
    // none.
    CHECK(other.Object("Item", {1.0}).Get("Value") == "2");
    CHECK(other.TryCall("Add", {5}).Error() == DISP_E_TYPEMISMATCH);
    // An object of the wrong kind must fail, but which error it gives is left open.
    CHECK(other.TryCall("Add", {list.Dispatch()}).result != S_OK);

    // The items after a removed one move down, so the picture goes from index 1 to 0.
    other.Call("Remove", {0});
    CHECK(other.Get("Item(0).DisplayValue.Type") == PICTYPE_BITMAP);
    other.Call("Clear");
    CHECK(other.Get("Count") == 0);
}

TEST_CASE("ValueItem: an attached one changes the column's item; a changed item keeps its other half") {
    ItemsFixture list;
    const ScriptObject first = list.Object("Columns(0).ValueItems(0)");
    first.Put("Value", "10");
    CHECK(first.Get("DisplayValue") == "One");
    first.Put("DisplayValue", "Ten");
    CHECK(first.Get("Value") == "10");
    first.Put("DisplayValue", BitmapPicture().Get());
    CHECK(first.Get("Value") == "10");
    CHECK(first.Get("DisplayValue.Type") == PICTYPE_BITMAP);

    list.Put("Columns(0).ValueItems.Presentation", vnlCheckBox);
    CHECK(list.Get("Columns(0).ValueItems.Presentation") == vnlCheckBox);
    list.Call("Columns(0).ValueItems.Clear");
    // The object is still held, but Clear took away the item it stood for.
    CHECK(first.TryGet("Value").Error() == 6246);
}

TEST_CASE("collections: the enumerator answers a call as a method, as JScript's Enumerator makes it, and For Each") {
    ItemsFixture list;
    // Two selected rows keep SelBookmarks from being empty, so that its walk has something to
    // return.
    for (const int row : {0, 2}) list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {row})});
    for (const char* path : {"Columns", "Columns(0).ValueItems", "SelBookmarks"}) {
        const ScriptObject collection = list.Object(path);
        const long count = collection.Get("Count").Int();
        for (const WORD flags :
             {WORD{DISPATCH_METHOD}, WORD{DISPATCH_METHOD | DISPATCH_PROPERTYGET}, WORD{DISPATCH_PROPERTYGET}}) {
            CAPTURE(path);
            CAPTURE(flags);
            DISPPARAMS none{};
            Variant answer;
            REQUIRE(collection.Dispatch()->Invoke(DISPID_NEWENUM, IID_NULL, 0, flags, &none, &answer, nullptr,
                                                  nullptr) == S_OK);
            const auto walker = Query<IEnumVARIANT>(answer.punkVal);
            REQUIRE(walker);
            // One slot more than the count makes Next fall short: with 3 items it is asked for 4,
            // fills 3 and answers S_FALSE. Any extra item would show up in fetched.
            std::vector<VARIANT> items(static_cast<size_t>(count) + 1);
            ULONG fetched = 0;
            CHECK(walker->Next(static_cast<ULONG>(items.size()), items.data(), &fetched) == S_FALSE);
            CHECK(fetched == static_cast<ULONG>(count));
            // These are plain VARIANTs that release nothing by themselves. The unused last one is
            // still empty, so clearing it does no harm.
            for (VARIANT& item : items) VariantClear(&item);
        }
    }
    ScriptHost host("VBScript");
    host.Add("list", list.Dispatch());
    host.Run(
        "walked = \"\"\n"
        "For Each v In list.Columns(0).ValueItems\n"
        "    If VarType(v.DisplayValue) = vbString Then walked = walked & v.DisplayValue\n"
        "    walked = walked & \",\"\n"
        "Next\n");
    // The picture is no string and adds only its comma, which leaves the two commas in a row.
    CHECK(host.Global("walked").Text() == "One,,Three,");
}

}  // namespace
}  // namespace vtl::test
