#pragma once

#include <algorithm>
#include <array>

#include "framework/win32/variant.h"

namespace vtl {

inline constexpr CLSID ArrayClassId{0x8d3b61f0, 0x42c7, 0x4a9e, {0xa5, 0x0b, 0x6e, 0x91, 0xc3, 0x7d, 0x28, 0xf4}};

inline constexpr LONG RowDimension = 1;
inline constexpr LONG ColumnDimension = 2;

/// The two-dimensional array of VARIANTs that the storage and AddItem modes keep their rows in. Bounds are inclusive,
/// and an upper bound one below the lower leaves a dimension empty. An index outside them is DISP_E_BADINDEX.
struct TabulonArray : IDispatch {
    /// These three fail until the array has been given bounds.
    STDMETHOD(Count)(LONG dimension, LONG* count) = 0;
    STDMETHOD(LowerBound)(LONG dimension, LONG* bound) = 0;
    STDMETHOD(UpperBound)(LONG dimension, LONG* bound) = 0;
    /// The eight further indexes must be omitted; `GetElement` and `PutElement` do that.
    STDMETHOD(get_Value)
    (LONG row, VARIANT column, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
     VARIANT* value) = 0;
    STDMETHOD(put_Value)
    (LONG row, VARIANT column, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
     VARIANT value) = 0;
    STDMETHOD(Reserved6)() = 0;
    STDMETHOD(Reserved7)() = 0;
    /// Empties the elements and keeps the bounds.
    STDMETHOD(Clear)() = 0;
    STDMETHOD(Reserved9)() = 0;
    STDMETHOD(Reserved10)() = 0;
    /// Takes four VARIANTs, as `ReDimArray` makes them. The elements inside the new bounds keep their values.
    STDMETHOD(ReDim)(SAFEARRAY** bounds) = 0;
    /// One empty row or column; an index just past the last appends.
    STDMETHOD(Insert)(LONG dimension, LONG index) = 0;
    STDMETHOD(Delete)(LONG dimension, LONG index) = 0;
    STDMETHOD(ReDimension)(LONG dimension, LONG lower, LONG upper) = 0;
    STDMETHOD(Reserved15)() = 0;
    STDMETHOD(Reserved16)() = 0;
    /// Whether storing past an upper bound grows the array. Off at first.
    STDMETHOD(put_AutoReDim)(VARIANT_BOOL on) = 0;
};

[[nodiscard]] inline HRESULT GetElement(TabulonArray& array, LONG row, LONG column, Variant& value) {
    const Variant none = Variant::Missing();
    return array.get_Value(row, Variant(column), none, none, none, none, none, none, none, none, value.Put());
}

[[nodiscard]] inline HRESULT PutElement(TabulonArray& array, LONG row, LONG column, const VARIANT& value) {
    const Variant none = Variant::Missing();
    return array.put_Value(row, Variant(column), none, none, none, none, none, none, none, none, value);
}

[[nodiscard]] inline HRESULT ReDimArray(TabulonArray& array, LONG firstRow, LONG lastRow, LONG firstColumn,
                                        LONG lastColumn) {
    const std::array<Variant, 4> limits{firstRow, lastRow, firstColumn, lastColumn};
    const SafeArray bounds(VT_VARIANT, limits.size());
    std::ranges::copy(limits, bounds.Elements<Variant>().begin());
    SAFEARRAY* argument = bounds.Get();
    return array.ReDim(&argument);
}

/// Offered, beside `TabulonArray`, by an array whose rows can be hidden.
struct VisibleRows : IUnknown {
    /// Goes from `*row` by `step` rows at a time until a visible row is reached; E_FAIL, with `*row` as it was, when
    /// the range ends first.
    STDMETHOD(NextVisibleRow)(LONG* row, LONG step, LONG min, LONG max) = 0;
    /// Moves past so many visible rows, backwards for a negative count, and keeps `*row` within `min` to `max` or
    /// leaves it just outside; E_FAIL when no number lies outside.
    STDMETHOD(MoveByVisibleRows)(LONG* row, LONG count, LONG min, LONG max) = 0;
    /// The number of visible rows whose index is below `row`.
    STDMETHOD_(LONG, CountVisibleRowsBefore)(LONG row) = 0;
};

}  // namespace vtl

__CRT_UUID_DECL(vtl::TabulonArray, 0x8d3b61f1, 0x42c7, 0x4a9e, 0xa5, 0x0b, 0x6e, 0x91, 0xc3, 0x7d, 0x28, 0xf4)
__CRT_UUID_DECL(vtl::VisibleRows, 0x8d3b61f3, 0x42c7, 0x4a9e, 0xa5, 0x0b, 0x6e, 0x91, 0xc3, 0x7d, 0x28, 0xf4)
