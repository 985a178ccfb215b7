/*
 * Checks name lookup that ignores case, first in NoCaseNames and then in StringList, a view over a
 * buffer of NUL-separated strings. Both are held to the module's locale, which the tests change
 * through SetModuleLocale. That locale is shared by the whole process, so a test that sets it
 * notes the former one first and puts it back at its end.
 */
#include <doctest.h>

#include "framework/server/no_case_names.h"
#include "framework/server/server_module.h"
#include "framework/server/string_list.h"

namespace vtl::test {
namespace {

// "Name" is added with 1 and then with 2, and finds 1, so the earlier of two equal names wins.
// "name" has no exact match and falls back to 0, the first name added that differs only in case.
TEST_CASE("NoCaseNames: an exact name wins, else the first that differs only in case; the empty name is its own") {
    NoCaseNames names;
    names.Add("NAME", 0);
    names.Add("Name", 1);
    names.Add("Name", 2);
    names.Add("", 3);
    CHECK(names.Find("Name") == 1);
    CHECK(names.Find("name") == 0);
    CHECK(names.Find("NAME") == 0);
    CHECK(names.Find("") == 3);
    CHECK(names.Find("Names") == NoCaseNames::None);
    CHECK(names.Find(" name") == NoCaseNames::None);

    NoCaseNames unnamed;
    unnamed.Add("x", 0);
    CHECK_FALSE(unnamed.Contains(""));
    unnamed.Clear();
    CHECK_FALSE(unnamed.Contains("x"));
}

TEST_CASE("NoCaseNames: finds what the locale's comparison finds equal, and nothing else") {
    // In the ANSI code page: accented letters, a sharp s, a soft hyphen, digits and marks.
    const char* const words[] = {"field",
                                 "FIELD",
                                 "Field1",
                                 "field 1",
                                 "\xC9t\xE9",
                                 "\xE9T\xC9",
                                 "Ete",
                                 "stra\xDF"
                                 "e",
                                 "STRASSE",
                                 "co\xADop",
                                 "coop",
                                 "Na\xEFve",
                                 "NA\xCFVE",
                                 "a-b",
                                 "ab",
                                 "\xC6on",
                                 "\xE6ON",
                                 "AEON"};
    // Every word is looked up in a set that holds one other word, so each pair is tried both ways
    // round. The expected answer comes from LocaleCompareNoCase itself and is not written down for
    // each locale.
    for (const LCID locale : {LCID{0x0409}, LCID{0x0407}, LCID{0x041F}}) {
        CAPTURE(locale);
        const LCID former = ModuleLocale();
        SetModuleLocale(locale);
        NoCaseNames names;
        for (const char* word : words) names.Add(word, 0);
        CHECK(names.Current());
        for (const char* word : words) {
            for (const char* other : words) {
                CAPTURE(word);
                CAPTURE(other);
                NoCaseNames one;
                one.Add(other, 0);
                CHECK(one.Contains(word) == (LocaleCompareNoCase(word, other) == 0));
            }
        }
        // This picks a locale that differs from the one under test, so names built under the old
        // one must stop being current.
        SetModuleLocale(locale == 0x0409 ? 0x0407 : 0x0409);
        CHECK_FALSE(names.Current());
        SetModuleLocale(former);
    }
}

TEST_CASE("a string list finds a text in any case, up to the buffer's end") {
    const LCID former = ModuleLocale();
    SetModuleLocale(0x0409);
    static constexpr char strings[] = "Apple\0Na\xEFve\0\0Cherry";
    // Leaving out the literal's own NUL makes "Cherry" end at the buffer's end, without a
    // terminator. The two NULs before it enclose an empty string, so "" is found.
    const StringList list{strings, sizeof strings - 1};
    for (const char* text : {"apple", "NA\xCFVE", "", "cherry"}) CHECK(list.Contains(text));
    for (const char* text : {"Appl", "Cherry!", "Banana"}) CHECK_FALSE(list.Contains(text));
    // The buffer ends inside the last string, before its NUL.
    CHECK(StringList{strings, 8}.Contains("na"));
    // Eight bytes hold "Apple", its NUL and "Na", so the last string is "Na" alone.
    CHECK_FALSE(StringList{strings, 8}.Contains("na\xEFve"));
    CHECK_FALSE(StringList{}.Contains(""));
    SetModuleLocale(former);
}

}  // namespace
}  // namespace vtl::test
