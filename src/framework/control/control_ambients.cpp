// What a control takes from its container: the ambient properties, the format service and the name of its help file.

#include "framework/automation/member_table.h"
#include "framework/control/control_base.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/util/path.h"

namespace vtl {

RcString ControlBase::GetDisplayName() {
    Variant name;
    return SUCCEEDED(site_.GetAmbient(DISPID_AMBIENT_DISPLAYNAME, name, VT_BSTR)) ? TextOf(name) : RcString();
}

bool ControlBase::AlternateFileName(RcString& path) {
    std::string alternate(path.View());
    // A dot in a folder's name is no extension.
    const size_t nameStart = FileNamePart(alternate.c_str()) - alternate.c_str();
    const size_t dot = alternate.rfind('.');
    if (site_.HasFormatService() || dot == alternate.npos || dot < nameStart) return false;
    if (!FileExists(alternate.insert(dot, "vc").c_str())) return false;
    path = alternate;
    return true;
}

HRESULT ControlBase::OnAmbientPropertyChange(DISPID ambient) {
    if (ambient == DISPID_AMBIENT_USERMODE || ambient == DISPID_AMBIENT_UIDEAD) site_.UpdateRunMode();
    return S_OK;
}

HRESULT ControlBase::ApplyAmbientProperties() {
    const MemberTable* members = GetClassInfo().GetMemberTable();
    const MemberEntry* fontMember = members ? members->Find(DISPID_FONT, DISPATCH_PROPERTYPUT) : nullptr;
    Variant font;
    if (fontMember && fontMember->writable && SUCCEEDED(site_.GetAmbient(DISPID_AMBIENT_FONT, font))) {
        PutPropertyAs(DISPID_FONT, font);
    }

    site_.UpdateLocale();
    SetModuleLocale(site_.Locale());
    if (const auto& resources = GetResourceContext()) resources->LoadLanguage(site_.Locale());
    return S_OK;
}

HRESULT ControlBase::GetFormatService() { return site_.GetFormatService(); }

HRESULT ControlBase::FormatValue(const VARIANT& value, const RcString& format, RcString& text) {
    const HRESULT available = GetFormatService();
    return available == S_OK ? site_.FormatValue(value, format, text) : available;
}

}  // namespace vtl
