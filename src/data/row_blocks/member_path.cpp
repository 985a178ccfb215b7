#include "data/row_blocks/member_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vtl {
namespace {

constexpr double DecimalBase = 10;

// Each Take function removes what it reads from the front of `rest`.

bool Take(std::wstring_view& rest, wchar_t character) {
    if (!rest.starts_with(character)) return false;
    rest.remove_prefix(1);
    return true;
}

std::wstring_view TakeUpTo(std::wstring_view& rest, size_t end) {
    const std::wstring_view taken = rest.substr(0, end);
    rest.remove_prefix(taken.size());
    return taken;
}

std::wstring_view TakeDigits(std::wstring_view& rest) { return TakeUpTo(rest, rest.find_first_not_of(L"0123456789")); }

double NumberOf(std::wstring_view digits) {
    double number = 0;
    for (const wchar_t digit : digits) number = number * DecimalBase + (digit - L'0');
    return number;
}

std::optional<Variant> TakeNumber(std::wstring_view& rest) {
    const std::wstring_view digits = TakeDigits(rest);
    const double whole = NumberOf(digits);
    if (digits.empty() || whole > std::numeric_limits<LONG>::max()) return std::nullopt;
    if (!Take(rest, L'.')) return static_cast<LONG>(whole);

    const std::wstring_view fraction = TakeDigits(rest).substr(0, std::numeric_limits<double>::digits10);
    return static_cast<float>(whole + NumberOf(fraction) / std::pow(DecimalBase, fraction.size()));
}

std::optional<Variant> TakeArgument(std::wstring_view& rest) {
    if (!Take(rest, L'"')) return TakeNumber(rest);
    const std::wstring_view text = TakeUpTo(rest, rest.find(L'"'));
    return Take(rest, L'"') ? std::optional<Variant>(text) : std::nullopt;
}

/// Letters, digits and underscores, and every character past ASCII for names in other scripts: a space or a sign
/// would reach the container's lookup, which may be lenient about it.
bool IsNameCharacter(wchar_t character) {
    return character == L'_' || character > 0x7F || (character >= L'0' && character <= L'9') ||
           (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z');
}

std::optional<PathSegment> TakeSegment(std::wstring_view& rest) {
    PathSegment segment{std::wstring(TakeUpTo(rest, rest.find_first_of(L".("))), {}};
    if (segment.name.empty() || !std::ranges::all_of(segment.name, IsNameCharacter)) return std::nullopt;
    if (!Take(rest, L'(') || Take(rest, L')')) return segment;
    do {
        auto argument = TakeArgument(rest);
        if (!argument) return std::nullopt;
        segment.arguments.push_back(std::move(*argument));
    } while (Take(rest, L','));
    return Take(rest, L')') ? std::optional(std::move(segment)) : std::nullopt;
}

}  // namespace

std::optional<std::vector<PathSegment>> ParseMemberPath(std::wstring_view path) {
    std::vector<PathSegment> segments;
    do {
        auto segment = TakeSegment(path);
        if (!segment) return std::nullopt;
        segments.push_back(std::move(*segment));
    } while (Take(path, L'.'));
    return path.empty() ? std::optional(std::move(segments)) : std::nullopt;
}

}  // namespace vtl
