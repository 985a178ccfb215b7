#include "splits/editors/editor_geometry.h"

#include "framework/win32/rect.h"
#include "grid/model/grid_column.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/cell_editor.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {

void GetCellOrColumnStyle(Split& split, GridStyle& style, int row) {
    const int position = split.current.column;
    if (!split.Styler().GetCellStyle(style, position, row)) style.Assign(split.Columns().GetStyle(position));
}

RECT GetStyledTextRect(Split& split, int row) {
    GridStyle style;
    GetCellOrColumnStyle(split, style, row);
    return style.DeflateByBorder(split.Geometry().GetCellTextRect(split.current.column, row, false));
}

bool HasExternalEditor(const Split& split) { return split.Columns().GetCurrentGridColumn().externalEditor != nullptr; }

RECT GetEditRect(Split& split, int row) {
    const int position = split.current.column;
    RECT rect{};
    if (HasExternalEditor(split)) {
        rect = split.Geometry().GetCellRect(position, row);
        --rect.right;
    } else {
        rect = GetStyledTextRect(split, row);
    }
    if (const auto insets = split.Columns().GetOwnerInsets(position, row)) {
        rect = split.Geometry().WithinInsets(rect, *insets);
    }
    return Intersection(rect, split.GetClientRect());
}

RECT GetEditorRect(const Split& split, const CellEditor& editor) {
    RECT onScreen{};
    GetWindowRect(editor.Window(), &onScreen);
    return MapRect(onScreen, nullptr, split.Window());
}

void InvalidateUnderEditor(const Split& split, const CellEditor& editor, SIZE margin, bool erase) {
    if (!split.Window()) return;
    RECT area = GetEditorRect(split, editor);
    InflateRect(&area, margin.cx, margin.cy);
    InvalidateRect(split.Window(), &area, erase);
}

void SetFormatRect(const CellEditor& editor, const RECT& format, bool redraw) {
    editor.Send(redraw ? EM_SETRECT : EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
}

bool HasRoomForScrollBar(int width) {
    constexpr int LeastBarWidths = 3;
    return width > LeastBarWidths * GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace vtl
