#include <doctest.h>

#include "framework/win32/safe_array.h"
#include "resources/enumerations.h"
#include "support/container/saved_state.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

Variant ByteArray(const std::vector<std::uint8_t>& bytes) { return Variant(SafeArray::FromBytes(bytes), VT_UI1); }

std::vector<std::uint8_t> BytesOf(const Value& value) {
    REQUIRE(value.vt == (VT_ARRAY | VT_UI1));
    const auto bytes = ElementsOf<std::uint8_t>(value.parray);
    return {bytes.begin(), bytes.end()};
}

TEST_CASE("PrintInfos: a new list shows one default PrintInfo, and names stay unique") {
    ListFixture list;
    CHECK(list.Get("PrintInfos.Count") == 1);
    CHECK(list.Get("PrintInfos(0).Name") == "DefaultPrintInfo");
    CHECK(list.Get("PrintInfos(0).PreviewPageOf") == R"(Page \p of \P)");
    CHECK(list.Get("PrintInfos.Item.Default") == true);
    CHECK(list.Get(R"(PrintInfos("DefaultPrintInfo").Name)") == "DefaultPrintInfo");

    CHECK(list.TryCall("PrintInfos.Add", {"Wide"}).Error() == 0);
    CHECK(list.TryCall("PrintInfos.Add", {"Wide"}).Error() == 6257);
    CHECK(list.TryCall("PrintInfos.Add", {""}).Error() == 6257);
    CHECK(list.TryPut(R"(PrintInfos("Wide").Name)", "DefaultPrintInfo").Error() == 6257);
    CHECK(list.Get("PrintInfos.Count") == 2);
    CHECK(list.TryGet("PrintInfos(2)").Error() == 6256);

    const ScriptObject wide = list.Object(R"(PrintInfos("Wide"))");
    for (const auto& [copies, stored] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {3, 3}}) {
        wide.Put("NumberOfCopies", copies);
        CHECK(wide.Get("NumberOfCopies") == stored);
    }
    // A number that no Integer holds is of the wrong type, as a text is, and changes nothing.
    for (const Variant& refused : {Variant(100000L), Variant(-40000.0), Variant("many")})
        CHECK(wide.TryPut("NumberOfCopies", refused).result == DISP_E_TYPEMISMATCH);
    CHECK(wide.Get("NumberOfCopies") == 3);
}

TEST_CASE("PrintInfos: enumerating a new list gives the implicit default") {
    ListFixture list;
    const auto items = list.Each("PrintInfos");
    REQUIRE(items.size() == 1);
    CHECK(ScriptObject(items[0].pdispVal).Get("Name") == "DefaultPrintInfo");
}

TEST_CASE("PrintInfo: Settings take a one-dimensional array of bytes, and keep their bytes otherwise") {
    ListFixture list;
    const ScriptObject info = list.Object("PrintInfos(0)");
    CHECK(BytesOf(info.Get("Settings")).empty());
    const std::vector<std::uint8_t> bytes{1, 2, 0, 255, 7};
    info.Put("Settings", ByteArray(bytes));
    CHECK(BytesOf(info.Get("Settings")) == bytes);
    CHECK(BytesOf(list.Get("PrintInfos(0).Settings")) == bytes);

    // A script's array holds Variants, each a byte or a number that a byte holds.
    const auto arrayOf = [](VARTYPE type, std::vector<Variant> elements) {
        Variant array;
        array.vt = VT_ARRAY | type;
        array.parray = SafeArrayCreateVector(type, 1, static_cast<ULONG>(elements.size()));
        for (LONG index = 0; index < std::ssize(elements); ++index) {
            LONG at = index + 1;
            Variant& element = elements[static_cast<size_t>(index)];
            REQUIRE(SafeArrayPutElement(array.parray, &at,
                                        type == VT_VARIANT ? static_cast<void*>(&element) : &element.lVal) == S_OK);
        }
        return array;
    };
    info.Put("Settings", arrayOf(VT_VARIANT, {Variant(BYTE{4}), Variant(3.0), Variant("2")}));
    CHECK(BytesOf(info.Get("Settings")) == std::vector<std::uint8_t>{4, 3, 2});
    info.Put("Settings", arrayOf(VT_I4, {Variant(200L), Variant(0L)}));
    CHECK(BytesOf(info.Get("Settings")) == std::vector<std::uint8_t>{200, 0});
    info.Put("Settings", ByteArray(bytes));

    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    Variant square;
    square.vt = VT_ARRAY | VT_UI1;
    square.parray = SafeArrayCreate(VT_UI1, 2, bounds);
    for (const Variant& refused : {square, arrayOf(VT_VARIANT, {Variant(1L), Variant("x")}),
                                   arrayOf(VT_I4, {Variant(256L)}), arrayOf(VT_BSTR, {}), Variant(5)}) {
        CHECK(info.TryPut("Settings", refused).result == DISP_E_TYPEMISMATCH);
        CHECK(BytesOf(info.Get("Settings")) == bytes);
    }

    Variant shorter = ByteArray({9, 8});
    Variant byReference;
    byReference.vt = VT_BYREF | VT_ARRAY | VT_UI1;
    byReference.pparray = &shorter.parray;
    info.Put("Settings", byReference);
    CHECK(BytesOf(info.Get("Settings")) == std::vector<std::uint8_t>{9, 8});
    info.Put("Settings", "");
    CHECK(BytesOf(info.Get("Settings")).empty());
}

TEST_CASE("PrintInfo: menu texts exist for the menu's commands only") {
    ListFixture list;
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Call("SetMenuText", {vnlMenuNextPage, "Onward"});
    CHECK(info.Call("GetMenuText", {vnlMenuNextPage}) == "Onward");
    CHECK(info.Call("GetMenuText", {vnlMenuPrint}) == "");
    for (const int outside : {-1, vnlMenuWholePage + 1, 1'000'000'000}) {
        CAPTURE(outside);
        CHECK(info.TryCall("SetMenuText", {outside, "Lost"}).Error() == 380);
        CHECK(info.Call("GetMenuText", {outside}) == "");
    }
}

TEST_CASE("PrintInfo: font substitutions ignore case, and removing an unknown one adds nothing") {
    ListFixture list;
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Call("SubstituteFont", {"Garamond"});
    CHECK(info.Call("GetSubstituteFont", {"Garamond"}) == "Garamond");
    info.Call("SubstituteFont", {"Garamond", "Liberation Serif"});
    info.Call("SubstituteFont", {"GARAMOND", "Tahoma"});
    CHECK(info.Call("GetSubstituteFont", {"garamond"}) == "Tahoma");
    info.Call("SubstituteFont", {"gAramond"});
    CHECK(info.Call("GetSubstituteFont", {"Garamond"}) == "Garamond");
    CHECK(info.TryCall("SubstituteFont", {"", "Tahoma"}).result == E_FAIL);
    CHECK(info.TryCall("SubstituteFont", {"Garamond", 4}).result == DISP_E_TYPEMISMATCH);
    CHECK(info.Call("GetSubstituteFont", {7}) == 7);
}

TEST_CASE("PrintInfo: a loaded page font follows the control's until one was set, and defaults come back") {
    ListFixture list;
    list.Call("PrintInfos.Add", {"Report"});
    const ScriptObject report = list.Object(R"(PrintInfos("Report"))");
    report.Put("PageHeaderFont", list.Get("Font"));
    report.Put("PageHeaderFont.Name", "Liberation Mono");
    REQUIRE(report.Get("PageHeaderFont.Name") == "Liberation Mono");
    REQUIRE(report.Get("PageFooterFont.Name") == list.Get("Font.Name"));
    report.Put("PageHeader", "Stock");
    report.Put("Default", true);
    report.Put("PreviewInitZoom", 150);
    report.Put("PreviewInitScreenFill", 60);
    report.Put("PreviewAllowFileOps", true);
    // These belong to one run of the program.
    report.Put("RangeOfPages", "2-3");
    report.Call("SetMenuText", {vnlMenuPrint, "Out"});
    report.Call("SubstituteFont", {"Garamond", "Tahoma"});
    report.Put("SettingsOrientation", 2);

    for (const bool asText : {false, true}) {
        CAPTURE(asText);
        ListFixture loaded{NotOpened};
        loaded.Open(*SaveToBag(list.Unknown(), asText));
        loaded.Put("Font.Name", "Liberation Serif");
        REQUIRE(loaded.Get("Font.Name") == "Liberation Serif");
        const ScriptObject info = loaded.Object(R"(PrintInfos("Report"))");
        CHECK(info.Get("PageHeader") == "Stock");
        CHECK(info.Get("Default") == true);
        CHECK(info.Get("PageHeaderFont.Name") == "Liberation Mono");
        CHECK(info.Get("PageFooterFont.Name") == "Liberation Serif");
        CHECK(info.Get("PreviewPageOf") == R"(Page \p of \P)");
        CHECK(info.Get("NumberOfCopies") == 1);
        CHECK(info.Get("PreviewInitZoom") == 150);
        CHECK(info.Get("PreviewInitScreenFill") == 60);
        CHECK(info.Get("PreviewAllowFileOps") == true);
        CHECK(info.Get("RangeOfPages") == "");
        CHECK(info.Call("GetMenuText", {vnlMenuPrint}) == "");
        CHECK(info.Call("GetSubstituteFont", {"Garamond"}) == "Garamond");
        CHECK(info.Get("SettingsOrientation") != 2);
    }
    ListFixture fromStream{NotOpened};
    fromStream.Open(SaveToBytes(list.Unknown()));
    fromStream.Put("Font.Name", "Liberation Serif");
    CHECK(fromStream.Get(R"(PrintInfos("Report").PageHeaderFont.Name)") == "Liberation Mono");
    CHECK(fromStream.Get(R"(PrintInfos("Report").PageFooterFont.Name)") == "Liberation Serif");
}

}  // namespace
}  // namespace vtl::test
