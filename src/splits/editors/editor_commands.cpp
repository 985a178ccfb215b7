// How an edit session follows what its editor and its drop-down list report.

#include "grid/api/control_ids.h"
#include "grid/model/grid_column.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/drop_down/list_messages.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr std::size_t MaxSearchLength = 80;
constexpr std::size_t MaxFilterLength = 255;

void TakeListItem(Split& split, HWND list) {
    CellEditor* editor = split.Editing().Editor();
    const auto text = split.DropDown().GetItemText(list, ListGetSelection(list));
    if (!editor || !text) return;
    editor->SetText(text->c_str());
    editor->SetModified(true);
    split.DropDown().CloseDropDown(true);
}

/// Selects the first item of an open list that begins with the editor's text, or none.
void FollowTextInList(Split& split) {
    const HWND list = split.DropDown().GetVisibleDropDown();
    CellEditor* editor = split.Editing().Editor();
    if (!list || !editor) return;

    if (ListSelectPrefix(list, editor->GetText().substr(0, MaxSearchLength)) == LB_ERR) {
        split.DropDown().ListSetSelection(list, LB_ERR);
    }
}

void KeepFilterText(Split& split) {
    CellEditor* editor = split.Editing().Editor();
    GridColumn* column = split.Columns().FindGridColumn(split.current.column);
    if (split.current.inFilterBar && editor && column)
        column->filterText = editor->GetText().substr(0, MaxFilterLength);
}

bool IsEditorId(int id) {
    return id == control_id::EditEditor || id == control_id::CallbackEditor || id == control_id::ExternalEditor;
}

}  // namespace

void EditSession::OnEditorCommand(WPARAM wParam, LPARAM /*lParam*/) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == control_id::DropDownListBox && code == LBN_DBLCLK)
        TakeListItem(split_, split_.DropDown().ListBoxWindow());
    if (!IsEditorId(id)) return;

    if (code == EN_SETFOCUS) {
        CenterEditorText();
    } else if (code == EN_CHANGE) {
        FollowTextInList(split_);
        FitEditorToText();
    } else if (code == EN_UPDATE) {
        KeepFilterText(split_);
        split_.NotifyOwner(Notification::EditTextChanged);
        CenterEditorText();
    }
}

void EditSession::SetEditorText(const char* text, SelectionMode selection) {
    if (!IsEditing()) BeginEdit(split_.Columns().GetFormatObject(split_.current.column) != nullptr);
    CellEditor* editor = Editor();
    if (!editor) return;
    editor->SetText(text);
    editor->SetValue(text);
    editor->SetSelection(selection);
    editor->SetModified(true);
    FitEditorToText();
}

void EditSession::RenewEditor() {
    RemoveEditor(true);
    if (!split_.IsGone()) PlaceEditor(split_.OwnerGrid().currentRow);
}

}  // namespace vtl
