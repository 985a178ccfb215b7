#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/util/bit_vector.h"
#include "framework/util/trap_codes.h"

namespace vtl {

/// A small regular expression over 8-bit text: literals, ".", "[a-z]", "[^a-z]", the repeats "*" and "+", the anchors
/// "^" (first) and "$" (last), and a backslash that makes the next character a literal.
class Regex {
public:
    struct Match {
        std::size_t start = 0;
        std::size_t length = 0;
        bool operator==(const Match&) const = default;
    };

    /// Nothing for a bad pattern; `*error` is then `trap::BadCharacterClass` or `trap::PatternTooComplex`.
    /// `ignoreCase` applies to literals, not to classes.
    [[nodiscard]] static std::optional<Regex> Compile(std::string_view pattern, bool ignoreCase = false,
                                                      int* error = nullptr);

    /// The longest match at the first position that has one. Only a pattern anchored with "^" can match no characters.
    /// The time taken is at most the pattern's length times the text's.
    [[nodiscard]] std::optional<Match> Search(std::string_view text) const;

private:
    class Compiler;

    /// One step of the pattern: a test of one character, and how often it applies.
    struct Item {
        enum class Kind : std::uint8_t { Literal, Any, InClass, NotInClass };
        enum class Repeat : std::uint8_t { Once, ZeroOrMore, OneOrMore };

        Kind kind;
        std::uint8_t operand = 0;  ///< The literal, or the index of the class.
        Repeat repeat = Repeat::Once;
    };

    Regex() = default;

    [[nodiscard]] bool Accepts(const Item& item, unsigned char character) const;
    [[nodiscard]] std::vector<std::ptrdiff_t> MatchEnds(std::string_view text) const;

    std::vector<Item> items_;
    std::vector<BitVector> classes_;
    bool anchoredAtStart_ = false;
    bool anchoredAtEnd_ = false;
    bool ignoreCase_ = false;
};

}  // namespace vtl
