#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class GridStyle;
class Split;

/// What sets a row apart from the others.
struct RowState {
    bool selected = false;
    bool beingEdited = false;
    bool addNew = false;
    bool current = false;
    /// The owner does not want its cells merged with their neighbours.
    bool unmerged = false;
};

/// Composes the style that a cell is shown in, asking the owner where it has a say.
class CellStyler {
public:
    explicit CellStyler(Split& split) : split_(split) {}

    RowState GetRowState(int row);
    /// Makes the free-standing `style` that of a cell; false, and `style` untouched, when the cell is out of view.
    bool GetCellStyle(GridStyle& style, int position, int row);
    /// Sets a DC up for the editor or the drop-down list, and answers the brush for its background.
    HBRUSH PrepareEditorColours(HDC dc);

private:
    Split& split_;
};

}  // namespace vtl
