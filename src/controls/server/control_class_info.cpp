/*
 * Describes a control class to the framework and to the system: the table of its properties, its
 * status bits, its help directory and its component categories. SharedControlProperties collects
 * the rows that controls have in common, and a ControlClassInfo is then built from a class
 * description and such a collection. The base class gets a table that looks into the rows, so the
 * object keeps the rows itself for as long as it lives.
 */
#include "controls/server/control_class_info.h"

#include <comcat.h>
#include <objsafe.h>

#include "controls/properties/choice_fillers.h"
#include "framework/win32/guard.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

using namespace dispid::control;

// Works on its own copy, so the constructor can complete the description before the base class is
// built and the caller's description stays as it was.
ClassDescription WithProperties(ClassDescription description, PropTable properties) {
    description.properties = properties;
    return description;
}

void AddSettings(PropertyRows& rows) {
    rows.Add({Caption, LayoutFileName, ListField, BoundColumn, AddItemSeparator, RowMember},
             SavedSetting.Type(VT_BSTR));
    // ListField already has a row with its type and saving; this second one adds only the function
    // that fills in its choices.
    rows.Add({ListField}, AnyMember.Browse({.filler = FillDataFieldChoices}));
    // Of the line counts only HeadLines is given a range; FootLines has its type alone, in the
    // next row.
    rows.Add({HeadLines}, SavedSetting.Type(VT_R4).Range(0, 10));
    rows.Add({FootLines, CellTipsWidth}, SavedSetting.Type(VT_R4));
    rows.Add({CellTipsDelay, MatchEntryTimeout, AnimateWindowTime}, SavedSetting.Type(VT_I4));
    rows.Add({RowDividerColor, RowSubDividerColor}, SavedSetting.Type(VT_I4).Browse({.color = true}));
    rows.Add({EmptyRows, IntegralHeight, RightToLeft, ScrollTrack}, SavedSetting.Type(VT_BOOL));
    rows.Add({ScrollTips}, SavedSetting.Type(VT_BOOL).Default(false));
    rows.Add({MouseIcon}, SavedSetting.Type(VT_VARIANT).Browse({.picture = true, .icon = true, .cursor = true}));
    // AnimateWindow is also a function of the Windows API, so the bare name would be ambiguous
    // here and has to be qualified.
    rows.Add({Appearance, DefColWidth, BorderStyle, Enabled, DataMode, CellTips, MousePointer,
              dispid::control::AnimateWindow, AnimateWindowDirection, AnimateWindowClose},
             SavedSetting);
}

/// The styles and the splits save these, but a form may still name them.
void AddSettingsSavedElsewhere(PropertyRows& rows) {
    rows.Add({BackColor, ForeColor}, SavedSetting.NoOwnSave().Type(VT_I4).Browse({.color = true}));
    rows.Add({Font}, SavedSetting.NoOwnSave().Type(VT_DISPATCH).Browse({.font = true}));
    // The load order is given although the property is not saved by itself, so a form that does
    // name it still has a stage at which it is read.
    rows.Add({ScrollBars}, AnyMember.Persistent(load_order::Settings).NoOwnSave());
    rows.Add({AllowRowSizing}, AnyMember.Type(VT_BOOL).Persistent(load_order::RowSizing).NoOwnSave());
}

// The load_order value ties a member to a stage of loading. The headers, the footers and
// MultipleLines share one stage, and StyleDefs and LayoutName share another, so nothing here
// orders the members within a stage.
void AddLayout(PropertyRows& rows) {
    rows.Add({Splits}, AnyMember.Type(VT_DISPATCH).Persistent(load_order::Splits).Indexed());
    rows.Add({RowDividerStyle}, AnyMember.Persistent(load_order::RowDividers).Listed());
    rows.Add({Columns}, AnyMember.Type(VT_DISPATCH).Persistent(load_order::Columns).Indexed());
    rows.Add({ColumnHeaders, ColumnFooters}, AnyMember.Type(VT_BOOL).Persistent(load_order::Bands).Listed());
    rows.Add({MultipleLines}, AnyMember.Persistent(load_order::Bands).Listed());
    rows.Add({StyleDefs}, AnyMember.Type(VT_BLOB).Persistent(load_order::Styles).Listed());
    rows.Add({LayoutName}, AnyMember.Type(VT_BSTR).Persistent(load_order::Styles).Listed());
}

// None of these rows is given a load order here; they add such facts as the type, or whether the
// member takes an index.
void AddUnsavedMembers(PropertyRows& rows) {
    rows.Add({Style, HeadingStyle, FooterStyle, CaptionStyle, HighlightRowStyle, EvenRowStyle, OddRowStyle},
             StyleSetting);
    rows.Add({RowSource}, AnyMember.Type(VT_UNKNOWN).SubObject(RowMember));
    rows.Add({RowHeight}, AnyMember.Validated());
    rows.Add({Bookmark}, AnyMember.Type(VT_VARIANT));
    rows.Add({CaptureImage}, AnyMember.Type(VT_DISPATCH));
    rows.Add({VisibleRows}, AnyMember.Type(VT_I2));
    // A script that is bound late passes the index of `Styles("Normal")` to the property itself.
    rows.Add({Styles, SelBookmarks, Layouts, GroupColumns}, AnyMember.Type(VT_DISPATCH).Indexed());
}

}  // namespace

// The pattern comes by value, so writing each id into it leaves the caller's constant alone. Rows
// are appended without a search for earlier ones: a member that is added twice has two rows, in
// the order of the calls.
void PropertyRows::Add(std::initializer_list<DISPID> members, PropTableEntry pattern) {
    for (const DISPID member : members) {
        pattern.dispid = member;
        rows_.push_back(pattern);
    }
}

// Every call builds a new collection, so a caller can add rows for its own class without touching
// those of another.
PropertyRows SharedControlProperties() {
    PropertyRows rows;
    AddSettings(rows);
    AddSettingsSavedElsewhere(rows);
    AddLayout(rows);
    AddUnsavedMembers(rows);
    return rows;
}

// Moving the rows leaves them where the base was told they are.
ControlClassInfo::ControlClassInfo(const ClassDescription& description, PropertyRows properties)
    : ClassInfo(WithProperties(description, properties.Table())), properties_(std::move(properties)) {}

// Adds to the base's bits the one that tells a container it may align the control to an edge.
DWORD ControlClassInfo::GetMiscStatus() const { return ClassInfo::GetMiscStatus() | OLEMISC_ALIGNABLE; }

RcString ControlClassInfo::GetHelpDirectory() const {
    // The key ends in the name of the type library, and its unnamed value is read. A missing key,
    // a value that is not a string or a path longer than MAX_PATH makes the read fail, and the
    // result is then an empty string.
    const std::string key = std::string("Software\\Zelk\\") + GetName(NameKind::Library).Text() + "\\HelpDirectory";
    char directory[MAX_PATH];
    DWORD size = sizeof directory;
    const LSTATUS read =
        RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, directory, &size);
    return read == ERROR_SUCCESS ? RcString(directory) : RcString();
}

HRESULT ControlClassInfo::RegisterCategories() const {
    InterfacePtr<ICatRegister> categories;
    // COM must be initialized on the calling thread. Failing to create the category manager does
    // end the registration with that error, unlike a failure to write the categories below.
    VTL_RETURN_IF_FAILED(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(categories.Put())));
    CATID implemented[] = {CATID_Control, CATID_SafeForInitializing, CATID_PersistsToPropertyBag,
                           CATID_PersistsToStreamInit, CATID_PersistsToStorage};
    // The categories only tell containers what the control can do: an installation that cannot write them still
    // has a control that works, so that their result is not the registration's.
    categories->RegisterClassImplCategories(GetGuid(GuidKind::Class), std::size(implemented), implemented);
    return S_OK;
}

}  // namespace vtl
