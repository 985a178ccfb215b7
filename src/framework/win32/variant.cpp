#include "framework/win32/variant.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "framework/win32/guard.h"

namespace vtl {
namespace {

/// A block's bytes never change once it is made, so that copies of the value share them: a saved form's block can
/// be megabytes long, and a load hands it on several times. They may be part of larger bytes that the block keeps.
struct BlobStorage {
    std::shared_ptr<const std::vector<std::uint8_t>> whole;
    std::span<const std::uint8_t> bytes;
};

/// What a floating value must lie in, from `lowest` up to just below `limit`, to be held by a type. A whole-number
/// type is compared after the rounding to even that the conversion makes.
struct NumberRange {
    double lowest;
    double limit;
    bool whole;
};

std::optional<NumberRange> RangeOf(VARTYPE type) {
    constexpr double Two31 = 2147483648.0;
    constexpr double Two63 = 9223372036854775808.0;
    constexpr double CurrencyScale = 10000;
    // From 1 January 100 to the last moment of 31 December 9999.
    constexpr NumberRange Dates{-657434, 2958466, false};
    switch (type) {
        case VT_I1: return NumberRange{-128, 128, true};
        case VT_UI1: return NumberRange{0, 256, true};
        case VT_I2: return NumberRange{-32768, 32768, true};
        case VT_UI2: return NumberRange{0, 65536, true};
        case VT_I4:
        case VT_INT: return NumberRange{-Two31, Two31, true};
        case VT_UI4:
        case VT_UINT: return NumberRange{0, 2 * Two31, true};
        case VT_I8: return NumberRange{-Two63, Two63, true};
        case VT_UI8: return NumberRange{0, 2 * Two63, true};
        case VT_CY: return NumberRange{-Two63 / CurrencyScale, Two63 / CurrencyScale, false};
        case VT_DATE: return Dates;
        case VT_R4: return NumberRange{-FLT_MAX, std::nextafter(double{FLT_MAX}, HUGE_VAL), false};
        default: return std::nullopt;
    }
}

/// Whether the conversion of the value to the type would give a value of another size, or none at all.
HRESULT CheckNumber(const VARIANT& source, VARTYPE type) {
    const auto value = FloatingValue(source);
    if (!value) return S_OK;
    if (type == VT_BOOL) return std::isnan(*value) ? DISP_E_TYPEMISMATCH : S_OK;
    const auto range = RangeOf(type);
    if (!range) return S_OK;
    const double compared = range->whole ? std::nearbyint(*value) : *value;
    return compared >= range->lowest && compared < range->limit ? S_OK : DISP_E_OVERFLOW;
}

}  // namespace

void ClearVariant(VARIANT& value) {
    // Releasing an object can run code that looks at this value again.
    VARIANT former = std::exchange(value, {});
    if (former.vt == VT_BLOB) {
        delete static_cast<BlobStorage*>(former.byref);
    } else if (former.vt != VT_EMPTY) {
        VariantClear(&former);
    }
}

HRESULT CopyVariant(VARIANT& target, const VARIANT& source) {
    Variant copy;
    if (source.vt == VT_BLOB) {
        const auto* shared = static_cast<const BlobStorage*>(source.byref);
        copy.byref = new BlobStorage(shared ? *shared : BlobStorage{});
        copy.vt = VT_BLOB;
    } else if (source.vt == VT_FILETIME) {
        // A stored property may have this plain type, which the platform does not copy either.
        static_cast<VARIANT&>(copy) = source;
    } else {
        VTL_RETURN_IF_FAILED(VariantCopy(&copy, const_cast<VARIANT*>(&source)));
    }
    std::swap<VARIANT>(target, copy);
    return S_OK;
}

std::optional<double> FloatingValue(const VARIANT& value) {
    switch (value.vt) {
        case VT_R4: return value.fltVal;
        case VT_R8: return value.dblVal;
        case VT_DATE: return value.date;
        case VT_BYREF | VT_R4: return value.pfltVal ? std::optional<double>(*value.pfltVal) : std::nullopt;
        case VT_BYREF | VT_R8: return value.pdblVal ? std::optional<double>(*value.pdblVal) : std::nullopt;
        case VT_BYREF | VT_DATE: return value.pdate ? std::optional<double>(*value.pdate) : std::nullopt;
        case VT_BYREF | VT_VARIANT: {
            if (!value.pvarVal) return std::nullopt;
            // A script engine may keep its variables where no VARIANT could be read in place.
            VARIANT referred{};
            std::memcpy(&referred, value.pvarVal, sizeof referred);
            return referred.vt == (VT_BYREF | VT_VARIANT) ? std::nullopt : FloatingValue(referred);
        }
        default: return std::nullopt;
    }
}

HRESULT ChangeVariantType(VARIANT& target, const VARIANT& source, VARTYPE type) {
    VTL_RETURN_IF_FAILED(CheckNumber(source, type));
    return VariantChangeType(&target, const_cast<VARIANT*>(&source), 0, type);
}

std::span<const std::uint8_t> BlobBytes(const VARIANT& value) {
    const auto* shared = value.vt == VT_BLOB ? static_cast<const BlobStorage*>(value.byref) : nullptr;
    return shared ? shared->bytes : std::span<const std::uint8_t>{};
}

IUnknown* ObjectOf(const VARIANT& value) {
    return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? value.punkVal : nullptr;
}

Variant::Variant(bool value) : Variant() {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(short value) : Variant() {
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(long value) : Variant() {
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(float value) : Variant() {
    vt = VT_R4;
    fltVal = value;
}

Variant::Variant(double value) : Variant() {
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(CY value) : Variant() {
    vt = VT_CY;
    cyVal = value;
}

Variant::Variant(Bstr text) : Variant() {
    vt = VT_BSTR;
    bstrVal = text.Detach();
}

Variant::Variant(IDispatch* object) : Variant(static_cast<IUnknown*>(object)) { vt = VT_DISPATCH; }

Variant::Variant(IUnknown* object) : Variant() {
    vt = VT_UNKNOWN;
    punkVal = object;
    if (object) object->AddRef();
}

Variant::Variant(SafeArray array, VARTYPE elementType) : Variant() {
    vt = VT_ARRAY | elementType;
    parray = array.Detach();
}

Variant::Variant(const VARIANT& source) : Variant() {
    if (const HRESULT result = CopyVariant(*this, source); FAILED(result)) throw HResultError{result};
}

Variant& Variant::operator=(Variant source) noexcept {
    std::swap<VARIANT>(*this, source);
    return *this;
}

Variant Variant::Null() {
    Variant value;
    value.vt = VT_NULL;
    return value;
}

Variant Variant::Missing() {
    Variant value;
    value.vt = VT_ERROR;
    value.scode = DISP_E_PARAMNOTFOUND;
    return value;
}

Variant Variant::FromBlob(std::vector<std::uint8_t> bytes) {
    auto whole = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> part = *whole;
    return FromBlob(std::move(whole), part);
}

Variant Variant::FromBlob(std::shared_ptr<const std::vector<std::uint8_t>> whole, std::span<const std::uint8_t> part) {
    Variant value;
    value.byref = new BlobStorage{std::move(whole), part};
    value.vt = VT_BLOB;
    return value;
}

Variant Variant::Adopt(VARIANT& source) {
    Variant value;
    std::swap<VARIANT>(value, source);
    return value;
}

VARIANT Variant::Detach() noexcept { return std::exchange<VARIANT>(*this, {}); }

HRESULT Variant::ChangeType(VARTYPE type) {
    if (vt == type) return S_OK;
    if (vt == VT_BLOB) return DISP_E_TYPEMISMATCH;
    Variant converted;
    VTL_RETURN_IF_FAILED(ChangeVariantType(converted, *this, type));
    *this = std::move(converted);
    return S_OK;
}

}  // namespace vtl
