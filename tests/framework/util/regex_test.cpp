#include <doctest.h>

#include <string>

#include "framework/util/regex.h"

using namespace vtl;

namespace {

/// The text with its match in angle brackets.
std::string Marked(const char* pattern, std::string text, bool ignoreCase = false) {
    const auto match = Regex::Compile(pattern, ignoreCase).value().Search(text);
    return match ? text.insert(match->start + match->length, ">").insert(match->start, "<") : "none";
}

int ErrorOf(const std::string& pattern) {
    int error = -1;
    const bool compiled = Regex::Compile(pattern, false, &error).has_value();
    CHECK(compiled == (error == 0));
    return error;
}

}  // namespace

TEST_CASE("a search finds the longest match at the first position") {
    const struct {
        const char* pattern;
        const char* text;
        const char* marked;
    } cases[] = {
        {"a+b", "xaab", "x<aab>"},
        {"a+", "a", "<a>"},
        {"^ab*", "abbbc", "<abbb>c"},
        {"^x*", "abc", "<>abc"},
        {"^$", "", "<>"},
        {"^b", "ab", "none"},
        {"x*", "abxx", "ab<xx>"},
        {"x*", "", "none"},
        {"a.*b", "a1b2b3", "<a1b2b>3"},
        {"a*ab", "aaab", "<aaab>"},
        {"b$", "bab", "ba<b>"},
        {"a^$b", "a^$b", "<a^$b>"},
        {"\\.", "a.", "a<.>"},
        {"a\\$", "a$", "<a$>"},
        {"a\\", "a\\", "<a\\>"},
        {"[a-c]+", "xcabd", "x<cab>d"},
        {"[^0-9]", "12a", "12<a>"},
        {"1[^0-9]", "1", "none"},
        {"[a-c^x]+", "ax12b", "ax<12>b"},
        {"[x^]+", "a^x", "a<^x>"},
        {"[-a][a-]", "b--", "b<-->"},
        {"[a-c-e]+", "d-e", "d<-e>"},
        {"\xFF+[\xF0-\xFF]", "a\xFF\xFF\xF5", "a<\xFF\xFF\xF5>"},
        {"*a",
         "*a\xFD"
         "a",
         "*a<\xFD"
         "a>"},
    };
    for (const auto& expected : cases) {
        INFO(std::string{expected.pattern});
        CHECK(Marked(expected.pattern, expected.text) == expected.marked);
    }
}

TEST_CASE("ignoring case applies to literals alone") {
    CHECK(Marked("a+B", "AaB") == "A<aB>");
    CHECK(Marked("a+B", "Aab", true) == "<Aab>");
    CHECK(Marked("[a]", "A", true) == "none");
}

TEST_CASE("many repeats do not make a search hang") {
    CHECK(Marked(".*.*.*.*.*.*x", std::string(200, 'a')) == "none");
    CHECK(Marked("a*a*a*a*a*a*a*a*x", std::string(100'000, 'a')) == "none");
}

TEST_CASE("bad patterns are refused with their code") {
    for (const char* pattern : {"[abc", "[a-", "[^", "["}) CHECK(ErrorOf(pattern) == 16385);

    const std::string tenClasses = "[0][1][2][3][4][5][6][7][8][9]";
    CHECK(ErrorOf(tenClasses + "[^3][4-4]") == 0);
    CHECK(ErrorOf(tenClasses + "[a]") == 16386);
    CHECK(ErrorOf(std::string(255, 'a')) == 0);
    CHECK(ErrorOf(std::string(256, 'a')) == 16386);
    CHECK(ErrorOf(std::string(128, '\xF5')) == 16386);
}

TEST_CASE("a bit vector measures runs of characters") {
    BitVector digits{256};
    digits.SetRange('0', '9');
    digits.SetRange('z', 'a');
    CHECK(digits.SpanIn("09a1") == 2);
    CHECK(digits.SpanNotIn("az\xFF"
                           "1") == 3);
    CHECK_FALSE(digits.NotEqual(BitVector{8}));
    digits.ClearAll();
    CHECK_FALSE(digits.NotEqual(BitVector{256}));
}
