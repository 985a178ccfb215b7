#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Split;

/// Follows the pointer with the hot cell, repainting whatever looks different under it.
void UpdateHotCell(Split& split, POINT point);
void ClearHotCell(Split& split);

}  // namespace vtl
