#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// Owns a SAFEARRAY. Running out of memory throws std::bad_alloc.
class SafeArray {
public:
    SafeArray() = default;
    /// One dimension of zeroed elements.
    SafeArray(VARTYPE type, size_t count, LONG lowerBound = 0);
    SafeArray(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds);
    SafeArray(SafeArray&& other) noexcept : array_(other.Detach()) {}
    ~SafeArray() {
        if (array_) SafeArrayDestroy(array_);
    }
    SafeArray& operator=(SafeArray other) noexcept {
        std::swap(array_, other.array_);
        return *this;
    }

    [[nodiscard]] static SafeArray Adopt(SAFEARRAY* array);
    [[nodiscard]] static SafeArray FromBytes(std::span<const std::uint8_t> bytes);

    SAFEARRAY* Get() const { return array_; }
    [[nodiscard]] SAFEARRAY* Detach() { return std::exchange(array_, nullptr); }
    explicit operator bool() const { return array_ != nullptr; }

    template <class Element>
    std::span<Element> Elements() const;

private:
    SAFEARRAY* array_ = nullptr;
};

/// The number of elements in all dimensions together; 0 for a null array.
size_t ElementCount(const SAFEARRAY* array);

/// All elements in storage order, valid until the array is resized or destroyed. Empty for a null array, and for
/// one whose elements have another size.
template <class Element>
std::span<Element> ElementsOf(const SAFEARRAY* array) {
    if (!array || !array->pvData || array->cbElements != sizeof(Element)) return {};
    return {static_cast<Element*>(array->pvData), ElementCount(array)};
}

template <class Element>
std::span<Element> SafeArray::Elements() const {
    return ElementsOf<Element>(array_);
}

}  // namespace vtl
