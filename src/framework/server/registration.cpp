#include "framework/server/registration.h"

#include <algorithm>
#include <set>

#include "framework/server/class_info.h"
#include "framework/server/registry_key.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_text.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr char ServerKey[] = "\\InprocServer32";
constexpr char BitmapKey[] = "\\ToolboxBitmap32";
constexpr char LibraryFileKey[] = "\\0\\win32";
constexpr char ReferenceCountName[] = "ReferenceCount";
/// Beside the count: the path of each registration that it counts.
constexpr char InstallationsName[] = "Installations";
// What a 16-bit edition of the same classes leaves in the registry.
constexpr char Server16Key[] = "\\InprocServer";
constexpr char LibraryFile16Key[] = "\\0\\win16";

std::string Name(const ClassInfo& info, NameKind kind) { return info.GetName(kind).Text(); }

std::string GuidText(const ClassInfo& info, GuidKind kind) { return GuidToString(info.GetGuid(kind)).Text(); }

std::string VersionText(const ClassInfo& info) {
    const auto [major, minor] = info.GetTypeLibVersion();
    return std::to_string(major) + "." + std::to_string(minor);
}

bool IsControl(const ClassInfo& info) { return info.Kind() == ClassKind::Control; }

bool IsCounted(const ClassInfo& info) { return IsControl(info) && IsModernPlatform(); }

std::string Title(const ClassInfo& info) {
    return Name(info, NameKind::UserType) + (IsControl(info) ? " Control" : " Object");
}

std::string ProgId(const ClassInfo& info) { return Name(info, NameKind::Library) + "." + Name(info, NameKind::Class); }

std::string ClassKey(const ClassInfo& info) { return "CLSID\\" + GuidText(info, GuidKind::Class); }

std::string LibraryKey(const ClassInfo& info) { return "TypeLib\\" + GuidText(info, GuidKind::Library); }

std::string LibraryVersionKey(const ClassInfo& info) { return LibraryKey(info) + "\\" + VersionText(info); }

std::vector<std::string> PageKeys(const ClassInfo& control) {
    std::vector<std::string> keys;
    for (const auto& page : RegisteredClasses()) {
        if (page->IsPageOf(control.GetGuid(GuidKind::Class)) && page->IsRegistrable()) keys.push_back(ClassKey(*page));
    }
    return keys;
}

std::wstring HelpDirectory(const ClassInfo& info, const std::wstring& path) {
    if (const RcString own = info.GetHelpDirectory(); !own.IsEmpty()) return own.GetWide();
    constexpr size_t RootLength = std::wstring_view(L"C:\\").size();
    std::wstring folder = path;
    folder.erase(folder.rfind(L'\\') + 1);
    if (folder.size() > RootLength) folder.pop_back();
    return folder;
}

template <class Text>
void Write(const std::string& key, const Text& text) {
    RegistryKey::Create(key).Set(text);
}

/// Every value that names the server's file: all of them name the installation that is in use.
void WriteServerPaths(const ClassInfo& info, const std::wstring& path) {
    Write(ClassKey(info) + ServerKey, path);
    if (const auto key = LibraryVersionKey(info); RegistryKey::Exists(key)) {
        Write(key + LibraryFileKey, path);
        Write(key + "\\HELPDIR", HelpDirectory(info, path));
    }
    if (!IsControl(info)) return;
    Write(ClassKey(info) + BitmapKey, path + L", " + std::to_wstring(info.GetToolboxBitmapId()));
    for (const std::string& page : PageKeys(info)) Write(page + ServerKey, path);
}

void WriteLibraryKeys(const ClassInfo& info) {
    const std::string key = LibraryVersionKey(info);
    Write(key, Name(info, NameKind::LibraryDescription));
    Write(key + LibraryFileKey, ServerPath());
    Write(key + "\\FLAGS", std::to_string(LIBFLAG_FCONTROL));
    Write(key + "\\HELPDIR", HelpDirectory(info, ServerPath()));
    Write(ClassKey(info) + "\\TypeLib", GuidText(info, GuidKind::Library));
}

void WriteClassKeys(const ClassInfo& info) {
    Write(ProgId(info), Title(info));
    Write(ProgId(info) + "\\CLSID", GuidText(info, GuidKind::Class));
    Write(ClassKey(info), Title(info));
    Write(ClassKey(info) + "\\Version", VersionText(info));
    const auto server = RegistryKey::Create(ClassKey(info) + ServerKey);
    server.SetText("ThreadingModel", "Apartment");
}

void WriteControlKeys(const ClassInfo& info) {
    const std::string key = ClassKey(info);
    std::ignore = RegistryKey::Create(key + "\\Control");
    for (int index = 0; const auto verb = info.GetVerb(index); ++index) {
        Write(key + "\\verb\\" + std::to_string(verb->number), verb->name);
    }
    Write(key + "\\MiscStatus", "0");
    Write(key + "\\MiscStatus\\1", std::to_string(info.GetMiscStatus()));
    Write(key + "\\ProgID", ProgId(info));
    for (int number = 1; const std::string& page : PageKeys(info)) {
        Write(page, Name(info, NameKind::ShortType) + " Property Page " + std::to_string(number++));
    }
}

bool SamePath(const std::wstring& left, const std::wstring& right) {
    return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

/// The file that the class is registered with; empty when it is not registered.
std::wstring RegisteredPath(const ClassInfo& info) {
    const std::string key = ClassKey(info) + ServerKey;
    return RegistryKey::Exists(key) ? RegistryKey::Create(key).Text() : std::wstring();
}

// Installations of the same file in several folders share the class's keys, and those can name one file only.
// So each registration also leaves its path in a list beside the count: when the installation in use goes, another
// one that is still registered takes its place.

std::vector<std::wstring> Installations(const ClassInfo& info) {
    return RegistryKey::Create(ClassKey(info) + ServerKey).TextList(InstallationsName);
}

void SetInstallations(const ClassInfo& info, const std::vector<std::wstring>& paths) {
    RegistryKey::Create(ClassKey(info) + ServerKey).SetTextList(InstallationsName, paths);
}

void AddInstallation(const ClassInfo& info) {
    auto paths = Installations(info);
    paths.push_back(ServerPath());
    SetInstallations(info, paths);
}

/// The registered file while it is there; a file deleted without unregistering gives way to this one.
std::wstring PathInUse(const ClassInfo& info) {
    const std::wstring registered = RegisteredPath(info);
    return !registered.empty() && FileExists(registered) ? registered : ServerPath();
}

/// This installation no longer needs the class, which another one still does.
void ForgetInstallation(const ClassInfo& info) {
    const std::wstring own = ServerPath();
    auto paths = Installations(info);
    if (const auto found = std::ranges::find_if(paths, [&](const auto& path) { return SamePath(path, own); });
        found != paths.end()) {
        paths.erase(found);
        SetInstallations(info, paths);
    }
    const bool stillOwn = std::ranges::any_of(paths, [&](const auto& path) { return SamePath(path, own); });
    if (!SamePath(RegisteredPath(info), own) || stillOwn) return;
    // The latest of the others that is still there.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        if (FileExists(*path)) return WriteServerPaths(info, *path);
    }
}

/// Answers whether the control was registered already.
/// Keys without a count are what a registration left when it stopped halfway, which is no registration.
bool RaiseReferenceCount(const ClassInfo& info) {
    if (!IsCounted(info) || !RegistryKey::Exists(ClassKey(info) + ServerKey)) return false;
    const auto server = RegistryKey::Create(ClassKey(info) + ServerKey);
    const auto count = server.Number(ReferenceCountName);
    // A count at its top stays there rather than wrap to none.
    if (count && *count != MAXDWORD) server.SetNumber(ReferenceCountName, *count + 1);
    return count.has_value();
}

/// Answers whether another installation still needs the control.
bool LowerReferenceCount(const ClassInfo& info) {
    if (!IsCounted(info) || !RegistryKey::Exists(ClassKey(info) + ServerKey)) return false;
    const auto server = RegistryKey::Create(ClassKey(info) + ServerKey);
    const DWORD count = server.Number(ReferenceCountName).value_or(0);
    if (count > 1) server.SetNumber(ReferenceCountName, count - 1);
    return count > 1;
}

HRESULT RegisterOneClass(const ClassInfo& info, bool withTypeLib) {
    const std::wstring path = PathInUse(info);
    const bool wasRegistered = RaiseReferenceCount(info);
    if (wasRegistered) {
        AddInstallation(info);
        if (!SamePath(path, RegisteredPath(info))) WriteServerPaths(info, path);
        return S_OK;
    }

    WriteClassKeys(info);
    if (withTypeLib) WriteLibraryKeys(info);
    WriteServerPaths(info, path);
    // A registration that stopped halfway may have left this path in the list already.
    if (IsCounted(info)) SetInstallations(info, {});
    AddInstallation(info);
    if (!IsControl(info)) return S_OK;
    WriteControlKeys(info);
    VTL_RETURN_IF_FAILED(info.RegisterCategories());
    // Counted last, once every key is there.
    if (IsCounted(info)) RegistryKey::Create(ClassKey(info) + ServerKey).SetNumber(ReferenceCountName, 1);
    return S_OK;
}

/// Answers whether this removed the library's key altogether.
bool UnregisterLibrary(const ClassInfo& info) {
    const std::string version = LibraryVersionKey(info);
    DeleteKeyTree(RegistryKey::Exists(version + LibraryFile16Key) ? version + LibraryFileKey : version);
    const std::string library = LibraryKey(info);
    if (!RegistryKey::Exists(library) || !RegistryKey::Create(library).SubkeyNames().empty()) return false;
    DeleteKeyTree(library);
    return true;
}

void UnregisterOneClass(const ClassInfo& info, bool withTypeLib) {
    const bool libraryRemoved = withTypeLib && UnregisterLibrary(info);
    const std::string key = ClassKey(info);
    if (!libraryRemoved && RegistryKey::Exists(key + Server16Key)) {
        DeleteKeyTree(key + ServerKey);
        DeleteKeyTree(key + BitmapKey);
        for (const std::string& page : PageKeys(info)) DeleteKeyTree(page + ServerKey);
    } else {
        DeleteKeyTree(ProgId(info));
        DeleteKeyTree(key);
        for (const std::string& page : PageKeys(info)) DeleteKeyTree(page);
    }
}

/// Pages are left out: they go with their control.
template <class Step>
HRESULT ForEachClass(Step step) {
    HRESULT firstFailure = S_OK;
    for (const auto& info : RegisteredClasses()) {
        if (!IsControl(*info) && info->Kind() != ClassKind::CreatableObject) continue;
        const HRESULT result = Guard([&] { return step(*info); });
        if (FAILED(result) && SUCCEEDED(firstFailure)) firstFailure = result;
    }
    return firstFailure;
}

}  // namespace

HRESULT RegisterServer() noexcept {
    return ForEachClass([](const ClassInfo& info) { return RegisterOneClass(info, !IsModernPlatform()); });
}

HRESULT RegisterServerDesign() noexcept {
    return ForEachClass([](const ClassInfo& info) {
        UnregisterOneClass(info, true);
        return RegisterOneClass(info, true);
    });
}

HRESULT UnregisterServer() noexcept {
    std::set<const ClassInfo*> stillNeeded;
    const HRESULT counted = ForEachClass([&](const ClassInfo& info) {
        if (LowerReferenceCount(info)) stillNeeded.insert(&info);
        return S_OK;
    });
    // Only controls are counted. The other classes and the type library stay for as long as one of them does.
    const HRESULT removed = ForEachClass([&](const ClassInfo& info) {
        const bool isLast = stillNeeded.empty();
        if (IsControl(info) ? !stillNeeded.contains(&info) : isLast) {
            UnregisterOneClass(info, isLast);
        } else {
            ForgetInstallation(info);
        }
        return S_OK;
    });
    return FAILED(counted) ? counted : removed;
}

}  // namespace vtl
