#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// What the file zlkdebug.ini, in the Windows folder, says of the server.
struct DebugSettings {
    bool debug = false;
    /// When it is not 0, the language of the controls' texts, whatever their container's is.
    LCID language = 0;
    int trace = -1;
};

/// Read once, on first use.
const DebugSettings& GetDebugSettings();

}  // namespace vtl
