#include "controls/window/grid_keys.h"

#include "controls/binding/data_binding.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "resources/errors.h"

namespace vtl {
namespace {

using KeyAnswer = std::optional<LRESULT>;
constexpr KeyAnswer Handled = 0;
constexpr KeyAnswer LeftToContainer = 1;
constexpr KeyAnswer LeftToGrid;

bool IsDown(int key) { return GetKeyState(key) < 0; }

KeyAnswer OnTab(BoundControl& control, LPARAM keyData) {
    const TabMode mode = control.State().tabMode;
    const GridPort& port = control.Port();
    const bool backwards = IsDown(VK_SHIFT);
    if (mode == TabMode::NextControl || IsDown(VK_CONTROL)) return LeftToContainer;
    if (mode == TabMode::NextColumn && port.Perform(backwards ? msg::IsAtFirstCell : msg::IsAtLastCell)) {
        return LeftToContainer;
    }
    port.Direct().Deliver(WM_KEYDOWN, VK_TAB, keyData);
    if (!backwards) port.ThroughControl().Deliver(WM_CHAR, '\t', keyData);
    return Handled;
}

KeyAnswer OnArrow(BoundControl& control, UINT key) {
    if (control.State().keepsArrowKeys || GetShiftState() != 0) return LeftToGrid;
    if (control.Port().Perform(msg::EditorKeepsKey, static_cast<int>(key))) return LeftToGrid;
    if (const auto site = control.Site().ControlSite()) {
        constexpr DWORD WithShift = 1;
        MSG tab{.message = WM_KEYDOWN, .wParam = VK_TAB};
        site->TranslateAccelerator(&tab, key == VK_LEFT || key == VK_UP ? WithShift : 0);
    }
    return Handled;
}

void ToggleEditor(BoundControl& control) {
    const GridPort& port = control.Port();
    if (port.Perform(msg::IsEditing)) {
        port.Perform(msg::CommitEdit);
        port.Perform(msg::RevertEditor);
    } else if (port.SendToGrid(msg::MayEdit, 0)) {
        port.Perform(msg::ShowCurrentCell);
        port.Perform(msg::RefreshCell, CurrentColumnNumber, CurrentRowNumber);
        port.Perform(msg::SetEditorText, port.Perform(msg::GetCellString, CurrentColumnNumber));
        port.Perform(msg::SetEditModified, false);
    }
}

void ToggleEditorSelection(const GridPort& port) {
    port.Perform(msg::ShowCurrentCell);
    const HWND editor = port.Perform(msg::GetEditorWindow);
    if (!editor) return;
    const EditSelection selection = EditSelectionOf(editor);
    if (selection.start == 0 && selection.end == port.Perform(msg::GetCellString, CurrentColumnNumber).size()) {
        return PutCaretAtEnd(editor);
    }
    SendMessageA(editor, EM_SETSEL, EndOfText, 0);
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}

KeyAnswer OnEditKey(BoundControl& control) {
    if (control.State().dataView == DataViewKind::Hierarchical) return LeftToGrid;
    if (control.Columns().GetSplitMode() == SplitMode::FloatingEditor) {
        ToggleEditorSelection(control.Port());
    } else {
        ToggleEditor(control);
    }
    return Handled;
}

/// The pointer may still have the shape that it had over a row that is gone.
void RefreshMousePointer() {
    POINT pointer{};
    GetCursorPos(&pointer);
    const HWND window = WindowFromPoint(pointer);
    if (!window) return;
    const LRESULT area = SendMessageA(window, WM_NCHITTEST, 0, PointToLParam(pointer));
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(area, WM_MOUSEMOVE));
}

void DeleteCurrentRow(BoundControl& control, DataCursor& cursor) {
    const GridPort& port = control.Port();
    Blob previous;
    if (FAILED(cursor.GetPosition(previous, -1))) previous = BookmarkFirst;

    port.Perform(msg::SetNoResidentEditor, true);
    HRESULT deleted;
    {
        // Edits are refused while the flag is up, so it must come down however the deletion ends.
        const ScopedValue deleting(control.State().deletingRow, true);
        deleted = cursor.DeleteRow();
        port.Perform(msg::PlaceEditor, CurrentRowNumber);
    }
    if (FAILED(deleted)) return control.DataErrors().ReportDataError(deleted);

    control.Selection().Selected().Clear();
    if (FAILED(cursor.SetPosition(previous, 1)) && FAILED(cursor.SetPosition(previous, 0)) &&
        control.State().addNewOffered) {
        port.Perform(msg::SetCurrentRow, control.Rows().RowCount());
    }
    port.Perform(msg::RemoveEditor);
    port.Perform(msg::RefreshAll);
    port.Perform(msg::PlaceEditor, CurrentRowNumber);
    if (!cursor.HasRows()) RefreshMousePointer();
}

KeyAnswer OnDeleteKey(BoundControl& control) {
    const auto cursor = control.Binding().Cursor();
    const BlobSet& selected = control.Selection().Selected();
    if (!control.State().deleteAllowed || !cursor || selected.IsEmpty()) return LeftToGrid;
    if (selected.Count() > 1) {
        control.DataErrors().ReportDataError(error::CannotDeleteMultipleRows, error::CannotDeleteMultipleRows);
        return Handled;
    }
    if (control.Rows().IsAddNewRow(control.Rows().CurrentRow()) && cursor->IsUpdatable()) return Handled;
    if (Blob current; FAILED(cursor->GetPosition(current, 0)) || !selected.Contains(current)) return LeftToGrid;
    DeleteCurrentRow(control, *cursor);
    return Handled;
}

}  // namespace

LRESULT DialogCode(BoundControl& control, WPARAM virtualKey) {
    const GridPort& port = control.Port();
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Tab is wanted only where the list would use it, so that a dialog manager moves on from the list as the list
    // itself would leave Tab to the container.
    if (virtualKey == VK_TAB) {
        const TabMode mode = control.State().tabMode;
        const bool leaves =
            mode == TabMode::NextControl || IsDown(VK_CONTROL) ||
            (mode == TabMode::NextColumn && port.Perform(IsDown(VK_SHIFT) ? msg::IsAtFirstCell : msg::IsAtLastCell));
        if (!leaves) code |= DLGC_WANTTAB;
    }
    if (virtualKey == VK_RETURN || (virtualKey == VK_ESCAPE && port.Perform(msg::IsEditing))) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

KeyAnswer InterceptKey(BoundControl& control, UINT virtualKey, LPARAM keyData) {
    switch (virtualKey) {
        case VK_TAB: return OnTab(control, keyData);
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: return OnArrow(control, virtualKey);
        case VK_F2: return OnEditKey(control);
        case VK_DELETE: return OnDeleteKey(control);
        case 'X':
        case VK_F9: return IsDown(VK_CONTROL) ? OnDeleteKey(control) : LeftToGrid;
        default: return LeftToGrid;
    }
}

void PutCaretAtEnd(HWND editor) {
    if (!editor) return;
    SendMessageA(editor, EM_SETSEL, EndOfText, EndOfText);
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}

}  // namespace vtl
