// The characters that reach an editor's window, with overwriting and double-byte input.

#include "grid/api/control_ids.h"
#include "grid/api/messages.h"
#include "grid/input/input_source.h"
#include "grid/input/typed_characters.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_input.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr UINT ControlC = 3;
constexpr UINT ControlX = 24;
/// The one character that an input method sends outside a composition.
constexpr UINT DoubleByteSpace = 0x8140;

bool IsCtrlCopyKey(bool control, UINT key) { return control && (key == ControlC || key == 'C' || key == 'c'); }

bool IsCtrlCutKey(bool control, UINT key) { return control && (key == ControlX || key == 'X' || key == 'x'); }

/// What overwriting replaces: the selection, or else the character at the caret, unless that ends a line.
TextRange OverwrittenRange(std::string_view text, TextRange selection) {
    TextRange range = selection.Within(text.size());
    const std::string_view rest = text.substr(range.start);
    if (range.IsEmpty() && !rest.starts_with('\r')) range.end += CharacterLength(rest);
    return range;
}

}  // namespace

LRESULT EditorInput::OnTyped() {
    const bool composed = message_ == WM_IME_CHAR;
    auto character = static_cast<UINT>(wParam_);
    if (message_ == WM_CHAR) {
        // The key itself has dealt with Enter.
        if (character == VK_RETURN) return 0;
        character = WithTrailByte(editor_.Window(), character);
    }
    if (message_ != msg::FirstCharacter.number) character = OfferToOwner(grid_, character, lParam_);
    if (character == 0 || IsReleased()) return 0;
    // Whatever the owner answers that is no character, such as a value past 16 bits, is not typed.
    if (character > 0xFF && IsControlCharacter(character)) return 0;

    if ((composed || HIBYTE(character) != 0) && !split_.Columns().GetCurrentGridColumn().nativeInput) {
        if (!composed || character == DoubleByteSpace || !editor_.snapshot) TakeSnapshot();
        InsertDoubleByte(character);
        return 0;
    }
    editor_.snapshot.reset();
    wParam_ = character;
    if (composed) return OnCharacter();
    message_ = WM_CHAR;
    return OwnerPassesBack() ? OnCharacter() : 0;
}

LRESULT EditorInput::OnCharacter() {
    const auto character = static_cast<UINT>(wParam_);
    if (character == VK_ESCAPE) return OnEscape();
    if (character == VK_TAB || character == VK_RETURN) return OnTabOrEnter();
    if (character == ControlC) return PassOn();
    if (!split_.current.inFilterBar && !AdmitChange(static_cast<int>(character))) return 0;
    if (list_.DropDownChar(character) || IsReleased()) return 0;
    return InsertCharacter(character);
}

LRESULT EditorInput::InsertCharacter(UINT character) {
    if (message_ == WM_IME_CHAR) return PassOn();
    if (Overwrites(character)) PrepareOverwrite();
    LRESULT answer = 0;
    for (const BYTE byte : BytesOfCharacter(character)) answer = editor_.CallSavedProc(WM_CHAR, byte, lParam_);
    list_.CompleteFromDropDown(character);
    return answer;
}

LRESULT EditorInput::OnEscape() {
    const bool listOpen = list_.IsDropDownVisible();
    if (editing_.IsEditing()) {
        listOpen ? list_.CloseDropDown(true) : editing_.EndEdit(true);
        return 0;
    }
    if (listOpen) {
        grid_.AllSplits().ForEachOtherSplitInvalidateCell(nullptr, grid_.GetCurrentColumn(), grid_.currentRow);
        list_.CloseDropDown(true);
    }
    grid_.OwnWindow().Send(msg::EditEnded, EditResult::EscapeOutsideEdit);
    editor_.SendCode(EditorOperation::Escape);
    return 0;
}

LRESULT EditorInput::OnTabOrEnter() {
    if (!list_.IsDropDownVisible()) {
        editor_.SendCode(EditorOperation::Accept);
    } else if (!list_.AcceptCurrentItem()) {
        list_.CloseDropDown(true);
    }
    return 0;
}

void EditorInput::TakeSnapshot() {
    std::string text = editor_.GetText();
    editor_.snapshot = {std::move(text), editor_.SelectedRange()};
}

bool EditorInput::Overwrites(UINT character) const {
    if (grid_.options.insertMode || IsControlCharacter(character) ||
        split_.Columns().GetCurrentGridColumn().nativeInput)
        return false;
    const bool control = Input().IsKeyDown(VK_CONTROL);
    return !IsCtrlCopyKey(control, character) && !IsCtrlCutKey(control, character);
}

// Where it can, it only selects: a character that the window then refuses has cost nothing.
void EditorInput::PrepareOverwrite() {
    std::string text = editor_.GetText();
    const TextRange range = OverwrittenRange(text, editor_.SelectedRange());
    if (range.IsEmpty()) return;
    if (!HasFormatObject()) return editor_.SelectRange(range);
    if (!IsLockedEdit()) editor_.SetText(text.erase(range.start, range.end - range.start).c_str());
}

void EditorInput::InsertDoubleByte(UINT character) {
    if (list_.DropDownChar(character) || !editor_.snapshot) return;
    std::string text = editor_.snapshot->text;
    const TextRange selected = editor_.SelectedRange();
    TextRange range = (selected.IsEmpty() ? editor_.snapshot->selection : selected).Within(text.size());
    const bool replacesSelection = !range.IsEmpty();
    if (Overwrites(character)) range = OverwrittenRange(text, range);
    const std::string bytes = BytesOfCharacter(character);
    text.replace(range.start, range.end - range.start, bytes);
    const int limit = split_.Columns().GetCurrentGridColumn().maxLength;
    if (limit > 0 && text.size() + 1 > static_cast<std::size_t>(limit)) return;
    if (IsLockedEdit() || !AdmitChange(static_cast<int>(character))) return;

    const std::size_t caret = range.start + bytes.size();
    editor_.snapshot = {text, {caret, caret}};
    HasFormatObject() ? editor_.SetValue(text.c_str()) : editor_.SetText(text.c_str());
    editor_.SetModified(true);
    editor_.PlaceCaret(caret);
    ReportInsertion(replacesSelection);
    list_.CompleteFromDropDown(character);
}

// Sends what an edit window would have sent, had it inserted the character itself.
void EditorInput::ReportInsertion(bool replacedSelection) const {
    const HWND window = editor_.Window();
    const int id = HasFormatObject() ? control_id::EditEditor : GetDlgCtrlID(window);
    const auto report = [&](WORD code) {
        if (!IsReleased())
            grid_.OwnWindow().Deliver(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
    };
    if (replacedSelection) report(EN_UPDATE);
    report(EN_UPDATE);
    report(EN_CHANGE);
}

}  // namespace vtl
