#include "controls/server/satellite_modules.h"

#include <map>

#include "framework/server/server_module.h"
#include "framework/win32/exclusive_lock.h"
#include "framework/win32/unique_handle.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

constexpr size_t LanguageWithoutCountry = 2;

SRWLOCK satellitesLock = SRWLOCK_INIT;
/// By locale; null where the search has found none.
std::map<LCID, OwnedLibrary> satellites;

std::wstring_view StringResource(HMODULE module, UINT id) {
    // With no room to copy into, LoadStringW points at the resource itself.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring_view(text, length) : std::wstring_view();
}

/// Empty for a locale that the system does not know.
std::wstring LanguageAbbreviation(LCID locale) {
    wchar_t name[8];
    return GetLocaleInfoW(locale, LOCALE_SABBREVLANGNAME, name, std::size(name)) ? name : L"";
}

/// By its full path and as data, so that no code of a stranger's DLL can run.
OwnedLibrary LoadSatellite(const std::wstring& language) {
    const std::wstring server = ServerPath();
    const size_t folderEnd = server.rfind(L'\\');
    const std::wstring baseName(StringResource(ServerModule(), string_id::SatelliteBaseName));
    if (folderEnd == server.npos || baseName.empty() || language.empty()) return {};
    const std::wstring path = server.substr(0, folderEnd + 1) + baseName + language + L".DLL";
    return OwnedLibrary(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

OwnedLibrary FindSatellite(LCID locale) {
    const std::wstring language = LanguageAbbreviation(locale);
    if (language.empty()) return {};
    for (const auto& name :
         {language, language.substr(0, LanguageWithoutCountry), LanguageAbbreviation(LOCALE_USER_DEFAULT)}) {
        if (OwnedLibrary satellite = LoadSatellite(name)) return satellite;
    }
    return {};
}

}  // namespace

HMODULE LoadResourceModule(LCID locale) {
    if (locale == 0) locale = LOCALE_USER_DEFAULT;
    // Only the locales that the system knows are kept, so that callers cannot grow the cache without end.
    if (LanguageAbbreviation(locale).empty()) return ServerModule();
    const ExclusiveLock held(satellitesLock);
    auto known = satellites.find(locale);
    if (known == satellites.end()) known = satellites.emplace(locale, FindSatellite(locale)).first;
    return known->second ? known->second.Get() : ServerModule();
}

void FreeResourceModules() { satellites.clear(); }

Bstr LoadHelpString(LCID locale, DWORD helpStringContext) {
    const DWORD id = helpStringContext - string_id::HelpContextBase;
    const std::wstring_view text = id <= MAXWORD ? StringResource(LoadResourceModule(locale), id) : L"";
    return text.empty() ? Bstr() : Bstr(text);
}

}  // namespace vtl
