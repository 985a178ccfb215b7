#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Canvas;
class Split;

struct CellButton {
    int position = 0;
    int row = 0;
    /// The cell, inside its border.
    RECT cell{};
    bool up = true;
    /// The editor's back colour goes behind a drop-down button, over the height of the cell.
    bool fill = false;
};

/// Draws the drop-down button at the far edge of a cell or, in a column of push buttons, makes the cell one.
void DrawCellButton(Split& split, Canvas& canvas, const CellButton& button);
/// The face of a push button that is held down under hot tracking.
void DrawSunkenButtonFace(Split& split, Canvas& canvas, const CellButton& button);

}  // namespace vtl
