#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vtl {

/// Copies at most `size` - 1 bytes and terminates `dest`, which it answers. The texts may overlap; null is empty.
char* StrCopyBounded(char* dest, const char* src, std::size_t size);

struct Substitution {
    std::string text;
    int replaced = 0;  ///< How many placeholders were filled.
};

/// Replaces "@0" to "@9" by that line of `arguments` (lines end at LF; a missing line is empty) and "@@" by "@".
/// The text is cut to fit a buffer of `size` bytes with its terminator.
[[nodiscard]] Substitution SubstitutePlaceholders(std::string_view pattern, std::string_view arguments,
                                                  std::size_t size);

}  // namespace vtl
