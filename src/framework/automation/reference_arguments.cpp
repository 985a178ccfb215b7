#include "framework/automation/reference_arguments.h"

#include <algorithm>
#include <cstring>

#include "framework/automation/coercion.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr VARTYPE VariantReference = VT_BYREF | VT_VARIANT;

VARTYPE BaseType(VARTYPE type) { return type & ~VT_BYREF; }

/// The bytes that a reference of the type points at, where they lie in a VARIANT from its eighth byte on; 0 for a
/// type that a stand-in cannot take or give.
size_t ReferredSize(VARTYPE type) {
    if (type & VT_ARRAY) return sizeof(SAFEARRAY*);
    switch (BaseType(type)) {
        case VT_I1:
        case VT_UI1: return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL: return 2;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
        case VT_R4: return 4;
        case VT_R8:
        case VT_DATE:
        case VT_CY:
        case VT_I8:
        case VT_UI8: return 8;
        case VT_BSTR: return sizeof(BSTR);
        case VT_DISPATCH:
        case VT_UNKNOWN: return sizeof(IUnknown*);
        default: return 0;
    }
}

/// Empty gives the declared type's zero; Null, which no typed variable holds, does not convert.
HRESULT MakeStandIn(Variant& standIn, const VARIANT& value, VARTYPE type) {
    if (type == VT_VARIANT) return CopyVariant(standIn, value);
    if (value.vt == VT_EMPTY) {
        standIn.vt = type;
        return S_OK;
    }
    VTL_RETURN_IF_FAILED(CoerceVariant(standIn, value, type));
    return standIn.vt == type ? S_OK : DISP_E_TYPEMISMATCH;
}

}  // namespace

HRESULT ReferenceArguments::Refer(const VARIANT& source, VARTYPE declared, size_t index, Variant& argument) {
    const VARTYPE type = BaseType(declared);
    if (type != VT_VARIANT && ReferredSize(type) == 0) return DISP_E_TYPEMISMATCH;
    const VARIANT* variable = nullptr;
    VARIANT held{};
    if (source.vt & VT_BYREF) {
        if (!source.byref) return E_INVALIDARG;
        variable = &source;
        // A variable that itself holds a reference, as a procedure's parameter may: the reference is the variable.
        if (held = source.vt == VariantReference ? ReferredBytes(source) : VARIANT{}; held.vt & VT_BYREF) {
            if (!held.byref) return E_INVALIDARG;
            if (held.vt == declared) return CopyVariant(argument, held);
            if (held.vt == VariantReference) return DISP_E_TYPEMISMATCH;
            variable = &held;
        }
        if (variable->vt != VariantReference && ReferredSize(variable->vt) == 0) return DISP_E_TYPEMISMATCH;
    }

    Variant value;
    VTL_RETURN_IF_FAILED(CoerceVariant(value, variable ? *variable : source, VT_VARIANT));
    Variant standIn;
    VTL_RETURN_IF_FAILED(MakeStandIn(standIn, value, type));
    StandIn& made = standIns_.emplace_back(StandIn{std::move(standIn), variable ? *variable : VARIANT{}, index});
    argument.Clear();
    argument.vt = declared;
    argument.byref = type == VT_VARIANT ? static_cast<void*>(&made.value) : &made.value.llVal;
    return S_OK;
}

HRESULT ReferenceArguments::WriteBack(UINT* errorIndex) {
    HRESULT outcome = S_OK;
    for (StandIn& standIn : standIns_) {
        const VARIANT& variable = standIn.variable;
        if (variable.vt == VT_EMPTY) continue;
        Variant converted;
        const HRESULT result = CoerceVariant(
            converted, standIn.value, variable.vt == VariantReference ? VARTYPE{VT_VARIANT} : BaseType(variable.vt));
        if (FAILED(result)) {
            if (SUCCEEDED(outcome) && errorIndex) *errorIndex = static_cast<UINT>(standIn.index);
            if (SUCCEEDED(outcome)) outcome = result;
            continue;
        }
        // What the variable held is freed once the new value is in place: releasing an object may run code that
        // reads the variable.
        if (variable.vt == VariantReference) {
            VARIANT held = ReferredBytes(variable);
            const Variant former = Variant::Adopt(held);
            const VARIANT value = converted.Detach();
            std::memcpy(variable.pvarVal, &value, sizeof value);
        } else {
            auto* held = static_cast<std::uint8_t*>(variable.byref);
            std::swap_ranges(held, held + ReferredSize(variable.vt), reinterpret_cast<std::uint8_t*>(&converted.llVal));
        }
    }
    return outcome;
}

}  // namespace vtl
