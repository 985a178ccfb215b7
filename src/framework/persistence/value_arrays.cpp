/*
 * Turns automation collections, and lists of values of one type, into safe arrays of one
 * dimension. A collection is asked for its bounds, then for its items one by one; the first item
 * settles the element type, and the items are coerced to it. The array replaces the collection
 * only at the end, so a failure on the way leaves the caller's value as it was.
 */
#include "framework/persistence/value_arrays.h"

#include "framework/automation/collection.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

struct Bounds {
    LONG lower = 0;
    // Wider than LONG, so that a loop's index can step past an upper bound of 2147483647 and end.
    long long upper = -1;
};

HRESULT ReadBounds(IDispatch* collection, Bounds& bounds) {
    Variant first;
    Variant second;
    if (SUCCEEDED(dispatch::GetProperty(collection, collection_dispid::LowerBound, first, VT_I4))) {
        VTL_RETURN_IF_FAILED(dispatch::GetProperty(collection, collection_dispid::UpperBound, second, VT_I4));
        bounds = {first.lVal, second.lVal};
    } else {
        VTL_RETURN_IF_FAILED(dispatch::GetProperty(collection, collection_dispid::Count, second, VT_I4));
        // A Count of 3 gives the bounds 0 to 2; a Count of 0 gives an upper bound of -1, so no
        // item is fetched.
        bounds = {0, second.lVal - 1LL};
    }
    return S_OK;
}

/// The form in which the platform takes an element: texts and objects as they are, all else by address.
void* ElementArgument(VARTYPE type, Variant& element) {
    // A DECIMAL overlays the VARIANT from its first byte, vt included, so both share one address.
    if (type == VT_VARIANT || type == VT_DECIMAL) return &element;
    return type == VT_BSTR || type == VT_DISPATCH || type == VT_UNKNOWN ? element.byref : &element.llVal;
}

/// An item that no typed array can hold makes an array of VARIANTs.
VARTYPE ArrayTypeFor(const Variant& item) {
    return item.IsEmpty() || item.IsNull() || (item.vt & ~VT_TYPEMASK) ? VARTYPE{VT_VARIANT} : item.vt;
}

}  // namespace

bool HoldsObjects(const VARIANT& value) {
    return value.vt == (VT_ARRAY | VT_UNKNOWN) || value.vt == (VT_ARRAY | VT_DISPATCH);
}

Variant MakeArray(VARTYPE type, std::vector<Variant> elements, LONG lowerBound) {
    if (elements.empty()) return {};
    SafeArray array(type, elements.size(), lowerBound);
    for (size_t position = 0; position < elements.size(); ++position) {
        LONG index = lowerBound + static_cast<LONG>(position);
        // The call copies texts and adds a reference to objects, so the elements still release
        // their own.
        const HRESULT result = SafeArrayPutElement(array.Get(), &index, ElementArgument(type, elements[position]));
        if (FAILED(result)) throw HResultError{result};
    }
    return {std::move(array), type};
}

HRESULT CollectionToArray(Variant& value) {
    if (value.vt != VT_DISPATCH) return E_FAIL;
    Bounds bounds;
    VTL_RETURN_IF_FAILED(ReadBounds(value.pdispVal, bounds));

    std::vector<Variant> items;
    VARTYPE type = VT_EMPTY;
    for (long long index = bounds.lower; index <= bounds.upper; ++index) {
        Variant item;
        VTL_RETURN_IF_FAILED(dispatch::GetItem(value.pdispVal, Variant(static_cast<LONG>(index)), item));
        if (items.empty()) type = ArrayTypeFor(item);
        VTL_RETURN_IF_FAILED(CoerceVariant(item, item, type));
        items.push_back(std::move(item));
    }
    value = MakeArray(type, std::move(items), bounds.lower);
    return S_OK;
}

}  // namespace vtl
