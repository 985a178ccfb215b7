#pragma once

#include "framework/win32/platform.h"

namespace vtl {

// Colours that stay the same whatever the system's colours are.
inline constexpr COLORREF Black = RGB(0, 0, 0);
inline constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF DarkGray = RGB(0x80, 0x80, 0x80);
inline constexpr COLORREF LightGray = RGB(0xC0, 0xC0, 0xC0);

}  // namespace vtl
