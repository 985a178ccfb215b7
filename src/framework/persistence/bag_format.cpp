/*
 * Builds and takes apart the texts that name and describe property-bag entries, without touching a
 * bag. The parsers work on a string_view that shrinks from the front: small helpers cut off a
 * prefix, a field or a number and the next step goes on with the rest, so the calls must follow
 * the order of the text. One table of font fields drives both writing and reading, which keeps the
 * two in step.
 */
#include "framework/persistence/bag_format.h"

#include <charconv>
#include <cmath>

namespace vtl::bag_format {
namespace {

constexpr std::uint32_t CurrencyScale = 10000;

constexpr std::string_view SizeKey = "Size=";
constexpr std::string_view CharsetKey = "Charset=";
constexpr std::string_view NameKey = "Name=";

struct IntegerField {
    std::string_view key;
    int FontFields::*value;
};

// The order is that of the text, since ParseFont goes through the table once from front to back.
// The later keys carry the comma that TakeNumber leaves standing; the first has none, because
// ParseFont starts right at it and FormatFont writes that comma itself.
constexpr IntegerField IntegerFields[] = {
    {CharsetKey, &FontFields::charset},
    {",Weight=", &FontFields::weight},
    {",Underline=", &FontFields::underline},
    {",Italic=", &FontFields::italic},
    {",Strikethrough=", &FontFields::strikethrough},
};

bool SkipPrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// The text before the separator; `text` goes on behind it.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

/// The decimal number with which the text starts; `text` goes on behind it.
template <class Number>
std::optional<Number> TakeNumber(std::string_view& text) {
    while (SkipPrefix(text, " ")) continue;
    // from_chars accepts neither leading blanks nor a plus sign, so both go first.
    SkipPrefix(text, "+");
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{}) return std::nullopt;
    text.remove_prefix(end - text.data());
    return number;
}

std::string FormatPoints(CY size) {
    constexpr int SignificantDigits = 6;
    const std::uint32_t scaled = size.Lo + CurrencyScale * static_cast<std::uint32_t>(size.Hi);
    char text[32];
    const double points = static_cast<double>(scaled) / CurrencyScale;
    return {text, std::to_chars(text, std::end(text), points, std::chars_format::general, SignificantDigits).ptr};
}

CY ParsePoints(std::string_view text) {
    // Binary fractions leave a size such as 1.13 a hair short of its scaled value, which truncation would make a unit.
    constexpr double Hair = 1e-6;
    // Just under the largest LONGLONG, beyond which the cast would be undefined. An infinity or a
    // NaN fails the comparison too and gives 0.
    constexpr double Limit = 9e18;
    const double scaled = TakeNumber<double>(text).value_or(0) * CurrencyScale;
    return {.int64 = std::abs(scaled) < Limit ? static_cast<LONGLONG>(scaled + std::copysign(Hair, scaled)) : 0};
}

}  // namespace

std::string FullName(std::string_view prefix, std::string_view name) {
    return prefix.empty() ? std::string(name) : std::string(prefix).append(".").append(name);
}

std::string IndexedName(std::string_view name, long long index) {
    return std::string(name) + '(' + std::to_string(index) + ')';
}

std::string FormatDictionary(std::span<const DictionaryEntry> entries) {
    std::string text;
    for (const auto& [name, id, type] : entries) {
        if (!text.empty()) text += ';';
        text += name + ',' + std::to_string(id) + ',' + std::to_string(type);
    }
    return text;
}

std::vector<DictionaryEntry> ParseDictionary(std::string_view text) {
    std::vector<DictionaryEntry> entries;
    while (!text.empty()) {
        std::string_view fields = TakeUntil(text, ';');
        const auto commas = std::ranges::count(fields, ',');
        DictionaryEntry entry{std::string(TakeUntil(fields, ','))};
        const auto takeInteger = [&fields] {
            std::string_view field = TakeUntil(fields, ',');
            return TakeNumber<int>(field).value_or(0);
        };
        if (commas > 0) entry.id = takeInteger();
        // The last field wins as the type: in "a,5,x,8" the id is 5, and the type becomes 0 and
        // then 8. With one comma or none the loop does not run and the type stays VT_EMPTY.
        for (auto left = commas - 1; left > 0; --left) entry.type = static_cast<VARTYPE>(takeInteger());
        if (entry.id != 0 && !entry.name.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FormatFont(const FontFields& font) {
    std::string text = std::string(SizeKey) + FormatPoints(font.size) + ',';
    for (const auto& [key, value] : IntegerFields) text.append(key).append(std::to_string(font.*value));
    return text.append(",").append(NameKey).append(font.name);
}

std::optional<FontFields> ParseFont(std::string_view text) {
    if (!SkipPrefix(text, SizeKey)) return std::nullopt;
    const size_t charset = text.find(CharsetKey);
    // Without a character set the search starts at npos and finds nothing, so one test covers both
    // keys.
    const size_t name = text.find(NameKey, charset);
    if (name == text.npos) return std::nullopt;

    FontFields font{.size = ParsePoints(text), .name = std::string(text.substr(name + NameKey.size()))};
    text.remove_prefix(charset);
    for (const auto& [key, value] : IntegerFields) {
        const auto number = SkipPrefix(text, key) ? TakeNumber<int>(text) : std::nullopt;
        // The fields from the first missing or unreadable one on stay 0, and the font still counts
        // as parsed.
        if (!number) break;
        font.*value = *number;
    }
    return font;
}

}  // namespace vtl::bag_format
