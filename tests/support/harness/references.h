#pragma once

#include "framework/win32/variant.h"

namespace vtl::test {

/// A by-reference argument to `target`, as a caller passes a variable of its own: VT_BYREF with the variant type
/// of what it refers to.
template <class T>
Variant ReferenceTo(T& target) {
    Variant reference;
    if constexpr (std::is_same_v<T, LONG>) {
        reference.vt = VT_BYREF | VT_I4;
    } else if constexpr (std::is_same_v<T, short>) {
        reference.vt = VT_BYREF | VT_I2;
    } else if constexpr (std::is_same_v<T, BSTR>) {
        reference.vt = VT_BYREF | VT_BSTR;
    } else {
        static_assert(std::is_base_of_v<VARIANT, T>, "a reference to a long, a short, a text or a variant");
        reference.vt = VT_BYREF | VT_VARIANT;
    }
    reference.byref = &target;
    return reference;
}

}  // namespace vtl::test
