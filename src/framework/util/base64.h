#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

/// The bytes that fill one line of 76 characters.
inline constexpr std::size_t Base64BytesPerLine = 57;

enum class Base64LineBreaks { None, Lf, CrLf };

/// Standard alphabet, padded. A line break follows each full line, and one more ends any non-empty output.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes,
                                       Base64LineBreaks lineBreaks = Base64LineBreaks::None);

enum class Base64Mode { Lenient, Strict };

/// CR, LF and "=" are skipped anywhere. Other foreign characters, and a last character too short for a byte, are
/// skipped in lenient mode, which never fails, and refused in strict mode.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text, Base64Mode mode);

}  // namespace vtl
