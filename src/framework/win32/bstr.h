#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// The characters of a BSTR; a null one is the empty text.
inline std::wstring_view BstrView(BSTR text) { return text ? std::wstring_view(text, SysStringLen(text)) : L""; }

/// Owns a BSTR. Running out of memory throws std::bad_alloc.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text);
    /// Converts from the ANSI code page.
    explicit Bstr(std::string_view text);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr& operator=(Bstr other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }

    [[nodiscard]] static Bstr Adopt(BSTR text);
    /// A BSTR that holds these very bytes, of any number.
    [[nodiscard]] static Bstr FromBytes(const void* bytes, size_t size);

    BSTR Get() const { return text_; }
    std::wstring_view View() const { return BstrView(text_); }
    std::string Ansi() const;
    bool IsEmpty() const { return View().empty(); }

    [[nodiscard]] BSTR Detach() { return std::exchange(text_, nullptr); }
    /// Frees the text and gives the pointer's address, for an out argument.
    BSTR* Put() {
        *this = {};
        return &text_;
    }
    /// The pointer's address, for an argument that is read and may be replaced.
    BSTR* InOut() { return &text_; }

private:
    BSTR text_ = nullptr;
};

}  // namespace vtl
