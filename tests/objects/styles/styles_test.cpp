/*
 * Checks styles in their two forms, the free-standing ones made from a class id and the named ones
 * in a list's Styles collection, and then their use by columns, splits and regex conditions. A
 * named style reads an attribute from its parent until it has a value of its own, and most
 * collection cases turn on that chain: what may join it, what Reset restores and what blocks a
 * removal. The later cases look at the outcome through ICellStyleQuery, where Query works out the
 * look of a cell and GetForeColor reads it, so the order of those two calls matters.
 */
#include <doctest.h>

#include <climits>

#include "framework/automation/coercion.h"
#include "objects/styles/cell_style_interface.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/font_bounds.h"
#include "support/container/script_host.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

// Answered for a number outside the range of a property, such as 256 for a BorderSize that ends at
// 255.
constexpr long InvalidValue = 380;

// The style comes from the server's class id and not from Styles.Add, so it is attached to no
// parent and refuses one with 6254.
ScriptObject NewStyle(const ListFixture& list) { return ScriptObject(list.server.Create(clsid::Style).Get()); }

TEST_CASE("Style: one that an application makes has a font of its own, and keeps its borders in range") {
    ListFixture list;
    const ScriptObject style = NewStyle(list);
    // The font shows the face that the machine has for it.
    FONTDESC helv{
        .cbSizeofstruct = sizeof helv, .lpstrName = const_cast<LPOLESTR>(L"Helv"), .cySize = {.int64 = 82500}};
    InterfacePtr<IDispatch> font;
    REQUIRE(OleCreateFontIndirect(&helv, IID_IDispatch, font.PutVoid()) == S_OK);
    CHECK(style.Get("Font.Name") == ScriptObject(font.Get()).Get("Name"));
    // cySize is a currency amount counted in ten-thousandths, so the 82500 given above is 82500 /
    // 10000 = 8.25.
    CHECK(style.Get("Font.Size") == 8.25);
    // The made style and the attached one must keep the same limits, 255 for the size and 15 for
    // the type.
    for (const ScriptObject& each : {style, list.Object("Styles(\"Normal\")")}) {
        CHECK(each.TryPut("BorderSize", 256).Error() == InvalidValue);
        CHECK(each.TryPut("BorderType", 16).Error() == InvalidValue);
        each.Put("BorderSize", 255);
        each.Put("BorderType", 15);
        CHECK(each.Get("BorderSize") == 255);
        CHECK(each.Get("BorderType") == 15);
    }

    style.Put("BackColor", 0x123456);
    style.Call("Reset");
    // With no parent to fall back on, a reset colour reads 0, and the style can still be given a
    // new one.
    CHECK(style.Get("BackColor") == 0);
    style.Put("ForeColor", 0x654321);
    CHECK(style.Get("ForeColor") == 0x654321);
    CHECK(style.TryPut("Parent", "Normal").Error() == 6254);
}

TEST_CASE("Style: a font larger than a style holds is brought down to the largest, and alignments stay in range") {
    ListFixture list;
    for (const ScriptObject& style : {list.Object("Styles.Add", {"Large"}), NewStyle(list)}) {
        CheckFontSizeIsBounded(style);

        style.Put("VerticalAlignment", vnlBottom);
        // A refused value must not disturb the stored one, which the next check reads back.
        for (const int outside : {7, 4, -1}) CHECK(style.TryPut("VerticalAlignment", outside).Error() == InvalidValue);
        CHECK(style.Get("VerticalAlignment") == vnlBottom);
        // The hidden general alignment is in the enumeration, and a style keeps it as the top.
        style.Put("VerticalAlignment", vnlVertGeneral);
        CHECK(style.Get("VerticalAlignment") == vnlTop);
    }
}

TEST_CASE("Style: pictures are kept by the style, made or attached, whatever becomes of the given one") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject made = NewStyle(list);
    const ScriptObject normal = list.Object("Styles(\"Normal\")");
    for (const ScriptObject& style : {made, normal}) {
        {
            // The test's own reference ends with this block, so the checks after it depend on the
            // references that the style holds.
            const auto picture = BitmapPicture(8, 8);
            style.Put("ForegroundPicture", picture.Get());
            style.Put("BackgroundPicture", picture.Get());
        }
        CHECK(style.Get("ForegroundPicture.Type") == PICTYPE_BITMAP);
        CHECK(style.Get("BackgroundPicture.Width") == style.Get("ForegroundPicture.Width"));
        CHECK(style.TryPut("ForegroundPicture", 5).Error() == DISP_E_TYPEMISMATCH);
        // Zero takes the picture away and reads back as zero, while another number such as 5 is a
        // type mismatch.
        style.Put("BackgroundPicture", 0);
        CHECK(style.Get("BackgroundPicture") == 0);
    }
    // The made style still has its foreground picture here, since the refused 5 left it alone.
    // Using it in a condition that matches must leave the text of the cell as it was.
    list.Call("Columns(1).AddRegexCellStyle", {0, made.Dispatch(), "^Row"});
    list.Settle();
    CHECK(list.CellText(0, 1) == "Row 1");
}

TEST_CASE("Styles: names are unique and short, the standard ones stay, and parents make no cycle") {
    ListFixture list;
    // Taken before anything is added, so that the checks do not depend on how many standard styles
    // there are.
    const long count = list.Get("Styles.Count").Int();
    const ScriptObject parent = list.Object("Styles.Add", {"Parent"});
    const ScriptObject child = list.Object("Styles.Add", {"Child"});
    CHECK(list.Get("Styles.Count") == count + 2);
    // Names are compared without regard to case, so "parent" clashes with "Parent".
    CHECK(list.TryCall("Styles.Add", {"parent"}).Error() == 6248);
    CHECK(list.TryCall("Styles.Add", {std::string(32, 'n')}).Error() == 6284);
    list.Call("Styles.Add", {std::string(31, 'n')});
    CHECK(list.TryCall("Styles.Remove", {"Normal"}).Error() == 6258);
    // Three styles have been added by now (Parent, Child and the one of 31 letters). Indexes start
    // at zero, so count + 3 is the first one past the end.
    CHECK(list.TryGet("Styles", {count + 3}).Error() == 6247);

    child.Put("Parent", "Parent");
    // The type library has it as a text.
    CHECK(child.Get("Parent") == "Parent");
    // Child already hangs from Parent, so this would close a loop; being one's own parent is the
    // shortest loop. Both refusals leave Parent under Normal, where a new style starts.
    CHECK(parent.TryPut("Parent", "Child").Error() == 6254);
    CHECK(parent.TryPut("Parent", "Parent").Error() == 6254);
    CHECK(parent.Get("Parent") == "Normal");
    CHECK(child.TryPut("Parent", std::string(32, 'n')).Error() == 6284);

    parent.Put("ForeColor", 0x0000FF);
    CHECK(child.Get("ForeColor") == 0x0000FF);
    // From here Child has a colour of its own and stops following Parent.
    child.Put("ForeColor", 0x00FF00);
    parent.Put("ForeColor", 0xFF0000);
    CHECK(child.Get("ForeColor") == 0x00FF00);
    // Reset drops the local colour, so Child reads the present colour of Parent, 0xFF0000, and not
    // the 0x0000FF it saw first.
    child.Call("Reset");
    CHECK(child.Get("ForeColor") == 0xFF0000);

    // An assignment copies the attributes that the given style has, and leaves the name.
    const ScriptObject other = NewStyle(list);
    other.Put("ForeColor", 0x00FFFF);
    list.Put("Styles.Item(\"Child\")", other.Dispatch());
    CHECK(child.Get("ForeColor") == 0x00FFFF);
    CHECK(child.Get("Name") == "Child");

    // A style in use cannot be removed, and the error tells the use apart: 6259 for one that is a
    // parent, 6260 for one that a split shows.
    CHECK(list.TryCall("Styles.Remove", {"Parent"}).Error() == 6259);
    list.Put("Splits(0).Style", "Child");
    CHECK(list.TryCall("Styles.Remove", {"Child"}).Error() == 6260);
    // Gives the split another style first, or the removal on the next line would be refused as
    // before.
    list.Put("Splits(0).Style", "Normal");
    list.Call("Styles.Remove", {"Child"});
    // The object taken earlier is still held, but the style behind it is gone.
    CHECK(child.TryGet("ForeColor").Error() == 6249);
    std::vector<std::string> names;
    for (const Value& style : list.Each("Styles")) names.push_back(ScriptObject(style.pdispVal).Get("Name").Text());
    // The enumeration must agree with Count after the removal, with Parent still listed once and
    // Child not at all.
    CHECK(names.size() == static_cast<size_t>(list.Get("Styles.Count").Int()));
    CHECK(std::ranges::count(names, "Parent") == 1);
    CHECK(std::ranges::count(names, "Child") == 0);
}

TEST_CASE("Styles: a parent that is refused is an error, however long the chain above it") {
    constexpr long ApplyingStyle = 6254;
    ListFixture list;
    constexpr int Length = 300;
    // Builds one long line of heirs: S2 under S1, S3 under S2, and so on to S300. S1 keeps the
    // parent it was made with.
    for (int index = 1; index <= Length; ++index) {
        const ScriptObject style = list.Object("Styles.Add", {"S" + std::to_string(index)});
        if (index > 1) style.Put("Parent", "S" + std::to_string(index - 1));
    }
    const ScriptObject top = list.Object("Styles.Add", {"Top"});
    list.Object("Styles.Add", {"Under"}).Put("Parent", "Top");
    const std::string bottom = "S" + std::to_string(Length);
    // Top has an heir, so the chain above its new parent is searched for it, as far as the search goes.
    CHECK(top.TryPut("Parent", "S200").Error() == 0);
    CHECK(top.Get("Parent") == "S200");
    // S300 does not have Top above it, so there is no loop here, yet the longer chain is refused
    // with the same error. The parent must stay S200 and not be changed halfway.
    CHECK(top.TryPut("Parent", bottom).Error() == ApplyingStyle);
    CHECK(top.Get("Parent") == "S200");
    // This one is a real loop, with S1 standing 299 steps above S300.
    CHECK(list.Object("Styles(\"S1\")").TryPut("Parent", bottom).Error() == ApplyingStyle);
}

TEST_CASE("Styles: an item takes every attribute of the style given to it, and keeps its name and parent") {
    ListFixture list;
    const ScriptObject from = list.Object("Styles.Add", {"From"});
    list.Call("Styles.Add", {"To"});
    // To now reads the attributes of From through its parent. The equal values after the
    // assignment would hold by that alone; what shows a copy is that To keeps them when From
    // changes later.
    list.Put("Styles(\"To\").Parent", "From");
    from.Put("ForeColor", 0x0000FF);
    from.Put("Font.Bold", true);
    from.Put("BorderSize", 3);
    ScriptHost form;
    form.Add("List1", list.Dispatch());
    // A script reaches the collection's default member through a variable.
    form.Run("Set styles = List1.Styles\nSet styles(\"To\") = styles(\"From\")");
    const ScriptObject to = list.Object("Styles(\"To\")");
    CHECK(to.Get("ForeColor") == 0x0000FF);
    CHECK(to.Get("Font.Bold") == true);
    CHECK(to.Get("BorderSize") == 3);
    CHECK(to.Get("Name") == "To");
    CHECK(to.Get("Parent") == "From");
    // ... and through the control's property, as a form's code writes it.
    list.Call("Styles.Add", {"Again"});
    form.Run("Set List1.Styles(\"Again\") = List1.Styles(\"From\")");
    CHECK(list.Get("Styles(\"Again\").ForeColor") == 0x0000FF);
    CHECK(list.Get("Styles(\"Again\").BorderSize") == 3);
    // Set locally, the attributes no longer follow the style they came from.
    from.Put("ForeColor", 0x00FF00);
    CHECK(to.Get("ForeColor") == 0x0000FF);

    const ScriptObject made = NewStyle(list);
    made.Put("BackColor", 0x123456);
    const ScriptObject styles = list.Object("Styles");
    // A made style passes on what it has set: BackColor arrives, while the ForeColor that To
    // already had remains.
    styles.Put("Item(\"To\")", made.Dispatch());
    CHECK(to.Get("BackColor") == 0x123456);
    CHECK(to.Get("ForeColor") == 0x0000FF);
    // The list is an object but no style. The name of a style is refused as well, although the
    // Style property of a column takes one.
    CHECK(styles.TryPut("Item(\"To\")", list.Dispatch()).Error() == DISP_E_TYPEMISMATCH);
    CHECK(styles.TryPut("Item(\"To\")", "From").Error() == DISP_E_TYPEMISMATCH);
}

TEST_CASE("Style: a built-in one takes a named parent, by name or by object") {
    ListFixture list;
    list.Bind(3);
    list.Object("Styles.Add", {"Loud"}).Put("Font.Bold", true);
    list.Put("Columns(1).Style", "Loud");
    CHECK(list.Get("Columns(1).Style.Font.Bold") == true);
    // Here the style is given as an object, where the column above took it by name.
    list.Put("Splits(0).HeadingStyle", list.Get("Styles(\"Loud\")"));
    CHECK(list.Get("Splits(0).HeadingStyle.Font.Bold") == true);
    // A text that names no style is 6253, while a number is neither a name nor a style and is a
    // type mismatch.
    CHECK(list.TryPut("Columns(1).Style", "nothing").Error() == 6253);
    CHECK(list.TryPut("Columns(1).Style", 5).Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.TryPut("Splits(0).Style", "nothing").Error() == 6253);
}

TEST_CASE("Style: a regex condition takes a named style or a made one; its name and pattern are checked") {
    ListFixture list;
    list.Bind(3);
    list.Call("Styles.Add", {"Loud"});
    const ScriptObject made = NewStyle(list);
    made.Put("ForeColor", 0x0000FF);
    for (const char* owner : {"Columns(1)", "Splits(0)"}) {
        CAPTURE(owner);
        const ScriptObject object = list.Object(owner);
        object.Call("AddRegexCellStyle", {0, "Loud", "^Row"});
        // A pattern of 200 characters is accepted and one of 1000 is refused with 6252, so the
        // limit lies somewhere between.
        object.Call("AddRegexCellStyle", {0, made.Dispatch(), std::string(200, 'x')});
        CHECK(object.TryCall("AddRegexCellStyle", {0, "Loud", std::string(1000, 'x')}).Error() == 6252);
        // A name that is too long has its own error, 6284, and is not reported as a style that was
        // not found.
        CHECK(object.TryCall("AddRegexCellStyle", {0, std::string(32, 'n'), "x"}).Error() == 6284);
        CHECK(object.TryCall("AddRegexCellStyle", {0, "nothing", "x"}).Error() == 6253);
        CHECK(object.TryCall("AddRegexCellStyle", {0, 5, "x"}).Error() == DISP_E_TYPEMISMATCH);
        object.Call("ClearRegexCellStyle", {0});
        // The pattern may be left out, as in the call before, but one that is given must be a
        // text.
        object.Call("ClearRegexCellStyle", {0, "^Row"});
        CHECK(object.TryCall("ClearRegexCellStyle", {0, 5}).Error() == DISP_E_TYPEMISMATCH);
    }
    list.Settle();
    CHECK(list.CellText(0, 1) == "Row 1");
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST_CASE("Style: a made one carries what is set after its Reset into a condition") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject made = NewStyle(list);
    made.Put("ForeColor", 0x00FF00);
    made.Call("Reset");
    // The condition has to carry this colour, and not the 0x00FF00 that Reset removed.
    made.Put("ForeColor", 0x0000FF);
    list.Call("Columns(1).AddRegexCellStyle", {0, made.Dispatch(), "^Row 2"});

    const auto query = Query<ICellStyleQuery>(list.Unknown(), IID_CellStyleQuery);
    REQUIRE(query);
    const auto foreColorOf = [&](const char* text) {
        // The bookmark is that of row 0, whose own text is "Row 1". Conditions are matched against
        // the text passed to Query, so "Row 2" matches here without going to another row.
        const Variant bookmark = list.Call("RowBookmark", {0});
        REQUIRE(query->Query(0, 1, 1, &bookmark, Bstr(text).Get()) == S_OK);
        return query->GetForeColor();
    };
    CHECK(foreColorOf("Row 2") == 0x0000FF);
    CHECK(foreColorOf("Row 1") != 0x0000FF);

    // A column that the grid cannot style gives the empty look.
    const Variant bookmark = list.Call("RowBookmark", {0});
    // The text would match the condition, so the colour 0 is due to the column alone. Query itself
    // still succeeds.
    for (const LONG column : {LONG{-1}, LONG{99}, LONG_MAX}) {
        CAPTURE(column);
        CHECK(query->Query(0, 1, column, &bookmark, Bstr("Row 2").Get()) == S_OK);
        CHECK(query->GetForeColor() == 0);
    }
}

TEST_CASE("Style: the cell-style query asks for a row's style once for each row") {
    ListFixture list;
    list.Bind(3);
    list.Put("Splits(0).FetchRowStyle", true);
    // Settling and then clearing leaves a log in which the events counted below come from the
    // queries.
    list.Settle();
    list.events.Clear();
    const auto query = Query<ICellStyleQuery>(list.Unknown(), IID_CellStyleQuery);
    const Variant bookmark = list.Call("RowBookmark", {0});
    // Going from column 0 to 1 and back within row 1 raises a single event, so the answer is kept
    // for the row.
    for (const LONG column : {0, 1, 0}) REQUIRE(query->Query(0, 1, column, &bookmark, Bstr("Row 1").Get()) == S_OK);
    CHECK(list.events.Named("FetchRowStyle").size() == 1);
    // The bookmark is the same as before; the changed row number alone makes the query ask again.
    REQUIRE(query->Query(0, 2, 0, &bookmark, Bstr("Row 1").Get()) == S_OK);
    CHECK(list.events.Named("FetchRowStyle").size() == 2);
}

TEST_CASE("Style: a column of a split takes its conditions there, and one of the control in the current split") {
    ListFixture list;
    list.Bind(3);
    list.Call("Splits.Add", {0});
    list.Call("Styles.Add", {"Loud"});
    list.Put("Styles(\"Loud\").ForeColor", 0x0000FF);
    list.Call("Splits(1).Columns(1).AddRegexCellStyle", {0, "Loud", "^Row 2"});
    // Reached through the control and not through a split, the column stands for the one in the
    // current split, which the REQUIRE below pins to split 0.
    list.Call("Columns(2).AddRegexCellStyle", {0, "Loud", "^Row 2"});

    const auto query = Query<ICellStyleQuery>(list.Unknown(), IID_CellStyleQuery);
    const auto isLoud = [&](WORD split, LONG column) {
        const Variant bookmark = list.Call("RowBookmark", {0});
        REQUIRE(query->Query(split, 1, column, &bookmark, Bstr("Row 2").Get()) == S_OK);
        return query->GetForeColor() == 0x0000FF;
    };
    REQUIRE(list.Get("Split") == 0);
    CHECK(isLoud(1, 1));
    // The condition on column 1 belongs to split 1, and the one on column 2 to split 0, so neither
    // shows in the other split.
    CHECK_FALSE(isLoud(0, 1));
    CHECK(isLoud(0, 2));
    CHECK_FALSE(isLoud(1, 2));
}

}  // namespace
}  // namespace vtl::test
