/*
 * Drives the grid's columns through the member paths a script would use and compares what it reads
 * back, or the error number, with fixed expectations. "Columns(0).Width" addresses the control's
 * own column, and "Splits(1).Columns(0).Width" the same column in one split. Put, Get and Call
 * stand where success is expected; TryPut, TryGet and TryCall hand back an Outcome whose error is
 * then checked. The test cases open their own ListFixture and share no state, but inside a case
 * the order counts, because later checks rest on what earlier steps left behind.
 */
#include <doctest.h>

#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

// The error number expected for a caption or footer text of 256 characters, one more than is
// accepted.
constexpr long CaptionTooLong = 6164;

// Joins the two indexes into a path: SplitColumn(1, 0) gives "Splits(1).Columns(0)". The callers
// add the dot and the member name themselves.
std::string SplitColumn(int split, int column) {
    return "Splits(" + std::to_string(split) + ").Columns(" + std::to_string(column) + ")";
}

TEST_CASE("Column: one of the control reaches every split, one of a split only its own") {
    ListFixture list;
    list.Bind(5);
    list.Call("Splits.Add", {1});
    const auto width = [&](int split) { return list.Get(SplitColumn(split, 0) + ".Width").Number(); };

    // Widths are compared with one another and not with 2000 or 4000, so the checks hold even
    // where the grid rounds a width it is given.
    list.Put("Columns(0).Width", 2000);
    const double both = width(0);
    CHECK(width(1) == both);
    list.Put(SplitColumn(1, 0) + ".Width", 4000);
    CHECK(width(0) == both);
    CHECK(width(1) > both);

    list.Put(SplitColumn(1, 1) + ".Visible", false);
    CHECK(list.Get(SplitColumn(0, 1) + ".Visible") == true);
    CHECK(list.Get(SplitColumn(1, 1) + ".Visible") == false);

    // One alignment of the control's column leaves the splits' other alignments as each had them.
    list.Put(SplitColumn(1, 0) + ".Alignment", vnlCenter);
    list.Put(SplitColumn(0, 0) + ".FooterAlignment", vnlRight);
    // By now split 1 has its own Alignment and split 0 its own FooterAlignment. If this write
    // copied the whole column into the splits, and not just the one property, the checks below
    // would find those two settings lost.
    list.Put("Columns(0).HeadAlignment", vnlRight);
    for (const int split : {0, 1}) CHECK(list.Get(SplitColumn(split, 0) + ".HeadAlignment") == vnlRight);
    CHECK(list.Get(SplitColumn(1, 0) + ".Alignment") == vnlCenter);
    CHECK(list.Get(SplitColumn(0, 0) + ".Alignment") != vnlCenter);
    CHECK(list.Get(SplitColumn(0, 0) + ".FooterAlignment") == vnlRight);
    CHECK(list.Get(SplitColumn(1, 0) + ".FooterAlignment") == vnlGeneral);
    list.Put("Columns(0).FooterAlignment", vnlCenter);
    CHECK(list.Get(SplitColumn(1, 0) + ".FooterAlignment") == vnlCenter);
    CHECK(list.Get(SplitColumn(1, 0) + ".Alignment") == vnlCenter);
}

TEST_CASE("Column: every switch takes any non-zero value as True, in each split") {
    ListFixture list;
    list.Bind(5);
    list.Call("Splits.Add", {1});
    for (const char* name : {"AllowSizing", "FetchStyle", "Merge", "ButtonHeader", "ButtonFooter", "OwnerDraw",
                             "HeaderDivider", "FooterDivider", "Visible"}) {
        CAPTURE(name);
        // The values alternate, so the expected answers run off, on, off, on, off, on. Each write
        // after the first has to change the state, and one that was ignored would leave the
        // previous answer and fail. The number 2 must read back as equal to true.
        for (const auto& [value, on] : {std::pair{Variant(false), false},
                                        {Variant(2), true},
                                        {Variant(0.0), false},
                                        {Variant(-1), true},
                                        {Variant(0), false},
                                        {Variant(true), true}}) {
            list.Put(std::string("Columns(1).") + name, value);
            for (const int split : {0, 1}) CHECK(list.Get(SplitColumn(split, 1) + "." + name) == on);
        }
    }
}

TEST_CASE("Column: a divider style stands for a kind and a colour, which are saved as such") {
    ListFixture list;
    list.Bind(3);
    const auto bag = [&] { return SaveToBag(list.Unknown()); };
    list.Put("Columns(0).DividerStyle", vnlLightGrayLine);
    CHECK(list.Get("Columns(0).DividerStyle") == vnlLightGrayLine);
    const auto saved = bag();
    std::vector<std::string> lines;
    // The column settings are saved as lines of text, one to an entry, under names that contain
    // "._ColumnProps(". The colour expected among them, 12632256, is 0xC0C0C0: 192 each of red,
    // green and blue.
    for (const auto& [name, value] : saved->entries) {
        if (name.find("._ColumnProps(") != std::string::npos) lines.push_back(value.Text());
    }
    // The kind is the default line, so only the colour is written.
    CHECK(std::ranges::count(lines, "Column(0)._VertColor=12632256") == 1);
    CHECK(std::ranges::none_of(lines,
                               [](const std::string& line) { return line.starts_with("Column(0).DividerStyle"); }));

    // A style is kept as a kind and a colour, so reading it back means working it out from the
    // two. Each style tried here must come back as the same number, which fails if two of them
    // share one pair.
    for (const int style : {0, 1, 2, 3, 4, 5, 7}) {
        list.Put("Columns(0).DividerStyle", style);
        CHECK(list.Get("Columns(0).DividerStyle") == style);
    }
}

TEST_CASE("Column: texts of a heading, a footer and a data field") {
    ListFixture list;
    list.Bind(3);
    for (const char* member : {"Caption", "FooterText"}) {
        CAPTURE(member);
        const std::string path = std::string("Columns(0).") + member;
        list.Put(path, std::string(255, 'c'));
        CHECK(list.Get(path) == std::string(255, 'c'));
        // One character past the limit. The 255 before it are kept whole, while 256 are refused
        // with both a number and a description, and the property can still be read afterwards.
        const Outcome tooLong = list.TryPut(path, std::string(256, 'c'));
        CHECK(tooLong.Error() == CaptionTooLong);
        CHECK(tooLong.description == "Caption text is too long");
        CHECK(list.Get(path) == std::string(255, 'c'));
    }
    // A data field has no limit of its own.
    const std::string field(1000, 'f');
    list.Put("Columns(2).DataField", field);
    CHECK(list.Get("Columns(2).DataField") == field);
    CHECK(list.Get("Columns(2).Tag").IsEmpty());
    list.Put("Columns(2).Tag", "kept");
    CHECK(list.Get("Columns(2).Tag") == "kept");
}

TEST_CASE("Column: in the storage mode the data field follows the caption, and an empty one changes nothing") {
    RegisterCompanions();
    // In the mode that stores what is added, and in the one that adds items: only the first names the stored
    // field after the caption, and keeps that name when it is emptied.
    for (const int mode : {vnlUnboundSt, vnlAddItem}) {
        CAPTURE(mode);
        ListFixture list;
        list.Put("DataMode", mode);
        list.Put("Columns(0).DataField", "Name");
        // Setting the caption renames the stored field only under vnlUnboundSt: there "Name"
        // becomes "Title", while under vnlAddItem it stays "Name".
        list.Put("Columns(0).Caption", "Title");
        CHECK(list.Get("Columns(0).DataField") == (mode == vnlUnboundSt ? "Title" : "Name"));
        // Emptying the field is ignored under vnlUnboundSt, which still answers "Title", and is
        // taken literally under vnlAddItem, which answers "".
        list.Put("Columns(0).DataField", "");
        CHECK(list.Get("Columns(0).DataField") == (mode == vnlUnboundSt ? "Title" : ""));
    }
}

TEST_CASE("Column: value items translate the text of a cell, and a picture shows as its value") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject items = list.Object("Columns(0).ValueItems");
    // A value item is an object of its own: it is created from the server by class id, filled in,
    // and only then handed to the column's collection as a dispatch pointer.
    const auto add = [&](const Variant& value, const Variant& display) {
        const ScriptObject item(list.server.Create(clsid::ValueItem).Get());
        item.Put("Value", value);
        item.Put("DisplayValue", display);
        items.Call("Add", {item.Dispatch()});
    };
    add("1", "One");
    add("2", BitmapPicture().Get());
    items.Put("Translate", true);

    // Text and Value of a column speak for the current row, so Row has to move before each group
    // of checks.
    list.Put("Row", 0);
    CHECK(list.Get("Columns(0).Text") == "One");
    CHECK(list.Get("Columns(0).Value") == "1");
    CHECK(list.CellText(0, 0) == "One");
    list.Put("Row", 1);
    // A picture has no text to show, so Text gives a marker followed by the item's value, here
    // "2". Value is still the untranslated cell.
    CHECK(list.Get("Columns(0).Text") == "<Bitmap>.2");
    CHECK(list.Get("Columns(0).Value") == "2");
    list.Put("Row", 2);
    // No item was added for "3", so the third row's text comes through untranslated even with
    // Translate on.
    CHECK(list.Get("Columns(0).Text") == "3");
}

TEST_CASE("Column: assigning one to another copies its settings and value items, and not its group") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject items = list.Object("Columns(1).ValueItems");
    const ScriptObject item(list.server.Create(clsid::ValueItem).Get());
    item.Put("Value", "a");
    item.Put("DisplayValue", "A");
    items.Call("Add", {item.Dispatch()});
    // Settings of the value item collection itself are set as well, so that the copy below must
    // bring them along with the items.
    items.Put("Presentation", vnlComboBox);
    items.Put("DefaultItem", 0);
    list.Put("Columns(1).Caption", "Source");
    list.Put("Columns(1).Alignment", vnlRight);

    // Putting a column object to "Columns.Item(0)" assigns the whole column, where the other Put
    // calls set a single property.
    list.Put("Columns.Item(0)", list.Get("Columns(1)"));
    CHECK(list.Get("Columns(0).Caption") == "Source");
    CHECK(list.Get("Columns(0).Alignment") == vnlRight);
    CHECK(list.Get("Columns(0).ValueItems.Count") == 1);
    CHECK(list.Get("Columns(0).ValueItems(0).DisplayValue") == "A");
    CHECK(list.Get("Columns(0).ValueItems.Presentation") == vnlComboBox);
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == 0);
    // A column may be assigned to itself.
    list.Put("Columns.Item(1)", list.Get("Columns(1)"));
    // Source and destination are the same list here. A copy that emptied the destination before
    // reading the source would lose the item "a".
    CHECK(list.Get("Columns(1).ValueItems(0).Value") == "a");
    // Only a column can be assigned to a column; the number 5 is refused as a type mismatch.
    CHECK(list.TryPut("Columns.Item(0)", 5).Error() == DISP_E_TYPEMISMATCH);
}

TEST_CASE("Column: Group changes only at design time, and Order stays within the columns") {
    ListFixture designed({.designMode = true});
    designed.Bind(3);
    designed.Put("Columns(1).Group", true);
    CHECK(designed.Get("Columns(1).Group") == true);
    // At design time a copy takes the group too, as any other saved setting.
    designed.Put("Columns.Item(0)", designed.Get("Columns(1)"));
    CHECK(designed.Get("Columns(0).Group") == true);

    ListFixture list;
    list.Bind(3);
    // Outside design mode the write is refused with 383, and the next line makes sure that nothing
    // changed in spite of the error.
    CHECK(list.TryPut("Columns(1).Group", true).Error() == 383);
    CHECK(list.Get("Columns(1).Group") == false);

    // A running copy takes every other setting, and leaves each column's group as it was.
    ListFixture grouping;
    grouping.Bind(3);
    grouping.Put("DataView", vnlGroupView);
    grouping.Settle();
    // Grouping by column 2 is what turns its Group on while running, as the last checks on this
    // list show; a direct Put to the property is refused there.
    grouping.Call("GroupColumns.Add", {0, 2});
    grouping.Put("Columns(2).Caption", "Grouped");
    // The copy is tried in both directions: from the grouped column 2 to the ungrouped column 0,
    // then from the ungrouped column 1 to column 2. The caption moves both times, and each
    // destination keeps its own Group.
    grouping.Put("Columns.Item(0)", grouping.Get("Columns(2)"));
    CHECK(grouping.Get("Columns(0).Caption") == "Grouped");
    CHECK(grouping.Get("Columns(0).Group") == false);
    grouping.Put("Columns.Item(2)", grouping.Get("Columns(1)"));
    CHECK(grouping.Get("Columns(2).Caption") == grouping.Get("Columns(1).Caption"));
    CHECK(grouping.Get("Columns(2).Group") == true);
    CHECK(grouping.TryPut("Columns(2).Group", false).Error() == 383);

    const long count = list.Get("Columns.Count").Int();
    // The positions accepted run from 0 up to and including the count. With four columns, -1 and 5
    // are refused, while 4 is taken below as position 3.
    for (const long refused : {-1L, count + 1}) CHECK(list.TryPut("Columns(0).Order", refused).Error() == 6145);
    CHECK(list.Get("Columns(0).Order") == 0);
    // Moving column 0 to position 2 shifts the columns it passes one place to the left, so column
    // 1 is now at 0. The indexes in the paths do not change with the order.
    list.Put("Columns(0).Order", 2);
    CHECK(list.Get("Columns(0).Order") == 2);
    CHECK(list.Get("Columns(1).Order") == 0);
    // One past the last position is the last.
    list.Put("Columns(1).Order", count);
    CHECK(list.Get("Columns(1).Order") == count - 1);
}

TEST_CASE("Column: Left, Top and CellTop follow the layout, and are 0 for a column out of view") {
    ListFixture list;
    list.Bind(3);
    const double left0 = list.Get("Columns(0).Left").Number();
    const double left1 = list.Get("Columns(1).Left").Number();
    CHECK(left1 > left0);
    // The left edges may differ from the column's width by about five percent, so this does not
    // demand an exact match.
    CHECK(left1 - left0 == doctest::Approx(list.Get("Columns(0).Width").Number()).epsilon(0.05));
    CHECK(list.Get("Columns(1).Top") == list.Get("Columns(0).Top"));
    CHECK(list.Get("Columns(1).CellTop") == 0.0);

    list.Put("Columns(1).Visible", false);
    // There is no Settle between hiding the column and this read, so the read itself has to
    // reflect the change.
    CHECK(list.Get("Columns(1).Left") == 0.0);
    list.Put("Columns(1).Visible", true);

    // On wrapped rows a column that starts a second line lies lower than the first.
    list.Put("Columns(0).Width", 5500);
    list.Put("MultipleLines", vnlVariable);
    list.Settle();
    // CellTop is measured within the row and Top within the list. Column 1 has wrapped to a second
    // line, so both are larger for it, while column 0 stays at the start of its row with a CellTop
    // of 0.
    CHECK(list.Get("Columns(1).CellTop").Number() > 0);
    CHECK(list.Get("Columns(1).Top").Number() > list.Get("Columns(0).Top").Number());
    CHECK(list.Get("Columns(0).CellTop") == 0.0);
}

TEST_CASE("Column: a handle keeps its position, and outlives its control's window") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject second = list.Object("Columns(1)");
    CHECK(second.Get("ColIndex") == 1);
    list.Call("Columns.Remove", {0});
    // A handle stands for a position and not for the column it was taken from. Once column 0 is
    // gone, this one speaks for the column that moved up into position 1, so its DataField must
    // match a fresh "Columns(1)".
    CHECK(second.Get("ColIndex") == 1);
    CHECK(second.Get("DataField") == list.Get("Columns(1).DataField"));
    list.Put("Columns(1).Tag", "tag");
    // One past the end makes the grid add the column again.
    const long count = list.Get("Columns.Count").Int();
    // The handle is taken while the last column exists. With four columns it holds position 3; the
    // removal leaves three, and writing through the handle brings the count back to four.
    const ScriptObject last = list.Object("Columns", {count - 1});
    list.Call("Columns.Remove", {count - 1});
    last.Put("Caption", "again");
    CHECK(list.Get("Columns.Count") == count);
    CHECK(list.Get("Columns(" + std::to_string(count - 1) + ").Caption") == "again");

    const ScriptObject split = list.Object("Splits(0)");
    split.Put("Caption", "split");
    // These objects have to be fetched before Close, as the checks after it go through handles
    // already held. The indexes further down depend on the order here: 0 is the columns, 1 the
    // splits, 2 the styles.
    const ScriptObject collections[] = {list.Object("Columns"), list.Object("Splits"), list.Object("Styles"),
                                        list.Object("Columns(0).ValueItems")};
    list.Close();
    // The column at this position was tagged "tag" above, so an empty answer shows that a handle
    // gives up its values once the control has closed and does not report an error.
    CHECK(second.Get("Tag").IsEmpty());
    CHECK(second.Get("Caption") == "");
    CHECK(split.Get("Caption") == "");
    for (const ScriptObject& collection : collections) {
        CHECK(collection.Get("Count") == 0);
        CHECK(collection.TryCall("Remove", {0}).Error() == 0);
    }
    CHECK(collections[0].TryCall("Add", {0}).Error() == 0);
    CHECK(collections[1].TryCall("Add", {0}).Error() == 0);
    CHECK(collections[2].TryCall("Add", {"New"}).Error() == 0);
}

TEST_CASE("Column: its methods read and repaint cells by bookmark, in view or not") {
    ListFixture list;
    const auto table = MakeNumberedTable(100);
    list.Bind(table);
    // The bookmark is taken before the page is scrolled down, so that the methods below are asked
    // about a row that is no longer at the top.
    const Value first = list.Call("RowBookmark", {0});
    list.ScrollVertically(SB_PAGEDOWN);
    const ScriptObject name = list.Object("Columns(1)");
    CHECK(name.Call("CellText", {first}) == "Row 1");
    CHECK(name.Call("CellValue", {first}) == "Row 1");
    CHECK(name.TryCall("RefreshCell", {first}).Error() == 0);
    CHECK(name.TryCall("CellText", {Variant::Null()}).Error() == 6149);
    name.Call("Refresh");

    // Behind the list's back: of the rows in view, only the refetched cell shows the change.
    const Value top = list.Call("RowBookmark", {0});
    // Column 0 holds the row's number in the table, which is how the row at the top of the view is
    // found in the table after scrolling.
    const int id = list.Call("Columns(0).CellValue", {top}).Int();
    for (const int changed : {id, id + 1}) table->Set(changed, {changed, "Changed", 0.5, ""});
    // Two neighbouring rows were changed in the table, but only the upper one is refetched. The
    // row below must keep showing its old text, which proves that the call reaches a single cell.
    name.Call("RefetchCell", {top});
    list.Settle();
    CHECK(list.CellText(0, 1) == "Changed");
    CHECK(list.CellText(1, 1) == "Row " + std::to_string(id + 1));

    name.Call("AutoSize");
    list.Put("Columns(2).Visible", false);
    CHECK(list.TryCall("Splits(0).Columns(2).AutoSize").Error() == 6145);
    // The control's own columns speak for every split: refused where no split shows the column.
    CHECK(list.TryCall("Columns(2).AutoSize").Error() == 6145);
    list.Call("Splits.Add", {1});
    // The column is still hidden in split 0. Showing it in just one split is enough for the
    // control's own column to accept AutoSize.
    list.Put("Splits(1).Columns(2).Visible", true);
    CHECK(list.TryCall("Columns(2).AutoSize").Error() == 0);

    const Value found = name.Call("Find", {"Row 7", vnlSeekEQ, true});
    CHECK(name.Call("CellText", {found}) == "Row 7");
    // The search starts at the match itself, and the starting row does not count. Since "Row 7"
    // occurs once, nothing is left to find and the answer is Null.
    CHECK(name.Call("Find", {"Row 7", vnlSeekEQ, false, found}).IsNull());
    // The mode is an Integer: its low 16 bits are all it says.
    const Value after = name.Call("Find", {"Row 7", vnlSeekGT, true});
    CHECK_FALSE(after == found);
    // The mask clears the upper 16 bits, as happens when a caller passes a 16-bit mode in a wider
    // number. The answer must be the same row.
    CHECK(name.Call("Find", {"Row 7", 0xFFFF & vnlSeekGT, true}) == after);
    CHECK(name.TryCall("Find", {list.Dispatch(), vnlSeekEQ, true}).Error() == DISP_E_TYPEMISMATCH);

    ListFixture unbound;
    CHECK(unbound.Call("Columns(0).Find", {"Apple", vnlSeekEQ, true}).IsNull());
    // The bookmark belongs to another list and this one has no data bound; the call still has to
    // end without an error.
    CHECK(unbound.TryCall("Columns(0).RefetchCell", {first}).Error() == 0);
}

TEST_CASE("Column: a value that has no text is refused, and the cell keeps the one it had") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    Variant date;
    // Automation dates end with the year 9999, a little under three million days, so this number
    // cannot be turned into a date text.
    date.vt = VT_DATE;
    date.date = 1e300;
    const Variant refused[] = {Variant(static_cast<IDispatch*>(nullptr)), Variant::Missing(),
                               Variant(SafeArray(VT_VARIANT, 2), VT_VARIANT), date};
    for (const Variant& value : refused) {
        CAPTURE(value.vt);
        CHECK(list.TryPut("Columns(0).Value", value).Error() != 0);
        CHECK(list.Get("Columns(0).Value") == "Apple");
    }
    // Null is accepted, unlike the values above, and reads back as Null; a number is kept as its
    // text.
    list.Put("Columns(0).Value", Variant::Null());
    CHECK(list.Get("Columns(0).Value").IsNull());
    list.Put("Columns(0).Value", 12);
    CHECK(list.Get("Columns(0).Value") == "12");
}

TEST_CASE("Column: a value with no row to keep it for is refused, and the next row edited does not take it") {
    ListFixture list{{"Apple;10"}};
    // The row was given two texts, for columns 0 and 1. The column added at 2 has none, and a
    // value for it is refused even though a row exists.
    list.Call("Columns.Add", {2});
    CHECK(list.TryPut("Columns(2).Value", "Pear").Error() == 6163);
    list.Call("RemoveItem", {0});
    CHECK(list.TryPut("Columns(0).Value", "Pear").Error() == 6163);
    list.Call("AddItem", {"Cherry;30"});
    list.Put("Row", 0);
    // Had the refused "Pear" been held back for the next edit, it would show up in this new row in
    // place of "Cherry".
    CHECK(list.Get("Columns(0).Value") == "Cherry");
}

TEST_CASE("Column: Find looks for a number as C prints it") {
    ListFixture list;
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Amount"}});
    // Row 4 holds 2.5 with six decimals, the way C's %f prints it, and the other rows hold their
    // plain row number. The search for the double 2.5 must reach the first form, and the one for
    // the integer 3 the text "3".
    table->AddComputed(5, [](int id, int) { return Variant(id == 4 ? "2.500000" : std::to_string(id)); });
    list.Bind(table);
    const Value found = list.Call("Columns(0).Find", {2.5, vnlSeekEQ, true});
    CHECK(list.Call("Columns(0).CellText", {found}) == "2.500000");
    CHECK(list.Call("Columns(0).CellText", {list.Call("Columns(0).Find", {3, vnlSeekEQ, true})}) == "3");
}

TEST_CASE("Columns: a name finds a data field before a caption") {
    ListFixture list;
    list.Bind(3);
    list.Put("Columns(0).Caption", "Name");
    // Column 0 has "Name" as its caption and column 1 as its data field; the field wins, and upper
    // or lower case makes no difference.
    CHECK(list.Get("Columns(\"name\").ColIndex") == 1);
    list.Put("Columns(3).Caption", "Heading");
    CHECK(list.Get("Columns(\"Heading\").ColIndex") == 3);
    list.Put("Columns(0).Caption", "Key");
    CHECK(list.Get("Columns(\"KEY\").ColIndex") == 0);
    CHECK(list.TryGet("Columns(\"Nowhere\")").Error() == 6147);
}

TEST_CASE("Columns: added at run time they start invisible; Add and Item check their index") {
    ListFixture list;
    list.Bind(3);
    const long count = list.Get("Columns.Count").Int();
    const ScriptObject added = list.Object("Columns.Add", {count});
    CHECK(list.Get("Columns.Count") == count + 1);
    CHECK(added.Get("ColIndex") == count);
    CHECK(added.Get("Visible") == false);
    // The list now has count + 1 columns. Add takes an index equal to the number of columns, which
    // appends, so count + 2 is the first one too far. Item needs an existing column, so there
    // count + 1 is already refused.
    CHECK(list.TryCall("Columns.Add", {count + 2}).Error() == 6145);
    CHECK(list.TryGet("Columns", {count + 1}).Error() == 6145);
    CHECK(list.TryGet("Columns", {"none"}).Error() == 6147);
    CHECK(list.Get("Columns(\"Name\").ColIndex") == 1);

    list.Put("DefColWidth", 2000);
    list.Put("Columns(0).Width", 2000);
    // Read before the insertion below, because a column added at 0 moves this one to position 1.
    // Both widths come from 2000, one set directly and one through the default, so they must
    // agree.
    const Value width = list.Get("Columns(0).Width");
    CHECK(list.Object("Columns.Add", {0}).Get("Width") == width);

    ListFixture designed{{.designMode = true}};
    CHECK(designed.Object("Columns.Add", {0}).Get("Visible") == true);
}

}  // namespace
}  // namespace vtl::test
