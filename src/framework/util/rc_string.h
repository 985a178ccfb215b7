#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vtl {

/// A reference-counted string in the ANSI code page. Copies share their text until one of them changes.
///
/// There are two empty strings, the null handle and the empty text. Only `IsNull` and `Compare` tell them apart.
/// A text ends at its first NUL, and may lie inside the string that it is given to.
class RcString {
public:
    RcString() = default;
    /// A null pointer gives the null handle.
    RcString(const char* text) { Assign(text); }
    RcString(const std::string& text) { Assign(text); }
    explicit RcString(std::string_view text) { Assign(text); }
    [[nodiscard]] static RcString FromWide(const wchar_t* text);

    /// Makes this the null handle.
    void Clear() { block_.reset(); }
    void Assign(const char* text);
    void Assign(std::string_view text);
    /// Takes a BSTR too. A null or unconvertible text gives the null handle.
    void AssignWide(const wchar_t* text);
    void AssignString(const RcString& other) { block_ = other.block_; }

    /// Appending takes amortised constant time for each byte. Null and empty texts change nothing.
    void Append(const char* text);
    void Append(std::string_view text);
    void AppendWide(const wchar_t* text);
    void AppendString(const RcString& other);

    [[nodiscard]] bool IsNull() const { return !block_; }
    [[nodiscard]] bool IsEmpty() const { return View().empty(); }
    /// Bytes, without the terminator.
    [[nodiscard]] std::size_t Length() const { return View().size(); }
    /// Never null; valid until the string changes.
    [[nodiscard]] const char* Text() const { return block_ ? block_->text.c_str() : ""; }
    [[nodiscard]] std::string_view View() const { return block_ ? std::string_view{block_->text} : ""; }
    operator std::string_view() const { return View(); }

    /// The text in UTF-16, made on first request. Never null; valid until the string changes.
    [[nodiscard]] const wchar_t* GetWide() const { return Wide().data(); }
    /// UTF-16 code units, without the terminator.
    [[nodiscard]] std::uint32_t WideLength() const { return static_cast<std::uint32_t>(Wide().size()); }

    /// Each copies the text and its terminator unless `out` is null, and answers how many bytes that takes.
    std::uint32_t CopyTo(char* out) const;
    std::uint32_t CopyWideTo(wchar_t* out) const;

    /// An equality test (0), not an ordering: texts of different lengths answer 1 either way round, and the null
    /// handle differs from the empty text.
    [[nodiscard]] int Compare(const RcString& other) const;
    /// Orders as strcmp does, with null on either side taken as the empty text.
    [[nodiscard]] int CompareText(const char* text) const;

    /// Compares the texts alone, so both empty strings are equal.
    bool operator==(const RcString& other) const { return View() == other.View(); }
    bool operator==(std::string_view text) const { return View() == text; }
    bool operator==(const std::string& text) const { return View() == text; }
    bool operator==(const char* text) const { return CompareText(text) == 0; }

private:
    struct Block {
        std::string text;
        std::wstring wide;  ///< Empty until it is asked for.
    };

    [[nodiscard]] std::wstring_view Wide() const;

    std::shared_ptr<Block> block_;
};

/// For functions that answer a string by reference and have none.
inline constinit const RcString EmptyString;

}  // namespace vtl

template <>
struct std::hash<vtl::RcString> : std::hash<std::string_view> {};
