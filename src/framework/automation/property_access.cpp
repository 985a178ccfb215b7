// AutoObject's guarded write, its indexed access, and the notifications around them.

#include "framework/automation/auto_object.h"
#include "framework/automation/connection_point.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/automation/member_table.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

bool IsInvalid(const MemberEntry& member, const Variant& value) {
    return member.IsOutsideRange(value) || (!member.result.constants.empty() && member.result.IsOutsideEnum(value));
}

std::vector<InterfacePtr<IUnknown>> PropertySinks(CuConnectionPointContainer* container) {
    return container ? container->PropertyNotifyPoint().Sinks() : std::vector<InterfacePtr<IUnknown>>();
}

IPropertyNotifySink& AsPropertySink(const InterfacePtr<IUnknown>& sink) {
    return static_cast<IPropertyNotifySink&>(*sink);
}

/// Reads the object whose default member stands behind an indexed property.
HRESULT GetValueObject(AutoObject& owner, DISPID dispid, const Arguments& arguments, Variant& object) {
    if (arguments.Count() != 1) return DISP_E_BADPARAMCOUNT;
    VTL_RETURN_IF_FAILED(owner.GetProperty(dispid, object));
    return object.vt == VT_DISPATCH && object.pdispVal ? S_OK : DISP_E_BADPARAMCOUNT;
}

}  // namespace

HRESULT AutoObject::GetProperty(DISPID, Variant&) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AutoObject::StoreProperty(DISPID, const Variant&) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AutoObject::ValidateProperty(DISPID, const Variant&) { return S_OK; }

HRESULT AutoObject::FixPropertyValue(DISPID, Variant&) { return E_FAIL; }

HRESULT AutoObject::RefuseConversion(DISPID, HRESULT failure) { return failure; }

HRESULT AutoObject::InvokeMethod(DISPID, const Arguments&, Variant&) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AutoObject::ResizeIndexedProperty(DISPID, LONG, LONG) { return S_OK; }

template <class Store>
HRESULT AutoObject::StoreAndNotify(DISPID dispid, Store store) {
    const InterfacePtr<AutoObject> alive(this);
    if (const HRESULT answer = FireRequestEdit(dispid); answer != S_OK) return answer;
    VTL_RETURN_IF_FAILED(store());
    // The value is stored whatever a sink makes of the news, so a sink's failure still leaves the object
    // modified: a container that skips saving a clean object would otherwise lose the change.
    const HRESULT told = FireOnChanged(dispid);
    if (FAILED(told)) SetModified(true);
    return FAILED(told) ? told : S_OK;
}

HRESULT AutoObject::PutProperty(DISPID dispid, Variant value) {
    if (const MemberEntry* member = FindMember(dispid)) VTL_RETURN_IF_FAILED(CheckValue(*member, value));
    return StoreAndNotify(dispid, [&] { return StoreProperty(dispid, value); });
}

HRESULT AutoObject::PutPropertyAs(DISPID dispid, const VARIANT& value) {
    const MemberEntry* member = FindMember(dispid);
    if (!member) return PutProperty(dispid, Variant(value));
    Variant converted;
    VTL_RETURN_IF_FAILED(member->result.Coerce(converted, value));
    return PutProperty(dispid, std::move(converted));
}

HRESULT AutoObject::CheckValue(const MemberEntry& member, Variant& value) {
    if (IsInvalid(member, value) && (FAILED(FixPropertyValue(member.dispid, value)) || IsInvalid(member, value))) {
        return CTL_E_INVALIDPROPERTYVALUE;
    }
    if (!member.validated) return S_OK;

    HRESULT verdict = ValidateProperty(member.dispid, value);
    if (verdict != S_OK && SUCCEEDED(FixPropertyValue(member.dispid, value))) {
        verdict = ValidateProperty(member.dispid, value);
    }
    return verdict == S_FALSE ? CTL_E_INVALIDPROPERTYVALUE : verdict;
}

HRESULT AutoObject::GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) {
    Variant object;
    VTL_RETURN_IF_FAILED(GetValueObject(*this, dispid, arguments, object));
    return TakeError(dispatch::GetItem(object.pdispVal, arguments[0], value), object.pdispVal);
}

HRESULT AutoObject::PutIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) {
    return StoreAndNotify(dispid, [&] { return StoreIndexedProperty(dispid, arguments, value); });
}

HRESULT AutoObject::StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) {
    Variant object;
    VTL_RETURN_IF_FAILED(GetValueObject(*this, dispid, arguments, object));
    return TakeError(dispatch::PutItem(object.pdispVal, arguments[0], value), object.pdispVal);
}

HRESULT AutoObject::FireRequestEdit(DISPID dispid) {
    const MemberEntry* member = FindMember(dispid);
    if (!member || !member->requestEdit) return S_OK;

    // Only S_OK is consent. S_FALSE, or any other success code a sink makes up, refuses the edit as E_FAIL, so that
    // a write that stored nothing never answers as a success.
    HRESULT verdict = S_OK;
    for (const auto& sink : PropertySinks(connectionPoints_.get())) {
        const HRESULT answer = AsPropertySink(sink).OnRequestEdit(dispid);
        if (verdict == S_OK && answer != S_OK) verdict = SUCCEEDED(answer) ? E_FAIL : answer;
    }
    return verdict;
}

HRESULT AutoObject::FireOnChanged(DISPID dispid) {
    const MemberEntry* member = FindMember(dispid);
    if (!member || !member->bindable) return S_OK;

    HRESULT answer = S_OK;
    for (const auto& sink : PropertySinks(connectionPoints_.get())) {
        answer = AsPropertySink(sink).OnChanged(dispid);
        if (FAILED(answer)) break;
    }
    return answer;
}

}  // namespace vtl
