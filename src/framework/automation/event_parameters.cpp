#include "framework/automation/event_parameters.h"

#include <cstring>

#include "framework/automation/coercion.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr VARTYPE VariantReference = VT_BYREF | VT_VARIANT;

VARTYPE BaseType(VARTYPE type) { return type & ~VT_BYREF; }

/// The type that stands for all those which C++ holds in the same kind of variable.
VARTYPE StorageType(VARTYPE type) {
    // This test comes first because an array's type also carries the type of its elements.
    if (type & VT_ARRAY) return VT_SAFEARRAY;
    switch (BaseType(type)) {
        case VT_BOOL: return VT_I2;
        case VT_ERROR: return VT_I4;
        case VT_DATE: return VT_R8;
        default: return BaseType(type);
    }
}

/// The size of a variable that by-reference mode stands in for; 0 for any other.
size_t WritableSize(VARTYPE type) {
    if (!(type & VT_BYREF) || BaseType(type) == VT_ERROR) return 0;
    switch (StorageType(type)) {
        case VT_I2: return sizeof(short);
        case VT_I4: return sizeof(LONG);
        case VT_R4: return sizeof(float);
        case VT_R8: return sizeof(double);
        case VT_CY: return sizeof(CY);
        case VT_BSTR: return sizeof(BSTR);
        default: return 0;
    }
}

VARIANT ReferenceTo(VARIANT& value, VARTYPE type) {
    VARIANT reference{};
    reference.vt = type;
    // A reference to a VARIANT means the whole structure; any other points at the value inside it,
    // where the members of the union share one address.
    reference.byref = type == VariantReference ? static_cast<void*>(&value) : &value.llVal;
    return reference;
}

HRESULT ConvertTo(Variant& converted, const VARIANT& given, VARTYPE type) {
    // For example, 40000 becomes -25536, which has the same 16 bits.
    if (given.vt == VT_I4 && type == VT_I2) {
        // Window messages give unsigned words, whose bits a handler expects unchanged.
        converted = static_cast<short>(given.lVal);
    } else if (given.vt == VT_I4 && type == VT_ERROR) {
        converted = given.lVal;
        converted.vt = VT_ERROR;
    } else {
        return CoerceVariant(converted, given, type);
    }
    return S_OK;
}

}  // namespace

HRESULT EventParameters::Pack(std::span<const MemberType> declared, std::span<const EventArgument> arguments,
                              bool byReferenceMode) {
    if (arguments.size() != declared.size()) return DISP_E_BADPARAMCOUNT;
    elements_.resize(declared.size());
    slots_.resize(declared.size());
    for (size_t index = 0; index < declared.size(); ++index) {
        // Invoke takes the last argument first: of three, index 0 goes to place 2.
        const size_t place = declared.size() - 1 - index;
        VTL_RETURN_IF_FAILED(Adapt(arguments[index].Value(), declared[index].vt, slots_[place], elements_[place]));
        if (byReferenceMode) VTL_RETURN_IF_FAILED(UseStandIn(slots_[place], elements_[place]));
    }
    return S_OK;
}

void EventParameters::WriteBack() {
    for (size_t place = 0; place < slots_.size(); ++place) {
        auto& [converted, standIn, variable] = slots_[place];
        const bool stillRefers = elements_[place].vt == VariantReference && elements_[place].pvarVal == &standIn;
        if (!stillRefers || FAILED(standIn.ChangeType(BaseType(variable.vt)))) continue;
        if (standIn.vt == VT_BSTR) {
            std::swap(*variable.pbstrVal, standIn.bstrVal);
        } else {
            std::memcpy(variable.byref, &standIn.llVal, WritableSize(variable.vt));
        }
    }
}

HRESULT EventParameters::Adapt(const VARIANT& given, VARTYPE declared, Slot& slot, VARIANT& element) {
    if (given.vt == VT_BLOB) return DISP_E_TYPEMISMATCH;
    element = given;
    if (declared == VT_VARIANT || declared == given.vt) return S_OK;
    // Two references are matched by storage, since the variable itself cannot be converted. A
    // `short*` given for a BOOL is merely relabelled; a `long*` is refused.
    if ((declared & VT_BYREF) && (given.vt & VT_BYREF)) {
        element.vt = declared;
        return StorageType(declared) == StorageType(given.vt) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    VTL_RETURN_IF_FAILED(ConvertTo(slot.converted, given, BaseType(declared)));
    // A plain value for a by-reference parameter is lent as a reference to the converted copy, so
    // a sink's change stays in the slot.
    element = declared & VT_BYREF ? ReferenceTo(slot.converted, declared) : static_cast<VARIANT&>(slot.converted);
    return S_OK;
}

HRESULT EventParameters::UseStandIn(Slot& slot, VARIANT& element) {
    if (WritableSize(element.vt) == 0) return S_OK;
    VTL_RETURN_IF_FAILED(CoerceVariant(slot.standIn, element, VT_VARIANT));
    // The old reference moves to `slot.variable`, where `WriteBack` finds its target and type.
    slot.variable = std::exchange(element, ReferenceTo(slot.standIn, VariantReference));
    return S_OK;
}

}  // namespace vtl
