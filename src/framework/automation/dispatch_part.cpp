/*
 * Answers IDispatch calls from the class's type information and member table, both fetched on
 * first use. `Invoke` finds the member, checks the caller's arrays and leaves the call itself to
 * `Invocation`. Afterwards it turns the owner's error record into exception information. The
 * record is reset at the start, so what is found at the end stems from this call.
 */
#include "framework/automation/dispatch_part.h"

#include "framework/automation/dispatch_calls.h"
#include "framework/automation/invocation.h"
#include "framework/automation/member_table.h"
#include "framework/automation/type_info_wrapper.h"
#include "framework/server/class_info.h"
#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

HRESULT DispatchPart::Init() {
    // `members_` is assigned last and marks success, so a non-null table implies a non-null
    // `typeInfo_`. After a failure it is still null, and the next call tries again.
    if (members_) return S_OK;
    return Guard([&] {
        typeInfo_ = owner_.GetClassInfo().GetTypeInfo();
        members_ = typeInfo_ ? owner_.GetClassInfo().GetMemberTable() : nullptr;
        return members_ ? S_OK : E_FAIL;
    });
}

RcString DispatchPart::GetMemberName(MEMBERID member) {
    const MemberEntry* entry = owner_.FindMember(member);
    return entry ? entry->name : RcString();
}

RcString DispatchPart::GetMemberDocString(MEMBERID member, DWORD* helpContext, BSTR* helpFile) {
    Bstr text;
    if (FAILED(Init()) || FAILED(typeInfo_->GetDocumentation(member, nullptr, text.Put(), helpContext, helpFile))) {
        return {};
    }
    return text.Ansi();
}

HRESULT DispatchPart::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT DispatchPart::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index != 0 || FAILED(Init())) return DISP_E_BADINDEX;
    // Controls get a new wrapper around the type information for each request; objects of other
    // kinds hand out the shared one.
    if (owner_.GetClassInfo().Kind() != ClassKind::Control) return InterfacePtr(typeInfo_).CopyTo(out);
    return Guard([&] { return MakeCom<TypeInfoWrapper>(*typeInfo_, owner_).CopyTo(out); });
}

HRESULT DispatchPart::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    VTL_RETURN_IF_FAILED(Init());
    return DispGetIDsOfNames(typeInfo_, names, count, ids);
}

HRESULT DispatchPart::Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                             VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // The called member may release the last outside reference to the owner. This one is declared
    // first and so released last, after `busy`, which refers to a field inside the owner.
    const InterfacePtr<AutoObject> alive(&owner_);
    const ScopedValue busy(busy_, true);
    const PendingWork::Call call;
    return Guard([&] {
        PendingWork::Settle(static_cast<const AutoObject*>(&owner_), dispid);
        owner_.SetError(S_OK);
        VTL_RETURN_IF_FAILED(Init());
        const MemberEntry* member = members_->Find(dispid, flags);
        // A script writes an item of a collection through the read-only property that returns it.
        if (const MemberEntry* read = member ? nullptr : members_->Find(dispid, DISPATCH_PROPERTYGET);
            read && read->indexed && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) {
            // Only the table entry is exchanged: `flags` still says put when it reaches
            // `Invocation`.
            member = read;
        }
        if (!member) return DISP_E_MEMBERNOTFOUND;
        VTL_RETURN_IF_FAILED(owner_.PrepareForUse());

        DISPPARAMS none{};
        DISPPARAMS& given = parameters ? *parameters : none;
        const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        // Runs before anything reads the arrays. A put that names its value but passes none has 0
        // arguments and 1 name; it is reported as a missing parameter, other mismatches as
        // E_INVALIDARG.
        if (!dispatch::IsWellFormed(given)) return isPut && given.cArgs == 0 ? DISP_E_PARAMNOTFOUND : E_INVALIDARG;
        // Initialized, not cleared, because a caller may pass a result variant that was never set.
        // A put leaves it untouched.
        if (result && !isPut) VariantInit(result);

        const HRESULT outcome =
            Invocation{owner_, *member, iid, locale, flags, given, result, exception, argumentError}.Run();
        const auto& record = owner_.Errors().GetRecord();
        // A sink's exception that ended the call is recorded with its texts, which are the caller's to see.
        const bool describable = IsDescribedError(outcome) || outcome == DISP_E_EXCEPTION;
        // Without a record, or a place for its texts, the caller gets the plain code. Otherwise
        // the texts go into `exception`, and DISP_E_EXCEPTION tells the caller to look there.
        if (!describable || !exception || !record) return outcome;
        record->Describe(*exception);
        return DISP_E_EXCEPTION;
    });
}

}  // namespace vtl
