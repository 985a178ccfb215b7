/*
 * Creates the arrays that SafeArray owns and counts their elements. The byte and one-dimension
 * paths both end in the constructor that takes bounds, so its null check covers them too.
 */
#include "framework/win32/safe_array.h"

#include <algorithm>
#include <array>
#include <new>

namespace vtl {

SafeArray::SafeArray(VARTYPE type, size_t count, LONG lowerBound)
    : SafeArray(type, std::array{SAFEARRAYBOUND{static_cast<ULONG>(count), lowerBound}}) {}

SafeArray::SafeArray(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds)
    : array_(SafeArrayCreate(type, static_cast<UINT>(bounds.size()), const_cast<SAFEARRAYBOUND*>(bounds.data()))) {
    if (!array_) throw std::bad_alloc();
}

SafeArray SafeArray::Adopt(SAFEARRAY* array) {
    SafeArray adopted;
    adopted.array_ = array;
    return adopted;
}

SafeArray SafeArray::FromBytes(std::span<const std::uint8_t> bytes) {
    SafeArray array(VT_UI1, bytes.size());
    // VT_UI1 elements have the size of std::uint8_t; with another size the span would be empty and
    // leave no room for the copy.
    std::ranges::copy(bytes, array.Elements<std::uint8_t>().begin());
    return array;
}

size_t ElementCount(const SAFEARRAY* array) {
    if (!array || array->cDims == 0) return 0;
    // Bounds of 3 and 4 give 12, and one empty dimension makes the product 0.
    size_t count = 1;
    for (const SAFEARRAYBOUND& bound : std::span(+array->rgsabound, array->cDims)) count *= bound.cElements;
    return count;
}

}  // namespace vtl
