#include "framework/util/regex.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <numeric>
#include <ranges>

namespace vtl {
namespace {

// A pattern's size is measured as a byte program: one byte for each anchor, item and repeat, and a second for a class
// and for a literal in the range of the operation codes. The limits decide which patterns users may write.
constexpr std::size_t ProgramSize = 256;
constexpr std::size_t EndMarkSize = 1;
constexpr std::size_t MaxClasses = 10;
constexpr std::uint8_t FirstOperationCode = 245;
constexpr std::uint8_t OneOrMoreCode = 252;
constexpr std::uint8_t ZeroOrMoreCode = 253;

constexpr std::size_t CharacterCount = UCHAR_MAX + 1;
constexpr std::ptrdiff_t NoMatch = -1;

}  // namespace

class Regex::Compiler {
public:
    Compiler(std::string_view pattern, Regex& regex) : rest_{pattern}, regex_{regex} {}

    /// The trap code of the first fault, or 0.
    int Run() {
        if (TakeIf('^')) {
            regex_.anchoredAtStart_ = true;
            Spend(1);
        }
        while (!rest_.empty() && !error_) CompileNext();
        return error_;
    }

private:
    unsigned char Take() {
        const char character = rest_.front();
        rest_.remove_prefix(1);
        return character;
    }

    bool TakeIf(char character) {
        if (!rest_.starts_with(character)) return false;
        Take();
        return true;
    }

    void Spend(std::size_t bytes) {
        size_ += bytes;
        if (size_ > ProgramSize) error_ = trap::PatternTooComplex;
    }

    void Add(Item item, std::size_t bytes) {
        regex_.items_.push_back(item);
        Spend(bytes);
    }

    void CompileNext() {
        const unsigned char character = Take();
        if (character == '$' && rest_.empty()) {
            regex_.anchoredAtEnd_ = true;
            return Spend(1);
        }
        switch (character) {
            case '*': return AddRepeat(Item::Repeat::ZeroOrMore, ZeroOrMoreCode);
            case '+': return AddRepeat(Item::Repeat::OneOrMore, OneOrMoreCode);
            case '.': return Add({Item::Kind::Any}, 1);
            case '[': return CompileClass();
            case '\\': return AddLiteral(rest_.empty() ? character : Take());
            default: return AddLiteral(character);
        }
    }

    void AddLiteral(std::uint8_t character) {
        Add({Item::Kind::Literal, character}, character >= FirstOperationCode ? 2 : 1);
    }

    /// A repeat with nothing to repeat stands for the character that has its operation code.
    void AddRepeat(Item::Repeat repeat, std::uint8_t code) {
        auto& items = regex_.items_;
        if (items.empty() || items.back().repeat != Item::Repeat::Once) return Add({Item::Kind::Literal, code}, 1);
        items.back().repeat = repeat;
        Spend(1);
    }

    void CompileClass() {
        BitVector members{CharacterCount};
        bool negated = TakeIf('^');
        bool afterRange = false;
        while (!TakeIf(']')) {
            if (rest_.empty()) {
                error_ = trap::BadCharacterClass;
                return;
            }
            if (afterRange && TakeIf('^')) {
                negated = true;
                afterRange = false;
            } else {
                afterRange = TakeMember(members);
            }
        }
        AddClass(members, negated);
    }

    /// Takes one character or one range; true for a range.
    bool TakeMember(BitVector& members) {
        const unsigned char first = Take();
        members.SetRange(first, first);
        if (rest_.size() < 2 || rest_[1] == ']' || !TakeIf('-')) return false;
        members.SetRange(first, Take());
        return true;
    }

    void AddClass(const BitVector& members, bool negated) {
        auto& classes = regex_.classes_;
        const auto same =
            std::ranges::find_if(classes, [&](const BitVector& known) { return !known.NotEqual(members); });
        const auto index = static_cast<std::uint8_t>(same - classes.begin());
        if (same == classes.end()) classes.push_back(members);
        if (classes.size() > MaxClasses) error_ = trap::PatternTooComplex;
        Add({negated ? Item::Kind::NotInClass : Item::Kind::InClass, index}, 2);
    }

    std::string_view rest_;
    Regex& regex_;
    std::size_t size_ = EndMarkSize;
    int error_ = 0;
};

std::optional<Regex> Regex::Compile(std::string_view pattern, bool ignoreCase, int* error) {
    Regex regex;
    regex.ignoreCase_ = ignoreCase;
    const int code = Compiler{pattern, regex}.Run();
    if (error) *error = code;
    if (code != 0) return std::nullopt;
    return regex;
}

bool Regex::Accepts(const Item& item, unsigned char character) const {
    switch (item.kind) {
        case Item::Kind::Any: return true;
        case Item::Kind::InClass: return classes_[item.operand].Test(character);
        case Item::Kind::NotInClass: return !classes_[item.operand].Test(character);
        case Item::Kind::Literal: break;
    }
    return ignoreCase_ ? std::toupper(character) == std::toupper(item.operand) : character == item.operand;
}

/// For each position of the text and its end, where the longest match that starts there ends. The table is built for
/// ever longer tails of the pattern, so each item meets each position once, however many ways the repeats can split.
std::vector<std::ptrdiff_t> Regex::MatchEnds(std::string_view text) const {
    std::vector<std::ptrdiff_t> ends(text.size() + 1);
    std::iota(ends.begin(), ends.end(), 0);
    if (anchoredAtEnd_) std::fill(ends.begin(), ends.end() - 1, NoMatch);

    for (const Item& item : items_ | std::views::reverse) {
        // Where the pattern can end once this item has taken the character before the current position.
        std::ptrdiff_t afterCharacter = NoMatch;
        for (std::size_t position = ends.size(); position-- > 0;) {
            const std::ptrdiff_t skipping = ends[position];
            const bool accepted = position < text.size() && Accepts(item, text[position]);
            const std::ptrdiff_t taking = accepted ? afterCharacter : NoMatch;
            const std::ptrdiff_t either = std::max(skipping, taking);
            ends[position] = item.repeat == Item::Repeat::ZeroOrMore ? either : taking;
            afterCharacter = item.repeat == Item::Repeat::Once ? skipping : either;
        }
    }
    return ends;
}

std::optional<Regex::Match> Regex::Search(std::string_view text) const {
    const auto ends = MatchEnds(text);
    if (anchoredAtStart_) {
        if (ends.front() == NoMatch) return std::nullopt;
        return Match{0, static_cast<std::size_t>(ends.front())};
    }
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (ends[start] > static_cast<std::ptrdiff_t>(start)) return Match{start, ends[start] - start};
    }
    return std::nullopt;
}

}  // namespace vtl
