#include "framework/server/resource_module.h"

#include <algorithm>

#include "framework/server/server_module.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

bool enabled;
ResourceModuleLoader loadModule;
HMODULE resourceModule;

}  // namespace

void EnableResourceModule(ResourceModuleLoader loader) {
    enabled = true;
    loadModule = loader;
}

void DisableResourceModule() {
    enabled = false;
    loadModule = nullptr;
    SetResourceModule(nullptr);
}

bool IsResourceModuleEnabled() { return enabled; }

void SetResourceModule(HMODULE module) { resourceModule = module; }

void SelectResourceModule(LCID locale) { SetResourceModule(loadModule ? loadModule(locale) : nullptr); }

HMODULE ResourceModule() { return enabled && resourceModule ? resourceModule : ServerModule(); }

namespace {

RcString LoadAtMost(UINT id, std::size_t longest) {
    // With no room to copy into, LoadStringW points at the resource itself, whatever its length.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ResourceModule(), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? RcString(ToAnsi({text, std::min(static_cast<std::size_t>(length), longest)})) : RcString();
}

}  // namespace

RcString LoadStringFromResourceModule(UINT id) { return LoadAtMost(id, std::wstring_view::npos); }

RcString LoadResString(UINT id) {
    const RcString text = LoadAtMost(id, ResStringLength);
    return text.IsEmpty() ? "no resource" : text;
}

std::span<const std::uint8_t> LoadRcData(const char* name) {
    const HRSRC found = FindResourceA(ServerModule(), name, RT_RCDATA);
    const HGLOBAL resource = found ? LoadResource(ServerModule(), found) : nullptr;
    if (!resource) return {};
    return {static_cast<const std::uint8_t*>(LockResource(resource)), SizeofResource(ServerModule(), found)};
}

}  // namespace vtl
