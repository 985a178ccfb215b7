#include "framework/util/base64.h"

#include <algorithm>
#include <array>
#include <climits>

namespace vtl {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';
constexpr int DigitBits = 6;
constexpr std::size_t GroupBytes = 3;
constexpr std::size_t GroupDigits = 4;

constexpr std::int8_t Invalid = -1;
constexpr std::int8_t Skipped = -2;

constexpr auto DigitValues = [] {
    std::array<std::int8_t, UCHAR_MAX + 1> values{};
    values.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) values[Alphabet[i]] = static_cast<std::int8_t>(i);
    values['\r'] = values['\n'] = values[Padding] = Skipped;
    return values;
}();

std::string_view LineBreakText(Base64LineBreaks lineBreaks) {
    if (lineBreaks == Base64LineBreaks::None) return "";
    return lineBreaks == Base64LineBreaks::CrLf ? "\r\n" : "\n";
}

void AppendGroup(std::string& text, std::span<const std::uint8_t> group) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < GroupBytes; ++i) bits = bits << CHAR_BIT | (i < group.size() ? group[i] : 0);
    for (std::size_t i = 0; i < GroupDigits; ++i) {
        const std::uint32_t digit = (bits >> (GroupDigits - 1 - i) * DigitBits) % Alphabet.size();
        text += i <= group.size() ? Alphabet[digit] : Padding;
    }
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes, Base64LineBreaks lineBreaks) {
    const std::string_view lineBreak = LineBreakText(lineBreaks);
    std::string text;
    for (std::size_t done = 0; done < bytes.size();) {
        const auto group = bytes.subspan(done, std::min(GroupBytes, bytes.size() - done));
        AppendGroup(text, group);
        done += group.size();
        if (done % Base64BytesPerLine == 0) text += lineBreak;
    }
    if (!text.empty()) text += lineBreak;
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text, Base64Mode mode) {
    const bool strict = mode == Base64Mode::Strict;
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int pendingBits = 0;
    for (const unsigned char character : text) {
        const std::int8_t value = DigitValues[character];
        if (value == Invalid && strict) return std::nullopt;
        if (value == Invalid || value == Skipped) continue;
        bits = bits << DigitBits | value;
        pendingBits += DigitBits;
        if (pendingBits >= CHAR_BIT) {
            pendingBits -= CHAR_BIT;
            bytes.push_back(static_cast<std::uint8_t>(bits >> pendingBits));
        }
    }
    if (strict && pendingBits == DigitBits) return std::nullopt;
    return bytes;
}

}  // namespace vtl
