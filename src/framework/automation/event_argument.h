#pragma once

#include <type_traits>

#include "framework/win32/bstr.h"

namespace vtl {

/// One argument of an event. It borrows what it is given; a pointer is an argument by reference.
///
/// A value is converted to the parameter's declared type, so any integer serves for an I2, an I4 or a BOOL. A
/// reference must have the declared width: `short*` for an I2 or a BOOL.
class EventArgument {
public:
    template <class Integer>
    requires std::is_integral_v<Integer> || std::is_enum_v<Integer> EventArgument(Integer value) {
        As(VT_I4).lVal = static_cast<LONG>(value);
    }
    EventArgument(bool value) { As(VT_BOOL).boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; }
    EventArgument(float value) { As(VT_R4).fltVal = value; }
    EventArgument(double value) { As(VT_R8).dblVal = value; }
    EventArgument(CY value) { As(VT_CY).cyVal = value; }
    EventArgument(BSTR text) { As(VT_BSTR).bstrVal = text; }
    EventArgument(const Bstr& text) : EventArgument(text.Get()) {}
    EventArgument(IDispatch* object) { As(VT_DISPATCH).pdispVal = object; }
    EventArgument(IUnknown* object) { As(VT_UNKNOWN).punkVal = object; }
    EventArgument(const VARIANT& value) : value_(value) {}

    EventArgument(short* value) { Refer(VT_I2, value); }
    EventArgument(int* value) { Refer(VT_I4, value); }
    EventArgument(long* value) { Refer(VT_I4, value); }
    EventArgument(float* value) { Refer(VT_R4, value); }
    EventArgument(double* value) { Refer(VT_R8, value); }
    EventArgument(CY* value) { Refer(VT_CY, value); }
    EventArgument(BSTR* text) { Refer(VT_BSTR, text); }
    EventArgument(IDispatch** object) { Refer(VT_DISPATCH, object); }
    EventArgument(IUnknown** object) { Refer(VT_UNKNOWN, object); }
    EventArgument(SAFEARRAY** array) { Refer(VT_SAFEARRAY, array); }
    EventArgument(VARIANT* value) { Refer(VT_VARIANT, value); }
    /// Keeps other pointers from turning into VT_BOOL.
    EventArgument(const void*) = delete;

    const VARIANT& Value() const { return value_; }

private:
    VARIANT& As(VARTYPE type) {
        value_.vt = type;
        return value_;
    }
    void Refer(VARTYPE type, void* target) { As(VT_BYREF | type).byref = target; }

    VARIANT value_{};
};

}  // namespace vtl
