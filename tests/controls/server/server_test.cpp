#include <comcat.h>
#include <doctest.h>

#include "framework/server/registry_key.h"
#include "framework/win32/com_text.h"
#include "grid/api/grid_window.h"
#include "resources/guids.h"
#include "resources/string_ids.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

constexpr LCID English = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LCID Austrian = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN);
constexpr LCID French = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);

Bstr HelpString(const ServerLibrary& server, LCID locale, DWORD context) {
    using Entry = HRESULT(WINAPI*)(ITypeLib*, ITypeInfo*, LCID, DWORD, BSTR*);
    const auto entry =
        reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(server.Module(), "DLLGetDocumentation")));
    REQUIRE(static_cast<bool>(entry));
    Bstr text;
    CHECK(entry(nullptr, nullptr, locale, context, text.Put()) == S_OK);
    return text;
}

TEST_CASE("server: help strings come from the satellite of the language, or else from the server") {
    const ServerLibrary server("vtll7.dll");
    constexpr DWORD Context = string_id::HelpContextBase + string_id::ValuesPage;
    CHECK(HelpString(server, English, Context).Ansi() == "Values");
    CHECK(HelpString(server, Austrian, Context).Ansi() == "Werte");
    CHECK(HelpString(server, French, Context).Ansi() == "Values");
    CHECK(HelpString(server, 0, Context).Ansi() == "Values");
    for (const DWORD unknown : {DWORD{0}, string_id::HelpContextBase + 5, Context + 0x10000}) {
        CHECK(HelpString(server, English, unknown).Get() == nullptr);
    }
}

TEST_CASE("server: unloading takes the window classes away") {
    WNDCLASSA description;
    for (int round = 0; round < 2; ++round) {
        {
            const ServerLibrary server("vtll7.dll");
            CHECK(GetClassInfoA(server.Module(), GridClassName, &description));
        }
        CHECK_FALSE(GetClassInfoA(nullptr, GridClassName, &description));
    }
}

TEST_CASE("server: the list registers as a control that needs nothing of its container and has no verbs") {
    const ServerLibrary server("vtll7.dll");
    REQUIRE(server.Call("DllRegisterServer") == S_OK);
    const std::string key = std::string("CLSID\\") + GuidToString(clsid::VtlList).Text();
    CHECK(RegistryKey::Exists("VantleList70.VtlList"));
    CHECK(RegistryKey::Exists(key + "\\Implemented Categories\\" + GuidToString(CATID_Control).Text()));
    CHECK_FALSE(RegistryKey::Exists(key + "\\Required Categories"));
    CHECK_FALSE(RegistryKey::Exists(key + "\\verb\\0"));
    DWORD status = 0;
    CHECK(OleRegGetMiscStatus(clsid::VtlList, DVASPECT_CONTENT, &status) == S_OK);
    CHECK(status == 0x28191);

    CHECK(server.Call("DllUnregisterServer") == S_OK);
    CHECK_FALSE(RegistryKey::Exists(key));
}

TEST_CASE("server: a control's errors are in its container's language") {
    ListFixture list{NotOpened};
    list.site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(Austrian);
    list.Open();
    CHECK(list.TryPut("Row", 999).description == "Falsche Zeilennummer");
}

TEST_CASE("server: the About box names the control and its build") {
    ListFixture list;
    ExpectedDialogs dialogs;
    list.Call("AboutBox");
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].title == "Quentara Vantle List Pro 7.0 (OLEDB) ");
    CHECK(dialogs.shown[0].text.find("Build 7.0.0287") != std::string::npos);
    CHECK(dialogs.shown[0].text.find("using Vantle List Pro 7.0") != std::string::npos);
}

}  // namespace
}  // namespace vtl::test
