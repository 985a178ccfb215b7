#pragma once

#include <string_view>

#include "framework/win32/variant.h"

/// Late-bound access to other objects, such as a container's ambient properties. A null object is E_NOINTERFACE.
/// A `type` other than VT_EMPTY converts the value, which is Empty after any failure.
namespace vtl::dispatch {

[[nodiscard]] HRESULT GetProperty(IDispatch* object, DISPID dispid, Variant& value, VARTYPE type = VT_EMPTY);
[[nodiscard]] HRESULT GetPropertyByName(IDispatch* object, std::string_view name, Variant& value,
                                        VARTYPE type = VT_EMPTY);
/// Calls a member by name, as a method or a property read, without arguments. A failure leaves `result` Empty and is
/// not reported: the caller takes whatever comes back.
void InvokeByName(IDispatch* object, std::wstring_view name, Variant& result);
/// Calls the member "Name" the same way, and tells how that went.
[[nodiscard]] HRESULT GetDispatchName(IDispatch* object, Variant& name);
/// Reads the default member, and that one's for as long as it is an object. Nothing, or no end, is a type mismatch.
[[nodiscard]] HRESULT GetValue(IDispatch* object, Variant& value, VARTYPE type = VT_EMPTY);

/// The default member with one argument.
[[nodiscard]] HRESULT GetItem(IDispatch* object, const VARIANT& index, Variant& item);
[[nodiscard]] HRESULT PutItem(IDispatch* object, const VARIANT& index, const VARIANT& item);

/// Whether the arrays of a caller's DISPPARAMS stand behind its counts, and no more arguments are named than given.
[[nodiscard]] bool IsWellFormed(const DISPPARAMS& parameters);

}  // namespace vtl::dispatch
