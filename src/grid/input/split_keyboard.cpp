// Which key makes which move, and which keys stay in the editor.

#include "grid/input/split_keyboard.h"

#include "framework/win32/edit_box.h"
#include "grid/input/cell_move.h"
#include "grid/input/input_source.h"
#include "grid/model/grid_column.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool IsUpKey(int key) { return key == VK_UP || key == VK_PRIOR; }

bool IsVerticalKey(int key) { return IsUpKey(key) || key == VK_DOWN || key == VK_NEXT; }

bool IsHorizontalKey(int key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END; }

bool IsShiftDown() { return Input().IsKeyDown(VK_SHIFT); }

bool HasDropDownPresentation(const Split& split) {
    const GridColumn& column = split.Columns().GetCurrentGridColumn();
    return column.GetValueItemFlags().Presentation() == ValuePresentation::DropDown;
}

/// What is selected in an editor; both ends are the caret's place when nothing is.
struct TextSelection {
    explicit TextSelection(HWND editor) : length(GetWindowTextLengthA(editor)) {
        const EditSelection ends = EditSelectionOf(editor);
        start = static_cast<int>(ends.start);
        end = static_cast<int>(ends.end);
    }

    bool IsEmpty() const { return start == end; }
    bool IsAll() const { return start == 0 && end >= length; }

    int length;
    int start;
    int end;
};

bool EditorKeepsVerticalKey(HWND editor, int key) {
    constexpr WPARAM CaretLine = static_cast<WPARAM>(-1);
    const LRESULT lineCount = SendMessageA(editor, EM_GETLINECOUNT, 0, 0);
    const LRESULT line = SendMessageA(editor, EM_LINEFROMCHAR, CaretLine, 0);
    if (lineCount <= 1 || line == (IsUpKey(key) ? 0 : lineCount - 1)) return false;
    return !TextSelection(editor).IsAll();
}

bool EditKeepsKey(HWND editor, int key) {
    if (Input().IsKeyDown(VK_CONTROL)) return true;
    if (IsVerticalKey(key)) return IsShiftDown() || EditorKeepsVerticalKey(editor, key);
    if (!IsHorizontalKey(key)) return false;
    const TextSelection selection(editor);
    const bool atEdge =
        (key == VK_LEFT && selection.start == 0) || (key == VK_RIGHT && selection.end >= selection.length);
    return !atEdge || IsShiftDown();
}

bool ResidentEditorKeepsKey(HWND editor, int key) {
    if (IsVerticalKey(key)) return EditorKeepsVerticalKey(editor, key);
    const TextSelection selection(editor);
    if (key == VK_DELETE || selection.length == 0) return false;
    if (!selection.IsEmpty()) return !selection.IsAll();
    if (selection.start != 0 && selection.start != selection.length) return IsHorizontalKey(key);
    const int outwards = selection.start == 0 ? VK_LEFT : VK_RIGHT;
    return (key != outwards && key != VK_RETURN) || IsShiftDown();
}

}  // namespace

SplitKeyboard::~SplitKeyboard() = default;

bool SplitKeyboard::OnKey(int key, LPARAM /*keyData*/, bool systemKey) {
    if (systemKey) return OnSystemKey(key);
    const bool mirrored = split_.IsRightToLeft();
    switch (key) {
        case VK_UP: MovePrevRow(); return true;
        case VK_DOWN: MoveNextRow(); return true;
        case VK_LEFT: mirrored ? MoveNextColumn() : MovePrevColumn(); return true;
        case VK_RIGHT: mirrored ? MovePrevColumn() : MoveNextColumn(); return true;
        case VK_PRIOR: PageUp(); return true;
        case VK_NEXT: PageDown(); return true;
        case VK_HOME: MoveHome(); return true;
        case VK_END: MoveEnd(); return true;
        case VK_TAB: OnTab(); return true;
        case VK_RETURN: return OnEnter();
        case VK_INSERT: return !split_.Editing().IsCurrentCellEditable();
        case VK_DELETE:
            if (!split_.Editing().IsCurrentCellEditable() && !split_.OwnerGrid().view.quiet) MessageBeep(MB_OK);
            return false;
        default: return false;
    }
}

bool SplitKeyboard::OnSystemKey(int key) {
    if (key != VK_UP && key != VK_DOWN) return false;
    if (!HasDropDownPresentation(split_) || !split_.Editing().IsCurrentCellEditable()) return false;
    DropDownList& list = split_.DropDown();
    if (list.IsDropDownVisible()) {
        list.AcceptCurrentItem();
    } else {
        list.OpenDropDown();
    }
    return true;
}

void SplitKeyboard::OnTab() {
    if (split_.DropDown().IsDropDownVisible()) {
        split_.DropDown().AcceptCurrentItem();
    } else if (split_.OwnerGrid().view.Kind() == ViewKind::Normal) {
        IsShiftDown() ? MovePrevColumn() : MoveNextColumn();
    } else {
        IsShiftDown() ? MovePrevRow() : MoveNextRow();
    }
}

bool SplitKeyboard::OnEnter() {
    if (split_.DropDown().IsDropDownVisible()) return true;
    if (split_.Editing().IsEditing() && IsShiftDown()) return false;
    switch (split_.OwnerGrid().options.keyOption) {
        case EnterDirection::None: CommitInPlace(); break;
        case EnterDirection::NextColumn: MoveNextColumn(); break;
        case EnterDirection::NextRow: MoveNextRow(); break;
        case EnterDirection::PreviousColumn: MovePrevColumn(); break;
        case EnterDirection::PreviousRow: MovePrevRow(); break;
    }
    return true;
}

void SplitKeyboard::CommitInPlace() {
    EditSession& editing = split_.Editing();
    if (editing.IsEditing() && (!editing.CommitEdit(VK_RETURN) || split_.IsGone())) return;
    const CellMove move(split_);
    move.Aim(split_.OwnerGrid().currentRow, split_.current.column);
    editing.RenewEditor();
}

bool SplitKeyboard::WantsKey(int key, bool systemKey) const {
    if (systemKey) return HasDropDownPresentation(split_);
    return key == VK_TAB || key == VK_RETURN || IsVerticalKey(key) || IsHorizontalKey(key);
}

bool SplitKeyboard::EditorKeepsKey(HWND editor, int key) const {
    if (split_.Editing().IsEditing()) return EditKeepsKey(editor, key);
    if (split_.Columns().KeepsEditor(split_.current.column)) return ResidentEditorKeepsKey(editor, key);
    return IsHorizontalKey(key) && TextSelection(editor).IsEmpty();
}

}  // namespace vtl
