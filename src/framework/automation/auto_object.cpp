/*
 * Gives each automation object its COM identity, its reference counting and the default answers
 * that derived classes override. QueryInterface goes through the virtual FindInterface, and the
 * last Release ends in the virtual OnFinalRelease, so a class can extend either step. Font links
 * and the connection point container are made at first use. SetReady initialises the object first
 * and then copies in a property set that was kept pending.
 */
#include "framework/automation/auto_object.h"

#include "framework/automation/connection_point.h"
#include "framework/automation/dispatch_part.h"
#include "framework/automation/font_holder.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

AutoObject::AutoObject(ClassInfo& classInfo, AutoObject* parent) : classInfo_(classInfo), hasParent_(parent) {
    // The context and the font links are held by shared pointers, so they outlive the parent,
    // which is not counted here. Of the parent itself only the fact that there was one is kept.
    resources_ = parent ? parent->resources_ : std::make_shared<ResourceContext>();
    if (parent) fontLinks_ = parent->GetFontLinks();
}

AutoObject::~AutoObject() = default;

InterfacePtr<AutoObject> AutoObject::From(IUnknown* object) { return Query<AutoObject>(object, IID_AutoObject); }

HRESULT AutoObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // FindInterface answers an uncounted pointer; the temporary InterfacePtr takes the reference
    // and Detach hands it to the caller. The guard keeps an exception, such as a failed allocation
    // of the connection points, from crossing the COM boundary.
    return Guard([&] {
        *out = InterfacePtr(FindInterface(iid)).Detach();
        return *out ? S_OK : E_NOINTERFACE;
    });
}

ULONG AutoObject::AddRef() { return ++references_; }

ULONG AutoObject::Release() {
    // A container may let go of a control without closing it or taking its site away. Objects that a font kept for a
    // script count the control, so they must go first, while this reference still keeps it whole.
    if (fontLinks_ && !hasParent_ && !releasingLinks_ && references_ > 1 && !fontLinks_->IsEmpty()) {
        // Letting the links go can release this same object again; the flag keeps that nested call
        // from starting a second round.
        const ScopedValue releasing(releasingLinks_, true);
        fontLinks_->ReleaseForgotten();
    }
    // The count is 1 again during destruction, so an AddRef and Release pair takes it to 2 and
    // back to 1, and never to 0.
    if (--references_ > 0) return references_;
    // A reference taken and dropped during destruction must not destroy the object again.
    references_ = 1;
    // Put-off work would find the object half taken apart, and no one is left to see it done.
    PendingWork::Drop(this);
    GuardVoid([this] { OnFinalRelease(); });
    // The object may be gone by now, so no member can be read for the answer.
    return 0;
}

IUnknown* AutoObject::FindInterface(REFIID iid) {
    // A descriptor answers GUID_NULL for the identifiers that its class does not have.
    if (iid == GUID_NULL) return nullptr;
    if (iid == IID_IUnknown || iid == IID_AutoObject) return this;
    // Without a dispatch part the search goes on to the tests below instead of failing here.
    if (iid == IID_IDispatch || iid == classInfo_.GetGuid(GuidKind::DefaultInterface)) {
        if (DispatchPart* dispatch = GetDispatchPart()) return dispatch;
    }
    if (iid == classInfo_.GetGuid(GuidKind::Class)) return this;
    if (iid == IID_IConnectionPointContainer) return &GetConnectionPointContainer();
    if (iid == IID_ErrorHolder) return &errors_;
    return nullptr;
}

void AutoObject::OnFinalRelease() { delete this; }

const MemberEntry* AutoObject::FindMember(DISPID dispid) {
    // Lookups tend to repeat, so the last entry found is kept. A miss stores null, which never
    // counts as a hit, and the table is searched again.
    if (lastMember_ && lastMember_->dispid == dispid) return lastMember_;
    const MemberTable* members = classInfo_.GetMemberTable();
    return lastMember_ = members ? members->Find(dispid) : nullptr;
}

HRESULT AutoObject::LoadTypeInfo(LCID locale, REFGUID guid, ITypeInfo** out) {
    return classInfo_.LoadTypeInfo(locale, guid, out);
}

DispatchPart* AutoObject::GetDispatchPart() { return nullptr; }

Variant AutoObject::AsVariant() {
    const auto dispatch = Query<IDispatch>(this);
    return dispatch ? Variant(dispatch.Get()) : Variant(this);
}

RcString AutoObject::GetDisplayName() { return {}; }

RcString AutoObject::GetUserTypeName() { return classInfo_.GetName(NameKind::UserType); }

bool AutoObject::AlternateFileName(RcString&) { return false; }

CuConnectionPointContainer& AutoObject::GetConnectionPointContainer() {
    if (!connectionPoints_) connectionPoints_ = std::make_unique<CuConnectionPointContainer>(*this);
    return *connectionPoints_;
}

void AutoObject::OnChildChanged(DISPID, DISPID) {}

HRESULT AutoObject::OnChildRequestEdit(DISPID, DISPID) { return S_OK; }

const std::shared_ptr<FontLinks>& AutoObject::GetFontLinks() {
    if (!fontLinks_) fontLinks_ = std::make_shared<FontLinks>();
    return fontLinks_;
}

bool AutoObject::IsDirty() const { return modified_; }

void AutoObject::SetModified(bool modified) { modified_ = modified; }

bool AutoObject::IsReady() const { return true; }

HRESULT AutoObject::SetReady(bool ready) {
    // False does nothing: it does not take a ready object back.
    if (!ready) return S_OK;
    // Loaded values must come after the initial ones, or InitNew could overwrite them. If it
    // fails, the pending set stays for another attempt.
    VTL_RETURN_IF_FAILED(InitNew());
    return ApplyPendingProperties();
}

HRESULT AutoObject::ApplyPendingProperties() {
    // The member is emptied before the copy, so the set is applied at most once, even if the copy
    // fails or comes back here.
    const auto pending = std::exchange(pendingProperties_, {});
    if (!pending) return S_OK;
    if (const HRESULT copied = CopyProperties(pending.Get(), false); FAILED(copied)) {
        // Some members may already have been stored when the copy failed.
        loadRefusedHalfway_ = true;
        return copied;
    }
    SetModified(false);
    return S_OK;
}

HRESULT AutoObject::InitNew() { return S_OK; }

HRESULT AutoObject::SaveExtraProperties(PropSection&) { return S_OK; }

HRESULT AutoObject::LoadExtraProperties(AutoObject&) { return S_OK; }

}  // namespace vtl
