#include "framework/util/code_page.h"

#include "framework/win32/platform.h"

namespace vtl {

std::string ToAnsi(std::wstring_view text) {
    const auto convert = [text](char* out, int size) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size, nullptr, nullptr);
    };
    std::string result(text.empty() ? 0 : convert(nullptr, 0), '\0');
    if (!result.empty()) result.resize(convert(result.data(), static_cast<int>(result.size())));
    return result;
}

std::wstring ToWide(std::string_view text) {
    if (text.empty()) return {};
    // No code page turns one byte into more than one code unit.
    std::wstring result(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    result.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), length));
    return result;
}

}  // namespace vtl
