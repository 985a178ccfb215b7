// AutoObject's copy of another object's persistent members. The source is usually a property set that was just read,
// so the type of each value is whatever the stored data chose.

#include <algorithm>

#include "framework/automation/auto_object.h"
#include "framework/automation/member_table.h"
#include "framework/persistence/value_arrays.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

std::vector<const MemberEntry*> PersistentMembersInOrder(const MemberTable& members) {
    std::vector<const MemberEntry*> persistent;
    for (const MemberEntry& member : members.Entries()) {
        if (member.persistent) persistent.push_back(&member);
    }
    std::ranges::stable_sort(persistent, {}, &MemberEntry::persistenceOrder);
    return persistent;
}

HRESULT ConformToType(Variant& value, const MemberType& type) {
    if (type.IsObject()) return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? S_OK : DISP_E_TYPEMISMATCH;
    // A property bag holds a blob as lines of text.
    if (type.vt == VT_BLOB) return value.vt == VT_BLOB || value.vt == (VT_ARRAY | VT_BSTR) ? S_OK : DISP_E_TYPEMISMATCH;
    // An enumeration may once have been a boolean, which only the class can translate.
    if (value.vt == VT_BOOL && !type.constants.empty() && type.IsOutsideEnum(value)) return S_OK;
    if (value.vt == VT_BLOB) return DISP_E_TYPEMISMATCH;
    return SUCCEEDED(type.Coerce(value, value)) ? S_OK : DISP_E_TYPEMISMATCH;
}

/// Objects and VARIANTs come as they are, anything else as text.
HRESULT ReadElement(const Variant& array, LONG index, Variant& element) {
    const VARTYPE type = array.vt & VT_TYPEMASK;
    if (type == VT_VARIANT) return SafeArrayGetElement(array.parray, &index, element.Put());
    if (array.parray->cbElements > sizeof element.llVal) return DISP_E_TYPEMISMATCH;

    VTL_RETURN_IF_FAILED(SafeArrayGetElement(array.parray, &index, &element.llVal));
    element.vt = type;
    return type == VT_DISPATCH || type == VT_UNKNOWN ? S_OK : element.ChangeType(VT_BSTR);
}

}  // namespace

HRESULT AutoObject::CopyProperties(IUnknown* source, bool useDefaults) {
    const auto from = From(source);
    if (!from) return E_NOINTERFACE;
    const InterfacePtr<AutoObject> alive(this);
    VTL_RETURN_IF_FAILED(LoadExtraProperties(*from));

    const MemberTable* members = classInfo_.GetMemberTable();
    if (!members) return S_OK;
    for (const MemberEntry* member : PersistentMembersInOrder(*members)) {
        if (KeepsOnCopy(member->dispid)) continue;
        Variant value;
        if (FAILED(from->GetProperty(member->dispid, value))) {
            if (!useDefaults || member->defaultValue.IsEmpty()) continue;
            value = member->defaultValue;
        }
        const HRESULT copied = CopyMember(*member, std::move(value));
        if (SUCCEEDED(copied)) continue;
        // A saved form may hold a value that this version does not take: another version wrote it, or a hand
        // edited it. That member loads as if it had not been saved, and the others still load, so that one value
        // never costs the form.
        if (!from->HoldsSavedValues() || copied == E_OUTOFMEMORY) return copied;
        if (useDefaults && !member->defaultValue.IsEmpty()) (void)CopyMember(*member, member->defaultValue);
    }
    return S_OK;
}

HRESULT AutoObject::CopyMember(const MemberEntry& member, Variant value) {
    if (member.elementWise) {
        // A live object gives its collection where a property set gives an array.
        if (value.vt == VT_DISPATCH && value.pdispVal) VTL_RETURN_IF_FAILED(CollectionToArray(value));
        return value.IsEmpty() ? S_OK : CopyElements(member.dispid, value);
    }
    // This is how an object or a block that was not there is saved.
    const bool isAbsent = value.IsEmpty() || value.IsNull();
    if (isAbsent && (member.result.IsObject() || member.result.vt == VT_BLOB)) return S_OK;

    VTL_RETURN_IF_FAILED(ConformToType(value, member.result));
    return PutProperty(member.dispid, std::move(value));
}

HRESULT AutoObject::CopyElements(DISPID dispid, const Variant& array) {
    if ((array.vt & (VT_ARRAY | VT_BYREF)) != VT_ARRAY || !array.parray) return DISP_E_TYPEMISMATCH;
    if (array.parray->cDims != 1) return E_FAIL;

    LONG lower = 0;
    LONG upper = 0;
    VTL_RETURN_IF_FAILED(SafeArrayGetLBound(array.parray, 1, &lower));
    VTL_RETURN_IF_FAILED(SafeArrayGetUBound(array.parray, 1, &upper));
    VTL_RETURN_IF_FAILED(ResizeIndexedProperty(dispid, lower, upper));
    for (std::int64_t position = lower; position <= upper; ++position) {
        const Variant index(static_cast<LONG>(position));
        Variant element;
        VTL_RETURN_IF_FAILED(ReadElement(array, index.lVal, element));
        VTL_RETURN_IF_FAILED(PutIndexedProperty(dispid, Arguments(index), element));
    }
    return S_OK;
}

}  // namespace vtl
