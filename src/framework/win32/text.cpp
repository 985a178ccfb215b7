/*
 * Converts text between the ANSI code page and UTF-16, copying pure ASCII unit by unit and asking
 * Windows only for the rest.
 */
#include "framework/win32/text.h"

#include <algorithm>

#include "framework/win32/platform.h"

namespace vtl {
namespace {

/// ASCII is the same in every code page, and most texts are nothing else.
template <class Text>
bool IsAscii(Text text) {
    // Where char is signed, a byte such as 0xE9 is negative and becomes a huge unsigned number, so
    // it fails the test too.
    return std::ranges::all_of(text, [](auto character) { return static_cast<unsigned>(character) < 0x80; });
}

}  // namespace

std::wstring ToWide(std::string_view text) {
    if (IsAscii(text)) return {text.begin(), text.end()};
    const int length = static_cast<int>(text.size());
    std::wstring wide(length, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string ToAnsi(std::wstring_view text) {
    if (IsAscii(text)) return {text.begin(), text.end()};
    const auto convert = [&](char* out, size_t size) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, static_cast<int>(size),
                                   nullptr, nullptr);
    };
    // The first call has no buffer and only measures; the explicit length keeps a terminator out
    // of the count.
    std::string ansi(convert(nullptr, 0), '\0');
    convert(ansi.data(), ansi.size());
    return ansi;
}

}  // namespace vtl
