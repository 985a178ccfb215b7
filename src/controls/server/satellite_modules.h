#pragma once

#include "framework/win32/bstr.h"

// A satellite is a DLL beside the server that holds its texts and dialogs in another language. Its name is the base
// name from the server's string table followed by the language's abbreviation, as in VTLL5DEU.DLL or VTLL5DE.DLL.

namespace vtl {

/// The module for a locale, or for the user's with 0: the server's own when there is no satellite. It stays loaded
/// until `FreeResourceModules`.
HMODULE LoadResourceModule(LCID locale);
void FreeResourceModules();

/// The sentence that a help-string context of the type library stands for; null when there is none.
Bstr LoadHelpString(LCID locale, DWORD helpStringContext);

}  // namespace vtl
