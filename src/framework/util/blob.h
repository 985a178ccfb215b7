#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "framework/util/allocation.h"
#include "framework/win32/platform.h"

namespace vtl {

inline constexpr VARTYPE ByteArrayType = VT_ARRAY | VT_UI1;

/// The one-byte bookmarks that name a position instead of a row. The bookmarks of rows are longer.
enum class StandardBookmark : std::uint8_t { First = 1, Last = 2, Current = 4 };

/// A run of bytes with a type tag: above all, a row's bookmark. Equality and hashing ignore the tag.
/// Values of up to 16 bytes never allocate, and storage is reused for any value that is not longer.
class Blob {
public:
    static constexpr std::size_t InlineSize = 16;
    /// The data mode whose bookmarks are row numbers, even when a script passes one as a Byte.
    static constexpr int RowNumberMode = 4;

    constexpr Blob() = default;
    Blob(const void* bytes, std::size_t length) { Assign(bytes, length); }
    explicit Blob(std::span<const std::uint8_t> bytes) : Blob{bytes.data(), bytes.size()} {}
    constexpr explicit Blob(StandardBookmark bookmark) : inline_{static_cast<std::uint8_t>(bookmark)}, length_{1} {}
    /// A bookmark as a script passed it. A VT_I2, and in `RowNumberMode` a VT_UI1, is first widened to VT_I4 in the
    /// caller's variant; the rest is `AssignVariant`.
    Blob(VARIANT& value, int mode);

    Blob(const Blob& other) { *this = other; }
    Blob(Blob&& other) noexcept { *this = std::move(other); }
    Blob& operator=(const Blob& other);
    Blob& operator=(Blob&& other) noexcept;

    /// Never null.
    [[nodiscard]] const std::uint8_t* Data() const { return heap_ ? heap_.get() : inline_.data(); }
    [[nodiscard]] std::uint32_t Length() const { return length_; }
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return {Data(), length_}; }
    [[nodiscard]] bool IsEmpty() const { return length_ == 0; }

    /// VT_EMPTY for raw bytes and scalars, VT_BSTR, an array type, or whatever the owner has set.
    [[nodiscard]] VARTYPE Type() const { return type_; }
    void SetType(VARTYPE type) { type_ = type; }

    [[nodiscard]] bool IsFirstBookmark() const { return Is(StandardBookmark::First); }
    [[nodiscard]] bool IsLastBookmark() const { return Is(StandardBookmark::Last); }
    [[nodiscard]] bool IsCurrentBookmark() const { return Is(StandardBookmark::Current); }

    void Clear();
    /// Resets the tag. The bytes may be the blob's own.
    void Assign(const void* bytes, std::size_t length);
    /// Takes a one-dimensional array of one-byte elements. Any other array gives an empty byte array; null clears.
    void AssignSafeArray(SAFEARRAY* array);
    /// Takes an array (also by reference), a string's bytes, or a scalar of 2, 4 or 8 bytes. Anything else clears.
    void AssignVariant(const VARIANT& value);

    /// Overwrites `*out`, without clearing it, with a new byte array; VT_NULL when the array cannot be made.
    void ToSafeArrayVariant(VARIANT* out) const;
    /// Overwrites `*out`, without clearing it: a byte array for an array type, the leading bytes (zero-filled) for a
    /// scalar type, and a string of the raw bytes for any other type and for an empty blob.
    void ToVariant(VARIANT* out, VARTYPE type) const;

    bool operator==(const Blob& other) const;

private:
    [[nodiscard]] bool Is(StandardBookmark bookmark) const {
        return length_ == 1 && *Data() == static_cast<std::uint8_t>(bookmark);
    }

    std::array<std::uint8_t, InlineSize> inline_{};
    HeapBlock heap_;
    std::uint32_t length_ = 0;
    VARTYPE type_ = VT_EMPTY;
};

inline constinit const Blob BookmarkFirst{StandardBookmark::First};
inline constinit const Blob BookmarkLast{StandardBookmark::Last};
inline constinit const Blob BookmarkCurrent{StandardBookmark::Current};

/// The variant type in which a blob holds a value of the declared type; VT_EMPTY when it cannot hold one.
[[nodiscard]] VARTYPE NormalizeVarType(VARTYPE type);

[[nodiscard]] std::size_t HashBytes(std::span<const std::uint8_t> bytes) noexcept;

}  // namespace vtl

template <>
struct std::hash<vtl::Blob> {
    std::size_t operator()(const vtl::Blob& blob) const noexcept { return vtl::HashBytes(blob.Bytes()); }
};
