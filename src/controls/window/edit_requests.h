#pragma once

namespace vtl {

class BoundControl;

/// Another consumer has changed a cell of the edited row: what the user has typed there gives way.
void OnCellOverwritten(BoundControl& control, int column);

}  // namespace vtl
