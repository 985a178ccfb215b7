#pragma once

#include "framework/win32/interface_ptr.h"
#include "objects/styles/cell_style_interface.h"

namespace vtl {

class BoundControl;

inline bool IsCellStyleQueryIid(REFIID iid) { return iid == IID_CellStyleQuery; }

/// The query keeps the control alive.
InterfacePtr<ICellStyleQuery> CreateCellStyleQuery(BoundControl& control);

}  // namespace vtl
