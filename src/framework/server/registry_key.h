#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/unique_handle.h"

namespace vtl {

/// An open key under HKEY_CLASSES_ROOT. A change that the registry refuses throws HResultError with E_FAIL.
class RegistryKey {
public:
    /// Opens the key for writing, and makes it if need be.
    [[nodiscard]] static RegistryKey Create(const std::string& path);
    [[nodiscard]] static bool Exists(const std::string& path);

    /// Sets the default value.
    void Set(std::string_view text) const;
    void Set(const std::wstring& text) const;
    void SetText(const char* name, const std::string& text) const;
    void SetNumber(const char* name, DWORD number) const;
    /// A list of texts, held as one REG_MULTI_SZ value.
    void SetTextList(const char* name, const std::vector<std::wstring>& texts) const;
    std::optional<DWORD> Number(const char* name) const;
    /// The default value; empty when it is missing or no text.
    std::wstring Text() const;
    /// Empty when the value is missing or no list of texts.
    std::vector<std::wstring> TextList(const char* name) const;
    std::vector<std::string> SubkeyNames() const;

private:
    explicit RegistryKey(HKEY key) : key_(key) {}

    OwnedKey key_;
};

/// Deletes a key under HKEY_CLASSES_ROOT with everything below it. One that does not exist is no failure.
void DeleteKeyTree(const std::string& path);

}  // namespace vtl
