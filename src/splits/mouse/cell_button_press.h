#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;

/// The cell has a button, or is one. That of a data cell shows only while the cell is current, unless it always does.
bool HasCellButton(const Split& split, CellAddress cell);
/// `x` is within the reach of the button, if the cell has one. The owner may be asked for the cell's style.
bool IsOnCellButton(const Split& split, CellAddress cell, int x);
/// Acts on a click of the current cell's button: now, or after the paint that shows the cell as the current one.
void PressCellButton(Split& split, bool deferred);

/// Repaints a heading or a footer along with the frame that it has while it is raised or sunken.
void RepaintBandCell(Split& split, int position, int band);

}  // namespace vtl
