// A control's life: its creation, its interfaces, its site, its cursors and its end.

#include "framework/control/control_base.h"

#include "framework/automation/font_holder.h"
#include "framework/automation/member_table.h"
#include "framework/control/control_interfaces.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/util/path.h"

namespace vtl {

ControlBase::ControlBase(ClassInfo& classInfo)
    : DispatchObject(classInfo),
      events_(classInfo.GetMemberTable(GuidKind::EventInterface)),
      interfaces_(std::make_unique<ControlInterfaces>(*this)) {}

ControlBase::~ControlBase() = default;

HRESULT ControlBase::Init() {
    if (GetClassInfo().GetGuid(GuidKind::EventInterface) != GUID_NULL) {
        GetConnectionPointContainer().Add(interfaces_->eventConnection);
    }
    VTL_RETURN_IF_FAILED(GetDispatchPart()->Init());
    return interfaces_->handler.Create(GetClassInfo().GetGuid(GuidKind::Class));
}

IUnknown* ControlBase::FindInterface(REFIID iid) {
    if (iid == GetClassInfo().GetGuid(GuidKind::Class)) return nullptr;
    if (iid == IID_IPersistPropertyBag && !SupportsPropertyBag()) return nullptr;
    if (iid == IID_IObjectSafety) return &Safety();
    IUnknown* found = interfaces_->Find(iid);
    return found ? found : DispatchObject::FindInterface(iid);
}

void ControlBase::OnFinalRelease() {
    GuardVoid([&] {
        events_.RemoveAll();
        ReleaseCursors(true);
        DestroyControlWindow();
    });
    interfaces_->handler.Destroy();
    DispatchObject::OnFinalRelease();
}

HRESULT ControlBase::SetClientSite(IOleClientSite* site) {
    const InterfacePtr newSite(site);
    site_.Detach();
    ReleaseCursors(true);
    GetFontLinks()->Hold(site != nullptr);
    if (!site) return S_OK;

    site_.Attach(*site);
    events_.SetByReferenceMode(site_.IsHtml());
    if (!window_) VTL_RETURN_IF_FAILED(CreateWindowForSite(*site));
    // Making the window finishes a load that came before the site, and that may have made the cursors.
    if (!cursorsCreated_) CreateCursors();
    OnClientSiteSet();
    return S_OK;
}

void ControlBase::Close(DWORD saveOption) {
    InPlaceDeactivate();
    const bool saves = saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE;
    if (const auto site = site_.ClientSite(); site && saves && IsDirty()) site->SaveObject();
    OnClose();
    GetFontLinks()->Hold(false);
    interfaces_->dataObject.SendOnDataChange(ADVF_DATAONSTOP);
    DestroyControlWindow();
}

void ControlBase::OnClose() {
    font_.reset();
    site_.ReleaseAmbients();
}

RcString ControlBase::GetDisplayName() {
    Variant name;
    return SUCCEEDED(site_.GetAmbient(DISPID_AMBIENT_DISPLAYNAME, name, VT_BSTR)) ? TextOf(name) : RcString();
}

bool ControlBase::AlternateFileName(RcString& path) {
    std::string alternate(path.View());
    const size_t dot = alternate.rfind('.');
    if (site_.HasFormatService() || dot == alternate.npos) return false;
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

SourceCursor* ControlBase::CreateCursor(DISPID, DISPID) { return nullptr; }

void ControlBase::CreateCursors() {
    const MemberTable* members = GetClassInfo().GetMemberTable();
    if (!members) return;
    for (const MemberEntry& member : members->Entries()) {
        if (!member.subObject) continue;
        if (SourceCursor* cursor = CreateCursor(member.dispid, member.companion)) cursors_.push_back(cursor);
    }
    cursorsCreated_ = true;
}

void ControlBase::ReleaseCursors(bool destroy) {
    // A dying cursor notifies the control, which must not find it any more.
    const auto cursors = std::exchange(cursors_, {});
    cursorsCreated_ = false;
    if (destroy) std::ranges::for_each(cursors, &SourceCursor::Destroy);
}

SourceCursor* ControlBase::FindCursor(DISPID source) const {
    const auto found = std::ranges::find(cursors_, source, &SourceCursor::SourceProperty);
    return found == cursors_.end() ? nullptr : *found;
}

SourceCursor* ControlBase::FindCursorByMember(DISPID member) const {
    const auto found = std::ranges::find(cursors_, member, &SourceCursor::MemberProperty);
    return found == cursors_.end() ? nullptr : *found;
}

}  // namespace vtl
