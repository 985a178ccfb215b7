#include "controls/combo/combo_class_info.h"

#include "controls/combo/vtl_combo.h"
#include "controls/server/control_class_info.h"
#include "resources/dispids.h"
#include "resources/resource_ids.h"

namespace vtl {
namespace {

/// The style decides which windows the combo has, so it is loaded before anything else.
constexpr std::int16_t StyleOrder = 1;

PropertyRows ComboProperties() {
    using namespace dispid::control;
    PropertyRows rows;
    rows.Add({ComboStyle}, AnyMember.Type(VT_I4).Persistent(StyleOrder).Listed());
    const PropertyRows shared = SharedControlProperties();
    for (const PropTableEntry& row : shared.Table()) rows.Add({row.dispid}, row);
    // The width is saved in a form of its own, by the combo.
    rows.Add({DropdownWidth}, SavedSetting.NoOwnSave().Type(VT_R4));
    rows.Add({EditFont}, SavedSetting.Type(VT_DISPATCH).Browse({.font = true}));
    rows.Add({EditHeight, GapHeight}, SavedSetting.Type(VT_R4));
    rows.Add({dispid::control::AutoSize, AutoDropdown, RowTracking, AutoCompletion, LimitToList, Locked},
             SavedSetting.Type(VT_BOOL));
    rows.Add({DropdownPosition}, SavedSetting);
    rows.Add({MaxComboItems}, SavedSetting.Default(5));
    rows.Add({OLEDragMode, OLEDropMode}, AnyMember.Type(VT_I4).Persistent(load_order::Splits).Listed());
    rows.Add({EditBackColor, EditForeColor}, AnyMember.Type(VT_I4).Browse({.color = true}));
    rows.Add({IsOpen}, AnyMember.Type(VT_BOOL));
    return rows;
}

}  // namespace

std::unique_ptr<ClassInfo> MakeComboClassInfo() {
    const ClassDescription description{
        .kind = ClassKind::Control,
        .library = ServerTypeLibrary("Quentara Vantle Combo Pro 7.0 (OLEDB)"),
        .userTypeName = "Vantle Combo",
        .shortTypeName = "VtlCombo",
        .className = "VtlCombo",
        .companionFile = CompanionServerFile,
        .clsid = clsid::VtlCombo,
        .defaultInterface = iid::IVantleComboCtrl,
        .eventInterface = iid::VantleComboEvents,
        .create = CreateVtlCombo,
        .toolboxBitmapId = bitmap_id::ComboToolbox,
    };
    return std::make_unique<ControlClassInfo>(description, ComboProperties());
}

}  // namespace vtl
