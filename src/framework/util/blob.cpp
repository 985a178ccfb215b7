#include "framework/util/blob.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "framework/win32/variant.h"

namespace vtl {
namespace {

struct ScalarType {
    VARTYPE declared;
    VARTYPE held;
    std::size_t size;
};

// No 8-byte integers: scripts cannot hold them, so such values travel as the texts of their bytes.
constexpr ScalarType ScalarTypes[] = {
    {VT_I2, VT_I2, sizeof(SHORT)}, {VT_UI2, VT_I2, sizeof(SHORT)},   {VT_I4, VT_I4, sizeof(LONG)},
    {VT_UI4, VT_I4, sizeof(LONG)}, {VT_R4, VT_R4, sizeof(FLOAT)},    {VT_R8, VT_R8, sizeof(DOUBLE)},
    {VT_CY, VT_CY, sizeof(CY)},    {VT_DATE, VT_DATE, sizeof(DATE)}, {VT_BOOL, VT_BOOL, sizeof(VARIANT_BOOL)},
};

const ScalarType* FindScalarType(VARTYPE type) {
    const auto* found = std::ranges::find(ScalarTypes, type, &ScalarType::declared);
    return found != std::end(ScalarTypes) ? found : nullptr;
}

SAFEARRAY* ArrayOf(const VARIANT& value) {
    if (!(value.vt & VT_BYREF)) return value.parray;
    return value.pparray ? *value.pparray : nullptr;
}

}  // namespace

Blob::Blob(VARIANT& value, int mode) {
    if (value.vt == VT_I2 || (value.vt == VT_UI1 && mode == RowNumberMode)) {
        const LONG number = value.vt == VT_I2 ? value.iVal : value.bVal;
        value.lVal = number;
        value.vt = VT_I4;
    }
    AssignVariant(value);
}

Blob& Blob::operator=(const Blob& other) {
    const VARTYPE type = other.type_;
    Assign(other.Data(), other.length_);
    type_ = type;
    return *this;
}

Blob& Blob::operator=(Blob&& other) noexcept {
    inline_ = other.inline_;
    heap_ = std::move(other.heap_);
    length_ = std::exchange(other.length_, 0);
    type_ = std::exchange(other.type_, VT_EMPTY);
    return *this;
}

void Blob::Clear() { *this = Blob{}; }

void Blob::Assign(const void* bytes, std::size_t length) {
    if (!bytes) length = 0;
    if (!std::in_range<std::uint32_t>(length)) throw std::bad_alloc{};
    // A heap block is always larger than the inline area, so either one holds a short value.
    if (length > InlineSize && length > length_) {
        HeapBlock block = AllocOrRaise(length);
        std::memcpy(block.get(), bytes, length);
        heap_ = std::move(block);
    } else if (length > 0) {
        std::memmove(heap_ ? heap_.get() : inline_.data(), bytes, length);
    }
    length_ = static_cast<std::uint32_t>(length);
    type_ = VT_EMPTY;
}

void Blob::AssignSafeArray(SAFEARRAY* array) {
    if (!array) return Clear();
    if (array->cDims == 1 && array->cbElements == 1) {
        Assign(array->pvData, array->rgsabound[0].cElements);
    } else {
        Clear();
    }
    type_ = ByteArrayType;
}

void Blob::AssignVariant(const VARIANT& value) {
    if (value.vt & VT_ARRAY) {
        AssignSafeArray(ArrayOf(value));
        type_ = value.vt & ~VT_BYREF;
    } else if (value.vt == VT_BSTR) {
        Assign(value.bstrVal, SysStringByteLen(value.bstrVal));
        type_ = VT_BSTR;
    } else if (const ScalarType* scalar = FindScalarType(value.vt)) {
        Assign(&value.llVal, scalar->size);
    } else {
        Clear();
    }
}

void Blob::ToSafeArrayVariant(VARIANT* out) const {
    try {
        *out = Variant{SafeArray::FromBytes(Bytes()), VT_UI1}.Detach();
    } catch (const std::bad_alloc&) {
        *out = Variant::Null().Detach();
    }
}

void Blob::ToVariant(VARIANT* out, VARTYPE type) const {
    if (type & VT_ARRAY) return ToSafeArrayVariant(out);
    *out = {};
    if (const ScalarType* scalar = IsEmpty() ? nullptr : FindScalarType(type)) {
        std::memcpy(&out->llVal, Data(), std::min<std::size_t>(scalar->size, length_));
        out->vt = scalar->held;
    } else {
        *out = Variant{Bstr::FromBytes(Data(), length_)}.Detach();
    }
}

bool Blob::operator==(const Blob& other) const { return std::ranges::equal(Bytes(), other.Bytes()); }

VARTYPE NormalizeVarType(VARTYPE type) {
    if (type == ByteArrayType) return type;
    type &= ~VT_ARRAY;
    if (type == VT_BSTR) return type;
    const ScalarType* scalar = FindScalarType(type);
    return scalar ? scalar->held : VARTYPE{VT_EMPTY};
}

std::size_t HashBytes(std::span<const std::uint8_t> bytes) noexcept {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace vtl
