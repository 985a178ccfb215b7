/*
 * Compares the server's type library with what the C++ code and scripts expect of it: identifiers,
 * declarations, flags, help sentences, enumerations and virtual tables. Most tests take a type by
 * name with FindType, or every type with DescribeAll, and work on the plain views that Describe
 * returns. Expected values stand in tables inside the tests, next to the loops that go through
 * them. The library is loaded afresh by each of these lookups, so the tests share no state and can
 * run in any order.
 */
#include <doctest.h>

#include <set>

#include "framework/automation/collection.h"
#include "framework/win32/bstr.h"
#include "framework/win32/scope_exit.h"
#include "library_view.h"
#include "resources/dispids.h"
#include "resources/dual_interfaces.h"
#include "resources/guids.h"
#include "resources/saved_dispids.h"
#include "resources/string_ids.h"
#include "server_module.h"

namespace vtl {
namespace {

/// The collections answer their bounds without declaring them; the others only travel in saved forms. The combo's
/// drop-down height is left out, since its id is also a split's declared member.
const std::set<DISPID> Undeclared{
    collection_dispid::LowerBound,      collection_dispid::UpperBound,    saved_dispid::LayoutType,
    saved_dispid::ColumnValueItemFlags, saved_dispid::ComboDropDownWidth, saved_dispid::ColumnMaxComboItems,
    saved_dispid::PersistedAsPixels,    saved_dispid::DefaultValueItem,   saved_dispid::SplitUserFlags,
    saved_dispid::PrintStateFlags,
};

/// Every declaration of a DISPID, in the library's order.
std::string Declarations(const std::string& type, DISPID dispid) {
    std::string text;
    // The getter and the setters of a property share one DISPID, so several functions can match.
    // No match leaves the text empty, and the tables below use an empty text for a member that
    // must not be declared.
    for (const auto& function : Describe(*FindType(type)).functions) {
        if (function.dispid == dispid) text += (text.empty() ? "" : "; ") + function.declaration;
    }
    return text;
}

// For a class the index counts its interfaces in the order of their declaration. For a dual
// interface the index -1, cast to UINT, leads from the dispatch side to the table side.
InterfacePtr<ITypeInfo> ImplementedType(ITypeInfo& type, UINT index) {
    HREFTYPE reference = 0;
    InterfacePtr<ITypeInfo> implemented;
    REQUIRE(type.GetRefTypeOfImplType(index, &reference) == S_OK);
    REQUIRE(type.GetRefTypeInfo(reference, implemented.Put()) == S_OK);
    return implemented;
}

/// Under the Itanium ABI, a pointer to a virtual method begins with its offset in the table, plus one.
template <class Method>
int SlotOf(Method method) {
    // A pointer to a method is larger than one word, and only its first word is copied. The added
    // one disappears in the division: slot 2 has the offset 16 with eight-byte pointers, is stored
    // as 17, and 17 / 8 is 2 again.
    std::uintptr_t offset = 0;
    std::memcpy(&offset, &method, sizeof offset);
    return static_cast<int>(offset / sizeof(void*));
}

TEST_CASE("the library and its classes carry the identifiers that the code uses") {
    const auto library = LoadServerLibrary();
    TLIBATTR* attributes = nullptr;
    REQUIRE(library->GetLibAttr(&attributes) == S_OK);
    const ScopeExit release([&] { library->ReleaseTLibAttr(attributes); });
    CHECK(attributes->guid == libid::VantleList70);
    CHECK(attributes->wMajorVerNum == 7);
    CHECK(attributes->wMinorVerNum == 0);
    // The expected kind follows the pointer size of the test program, so the same check serves a
    // 32-bit and a 64-bit build.
    CHECK(attributes->syskind == (sizeof(void*) == 4 ? SYS_WIN32 : SYS_WIN64));

    // The order within each list is part of the expectation: the interface that programs call
    // comes first, at index 0, and the events, for the classes that have them, at index 1.
    const std::pair<GUID, std::vector<GUID>> classes[] = {
        {clsid::VtlList, {iid::IVantleListCtrl, iid::VantleListEvents}},
        {clsid::VtlCombo, {iid::IVantleComboCtrl, iid::VantleComboEvents}},
        {clsid::Style, {iid::StyleDisp}},
        {clsid::ValueItem, {iid::ValueItemDisp}}};
    for (const auto& [clsid, interfaces] : classes) {
        InterfacePtr<ITypeInfo> coclass;
        REQUIRE(library->GetTypeInfoOfGuid(clsid, coclass.Put()) == S_OK);
        for (UINT i = 0; i < interfaces.size(); ++i) {
            CHECK(Describe(*ImplementedType(*coclass, i)).guid == interfaces[i]);
            int flags = 0;
            coclass->GetImplTypeFlags(i, &flags);
            // The comparison is for equality, so a further flag fails as well. Index 0 must be the
            // default alone, which is 1, and index 1 the default source of events, which is 1 | 2
            // = 3.
            CHECK(flags == (IMPLTYPEFLAG_FDEFAULT | (i == 0 ? 0 : IMPLTYPEFLAG_FSOURCE)));
        }
    }
}

TEST_CASE("every type resolves, stands once, and gives each member's help sentence through the server") {
    std::set<std::string> names;
    for (const auto& type : DescribeAll()) {
        CAPTURE(type.name);
        // insert reports false in its second half when the name is already in the set, which is
        // how a type that stands twice is found.
        CHECK(names.insert(type.name).second);
        CHECK_FALSE(type.help.empty());
        if (type.kind == TKIND_DISPATCH) CHECK(DocumentationOf(type.helpStringContext) == type.help);
        for (const auto& function : type.functions) {
            CAPTURE(function.name);
            CHECK_FALSE(function.help.empty());
            // The sentence is held twice, in the library and behind the server's documentation
            // entry point. Comparing the two catches a context number that leads to the sentence
            // of another member.
            CHECK(DocumentationOf(function.helpStringContext) == function.help);
            CHECK(function.helpContext == function.helpStringContext);
            CHECK_FALSE(Undeclared.contains(function.dispid));
        }
    }
    // The loop compares the library with itself and with the server, and would still pass if a
    // context changed on all sides together. These two lines hold one number and one string to
    // fixed values.
    CHECK(Describe(*FindType("RowBuffer")).helpContext == 390215);
    CHECK(ServerString(10215) == "Used to transfer data to/from unbound mode events");
}

TEST_CASE("members are declared as the dispatcher and scripts need them") {
    // Each row gives all declarations of one DISPID in the library's order. "put" assigns a value
    // and "set" an object reference, so Font has both while BackColor, a plain number, has only
    // "put".
    const struct {
        const char* type;
        DISPID dispid;
        const char* declarations;
    } cases[] = {
        {"IVantleListCtrl", DISPID_BACKCOLOR, "get stdole.OLE_COLOR BackColor(); put void BackColor(stdole.OLE_COLOR)"},
        {"IVantleListCtrl", DISPID_FONT,
         "get stdole.Font* Font(); put void Font(stdole.Font*); set void Font(stdole.Font*)"},
        {"IVantleListCtrl", DISPID_HWND, "get stdole.OLE_HANDLE hWnd()"},
        {"IVantleListCtrl", dispid::control::DataMode,
         "get enum DataModeConstants DataMode(); put void DataMode(enum DataModeConstants)"},
        {"IVantleListCtrl", dispid::control::CellContaining,
         "bool CellContaining(float X, float Y, long* RowAt, short* ColAt)"},
        {"IVantleListCtrl", dispid::control::OLEDrag, ""},
        {"IVantleComboCtrl", dispid::control::OLEDrag, "void OLEDrag()"},
        {"IVantleComboCtrl", dispid::control::LayoutUrl, ""},
        {"IVantleComboCtrl", dispid::control::AddItem, "void AddItem(BSTR Item, VARIANT Index?)"},
        {"VantleListEvents", 52, "void RowChange()"},
        {"VantleComboEvents", 52, "void ItemChange()"},
        {"VantleListEvents", 18, "void UnboundReadData(RowBuffer* RowBuf, VARIANT* StartLocation, bool ReadPriorRows)"},
        {"Column", dispid::column::Style, "get StyleDisp* Style(); put void Style(VARIANT); set void Style(VARIANT)"},
        {"Column", dispid::column::ValueItems, "get ValueItems* ValueItems()"},
        {"StyleDisp", dispid::style::BorderType, "get short BorderType(); put void BorderType(short)"},
        // Internal properties that the objects answer among themselves, out of the scripts' sight.
        {"Column", 16, ""},
        {"Column", 47, ""},
        {"Column", 70, ""},
        {"Split", 1, ""},
        {"StyleDisp", 3, ""},
        {"Columns", DISPID_VALUE, "get Column* Item(VARIANT Index)"},
        {"Styles", DISPID_VALUE,
         "get StyleDisp* Item(VARIANT Index); put void Item(VARIANT Index, StyleDisp*); "
         "set void Item(VARIANT Index, StyleDisp*)"},
        {"Columns", DISPID_NEWENUM, "get IUnknown* _NewEnum()"},
        {"PrintInfos", DISPID_VALUE, "get PrintInfo* Item(VARIANT Index?)"},
        {"RowBuffer", dispid::row_buffer::Value,
         "get VARIANT Value(long Row, short Col); put void Value(long Row, short Col, VARIANT)"},
        {"DataObject", dispid::data_object::SetData, "void SetData(VARIANT Value?, VARIANT Format?)"},
    };
    // CHECK lets the loop go on after a mismatch, so one run reports every row that differs.
    for (const auto& [type, dispid, declarations] : cases) CHECK(Declarations(type, dispid) == declarations);
}

TEST_CASE("only BoundText notifies the container, and internal properties are hidden") {
    for (const auto& function : Describe(*FindType("IVantleComboCtrl")).functions) {
        CAPTURE(function.name);
        constexpr WORD Notifying = FUNCFLAG_FBINDABLE | FUNCFLAG_FREQUESTEDIT;
        // Both bits are masked out and compared at once. BoundText must have the two together, and
        // every other function neither; one bit alone equals neither expected value and fails in
        // both cases.
        CHECK((function.flags & Notifying) == (function.name == "BoundText" ? Notifying : 0));
        const bool internal = function.name == "ISVServices" || function.name == "_StyleDefs";
        // The flag is compared with the expectation in both directions, so an internal property
        // that shows fails just as a public one that is hidden.
        CHECK(((function.flags & FUNCFLAG_FHIDDEN) != 0) == internal);
    }
}

std::set<DISPID> DispidsOf(const char* type) {
    std::set<DISPID> dispids;
    // The loop keeps the temporary view alive through its member, while the type behind it is
    // already released. That works because a view holds its own copies of strings and numbers. The
    // set then folds the getter and setters of a property into one id.
    for (const auto& function : Describe(*FindType(type)).functions) dispids.insert(function.dispid);
    return dispids;
}

// The set is taken by value, so the caller's own stays whole. An id that is not in it is passed
// over without an error.
std::set<DISPID> Without(std::set<DISPID> dispids, const std::vector<DISPID>& left) {
    for (const DISPID each : left) dispids.erase(each);
    return dispids;
}

TEST_CASE("each control declares what it answers, and the events of its own bookkeeping reach no sink") {
    // Each list is checked in two ways below: its ids must be present or absent as its row says,
    // and the ids left after taking the lists away must be the same for both controls. A member
    // added to one control alone therefore has to be entered here too.
    const std::vector<DISPID> listOnly{48,  53,  128, 132, 169, 170, 171, 172, 173, 174,
                                       175, 177, 180, 181, 187, 194, 195, 218, 219};
    const std::vector<DISPID> comboOnly{57,  58,  65,  66,  67,  129, 130, 131, 133, 134, 135, 136,
                                        140, 141, 142, 157, 159, 160, 161, 168, 193, 197, 225, 231};
    // Events are numbered apart from properties and methods, so the same number may stand in lists
    // of both kinds: 48 is a member of the list control above and an event of the combo below.
    const std::vector<DISPID> listEventsOnly{65, 69, 70, 71, 73, 74};
    const std::vector<DISPID> comboEventsOnly{16, 47, 48, 53, 56, 57, 58, 59, 60, 61, 68};
    const std::vector<DISPID> neither{11, 13, 75, 144, 154};
    const std::vector<DISPID> neitherEvent{2, 3, 4, 5, 6, 7, 8, 19, 20, 21, 24, 25, 26, 27, 33, 34, 35, 37, 44, 45, 46};

    const auto list = DispidsOf("IVantleListCtrl"), combo = DispidsOf("IVantleComboCtrl");
    const auto listEvents = DispidsOf("VantleListEvents"), comboEvents = DispidsOf("VantleComboEvents");
    // The rows hold references, so the vectors and sets above have to outlive the table. Each row
    // names the pair of interfaces that it is checked against, which lets one loop serve both
    // members and events.
    const struct {
        const std::vector<DISPID>& dispids;
        const std::set<DISPID>& list;
        const std::set<DISPID>& combo;
        bool inList, inCombo;
    } cases[] = {{listOnly, list, combo, true, false},
                 {comboOnly, list, combo, false, true},
                 {neither, list, combo, false, false},
                 {listEventsOnly, listEvents, comboEvents, true, false},
                 {comboEventsOnly, listEvents, comboEvents, false, true},
                 {neitherEvent, listEvents, comboEvents, false, false}};
    for (const auto& [dispids, inListInterface, inComboInterface, inList, inCombo] : cases) {
        for (const DISPID dispid : dispids) {
            CAPTURE(dispid);
            // For 57 in the combo's list, the first check demands that the list control lacks it
            // and the second that the combo has it.
            CHECK(inListInterface.contains(dispid) == inList);
            CHECK(inComboInterface.contains(dispid) == inCombo);
        }
    }
    // Whatever is not said to belong to one control belongs to both.
    CHECK(Without(list, listOnly) == Without(combo, comboOnly));
    // An event that only one control declares, and that its list does not name, would be left over
    // on one side and make the sets differ.
    CHECK(Without(listEvents, listEventsOnly) == Without(comboEvents, comboEventsOnly));
}

TEST_CASE("every enumeration has a hidden twin") {
    for (const auto& type : DescribeAll()) {
        // The twins are enumerations too, and without this test the loop would look for a twin of
        // each twin, with two underscores.
        if (type.kind != TKIND_ENUM || type.name.starts_with('_')) continue;
        auto expected = type.constants;
        // The first three characters give way to an underscore, whatever they are:
        // "vnlSeekPartialEQ" becomes "_SeekPartialEQ". The copy is changed in place, while values
        // and order stay, so the twin must match in those as well.
        for (auto& [name, value] : expected) name.replace(0, std::strlen("vnl"), "_");
        const auto twin = Describe(*FindType("_" + type.name));
        CAPTURE(type.name);
        CHECK((twin.flags & TYPEFLAG_FHIDDEN) != 0);
        CHECK(twin.constants == expected);
    }
    const auto find = Describe(*FindType("UnboundFindConstants")).constants;
    // The sixth constant is held to its name and its negative value; at() throws if the
    // enumeration has fewer than six.
    CHECK(find.at(5) == std::pair<std::string, long>{"vnlSeekPartialEQ", -6});
}

TEST_CASE("the dual interfaces have the same virtual tables in the library and in C++") {
    // A caller that is bound to the virtual table finds a method by its position alone, so two
    // methods in a different order in C++ would be called in place of each other. The slots come
    // from the C++ declarations, and the names are those of the library. A property with a getter
    // and a setter takes two entries under one name, which is why these are lists and not maps.
    const std::pair<const char*, std::vector<std::pair<std::string, int>>> tables[] = {
        {"RowBuffer",
         {{"RowCount", SlotOf(&RowBuffer::get_RowCount)},
          {"RowCount", SlotOf(&RowBuffer::put_RowCount)},
          {"ColumnCount", SlotOf(&RowBuffer::get_ColumnCount)},
          {"Bookmark", SlotOf(&RowBuffer::get_Bookmark)},
          {"Bookmark", SlotOf(&RowBuffer::put_Bookmark)},
          {"ColumnName", SlotOf(&RowBuffer::get_ColumnName)},
          {"Value", SlotOf(&RowBuffer::get_Value)},
          {"Value", SlotOf(&RowBuffer::put_Value)},
          {"ColumnIndex", SlotOf(&RowBuffer::get_ColumnIndex)}}},
        {"DataObject",
         {{"Clear", SlotOf(&DataObject::Clear)},
          {"Files", SlotOf(&DataObject::get_Files)},
          {"GetData", SlotOf(&DataObject::GetData)},
          {"GetFormat", SlotOf(&DataObject::GetFormat)},
          {"SetData", SlotOf(&DataObject::SetData)}}},
        {"DataObjectFiles",
         {{"Count", SlotOf(&DataObjectFiles::get_Count)},
          {"_NewEnum", SlotOf(&DataObjectFiles::get_NewEnum)},
          {"Item", SlotOf(&DataObjectFiles::get_Item)},
          {"Add", SlotOf(&DataObjectFiles::Add)},
          {"Remove", SlotOf(&DataObjectFiles::Remove)},
          {"Clear", SlotOf(&DataObjectFiles::Clear)}}}};
    constexpr UINT VirtualTableView = static_cast<UINT>(-1);
    for (const auto& [name, slots] : tables) {
        std::vector<std::pair<std::string, int>> declared;
        // The table side is described here, since the slots are those of its methods. Its own
        // methods start at slot 7, after the three of IUnknown and the four of IDispatch.
        for (const auto& function : Describe(*ImplementedType(*FindType(name), VirtualTableView)).functions) {
            declared.emplace_back(function.name, function.slot);
        }
        // Names, slots and order are compared together, so a method that is missing from either
        // side fails too.
        CHECK(declared == slots);
    }
    // Both sides of a dual interface share one identifier, so the dispatch side that FindType
    // returns can be compared with the C++ interface.
    CHECK(__uuidof(RowBuffer) == Describe(*FindType("RowBuffer")).guid);
}

}  // namespace
}  // namespace vtl
