#include "framework/win32/variant.h"

#include <utility>

#include "framework/win32/guard.h"

namespace vtl {
namespace {

using BlobStorage = std::vector<std::uint8_t>;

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
        const auto bytes = BlobBytes(source);
        copy = Variant::FromBlob({bytes.begin(), bytes.end()});
    } else if (source.vt == VT_FILETIME) {
        // A stored property may have this plain type, which the platform does not copy either.
        static_cast<VARIANT&>(copy) = source;
    } else {
        VTL_RETURN_IF_FAILED(VariantCopy(&copy, const_cast<VARIANT*>(&source)));
    }
    std::swap<VARIANT>(target, copy);
    return S_OK;
}

std::span<const std::uint8_t> BlobBytes(const VARIANT& value) {
    if (value.vt != VT_BLOB || !value.byref) return {};
    return *static_cast<const BlobStorage*>(value.byref);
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
    Variant value;
    value.byref = new BlobStorage(std::move(bytes));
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
    VTL_RETURN_IF_FAILED(VariantChangeType(&converted, this, 0, type));
    *this = std::move(converted);
    return S_OK;
}

}  // namespace vtl
