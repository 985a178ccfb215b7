#pragma once

#include <cstdint>
#include <span>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

/// Answers the module that holds a locale's dialogs and texts. The loader owns what it loads, and must keep each
/// module that it has answered until the server is unloaded: the framework never frees one.
using ResourceModuleLoader = HMODULE (*)(LCID locale);

/// Makes messages come from string tables and not from language tables. Without a loader they are the server's own.
void EnableResourceModule(ResourceModuleLoader loader = nullptr);
void DisableResourceModule();
bool IsResourceModuleEnabled();

/// Borrows the module that dialogs and strings come from; null for the server's own. There is one for the whole
/// server, so a control that applies its container's locale switches the texts of every control and page after it.
void SetResourceModule(HMODULE module);
/// Switches to the module that the loader answers for a locale.
void SelectResourceModule(LCID locale);
/// Never null.
HMODULE ResourceModule();

/// Empty when the string is missing.
RcString LoadStringFromResourceModule(UINT id);
/// At most `ResStringLength` characters; "no resource" when the string is missing.
inline constexpr std::size_t ResStringLength = 255;
RcString LoadResString(UINT id);
/// The bytes of an RCDATA resource of the server's own module, valid while it is loaded; none when it is missing.
std::span<const std::uint8_t> LoadRcData(const char* name);

}  // namespace vtl
