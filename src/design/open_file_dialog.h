#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/win32/platform.h"

namespace vtl {

/// What the design pages ask of the dialog that chooses a file to open.
struct OpenFileRequest {
    /// The string id of the filter, whose pairs of name and pattern are separated by NULs.
    UINT filter = 0;
    /// The ending added to a name typed without one; null for none.
    const char* extension = nullptr;
    /// The path that the dialog shows first.
    std::string_view start;
    /// Flags beyond those that every request has: the read-only box hidden, the file and its folder present.
    DWORD moreFlags = 0;
};

/// The path of the file that the user chose; nothing when the dialog was cancelled.
std::optional<std::string> ChooseFileToOpen(HWND owner, const OpenFileRequest& request);

}  // namespace vtl
