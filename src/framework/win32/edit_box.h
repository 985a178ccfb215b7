#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// A selection bound that lies past the end of any edit box's text: EM_SETSEL stops it at the end.
inline constexpr int EndOfText = 0x7FFF;

}  // namespace vtl
