#pragma once

#include <vector>

#include "framework/win32/interface_ptr.h"
#include "resources/dual_interfaces.h"

namespace vtl {

class AutoObject;
class CursorHost;

/// Makes the `RowBuffer` object of a control's unbound events, with that many empty rows. `columns` are the grid's,
/// counted from 0. The object does not count the control, and may outlive it.
InterfacePtr<RowBuffer> MakeRowBuffer(AutoObject& control, CursorHost& host, int rows, std::vector<short> columns);

}  // namespace vtl
