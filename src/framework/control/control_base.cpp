// A control's life: its creation, its interfaces, its site and its end.

#include "framework/control/control_base.h"

#include "framework/automation/font_holder.h"
#include "framework/control/control_interfaces.h"
#include "framework/server/class_info.h"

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
    // Whatever fails first, no window may outlive the object that its messages reach.
    GuardVoid([&] {
        events_.RemoveAll();
        ReleaseCursors(true);
    });
    GuardVoid([&] { DestroyControlWindow(); });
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

}  // namespace vtl
