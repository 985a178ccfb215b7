#pragma once

#include <vector>

#include "framework/win32/variant.h"

namespace vtl {

/// Whether the value is an array of IUnknown or IDispatch.
bool HoldsObjects(const VARIANT& value);

/// An array of one dimension, or VT_EMPTY for no elements. Every element must already have the array's type.
[[nodiscard]] Variant MakeArray(VARTYPE type, std::vector<Variant> elements, LONG lowerBound = 0);

/// Replaces a collection by an array of its items, which takes the type of the first and the collection's bounds.
[[nodiscard]] HRESULT CollectionToArray(Variant& value);

}  // namespace vtl
