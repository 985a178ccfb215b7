#pragma once

#include <string>
#include <string_view>

namespace vtl {

/// Conversions between UTF-16 and the system's ANSI code page. A text that cannot be converted comes out empty.
[[nodiscard]] std::string ToAnsi(std::wstring_view text);
[[nodiscard]] std::wstring ToWide(std::string_view text);

}  // namespace vtl
