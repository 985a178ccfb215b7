// How an open drop-down list follows the keys and characters that its editor gets.

#include "grid/input/typed_characters.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/drop_down/list_messages.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr std::size_t MaxSearchLength = 63;

void RemoveLastCharacter(std::string& text) {
    std::size_t last = 0;
    for (std::size_t next = 0; next < text.size(); next += CharacterLength(std::string_view{text}.substr(next))) {
        last = next;
    }
    text.resize(last);
}

/// The item that a key leads to; LB_ERR when it would lead out of the list.
int ItemAfterKey(HWND list, int key, LPARAM keyData) {
    const int count = ListAsk(list, LB_GETCOUNT);
    const int index = ListGetSelection(list);
    if (count <= 0) return LB_ERR;
    if (index == LB_ERR) return 0;
    switch (key) {
        case VK_UP: return index > 0 ? index - 1 : LB_ERR;
        case VK_DOWN: return index + 1 < count ? index + 1 : LB_ERR;
        case VK_NEXT:
        case VK_PRIOR: SendMessageA(list, WM_KEYDOWN, key, keyData); return ListGetSelection(list);
        default: return index;
    }
}

void ShowInEditorWindow(const CellEditor& editor, const std::string& text) {
    editor.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

bool DropDownList::UsesDropDownSearch() const {
    const ColumnFlags& flags = split_.Columns().GetAt(split_.current.column).flags;
    return flags.dropDownList || flags.autoDropDown || flags.completion;
}

void DropDownList::DropDownKey(int key, LPARAM keyData) {
    const HWND list = GetVisibleDropDown();
    const int index = list ? ItemAfterKey(list, key, keyData) : LB_ERR;
    if (index == LB_ERR) return;
    ListSetSelection(list, index);
    const std::optional<std::string> text = GetItemText(list, index);
    const CellEditor* const editor = split_.Editing().Editor();
    if (!text || !editor) return;
    ShowInEditorWindow(*editor, *text);
    editor->Send(EM_SETMODIFY, TRUE, 0);
    // A one-line editor reports the new text, which has the list select the first item that begins with it.
    if (list == GetVisibleDropDown() && ListGetSelection(list) != index) ListSetSelection(list, index);
    InvalidateRowMarker();
}

void DropDownList::EditSearchText(UINT character) {
    const bool accumulates = split_.Columns().GetOwnerOption(split_.current.column);
    if (character == VK_BACK) {
        if (accumulates) RemoveLastCharacter(searchText_);
        return;
    }
    const std::string bytes = BytesOfCharacter(IsDBCSLeadByte(HIBYTE(character)) ? character : LOBYTE(character));
    if (!accumulates) searchText_.clear();
    if (searchText_.size() + bytes.size() <= MaxSearchLength) searchText_ += bytes;
}

bool DropDownList::DropDownChar(UINT character) {
    if (!UsesDropDownSearch()) return false;
    OpenDropDown();
    const HWND list = GetVisibleDropDown();
    if (!list || !split_.Columns().IsDropDownList(split_.current.column)) return false;

    EditSearchText(character);
    ListSelectPrefix(list, searchText_);
    const std::string text = GetItemText(list, ListGetSelection(list)).value_or("");
    if (CellEditor* const editor = split_.Editing().Editor(); editor && !text.empty()) {
        ShowInEditorWindow(*editor, text);
        editor->SetModified(true);
    }
    CompleteFromDropDown(character);
    return true;
}

void DropDownList::CompleteFromDropDown(UINT character) {
    const ColumnFlags flags = split_.Columns().GetAt(split_.current.column).flags;
    CellEditor* const editor = split_.Editing().Editor();
    const HWND list = GetVisibleDropDown();
    if (!flags.completion || !editor || !list || (character == VK_BACK && !flags.dropDownList)) return;
    const std::size_t typed = flags.dropDownList ? searchText_.size() : editor->SelectedRange().end;
    if (!flags.dropDownList && std::cmp_not_equal(typed, editor->GetTextLength())) return;

    const std::optional<std::string> text = GetItemText(list, ListGetSelection(list));
    if (text) editor->SetText(text->c_str());
    if (text || (flags.dropDownList && typed == 0)) {
        editor->SelectRange({typed, static_cast<std::size_t>(editor->GetTextLength())});
    }
    if (text && !text->empty()) editor->SetModified(true);
}

}  // namespace vtl
