#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/win32/platform.h"

namespace vtl {

class ClassInfo;

// Names that stored objects carry.
inline constexpr wchar_t ContentsStreamName[] = L"Contents";
inline constexpr char ExtentXName[] = "_ExtentX";
inline constexpr char ExtentYName[] = "_ExtentY";

/// Call it at process attach, before any class is registered.
void ModuleInit(HINSTANCE module);
/// Call it at process detach. Destroys the registered descriptors and forgets the resource module.
void ModuleTerm();

/// The module that this code is linked into.
HINSTANCE ServerModule();
/// The full path of that module's file.
std::wstring ServerPath();
/// False only on Windows NT before 5.0, where the type library must be registered to be loaded.
bool IsModernPlatform();

/// Adds a class to those that the server registers and hands out factories for.
ClassInfo& RegisterClassInfo(std::unique_ptr<ClassInfo> classInfo);
/// In the order of `RegisterClassInfo`.
std::span<const std::unique_ptr<ClassInfo>> RegisteredClasses();

/// What DllGetClassObject answers. An unknown class is E_FAIL.
[[nodiscard]] HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) noexcept;
/// What DllCanUnloadNow answers.
[[nodiscard]] HRESULT CanUnloadNow();
void CountLiveObjects(int change);

/// Keeps the server loaded for as long as the object that has it as a member lives.
class LiveObject {
public:
    LiveObject() { CountLiveObjects(+1); }
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    ~LiveObject() { CountLiveObjects(-1); }
};

/// The container's locale, which a control passes on when it is sited; 0 until then.
LCID ModuleLocale();
/// Also marks the locale as set, even to 0, which stands for the user's.
void SetModuleLocale(LCID locale);
/// Whether names compare in the module's locale rather than by the C runtime's rules; so from the start.
bool ModuleLocaleIsSet();
/// Orders two names in the module's locale, ignoring case: negative, 0 or positive.
int LocaleCompareNoCase(std::string_view left, std::string_view right);

}  // namespace vtl
