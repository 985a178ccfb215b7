/*
 * Checks where message texts come from and how names compare in unusual locales. With a resource
 * module enabled, a callback picks the module for each locale and the texts come from its string
 * table. With none enabled, ResourceContext uses language tables. The enabled module and the
 * module locale are global state, so each test sets up what it needs, and scope guards undo it
 * even when a check throws.
 */
#include <doctest.h>

#include "framework/server/resource_context.h"
#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"
#include "framework/win32/scope_exit.h"

namespace vtl::test {
namespace {

constexpr LCID German = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr LCID Swiss = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS);
constexpr LCID French = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);

TEST_CASE("messages come from the string table of the locale's module") {
    EnableResourceModule([](LCID locale) { return locale == German ? GetModuleHandleA("oleaut32") : ServerModule(); });
    const ScopeExit disable(DisableResourceModule);
    ResourceContext messages;
    CHECK(messages.GetString(4098, "Width") == "Invalid setting for Width property");
    CHECK(messages.GetString(4098) == "Invalid setting for @0 property");
    CHECK(messages.GetString(700, "") == "Nothing to fill in");
    CHECK(messages.GetString(700, "really") == "Nothing to fill in, really");
    // 600 characters are put in, but the finished message stops at 511.
    CHECK(messages.GetString(700, std::string(600, 'x').c_str()).Length() == 511);
    CHECK(messages.GetString(701, "really").IsEmpty());
    CHECK(LoadResString(1) == "no resource");
    CHECK(LoadResString(23396) == "Nothing to fill in");
    // The same string is 300 characters long, as the next check shows; LoadResString cuts it to
    // 255.
    CHECK(LoadResString(23397).Length() == 255);
    CHECK(LoadStringFromResourceModule(23397).Length() == 300);

    messages.LoadLanguage(German);
    // For German the callback answers with oleaut32, which has no string 700, so the text is empty
    // and no other language steps in.
    CHECK(messages.GetString(700).IsEmpty());
    messages.LoadLanguage(French);
    CHECK(messages.GetString(700) == "Nothing to fill in");
}

TEST_CASE("messages come from a language table while no resource module is enabled") {
    DisableResourceModule();
    ResourceContext messages;
    CHECK(messages.LoadLanguage(Swiss) == S_OK);
    CHECK(messages.GetString(701) == "No");
    CHECK(messages.LoadLanguage(German) == S_OK);
    // A failed load leaves the German table in place: 700 still reads "Ja", and 701 is empty where
    // the Swiss table had "No".
    CHECK(messages.LoadLanguage(French) == E_FAIL);
    CHECK(messages.GetString(700) == "Ja");
    CHECK(messages.GetString(701).IsEmpty());
}

TEST_CASE("names compare without case, even in a locale that the system lacks") {
    // The former locale is captured when the guard is built, before the loop changes it.
    const ScopeExit restore([former = ModuleLocale()] { SetModuleLocale(former); });
    for (const LCID locale : {LCID{0}, German, LCID{0xFFFF}}) {
        SetModuleLocale(locale);
        CHECK(LocaleCompareNoCase("\xC4pfel", "\xE4PFEL") == 0);
        CHECK(LocaleCompareNoCase("apple", "Cherry") < 0);
        CHECK(LocaleCompareNoCase("apple", "") > 0);
    }
}

}  // namespace
}  // namespace vtl::test
