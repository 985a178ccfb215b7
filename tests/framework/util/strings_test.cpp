#include <doctest.h>

#include <string>

#include "framework/util/base64.h"
#include "framework/util/compare_buffers.h"
#include "framework/util/path.h"
#include "framework/util/rc_string.h"
#include "framework/util/text.h"
#include "framework/win32/platform.h"

using namespace vtl;

TEST_CASE("a string's copies share its text until one of them changes") {
    RcString first = "caf\xE9";
    const RcString second = first;
    CHECK(static_cast<const void*>(first.Text()) == static_cast<const void*>(second.Text()));
    const std::wstring_view secondWide = second.GetWide();

    first.AppendWide(L" \u20AC");
    CHECK(first == "caf\xE9 \x80");
    CHECK((first.GetWide() == std::wstring_view{L"caf\u00E9 \u20AC"}));
    first.Append("!");
    CHECK(first.WideLength() == 7);
    CHECK(second == "caf\xE9");
    CHECK((secondWide == L"caf\u00E9"));
}

TEST_CASE("a string takes text that lies inside itself") {
    RcString text = "a text too long to be stored inline";
    text.Assign(text.Text() + 7);
    text.AppendString(text);
    text.Append(text.Text() + 50);
    text.AssignWide(text.GetWide() + 22);
    CHECK(text == "inlinetoo long to be stored inlineinline");
}

TEST_CASE("only Compare tells the null handle from the empty text, and it is no ordering") {
    const RcString null;
    const RcString empty = "";
    CHECK(null.Compare(empty) == -1);
    CHECK(empty.Compare(null) == 1);
    CHECK(null.CompareText("") == 0);
    CHECK(empty.CompareText(nullptr) == 0);
    CHECK(RcString::FromWide(nullptr).IsNull());
    CHECK(RcString::FromWide(L"").Compare(empty) == 0);
    CHECK(RcString{"ab"}.Compare("abc") == 1);
    CHECK(RcString{"abc"}.Compare("ab") == 1);
    CHECK(RcString{"abc"}.Compare("abd") < 0);
}

TEST_CASE("copying a string out writes exactly the bytes that it announces") {
    for (const RcString& text : {RcString{}, RcString{"abc"}}) {
        std::string narrow(text.CopyTo(nullptr), '#');
        text.CopyTo(narrow.data());
        CHECK(narrow == std::string{text.View()} + '\0');
        std::wstring wide(text.CopyWideTo(nullptr) / sizeof(wchar_t), L'#');
        text.CopyWideTo(wide.data());
        CHECK((wide == std::wstring{text.GetWide()} + L'\0'));
    }
}

TEST_CASE("a million appends take linear time") {
    RcString text;
    for (int i = 0; i < 1'000'000; ++i) text.Append("0123");
    CHECK(text.Length() == 4'000'000);
}

TEST_CASE("placeholders are filled from the lines of the arguments") {
    const struct {
        const char* pattern;
        std::size_t size;
        const char* text;
        int replaced;
    } cases[] = {
        {"@1 @@ @0", 99, "two @ one", 2}, {"[@5]", 99, "[]", 1}, {"@@0 @x @", 99, "@0 @x @", 0},
        {"a@0@1", 4, "aon", 1},           {"@0", 0, "", 0},
    };
    for (const auto& expected : cases) {
        const auto result = SubstitutePlaceholders(expected.pattern, "one\ntwo", expected.size);
        CHECK(result.text == expected.text);
        CHECK(result.replaced == expected.replaced);
    }
}

TEST_CASE("paths") {
    CHECK(std::string{FileNamePart("C:\\a\\b/c.dll")} == "b/c.dll");
    CHECK(std::string{FileNamePart("C:a/b/c.dll")} == "c.dll");
    CHECK(std::string{FileNamePart("C:file")} == "file");
    CHECK(std::string{FileNamePart("file")} == "file");

    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    CHECK(FileExists(program));
    CHECK_FALSE(FileExists((std::string{program} + ".missing").c_str()));
}

TEST_CASE("buffers are ordered by their bytes, then by their lengths") {
    CHECK(CompareBuffers("abc", 3, "abcd", 4) == -1);
    CHECK(CompareBuffers("b", 1, "abcd", 4) > 0);
    CHECK(CompareBuffers(nullptr, 0, nullptr, 0) == 0);
    CHECK(BufferComparator{}.compareBuffers("a\0c", 3, "a\0C", 3) > 0);
    CHECK(CompareBuffersNoCase("a\0cd", 4, "A\0C", 3) == 1);
}

TEST_CASE("base64 pads its last group and breaks its lines") {
    const auto encode = [](const std::string& text, Base64LineBreaks lineBreaks = Base64LineBreaks::None) {
        return Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()), lineBreaks);
    };
    CHECK(encode("abc") == "YWJj");
    CHECK(encode("ab") == "YWI=");
    CHECK(encode("\xFB\xFF\xBF\xFF") == "+/+//w==");
    CHECK(encode("", Base64LineBreaks::Lf).empty());
    const std::string line(76, 'A');
    CHECK(encode(std::string(57, '\0'), Base64LineBreaks::Lf) == line + "\n\n");
    CHECK(encode(std::string(58, '\0'), Base64LineBreaks::CrLf) == line + "\r\nAA==\r\n");
}

TEST_CASE("strict base64 refuses what lenient base64 skips") {
    const auto decode = [](const char* text, Base64Mode mode) {
        const auto bytes = Base64Decode(text, mode);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "refused";
    };
    CHECK(decode("YW\r\n=JjYWI=", Base64Mode::Strict) == "abcab");
    CHECK(decode("+/+//w==", Base64Mode::Strict) == "\xFB\xFF\xBF\xFF");
    for (const char* text : {"YW Jj", "YW\xC1Jj", "YWJjY"}) {
        CHECK(decode(text, Base64Mode::Strict) == "refused");
        CHECK(decode(text, Base64Mode::Lenient) == "abc");
    }
}
