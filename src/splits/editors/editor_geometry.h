#pragma once

#include "framework/win32/platform.h"

// Where an editor goes, in the client coordinates of the grid's window. The owner may be asked for styles and insets.

namespace vtl {

class CellEditor;
class GridStyle;
class Split;

/// Makes the free-standing `style` that of the current column's cell in `row`, or of the column when that is not shown.
void GetCellOrColumnStyle(Split& split, GridStyle& style, int row);
/// The text rectangle of the current column's cell, inside the border of its style.
RECT GetStyledTextRect(Split& split, int row);
/// The part of that cell which an editor covers, as far as it lies in the split.
RECT GetEditRect(Split& split, int row);
bool HasExternalEditor(const Split& split);

/// Where the editor's window is now.
RECT GetEditorRect(const Split& split, const CellEditor& editor);
/// Repaints what lies under the editor's window and a margin around it.
void InvalidateUnderEditor(const Split& split, const CellEditor& editor, SIZE margin, bool erase);
void SetFormatRect(const CellEditor& editor, const RECT& format, bool redraw = false);

/// Between the sides of an opened editor and its text.
inline constexpr int EditorTextMargin = 2;
/// Whether an editor of this width has room for a vertical scroll bar beside its text.
bool HasRoomForScrollBar(int width);

}  // namespace vtl
