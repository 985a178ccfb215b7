#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// The AW_ flags for values of the type library's AnimateWindowConstants, AnimateWindowDirectionConstants and
/// AnimateWindowCloseConstants. A `closing` of 0 shows the window; 1 hides it against the direction, 2 along it.
[[nodiscard]] DWORD AnimationFlags(int effect, int direction, int closing);

/// Shows or hides a window with the system's animation. On false the caller must show or hide it plainly.
bool AnimateWindowByConstants(HWND window, int effect, int direction, DWORD milliseconds, int closing);

}  // namespace vtl
