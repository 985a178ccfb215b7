#pragma once

#include <string>
#include <string_view>

namespace vtl {

/// Conversions between the ANSI code page and UTF-16. Embedded NULs are kept.
std::wstring ToWide(std::string_view text);
std::string ToAnsi(std::wstring_view text);

}  // namespace vtl
