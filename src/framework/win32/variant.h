#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/bstr.h"
#include "framework/win32/safe_array.h"

namespace vtl {

// The platform's VARIANT functions do not know VT_BLOB. Inside this module such a value owns a run of bytes, and
// the functions here copy and free it; it must never be handed to outside code.

void ClearVariant(VARIANT& value);
/// Replaces `target`, which is left as it was on failure. A by-reference value stays a reference.
[[nodiscard]] HRESULT CopyVariant(VARIANT& target, const VARIANT& source);
/// The platform's VariantChangeType, which some platforms let turn NaN or a number too large for the type into an
/// arbitrary value with success. Here a floating value that an integer, a currency or a date cannot hold overflows
/// it, and NaN is no truth value; NaN and the infinities still become a single or a double, which only the dispatcher
/// refuses for a property or an argument. `target` must not be `source`.
[[nodiscard]] HRESULT ChangeVariantType(VARIANT& target, const VARIANT& source, VARTYPE type);
/// The number of a VT_R4, VT_R8 or VT_DATE value, or of one that the value refers to; none for any other type.
std::optional<double> FloatingValue(const VARIANT& value);
/// The bytes of a VT_BLOB value; none for any other type.
std::span<const std::uint8_t> BlobBytes(const VARIANT& value);
/// The uncounted object of a VT_DISPATCH or VT_UNKNOWN value; null for any other type.
IUnknown* ObjectOf(const VARIANT& value);

/// Owns a VARIANT, and can stand wherever one is wanted, also in arrays. A copy that fails throws.
class Variant : public VARIANT {
public:
    Variant() : VARIANT{} {}
    Variant(bool value);
    Variant(short value);
    Variant(int value) : Variant(static_cast<long>(value)) {}
    Variant(long value);
    Variant(float value);
    Variant(double value);
    Variant(CY value);
    Variant(Bstr text);
    Variant(std::string_view text) : Variant(Bstr(text)) {}
    Variant(std::wstring_view text) : Variant(Bstr(text)) {}
    Variant(const std::string& text) : Variant(Bstr(text)) {}
    Variant(const char* text) : Variant(Bstr(text ? text : "")) {}
    Variant(const wchar_t* text) : Variant(Bstr(text ? text : L"")) {}
    /// These two add a reference.
    Variant(IDispatch* object);
    Variant(IUnknown* object);
    /// Keeps other pointers from turning into VT_BOOL.
    Variant(const void*) = delete;
    Variant(SafeArray array, VARTYPE elementType);

    explicit Variant(const VARIANT& source);
    Variant(const Variant& source) : Variant(static_cast<const VARIANT&>(source)) {}
    Variant(Variant&& source) noexcept : VARIANT(source.Detach()) {}
    ~Variant() { Clear(); }
    Variant& operator=(Variant source) noexcept;

    [[nodiscard]] static Variant Null();
    /// What stands for an omitted optional argument.
    [[nodiscard]] static Variant Missing();
    [[nodiscard]] static Variant FromBlob(std::vector<std::uint8_t> bytes);
    /// A block of the bytes `part`, which lie in `whole` and are not copied; they must never change.
    [[nodiscard]] static Variant FromBlob(std::shared_ptr<const std::vector<std::uint8_t>> whole,
                                          std::span<const std::uint8_t> part);
    /// Takes over what `source` owns and leaves it empty.
    [[nodiscard]] static Variant Adopt(VARIANT& source);

    void Clear() { ClearVariant(*this); }
    /// Gives up ownership, as in `*result = value.Detach()`.
    [[nodiscard]] VARIANT Detach() noexcept;
    /// Empties the value and gives its address, for an out argument.
    VARIANT* Put() {
        Clear();
        return this;
    }

    bool IsEmpty() const { return vt == VT_EMPTY; }
    bool IsNull() const { return vt == VT_NULL; }
    /// The platform's conversion, in place; the value stays as it was on failure.
    [[nodiscard]] HRESULT ChangeType(VARTYPE type);
};

static_assert(sizeof(Variant) == sizeof(VARIANT));

}  // namespace vtl
