/*
 * Describes the list control to the class framework. One function starts from the property rows
 * that controls share and adds the list's own; the other packs them with the control's identifiers
 * and creation function into the class info that it returns.
 */
#include "controls/list/list_class_info.h"

#include "controls/list/vtl_list.h"
#include "controls/properties/choice_fillers.h"
#include "controls/server/control_class_info.h"
#include "resources/dispids.h"
#include "resources/resource_ids.h"

namespace vtl {
namespace {

PropertyRows ListProperties() {
    using namespace dispid::control;
    PropertyRows rows = SharedControlProperties();
    rows.Add({LayoutUrl}, SavedSetting.Type(VT_BSTR));
    rows.Add({MatchEntry, MatchCompare, MatchCol, MultiSelect}, SavedSetting.Type(VT_I4));
    rows.Add({dispid::control::ExposeCellMode, DataView, GroupByCaption}, SavedSetting);
    // Objects rather than plain values, reached through an index and given the load order of
    // columns.
    rows.Add({PrintInfos}, AnyMember.Type(VT_DISPATCH).Persistent(load_order::Columns).Indexed());
    rows.Add({SelectedStyle}, StyleSetting);
    rows.Add({LayoutFileName}, AnyMember.Browse({.layout = true}));
    // Both layout properties are browsed as layouts, but only the name has a function that fills
    // its choices.
    rows.Add({LayoutName}, AnyMember.Browse({.layout = true, .filler = FillLayoutNameChoices}));
    return rows;
}

}  // namespace

std::unique_ptr<ClassInfo> MakeListClassInfo() {
    const ClassDescription description{
        .kind = ClassKind::Control,
        .library = ServerTypeLibrary(),
        .userTypeName = "Vantle List",
        .shortTypeName = "VtlList",
        .className = "VtlList",
        .companionFile = CompanionServerFile,
        .clsid = clsid::VtlList,
        .defaultInterface = iid::IVantleListCtrl,
        .eventInterface = iid::VantleListEvents,
        .create = CreateVtlList,
        .toolboxBitmapId = bitmap_id::ListToolbox,
    };
    return std::make_unique<ControlClassInfo>(description, ListProperties());
}

}  // namespace vtl
