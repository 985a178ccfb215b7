/*
 * Looks for an ADO recordset behind a data source once, at construction, and later reads its
 * properties by name through IDispatch. Failures travel as empty values: a missing recordset, an
 * unknown name and a failed call all read as VT_EMPTY.
 */
#include "data/oledb/ado_recordset.h"

#include "framework/util/blob.h"
#include "framework/win32/variant.h"

namespace vtl {
namespace {

constexpr IID AdoRecordsetId{0x0000050E, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr short BatchOptimisticLock = 4;

/// Both answer VT_EMPTY on any failure.
Variant Get(IDispatch& object, DISPID dispid, Variant* argument = nullptr) {
    DISPPARAMS arguments{argument, nullptr, argument ? 1u : 0u, 0};
    Variant value;
    const HRESULT result = object.Invoke(dispid, IID_NULL, LOCALE_NEUTRAL, DISPATCH_PROPERTYGET, &arguments,
                                         value.Put(), nullptr, nullptr);
    // Callers get no error code, so whatever a failed call left in the result must not pass for a
    // value.
    if (FAILED(result)) value.Clear();
    return value;
}

Variant GetNamed(IDispatch* object, const wchar_t* name) {
    auto* names = const_cast<LPOLESTR>(name);
    DISPID dispid = DISPID_UNKNOWN;
    if (!object || FAILED(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_SYSTEM_DEFAULT, &dispid))) return {};
    return Get(*object, dispid);
}

InterfacePtr<IDispatch> DispatchOf(const Variant& value) {
    return InterfacePtr<IDispatch>(value.vt == VT_DISPATCH ? value.pdispVal : nullptr);
}

// The order decides: the source's own Recordset property wins, then the entry of Recordsets under
// `member`, and last the source itself if it answers to the ADO interface.
InterfacePtr<IDispatch> FindRecordset(IUnknown* source, const RcString& member) {
    const auto properties = Query<IDispatch>(source);
    if (auto recordset = DispatchOf(GetNamed(properties.Get(), L"Recordset"))) return recordset;
    if (const auto collection = DispatchOf(GetNamed(properties.Get(), L"Recordsets"))) {
        Variant name = member.IsEmpty() ? Bstr() : Bstr(member.View());
        if (auto recordset = DispatchOf(Get(*collection, DISPID_VALUE, &name))) return recordset;
    }
    return Query<IDispatch>(source, AdoRecordsetId);
}

}  // namespace

AdoRecordset::AdoRecordset(IUnknown* source, const RcString& member) : recordset_(FindRecordset(source, member)) {}

VARTYPE AdoRecordset::BookmarkType() const {
    const VARTYPE type = GetNamed(recordset_.Get(), L"Bookmark").vt;
    return NormalizeVarType(type) == VT_EMPTY ? VARTYPE{VT_EMPTY} : type;
}

bool AdoRecordset::LocksInBatches() const {
    Variant lockType = GetNamed(recordset_.Get(), L"LockType");
    // Without a recordset the empty variant converts to 0, which is not 4, so the answer is false.
    return SUCCEEDED(lockType.ChangeType(VT_I2)) && lockType.iVal == BatchOptimisticLock;
}

}  // namespace vtl
