/*
 * Drives the list and combo controls through their scripting interface and checks what a property
 * keeps, refuses or reports. Most tests build a fresh fixture, bind rows where rows matter, then
 * put and read by path; a refusal is compared by its error number. Two tests take the property
 * names from the control's own type information, so a newly declared property is tested without
 * being listed here. Several tests lean on order: a value is read before a put that must fail, or
 * a mode is left before another is entered.
 */
#include <doctest.h>

#include <limits>
#include <set>

#include "controls/properties/sample_settings.h"
#include "framework/automation/type_descriptions.h"
#include "resources/enumerations.h"
#include "support/container/font_bounds.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

// Error numbers expected from refused puts and reads throughout these tests; larger numbers in the
// tables below belong to particular properties.
constexpr long InvalidValue = 380;
constexpr long NotSettable = 383;
constexpr long NotReadable = 394;

TEST_CASE("settings: each reads back what was put") {
    ListFixture list;
    list.Bind(100);
    std::vector<Setting> settings = SavedSettings();
    // These join the shared settings for the bound list. Row 3 is put after the 100 rows are
    // there, and BookmarkType takes a variant type number as its value.
    settings.insert(settings.end(), {{"DeadAreaBackColor", 0x102030},
                                     {"SpringMode", true},
                                     {"AnchorRightColumn", true},
                                     {"PartialRightColumn", false},
                                     {"AllowColSelect", false},
                                     {"VScrollWidth", 450},
                                     {"LeftCol", 1},
                                     {"Row", 3},
                                     {"Col", 2},
                                     {"BookmarkType", VT_R8}});
    PutAll(list, settings);
    CheckAll(list, settings);

    for (const int divider : {0, 1, 2, 3, 4, 5, 6, 7}) {
        list.Put("RowDividerStyle", divider);
        CHECK(list.Get("RowDividerStyle") == divider);
    }
    for (const int bars : {0, 1, 2, 3, 4}) {
        list.Put("ScrollBars", bars);
        CHECK(list.Get("ScrollBars") == bars);
    }
    // Two decimals are kept: 1.234 reads back as the single 1.23, while 0.53 stays as it is. The
    // comparison has no tolerance, unlike CheckAll, so the kept values are written as singles.
    for (const auto& [lines, kept] : {std::pair{1.234, 1.23f}, std::pair{0.53, 0.53f}}) {
        list.Put("HeadLines", lines);
        CHECK(list.Get("HeadLines") == kept);
    }
}

TEST_CASE("settings: a wrong value is refused with its error") {
    ListFixture list;
    list.Bind(100);
    // An object variant that holds no object, which is what a script calls Nothing. The cast gives
    // the null pointer its interface type.
    const Variant nothing(static_cast<IDispatch*>(nullptr));
    const struct {
        const char* name;
        Variant value;
        long error;
    } cases[] = {
        {"RowHeight", 20000.5, InvalidValue},
        {"RowHeight", -1, InvalidValue},
        {"RowDividerStyle", 8, InvalidValue},
        {"Caption", std::string(256, 'x'), 6164},
        {"Caption", Variant::Null(), DISP_E_TYPEMISMATCH},
        {"Col", 4, 6145},
        {"LeftCol", -1, 6145},
        {"SelEndCol", 4, 6145},
        {"Split", 1, 6244},
        {"Row", 1000, 6148},
        {"FirstRow", Variant::Null(), 6149},
        // A bookmark of the rows here is a whole number.
        {"FirstRow", std::numeric_limits<double>::quiet_NaN(), 6149},
        {"BookmarkType", VT_DISPATCH, DISP_E_TYPEMISMATCH},
        // No script could hold such a bookmark.
        {"BookmarkType", VT_I8, DISP_E_TYPEMISMATCH},
        {"Array", list.Dispatch(), DISP_E_TYPEMISMATCH},
        {"Font", nothing, DISP_E_TYPEMISMATCH},
        {"HeadingStyle", "No such style", 6253},
        {"HeadingStyle", nothing, DISP_E_TYPEMISMATCH},
        {"MouseIcon", "arrow", DISP_E_TYPEMISMATCH},
        {"_StyleDefs", 1234, DISP_E_TYPEMISMATCH},
        // No size is negative, and an animation longer than ten seconds would hold the user up.
        {"DefColWidth", -1, InvalidValue},
        {"VScrollWidth", -1, InvalidValue},
        {"HScrollHeight", -0.5, InvalidValue},
        {"Columns(0).Width", -5, InvalidValue},
        {"Columns(0).MinWidth", -1, InvalidValue},
        {"AnimateWindowTime", -1, InvalidValue},
        {"AnimateWindowTime", 10001, InvalidValue},
        {"AnimateWindowTime", 1'000'000'000, InvalidValue},
    };
    // All cases run against the same list, one after another, so a put that was wrongly taken
    // could also change the outcome of the cases after it.
    for (const auto& [name, value, error] : cases) {
        const std::string_view property = name;
        CAPTURE(property);
        CHECK(list.TryPut(property, value).Error() == error);
    }
    // The bounds themselves belong to the range: 20000 is taken where 20000.5 was refused, 10000
    // where 10001 was, and 255 characters where 256 were. Zero is a valid time and a valid column
    // width, though -1 and -5 are not.
    CHECK(list.TryPut("RowHeight", 20000).Error() == 0);
    CHECK(list.TryPut("AnimateWindowTime", 10000).Error() == 0);
    CHECK(list.TryPut("AnimateWindowTime", 0).Error() == 0);
    CHECK(list.TryPut("Columns(0).Width", 0).Error() == 0);
    CHECK(list.TryPut("Caption", std::string(255, 'x')).Error() == 0);
    // Reads can be refused too: in the state this test has reached, neither property has a value
    // to give, and both answer the same error.
    CHECK(list.TryGet("ErrorText").Error() == 6162);
    CHECK(list.TryGet("DestinationRow").Error() == 6162);
}

TEST_CASE("settings: a length, a count of lines or a time beyond what it can be is refused, and the value kept") {
    // 1e30 is a finite single, so only the store can tell that no size is so large.
    const struct {
        const char* name;
        double value;
    } listCases[] =
        {
            {"Columns(0).Width", 1e30},
            {"Columns(0).MinWidth", 1e30},
            {"DefColWidth", 1e30},
            {"VScrollWidth", 1e30},
            {"HScrollHeight", 1e30},
            {"CellTipsWidth", 1e30},
            {"FootLines", -5},
            {"FootLines", 1e30},
            {"FootLines", 327.68},
            {"HeadLines", 1e30},
            {"CellTipsDelay", -5},
            {"MatchEntryTimeout", -5},
            // Past the bound of 10 lines, or of none, though each rounds to the bound.
            {"HeadLines", 10.5},
            {"HeadLines", -0.25},
        },
      comboCases[] = {{"DropdownWidth", 1e30}, {"EditHeight", 1e30}, {"GapHeight", 1e30}, {"CellTipsDelay", -1}};
    // The parameter is generic because the two tables differ in length. The value is read before
    // the put and compared after it, so a put that reports an error but has already stored a
    // clipped value still fails the test.
    const auto check = [](const ScriptObject& control, const auto& cases) {
        for (const auto& [name, value] : cases) {
            const std::string_view property = name;
            CAPTURE(property);
            CAPTURE(value);
            const Value before = control.Get(property);
            CHECK(control.TryPut(property, value).Error() == InvalidValue);
            CHECK(control.Get(property) == before);
        }
    };
    ListFixture list;
    list.Bind(100);
    check(list, listCases);
    // A scalable split's size is a share, which a 16-bit number holds.
    const Value size = list.Get("Splits(0).Size");
    // This refusal has a different error from the 380 in the tables, so it is checked apart from
    // them, with the same comparison of the value before and after.
    CHECK(list.TryPut("Splits(0).Size", 1e30).Error() == DISP_E_OVERFLOW);
    CHECK(list.Get("Splits(0).Size") == size);
    // The largest count that is taken, one hundredth below the refused 327.68. It equals 32767
    // hundredths, the most a signed 16-bit number holds. The tolerance is needed because a single
    // cannot hold 327.67 exactly.
    list.Put("FootLines", 327.67);
    CHECK(list.Get("FootLines").Number() == doctest::Approx(327.67).epsilon(1e-4));
    // Zero is the lowest delay taken, next to the negative ones refused above.
    list.Put("CellTipsDelay", 0);
    CHECK(list.Get("CellTipsDelay") == 0);

    ComboFixture combo;
    check(combo, comboCases);
    // A drop-down below one pixel wide is as wide as the edit portion.
    combo.Put("DropdownWidth", -1);
}

TEST_CASE("settings: a column's texts are read back whole, however long") {
    ListFixture list;
    list.Bind(10);
    // The distinct ending shows whether the tail was cut. This text has 3003 characters, and the
    // shorter one below has 252 + 3 = 255.
    const std::string text = std::string(3000, 'w') + "end";
    // A caption and a footer have a limit of their own.
    const std::string longest = std::string(252, 'c') + "end";
    const std::pair<const char*, std::string> cases[] = {
        {"Caption", longest}, {"FooterText", longest}, {"DataField", text}, {"NumberFormat", text}};
    for (const auto& [property, value] : cases) {
        const std::string path = std::string("Columns(0).") + property;
        CAPTURE(path);
        list.Put(path, value);
        CHECK(list.Get(path) == value);
    }
    list.Put("ListField", text);
    // Settling between the put and the read means that the text must still be whole once the list
    // has dealt with the change.
    list.Settle();
    CHECK(list.Get("ListField") == text);
}

TEST_CASE("settings: Null is refused where it has no meaning, and Nothing where no object is optional") {
    ListFixture list;
    list.Bind(20);
    InterfacePtr<ITypeInfo> type;
    REQUIRE(list.Dispatch()->GetTypeInfo(0, 0, type.Put()) == S_OK);
    // A set, so a property with both a plain store and a store by reference is tried once, and the
    // names come out in sorted order.
    std::set<std::string> properties;
    // Type information can describe a property as a variable or as accessor functions, so both are
    // walked. Read-only variables are left out because no put could succeed.
    for (UINT index = 0; index < AttributesOf(*type)->cVars; ++index) {
        const auto variable = VariableOf(*type, index);
        if (!(variable->wVarFlags & VARFLAG_FREADONLY)) properties.insert(NameOf(*type, variable->memid).Text());
    }
    for (UINT index = 0; index < AttributesOf(*type)->cFuncs; ++index) {
        const auto function = FunctionOf(*type, index);
        const bool isStore = function->invkind == INVOKE_PROPERTYPUT || function->invkind == INVOKE_PROPERTYPUTREF;
        // A store with one parameter takes just the new value. Stores with more parameters need an
        // index as well and cannot be tried by name alone.
        if (isStore && function->cParams == 1) properties.insert(NameOf(*type, function->memid).Text());
    }
    // Guards against passing on an empty or nearly empty list of names.
    REQUIRE(properties.size() > 80);

    // Collects the names that took the value, each followed by a space. The set is sorted, so the
    // expected strings below are in the same order, and a failure shows which name is extra or
    // absent.
    std::string takingNull, takingNothing;
    for (const std::string& name : properties) {
        // The value is read first and put back afterwards where it could be read, so that a Null
        // or Nothing that was taken does not carry over into the test of the next name.
        const Outcome before = list.TryGet(name);
        if (list.TryPut(name, Variant::Null()).Error() == 0) takingNull += name + " ";
        if (list.TryPut(name, static_cast<IDispatch*>(nullptr)).Error() == 0) takingNothing += name + " ";
        if (SUCCEEDED(before.result)) list.TryPut(name, before.value);
    }
    // Null names no member, no text, no bound value (an empty field) and no icon; Nothing unbinds, and lets the array
    // and the icon go.
    CHECK(takingNull == "BoundText ListField MouseIcon RowMember Text ");
    CHECK(takingNothing == "Array MouseIcon RowSource ");
}

TEST_CASE("settings: the data views exclude splits and rows of several lines") {
    ListFixture list;
    list.Put("MultipleLines", vnlFixed);
    // The exclusion holds from both sides, with an error for each: here the lines block the group
    // view, and further down the group view blocks the lines. Each has to be switched off before
    // the other can be switched on.
    CHECK(list.TryPut("DataView", vnlGroupView).Error() == 6172);
    list.Put("MultipleLines", vnlDisabled);
    list.Put("DataView", vnlGroupView);
    CHECK(list.TryPut("MultipleLines", vnlFixed).Error() == 6171);
    list.Put("DataView", vnlNormalView);
    // The view is back to normal by now, so the second split is what makes the next put fail, with
    // an error other than the one for lines.
    list.Call("Splits.Add", {1});
    CHECK(list.TryPut("DataView", vnlGroupView).Error() == 6283);
}

TEST_CASE("settings: a designer is kept from what belongs to a running control") {
    ListFixture list{{.designMode = true}};
    // Each of these is refused in both directions at design time, with one error for the read and
    // another for the put. The value 1 is a plain number that serves for all of them.
    for (const std::string_view property : {"Row", "Col", "SpringMode", "ApproxCount", "AllowColMove", "ScrollBars"}) {
        CAPTURE(property);
        CHECK(list.TryGet(property).Error() == NotReadable);
        CHECK(list.TryPut(property, 1).Error() == NotSettable);
    }
    // This put is expected to answer 394, the number that refused reads give, and not the 383 of
    // the loop above.
    CHECK(list.TryPut("VScrollWidth", 300).Error() == NotReadable);
    CHECK(list.TryGet("HeadingStyle").Error() == NotReadable);
    // With no icon set, the designer gets a text to show, whereas a running list answers 0, as the
    // mouse icon test below checks.
    CHECK(list.Get("MouseIcon") == "(None)");
}

TEST_CASE("settings: the font is the style's, and a change to the object reaches it") {
    ListFixture list;
    // Measured before the font grows, so that the row height can be shown to follow the font. The
    // font is put through the control and read through its style, which shows that both paths
    // reach the same one.
    const Value lineHeight = list.Get("RowHeight");
    list.Put("Font.Size", 24);
    list.Put("Font.Bold", true);
    CHECK(list.Get("Style.Font.Bold") == true);
    CHECK(list.Get("Font.Size") == 24);
    CHECK(list.Get("RowHeight").Number() > lineHeight.Number());

    list.Put("RowHeight", 1500);
    // Zero is taken, unlike -1, and drops the explicit 1500: the height read next must be smaller.
    list.Put("RowHeight", 0);
    CHECK(list.Get("RowHeight").Number() < 1500);
}

TEST_CASE("settings: a control's font larger than a style holds is brought down to the largest, never wrapped") {
    // Each fixture is a temporary that lives until its call ends, so the list is gone before the
    // combo is made.
    CheckFontSizeIsBounded(ListFixture{}, "Style.Font");
    CheckFontSizeIsBounded(ComboFixture{}, "Style.Font");
}

TEST_CASE("settings: the mouse icon takes an icon, which outlives the grid's") {
    ListFixture list;
    const InterfacePtr<IDispatch> picture = WarningIconPicture();

    list.Put("MouseIcon", picture.Get());
    // Keeps the object that the list handed out while the next line makes the list let go of its
    // icon.
    const ScriptObject read = list.Object("MouseIcon");
    list.Put("MouseIcon", static_cast<IDispatch*>(nullptr));
    CHECK(list.Get("MouseIcon") == 0);
    // CopyIcon fails on a handle that has been destroyed, so a copy proves that the icon is still
    // alive. The handle arrives as a 32-bit number and is widened to pointer size first.
    CHECK(OwnedIcon(CopyIcon(static_cast<HICON>(LongToHandle(read.Get("Handle").Int())))));
}

TEST_CASE("settings: every declared property answers, and takes its own value back") {
    // doctest runs the body again for each subcase, so every one of them starts with a new
    // fixture. It is created unopened because the subcases differ in whether and how they open it.
    ListFixture list{NotOpened};
    bool sited = true;
    SUBCASE("bound") {
        list.Open();
        list.Bind(50);
        list.Put("Row", 0);
    }
    SUBCASE("without rows") { list.Open(); }
    SUBCASE("without a site") { sited = false; }

    InterfacePtr<ITypeInfo> type;
    REQUIRE(list.Dispatch()->GetTypeInfo(0, 0, type.Put()) == S_OK);
    // Read-only properties stay in here, as the loop below accepts a refused put. A name declared
    // twice is merely tested twice.
    std::vector<MEMBERID> properties;
    for (UINT index = 0; index < AttributesOf(*type)->cVars; ++index)
        properties.push_back(VariableOf(*type, index)->memid);
    for (UINT index = 0; index < AttributesOf(*type)->cFuncs; ++index) {
        const auto function = FunctionOf(*type, index);
        if (function->invkind == INVOKE_PROPERTYGET) properties.push_back(function->memid);
    }
    REQUIRE(properties.size() > 100);

    for (const MEMBERID property : properties) {
        const std::string name = NameOf(*type, property).Text();
        CAPTURE(name);
        const Outcome read = list.TryGet(name);
        // A property may refuse to answer in the state at hand, for example without rows, but it
        // may not be unknown. After any other failure there is no value to put back.
        CHECK(read.result != DISP_E_MEMBERNOTFOUND);
        if (FAILED(read.result)) continue;
        // Objects are put back as well but not compared, since two reads need not hand out the
        // same pointer.
        const bool isObject = read.value.vt == VT_DISPATCH || read.value.vt == VT_UNKNOWN;
        if (SUCCEEDED(list.TryPut(name, read.value).result) && !isObject) {
            const Outcome again = list.TryGet(name);
            CHECK(again.result == read.result);
            CHECK(again.value == read.value);
        }
        // Lets the effects of one put finish before the next property is tried. Without a site the
        // control was never opened, so this is skipped.
        if (sited) list.Settle();
    }
}

}  // namespace
}  // namespace vtl::test
