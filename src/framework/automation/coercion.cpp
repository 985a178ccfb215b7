/*
 * Converts VARIANTs between types and puts them in order. CoerceVariant is the strict way in: it
 * rejects malformed input, follows a reference, tries the special conversions and leaves the rest
 * to the platform. The readers such as LongOf build on it but turn a failure into zero, false or
 * empty text. CompareVariants compares two numbers as numbers, other values as text, and falls
 * back on the rank of Null.
 */
#include "framework/automation/coercion.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/win32/guard.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {
namespace {

bool IsReference(VARTYPE type) { return (type & VT_BYREF) != 0; }

/// The conversions that the platform does not make, or makes differently.
std::optional<Variant> ConvertSpecially(const VARIANT& source, VARTYPE type) {
    // Null stays Null whatever type was asked for, so success does not prove that the result has
    // that type.
    if (source.vt == VT_NULL) return Variant::Null();
    if (source.vt == VT_DISPATCH && type == VT_UNKNOWN) return Variant(source.punkVal);
    if (source.vt == VT_UNKNOWN && type == VT_DISPATCH) {
        const auto object = Query<IDispatch>(source.punkVal);
        // A null pointer becomes a null VT_DISPATCH. An object without IDispatch falls through to
        // the ordinary conversion.
        if (object || !source.punkVal) return Variant(object.Get());
    }
    if (source.vt == VT_BSTR && type == ByteArrayType) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.bstrVal);
        // The length is in bytes, not characters, so zeros and an odd last byte survive. The text
        // "AB" gives the four bytes 41 00 42 00.
        return Variant(SafeArray::FromBytes({bytes, SysStringByteLen(source.bstrVal)}), VT_UI1);
    }
    if (source.vt == ByteArrayType && type == VT_BSTR && (!source.parray || source.parray->cDims == 1)) {
        const auto bytes = ElementsOf<std::uint8_t>(source.parray);
        return Variant(Bstr::FromBytes(bytes.data(), bytes.size()));
    }
    return std::nullopt;
}

HRESULT ConvertValue(Variant& converted, const VARIANT& source, VARTYPE type) {
    if (auto special = ConvertSpecially(source, type)) {
        converted = std::move(*special);
        return S_OK;
    }
    // VT_VARIANT as the target accepts the value in the type it already has.
    if (type == VT_VARIANT || type == source.vt) return CopyVariant(converted, source);
    const bool isNothing = (source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) && !source.punkVal;
    const bool isNoArray = (source.vt & VT_ARRAY) && !source.parray;
    // These are refused before the platform is asked. Nothing as text is a type mismatch, though
    // Nothing from VT_DISPATCH to VT_UNKNOWN has already succeeded above.
    if (isNothing || isNoArray || source.vt == VT_BLOB || type == VT_BLOB) return DISP_E_TYPEMISMATCH;
    return ChangeVariantType(converted, source, type);
}

HRESULT Convert(Variant& converted, const VARIANT& source, VARTYPE type) {
    if (source.vt & VT_RESERVED) return DISP_E_BADVARTYPE;
    if (IsReference(source.vt) && !source.byref) return E_INVALIDARG;
    // A reference cannot be made from a value, so a by-reference target takes only a source of
    // exactly that type.
    if (IsReference(type)) return source.vt == type ? CopyVariant(converted, source) : DISP_E_TYPEMISMATCH;
    if (!IsReference(source.vt)) return ConvertValue(converted, source, type);

    Variant resolved;
    VTL_RETURN_IF_FAILED(VariantCopyInd(&resolved, const_cast<VARIANT*>(&source)));
    return ConvertValue(converted, resolved, type);
}

/// All zero when the value does not convert.
Variant ConvertedOrZero(const VARIANT& value, VARTYPE type) {
    Variant converted;
    return SUCCEEDED(CoerceVariant(converted, value, type)) ? std::move(converted) : Variant();
}

/// The numeric types that compare as numbers. Of two different ones, the one that stands earlier is converted to the
/// other, so that a double against a short compares as shorts.
constexpr VARTYPE NumericTypes[] = {VT_R8, VT_R4, VT_I4, VT_INT, VT_I2};

// The rank is the position in the table: 0 for VT_R8, 4 for VT_I2, and none for a type that is not
// listed.
std::optional<std::ptrdiff_t> NumericRank(VARTYPE type) {
    const auto found = std::ranges::find(NumericTypes, type);
    return found == std::end(NumericTypes) ? std::nullopt : std::optional(found - std::begin(NumericTypes));
}

double NumberOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_R8: return value.dblVal;
        case VT_R4: return value.fltVal;
        case VT_I4: return value.lVal;
        case VT_INT: return value.intVal;
        default: return value.iVal;
    }
}

/// Both are of one of the numeric types.
int CompareNumbers(const VARIANT& left, const VARIANT& right, bool leftFirst) {
    if (left.vt != right.vt) {
        Variant converted;
        const VARIANT& earlier = leftFirst ? left : right;
        const VARIANT& later = leftFirst ? right : left;
        // A double of 2.6 against a short of 3 is rounded to 3 and compares equal. A double of
        // 100000 does not fit a short, and the answer is -1 on whichever side it stands.
        if (FAILED(CoerceVariant(converted, earlier, later.vt))) return -1;
        // The types now match, so the recursion goes one level deep and its flag is not read.
        return leftFirst ? CompareNumbers(converted, right, false) : CompareNumbers(left, converted, false);
    }
    const double a = NumberOf(left);
    const double b = NumberOf(right);
    if (left.vt != VT_R8 && left.vt != VT_R4) return a == b ? 0 : a > b ? 1 : -1;
    // A difference that is no number, of NaN or of two equal infinities, answers as the smaller.
    const double difference = a - b;
    return difference > 0 ? 1 : difference == 0 ? 0 : -1;
}

std::optional<RcString> ComparableText(const VARIANT& value) {
    Variant text;
    // Null passes the conversion unchanged; without the second test it would read as empty text
    // and equal an empty string.
    if (FAILED(CoerceVariant(text, value, VT_BSTR)) || text.IsNull()) return std::nullopt;
    return TextOf(text);
}

}  // namespace

// The result is built apart and swapped in only on success, so a failure leaves the target as it
// was, and target and source may be the same variant. The target must be initialised, since its
// old contents are released.
HRESULT CoerceVariant(VARIANT& target, const VARIANT& source, VARTYPE type) {
    Variant converted;
    VTL_RETURN_IF_FAILED(Convert(converted, source, type));
    std::swap<VARIANT>(target, converted);
    return S_OK;
}

int CompareVariants(const VARIANT& left, const VARIANT& right) {
    if (const auto a = NumericRank(left.vt), b = NumericRank(right.vt); a && b) {
        return CompareNumbers(left, right, *a < *b);
    }
    if (const auto a = ComparableText(left), b = ComparableText(right); a && b)
        return std::clamp(a->Compare(*b), -1, 1);
    // Reached when at least one side has no text. Null ranks lowest: "a" against Null is 1, Null
    // against "a" is -1, and two Nulls are equal.
    if (right.vt != VT_NULL) return -1;
    return left.vt == VT_NULL ? 0 : 1;
}

bool IsMissing(const VARIANT& value) {
    // Only one level of reference is followed. A null reference is looked at as it stands and so
    // is not missing.
    const VARIANT direct = value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? ReferredBytes(value) : value;
    return direct.vt == VT_ERROR && direct.scode == DISP_E_PARAMNOTFOUND;
}

// The bytes are copied without counting, so the strings and objects in the result still belong to
// the referred variant and must not be cleared through it. The reference must be non-null and
// point to a whole VARIANT.
VARIANT ReferredBytes(const VARIANT& reference) {
    VARIANT bytes{};
    std::memcpy(&bytes, reference.byref, sizeof bytes);
    return bytes;
}

bool BoolOf(const VARIANT& value) { return ConvertedOrZero(value, VT_BOOL).boolVal != VARIANT_FALSE; }

// Text such as "abc" reads as 0, just like a real 0; use CoerceVariant where the difference
// matters.
LONG LongOf(const VARIANT& value) { return ConvertedOrZero(value, VT_I4).lVal; }

double DoubleOf(const VARIANT& value) { return ConvertedOrZero(value, VT_R8).dblVal; }

RcString TextOf(const VARIANT& value) {
    const Variant text = ConvertedOrZero(value, VT_BSTR);
    return text.bstrVal ? RcString::FromWide(text.bstrVal) : RcString("");
}

}  // namespace vtl
