/*
 * Copies and fills in text within a given buffer size, keeping one byte for the terminator. The
 * substitution reads the pattern once and does not scan what it inserts, so "@1" inside an
 * argument stays as it is.
 */
#include "framework/util/text.h"

#include <cstring>

namespace vtl {
namespace {

constexpr char PlaceholderMark = '@';

std::string_view Line(std::string_view lines, int number) {
    for (; number > 0; --number) {
        const std::size_t end = lines.find('\n');
        if (end == std::string_view::npos) return {};
        lines.remove_prefix(end + 1);
    }
    return lines.substr(0, lines.find('\n'));
}

}  // namespace

char* StrCopyBounded(char* dest, const char* src, std::size_t size) {
    if (size == 0) return dest;
    if (!src) src = "";
    // Reads at most `size` - 1 bytes, so a longer source needs no terminator within reach.
    const std::size_t length = strnlen(src, size - 1);
    std::memmove(dest, src, length);
    dest[length] = '\0';
    return dest;
}

Substitution SubstitutePlaceholders(std::string_view pattern, std::string_view arguments, std::size_t size) {
    const std::size_t room = size > 0 ? size - 1 : 0;
    Substitution result;
    for (std::size_t i = 0; i < pattern.size() && result.text.size() < room; ++i) {
        const char marked = pattern[i] == PlaceholderMark && i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (marked >= '0' && marked <= '9') {
            // With `size` 6, the pattern "ab@0" and the line "wxyz", room is 5 and the result is
            // "abwxy".
            result.text += Line(arguments, marked - '0').substr(0, room - result.text.size());
            ++result.replaced;
            ++i;
        } else {
            result.text += pattern[i];
            if (marked == PlaceholderMark) ++i;
        }
    }
    return result;
}

}  // namespace vtl
