#pragma once

#include "grid/api/callbacks.h"

namespace vtl {

class BoundControl;

/// Subclasses a grid window whose owner is set, so that its messages pass through the control, and registers the
/// functions through which the grid reads cells and asks for leave to act.
void ConnectGridWindow(HWND grid);

/// What a control registers with its grid while it shows an outline.
GroupOutlineCallback OutlineCallbackOfControls();

/// The control that owns a grid window; null once the grid has ended.
BoundControl* OwnerOfGrid(HWND grid);

}  // namespace vtl
