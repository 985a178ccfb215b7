#include "framework/server/server_module.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "framework/server/class_info.h"
#include "framework/server/resource_module.h"
#include "framework/win32/guard.h"
#include "framework/win32/system_version.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vtl {
namespace {

constexpr DWORD FirstModernNtVersion = 5;

// The linker's own symbol serves the modules that use the framework without being a COM server.
HINSTANCE serverModule = reinterpret_cast<HINSTANCE>(&__ImageBase);
constinit std::vector<std::unique_ptr<ClassInfo>> classes;
LONG liveObjects;
LCID moduleLocale;
bool moduleLocaleSet = true;

}  // namespace

void ModuleInit(HINSTANCE module) { serverModule = module; }

void ModuleTerm() {
    classes.clear();
    DisableResourceModule();
}

HINSTANCE ServerModule() { return serverModule; }

std::wstring ServerPath() {
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(2 * path.size())) {
        const DWORD length = GetModuleFileNameW(serverModule, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return path.substr(0, length);
    }
}

bool IsModernPlatform() {
    const auto& version = SystemVersion();
    return version &&
           (version->dwPlatformId != VER_PLATFORM_WIN32_NT || version->dwMajorVersion >= FirstModernNtVersion);
}

ClassInfo& RegisterClassInfo(std::unique_ptr<ClassInfo> classInfo) {
    return *classes.emplace_back(std::move(classInfo));
}

std::span<const std::unique_ptr<ClassInfo>> RegisteredClasses() { return classes; }

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Guard([&] {
        for (const auto& classInfo : classes) {
            if (classInfo->GetGuid(GuidKind::Class) == clsid)
                return classInfo->GetClassFactory().QueryInterface(iid, out);
        }
        return E_FAIL;
    });
}

HRESULT CanUnloadNow() { return liveObjects == 0 ? S_OK : S_FALSE; }

void CountLiveObjects(int change) { InterlockedExchangeAdd(&liveObjects, change); }

LCID ModuleLocale() { return moduleLocale; }

void SetModuleLocale(LCID locale) {
    moduleLocale = locale;
    moduleLocaleSet = true;
}

bool ModuleLocaleIsSet() { return moduleLocaleSet; }

int LocaleCompareNoCase(std::string_view left, std::string_view right) {
    if (left.empty() || right.empty()) return int{!left.empty()} - int{!right.empty()};
    if (!moduleLocaleSet) {
        const auto lower = [](char letter) { return std::tolower(static_cast<unsigned char>(letter)); };
        const auto [a, b] = std::ranges::mismatch(left, right, {}, lower, lower);
        if (a == left.end() || b == right.end()) return int{a != left.end()} - int{b != right.end()};
        return lower(*a) - lower(*b);
    }
    const auto compare = [&](LCID locale) {
        return CompareStringA(locale, NORM_IGNORECASE, left.data(), static_cast<int>(left.size()), right.data(),
                              static_cast<int>(right.size()));
    };
    // A container may name a locale that this system does not have.
    const int order = compare(moduleLocale);
    return (order != 0 ? order : compare(LOCALE_USER_DEFAULT)) - CSTR_EQUAL;
}

}  // namespace vtl
