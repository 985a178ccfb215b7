#include "controls/window/grid_keys.h"

#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "framework/win32/edit_box.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

using KeyAnswer = std::optional<LRESULT>;
constexpr KeyAnswer Handled = 0;
constexpr KeyAnswer LeftToContainer = 1;
constexpr KeyAnswer LeftToGrid;

void ToggleEditor(BoundControl& control) {
    const GridPort& port = control.Port();
    if (port.Perform(msg::IsEditing)) {
        port.Perform(msg::CommitEdit);
        port.Perform(msg::RevertEditor);
    } else if (port.SendToGrid(msg::MayEdit, 0)) {
        port.Perform(msg::ShowCurrentCell);
        port.Perform(msg::RefreshCell, CurrentColumnNumber, CurrentRowNumber);
        port.Perform(msg::SetEditorText, port.Perform(msg::GetCellString, CurrentColumnNumber).c_str());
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

}  // namespace

LRESULT DialogCode(BoundControl& control, WPARAM virtualKey) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Tab is left to the container, as the list itself leaves it, so a dialog manager moves on from the list.
    if (virtualKey == VK_RETURN || (virtualKey == VK_ESCAPE && control.Port().Perform(msg::IsEditing))) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

KeyAnswer InterceptKey(BoundControl& control, UINT virtualKey, LPARAM) {
    switch (virtualKey) {
        // The grid never sees Tab: the list moves the focus on, as the container does for a dialog's controls.
        case VK_TAB: return LeftToContainer;
        case VK_F2: return OnEditKey(control);
        default: return LeftToGrid;
    }
}

void PutCaretAtEnd(HWND editor) {
    if (!editor) return;
    SendMessageA(editor, EM_SETSEL, EndOfText, EndOfText);
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}

}  // namespace vtl
