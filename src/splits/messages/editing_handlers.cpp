// The messages by which the owner and the lookup windows drive a split's editor and drop-down list.

#include "grid/api/external_editor.h"
#include "grid/api/messages.h"
#include "grid/model/grid_column.h"
#include "grid/model/grid_columns.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_host.h"
#include "splits/messages/split_routers.h"
#include "splits/mouse/split_mouse.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Lets messages read, fill, place and remove a split's editor and open or close its drop-down
// list. A change to the current cell can live in two places, the editor or a pending value kept
// without one, so the questions about an active or modified edit look at both. The handlers mostly
// pass the work on to the edit session and the drop-down list, and add the defaults, null checks
// and focus rules that the messages need.
constexpr LRESULT NoEditorAnswer = -1;

bool HasPendingValue(const Split& split) { return !split.current.pendingValue.IsEmpty(); }

bool IsEditModified(Split& split) {
    CellEditor* editor = split.Editing().Editor();
    return HasPendingValue(split) || (editor && editor->IsModified());
}

void SetEditModified(Split& split, bool modified) {
    const int position = split.current.column;
    if (position == 0) return;
    if (split.Columns().GetGridColumn(position).GetValueItemFlags().Presentation() != ValuePresentation::RadioButtons) {
        if (CellEditor* editor = split.Editing().Editor()) editor->SetModified(false);
    } else if (!modified) {
        // For radio buttons the pending value is the mark of a modification, so releasing it
        // clears the mark.
        split.current.pendingValue.Release();
    } else if (!HasPendingValue(split)) {
        // The cell's present text becomes the pending value, which makes IsEditModified answer
        // true without changing what the cell shows. A pending value that already exists is kept,
        // since it may hold a choice.
        split.current.pendingValue =
            CellText::FromText(split.Values().GetCellString(position, split.OwnerGrid().currentRow));
    }
}

// A null text changes nothing; it does not empty the editor.
void SetEditorText(Split& split, SelectionMode selection, const char* text) {
    if (text) split.Editing().SetEditorText(text, selection);
}

void AddEditedText(SplitRouter& router) {
    router.On(msg::IsEditing, [](Split& split) { return split.Editing().IsEditing(); });
    // Unlike IsEditing, this also counts a value that is pending while no edit is under way.
    router.On(msg::IsEditActive, [](Split& split) { return split.Editing().IsEditing() || HasPendingValue(split); });
    router.On(msg::IsEditModified, IsEditModified);
    router.On(msg::SetEditModified, SetEditModified);
    router.On(msg::SetEditorText,
              [](Split& split, const char* text) { SetEditorText(split, SelectionMode::CaretAtEnd, text); });
    router.On(msg::SetEditorTextAndSelection, SetEditorText);
    router.On(msg::GetCellString, [](Split& split, int column) {
        // Column 0 stands for the current column.
        const int position = column != 0 ? split.Columns().FindColumn(column) : split.current.column;
        return std::string(split.Values().GetCellString(position, split.OwnerGrid().currentRow));
    });
    router.On(msg::RevertEditor, [](Split& split) { split.Editing().RevertEditor(); });
}

void PlaceEditor(Split& split, int row) {
    Grid& grid = split.OwnerGrid();
    // Dropped before the editor is placed; otherwise the old value would make IsEditModified
    // answer true for the new editor.
    split.current.pendingValue.Release();
    grid.options.noResidentEditor = false;
    // Row 0 means the grid's current row.
    split.Editing().PlaceEditor(row != 0 ? row : grid.currentRow);
}

void MarkEditing(Split& split, int key) {
    EditSession& editing = split.Editing();
    if (editing.IsEditing() || !editing.IsCurrentCellEditable()) return;
    // Whoever answers MayEdit can end the split, so IsGone is asked after the send and before the
    // session is touched again.
    if (WindowTarget(split.Window()).Send(msg::MayEdit, key) && !split.IsGone()) editing.MarkEditing();
}

LRESULT ForwardKey(Split& split, UINT message, int key, LPARAM keyData) {
    const CellEditor* editor = split.Editing().Editor();
    if (!editor) return NoEditorAnswer;
    // Read before the key is sent, because the editor may give the focus away while it handles the
    // key.
    const bool hadFocus = GetFocus() == editor->Window();
    const LRESULT answer = editor->Send(message, key, keyData);
    ExternalEditorWrapper* external = editor->GetExternalEditor();
    // Tab hides an extended external editor, provided that the editor had the focus when the key
    // came.
    if (key == VK_TAB && hadFocus && external && external->IsExtended()) external->Hide();
    return answer;
}

bool CanTakeFocusFrom(Split& split, HWND window) {
    if (!window) return true;
    // The editor window is asked of the grid here, but of the split's own session in
    // IsForeignWindow.
    const bool own = window == split.OwnerGrid().Editors().EditorWindow() || window == split.DropDown().FrameWindow();
    return !own && split.options.holdsCurrentCell;
}

// A null window counts as foreign, just as CanTakeFocusFrom accepts one.
bool IsForeignWindow(Split& split, HWND window) {
    return !window || (window != split.Editing().EditorWindow() && window != split.DropDown().FrameWindow());
}

void AddEditorWindow(SplitRouter& router) {
    router.On(msg::GetEditorWindow, [](Split& split) { return split.Editing().EditorWindow(); });
    router.On(msg::RemoveEditor, [](Split& split) { split.Editing().RemoveEditor(true); });
    router.On(msg::PlaceEditor, PlaceEditor);
    router.On(msg::MarkEditing, MarkEditing);
    router.On(msg::ForwardKeyUp,
              [](Split& split, int key, LPARAM data) { return ForwardKey(split, WM_KEYUP, key, data); });
    router.On(msg::ForwardKeyDown,
              [](Split& split, int key, LPARAM data) { return ForwardKey(split, WM_KEYDOWN, key, data); });
    router.On(msg::CanTakeFocusFrom, CanTakeFocusFrom);
    router.On(msg::IsForeignWindow, IsForeignWindow);
}

void AddDropDown(SplitRouter& router) {
    router.On(msg::ShowDropDown, [](Split& split, bool show) {
        if (show) return split.DropDown().OpenDropDown();
        split.DropDown().CloseDropDown(true);
    });
    router.On(msg::IsDropDownShown, [](Split& split) { return split.DropDown().IsDropDownVisible(); });
    router.On(msg::LookupCommit, [](Split& split) { return split.Editing().CommitEdit(); });
    // The index is applied to whichever drop-down is visible when the message arrives.
    router.On(msg::LookupAccept, [](Split& split, int index) {
        split.DropDown().AcceptListSelection(split.DropDown().GetVisibleDropDown(), index);
    });
    router.On(msg::LookupIsOnCellButton,
              [](Split& split, POINT at) { return split.Mouse().IsOnCellButton(at.x, at.y); });
    router.On(msg::LookupClose, [](Split& split) { split.DropDown().CloseDropDown(true); });
    // The setting goes to the grid that owns the split, not to the split's own list.
    router.On(msg::LookupSettingChanged,
              [](Split& split, const LookupSetting& setting) { ApplyLookupWindowFlag(split.OwnerGrid(), setting); });
}

}  // namespace

// The three groups register with laidOut, since they deal with the current cell and the windows
// placed over it.
void AddSplitEditingHandlers(SplitRouters& routers) {
    AddEditedText(routers.laidOut);
    AddEditorWindow(routers.laidOut);
    AddDropDown(routers.laidOut);
}

}  // namespace vtl
