#include "framework/server/registry_key.h"

#include <algorithm>

#include "framework/win32/guard.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

void Require(LSTATUS status) {
    if (status != ERROR_SUCCESS) throw HResultError{E_FAIL};
}

const BYTE* AsBytes(const void* data) { return static_cast<const BYTE*>(data); }

}  // namespace

RegistryKey RegistryKey::Create(const std::string& path) {
    HKEY key = nullptr;
    Require(
        RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr));
    return RegistryKey(key);
}

bool RegistryKey::Exists(const std::string& path) {
    HKEY key = nullptr;
    return RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS && OwnedKey(key);
}

void RegistryKey::Set(std::string_view text) const { Set(ToWide(text)); }

void RegistryKey::Set(const std::wstring& text) const {
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    Require(RegSetValueExW(key_.Get(), nullptr, 0, REG_SZ, AsBytes(text.c_str()), size));
}

void RegistryKey::SetText(const char* name, const std::string& text) const {
    Require(RegSetValueExA(key_.Get(), name, 0, REG_SZ, AsBytes(text.c_str()), static_cast<DWORD>(text.size() + 1)));
}

void RegistryKey::SetNumber(const char* name, DWORD number) const {
    Require(RegSetValueExA(key_.Get(), name, 0, REG_DWORD, AsBytes(&number), sizeof number));
}

void RegistryKey::SetTextList(const char* name, const std::vector<std::wstring>& texts) const {
    std::wstring data;
    for (const std::wstring& text : texts) data.append(text).push_back(L'\0');
    data.push_back(L'\0');
    const auto size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    Require(RegSetValueExW(key_.Get(), ToWide(name).c_str(), 0, REG_MULTI_SZ, AsBytes(data.data()), size));
}

std::optional<DWORD> RegistryKey::Number(const char* name) const {
    DWORD number = 0;
    DWORD size = sizeof number;
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExA(key_.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD ? std::optional(number) : std::nullopt;
}

namespace {

/// The value's characters, without any terminator; empty when it is missing or of another type.
std::wstring ReadCharacters(HKEY key, const wchar_t* name, DWORD wanted) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted) return {};
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS ||
        type != wanted) {
        return {};
    }
    data.resize(std::min<size_t>(size / sizeof(wchar_t), data.size()));
    while (!data.empty() && data.back() == L'\0') data.pop_back();
    return data;
}

}  // namespace

std::wstring RegistryKey::Text() const {
    std::wstring text = ReadCharacters(key_.Get(), nullptr, REG_SZ);
    // A text value need not end where its terminator is.
    return text.substr(0, text.find(L'\0'));
}

std::vector<std::wstring> RegistryKey::TextList(const char* name) const {
    const std::wstring data = ReadCharacters(key_.Get(), ToWide(name).c_str(), REG_MULTI_SZ);
    std::vector<std::wstring> texts;
    for (size_t start = 0; start < data.size();) {
        const size_t end = std::min(data.find(L'\0', start), data.size());
        if (end > start) texts.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

std::vector<std::string> RegistryKey::SubkeyNames() const {
    std::vector<std::string> names;
    char name[MAX_PATH + 1];
    while (RegEnumKeyA(key_.Get(), static_cast<DWORD>(names.size()), name, sizeof name) == ERROR_SUCCESS) {
        names.emplace_back(name);
    }
    return names;
}

void DeleteKeyTree(const std::string& path) {
    if (!RegistryKey::Exists(path)) return;
    for (const std::string& name : RegistryKey::Create(path).SubkeyNames()) DeleteKeyTree(path + "\\" + name);
    Require(RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str()));
}

}  // namespace vtl
