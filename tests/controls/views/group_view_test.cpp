/*
 * Checks how columns enter and leave the grouping of a list in group view, by script and by mouse.
 * The fixture binds its rows first, then switches the view and settles, so a test starts without
 * groups. Membership and order are compared together, through a helper that joins the captions of
 * the group columns into one string.
 */
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

std::string Grouping(const ListFixture& list) {
    std::string captions;
    for (const Value& column : list.Each("GroupColumns")) {
        captions += (captions.empty() ? "" : " ") + ScriptObject(ObjectOf(column)).Get("Caption").Text();
    }
    return captions;
}

struct GroupViewFixture : ListFixture {
    GroupViewFixture() {
        Bind(20);
        Put("DataView", vnlGroupView);
        Settle();
    }
};

TEST_CASE("grouping: the first group makes a split, and the last takes it away") {
    GroupViewFixture list;
    CHECK(list.Object("GroupColumns.Add", {0, "Price"}).Get("Caption") == "Price");
    CHECK(list.Get("Splits.Count") == 2);
    CHECK(list.Get("Splits(0).SizeMode") == 2);
    CHECK(list.Get("Splits(0).Size") == 1);

    // The first argument is the place to insert at: Note goes in front of Price, and 2 equals the
    // count by then, so Name is appended. Its key is found in lower case too.
    list.Call("GroupColumns.Add", {0, 3});
    list.Call("GroupColumns.Add", {2, "name"});
    CHECK(Grouping(list) == "Note Price Name");
    CHECK(list.Get("GroupColumns(\"Name\").Caption") == "Name");
    list.Call("GroupColumns.Remove", {"Note"});
    CHECK(Grouping(list) == "Price Name");

    // The assignment reaches the column behind the group: Price stood at Columns(2), so that index
    // reads Id afterwards.
    list.Object("GroupColumns").Put("(0)", list.Get("Columns(0)"));
    CHECK(list.Get("Columns(2).Caption") == "Id");

    // Removed from the back, because removing place 0 first would leave no place 1.
    list.Call("GroupColumns.Remove", {1});
    list.Call("GroupColumns.Remove", {0});
    CHECK(list.Get("Splits.Count") == 1);
    for (const Value& column : list.Each("Columns")) CHECK(ScriptObject(ObjectOf(column)).Get("Visible") == true);
}

TEST_CASE("grouping: a selected heading dropped in the area groups its column, unless GroupColMove cancels") {
    GroupViewFixture list;
    list.Put("AllowColMove", true);
    const POINT heading = list.Heading(1);
    // The area lies above the headings: with heading.y at 40, the target is at 10 and the drag
    // goes 30 up.
    const POINT inArea{heading.x, heading.y / 4};
    list.Click(heading);
    list.events.Cancel("GroupColMove");
    list.Drag(heading, {.dy = inArea.y - heading.y});
    CHECK(list.Get("GroupColumns.Count") == 0);

    list.events.Clear();
    list.events.On("GroupColMove", [](const EventCall&) {});
    list.Click(heading);
    list.Drag(heading, {.dy = inArea.y - heading.y});
    REQUIRE(list.events.Named("GroupColMove").size() == 1);
    CHECK(list.events.Named("GroupColMove")[0].arguments[1] == 1);
    CHECK(Grouping(list) == "Name");

    // The first grouped heading begins a few pixels into the area; a click on the area around it names nothing.
    constexpr int IntoArea = 24;
    // Probes downwards in steps of two pixels and stops at the first click that names a heading,
    // so one event is expected.
    for (int y = 0; y < heading.y && list.events.Named("GroupHeadClick").empty(); y += 2) list.Click({IntoArea, y});
    REQUIRE(list.events.Named("GroupHeadClick").size() == 1);
    CHECK(list.events.Named("GroupHeadClick")[0].arguments[0] == 1);
}

TEST_CASE("grouping: what cannot be grouped or found") {
    GroupViewFixture list;
    list.Call("GroupColumns.Add", {0, "Name"});
    // With Name already grouped, places 0 and 1 are open and columns 0 to 3 exist, so place 2 and
    // column 4 are the first values past the end.
    const struct {
        int index;
        Variant column;
        long error;
    } refused[] = {{0, "Name", 6145},
                   {2, 0, 6145},
                   {-1, 0, 6145},
                   {0, -1, 6145},
                   {0, 4, 6145},
                   {0, "Colour", 6147},
                   {0, Variant::Null(), DISP_E_TYPEMISMATCH}};
    for (const auto& [index, column, error] : refused) {
        CHECK(list.TryCall("GroupColumns.Add", {index, column}).Error() == error);
    }
    // Id is a column of the list, but a lookup here finds grouped columns only.
    CHECK(list.TryGet("GroupColumns(\"Id\")").Error() == 6145);
    CHECK(list.TryCall("GroupColumns.Remove", {1}).Error() == 6145);
    CHECK(Grouping(list) == "Name");

    // Leaving the view drops the groups, and adding one is then refused with an error of its own.
    list.Put("DataView", vnlNormalView);
    CHECK(list.Get("GroupColumns.Count") == 0);
    CHECK(list.TryCall("GroupColumns.Add", {0, 0}).Error() == 6171);
}

}  // namespace
}  // namespace vtl::test
