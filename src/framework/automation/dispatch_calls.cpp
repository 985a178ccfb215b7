/*
 * Makes calls on other objects through IDispatch, by dispatch id or by name. Property reads go
 * through `Read`, which also serves the default member and its items, and an optional conversion
 * follows. Results are collected in a local variant and moved to the caller's only after the call
 * has returned, so the caller's variant may be the one that keeps the called object alive.
 */
#include "framework/automation/dispatch_calls.h"

#include <string>

#include "framework/automation/coercion.h"
#include "framework/win32/guard.h"
#include "framework/win32/text.h"

namespace vtl::dispatch {
namespace {

/// An object may be its own value.
constexpr int DeepestValue = 16;

HRESULT Read(IDispatch* object, DISPID dispid, DISPPARAMS parameters, Variant& value) {
    // Read aside, since `value` may be what holds the object.
    Variant read;
    const HRESULT result =
        object ? object->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &parameters, &read, nullptr, nullptr)
               : E_NOINTERFACE;
    // Inside this module VT_BLOB means bytes that it owns itself.
    const bool isForeignBlob = read.vt == VT_BLOB;
    // Retagged as Empty so that the variant's cleanup does not take the foreign pointer for bytes
    // of this module. The caller gets an Empty value and DISP_E_BADVARTYPE.
    if (isForeignBlob) read.vt = VT_EMPTY;
    value = SUCCEEDED(result) ? std::move(read) : Variant();
    return isForeignBlob ? DISP_E_BADVARTYPE : result;
}

// Converts in place, which CoerceVariant permits. As that leaves the value unchanged on failure,
// it is cleared here to keep the promise that a failure yields Empty.
HRESULT ConvertOrClear(Variant& value, VARTYPE type) {
    const HRESULT result = type == VT_EMPTY ? S_OK : CoerceVariant(value, value, type);
    if (FAILED(result)) value.Clear();
    return result;
}

HRESULT CallByName(IDispatch* object, std::wstring_view name, Variant& result) {
    result.Clear();
    if (!object) return E_NOINTERFACE;
    // GetIDsOfNames wants a writable, null-terminated string, and a view guarantees neither.
    std::wstring wideName(name);
    LPOLESTR names[] = {wideName.data()};
    DISPID dispid = DISPID_UNKNOWN;
    VTL_RETURN_IF_FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &dispid));
    DISPPARAMS none{};
    Variant called;
    const HRESULT invoked = object->Invoke(dispid, IID_NULL, LOCALE_SYSTEM_DEFAULT,
                                           DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &called, nullptr, nullptr);
    // Inside this module VT_BLOB means bytes that it owns itself.
    if (called.vt == VT_BLOB) {
        called.vt = VT_EMPTY;
        return DISP_E_BADVARTYPE;
    }
    if (SUCCEEDED(invoked)) result = std::move(called);
    return invoked;
}

}  // namespace

void InvokeByName(IDispatch* object, std::wstring_view name, Variant& result) {
    static_cast<void>(CallByName(object, name, result));
}

HRESULT GetDispatchName(IDispatch* object, Variant& name) { return CallByName(object, L"Name", name); }

HRESULT GetProperty(IDispatch* object, DISPID dispid, Variant& value, VARTYPE type) {
    VTL_RETURN_IF_FAILED(Read(object, dispid, {}, value));
    return ConvertOrClear(value, type);
}

HRESULT GetPropertyByName(IDispatch* object, std::string_view name, Variant& value, VARTYPE type) {
    std::wstring wideName = ToWide(name);
    LPOLESTR names[] = {wideName.data()};
    DISPID dispid = DISPID_UNKNOWN;
    const HRESULT found =
        object ? object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &dispid) : E_NOINTERFACE;
    if (SUCCEEDED(found)) return GetProperty(object, dispid, value, type);
    value.Clear();
    return found;
}

// Follows default members until one is not an object: if A's value is B and B's is 5, two reads
// return 5. An object that is its own value would never end, so after 16 reads the answer is
// DISP_E_TYPEMISMATCH.
HRESULT GetValue(IDispatch* object, Variant& value, VARTYPE type) {
    for (int depth = 0; depth < DeepestValue; ++depth) {
        VTL_RETURN_IF_FAILED(Read(object, DISPID_VALUE, {}, value));
        if (value.vt != VT_DISPATCH) return ConvertOrClear(value, type);
        // A borrowed pointer: `value` holds the reference, and `Read` replaces it only after the
        // next call is over.
        object = value.pdispVal;
        if (!object) break;
    }
    value.Clear();
    return DISP_E_TYPEMISMATCH;
}

HRESULT GetItem(IDispatch* object, const VARIANT& index, Variant& item) {
    // DISPPARAMS takes no const arguments, so it gets a bitwise copy. `index` remains the owner,
    // and the copy must not be cleared.
    VARIANT argument = index;
    return Read(object, DISPID_VALUE, {&argument, nullptr, 1, 0}, item);
}

HRESULT PutItem(IDispatch* object, const VARIANT& index, const VARIANT& item) {
    if (!object) return E_NOINTERFACE;
    // Arguments are passed last first, with named ones in front. The new value is named
    // DISPID_PROPERTYPUT and therefore precedes the index.
    VARIANT arguments[] = {item, index};
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments, &named, std::size(arguments), 1};
    return object->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr, nullptr);
}

bool IsWellFormed(const DISPPARAMS& parameters) {
    return parameters.cNamedArgs <= parameters.cArgs && (parameters.cArgs == 0 || parameters.rgvarg) &&
           (parameters.cNamedArgs == 0 || parameters.rgdispidNamedArgs);
}

}  // namespace vtl::dispatch
