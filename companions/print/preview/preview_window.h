#pragma once

#include "framework/win32/platform.h"

namespace vtl {

struct PrintRequest;

/// Shows the pages in a modal window, and returns when that is closed. It needs no printer.
void ShowPreview(HWND owner, const PrintRequest& request);

}  // namespace vtl
