#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Split;

/// Completes a click in a split: it selects a row, reports a heading, or moves the current cell and edits it.
void OnClick(Split& split, POINT at);

}  // namespace vtl
