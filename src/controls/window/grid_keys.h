#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

class BoundControl;

/// Handles the keys that mean more to a control than to its grid: Tab, the arrows, F2 and those that delete a row.
/// Answers the result of WM_KEYDOWN, or nothing when the grid is to get the key.
std::optional<LRESULT> InterceptKey(BoundControl& control, UINT virtualKey, LPARAM keyData);

/// The answer to WM_GETDLGCODE for the key `virtualKey`: the keys that the control's grid window uses.
LRESULT DialogCode(BoundControl& control, WPARAM virtualKey);

/// `editor` is an edit window, or null.
void PutCaretAtEnd(HWND editor);

}  // namespace vtl
