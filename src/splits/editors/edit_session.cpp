// Beginning, committing and ending an edit.

#include "splits/editors/edit_session.h"

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/owner_requests.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_broadcast.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/editor_geometry.h"
#include "splits/editors/editor_host.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr SIZE FrameMargin{1, 1};
constexpr SIZE FrameMarginOnCard{3, 1};

void GetOpenedEditorStyle(Split& split, GridStyle& style) {
    const int position = split.current.column;
    if (split.Columns().KeepsEditor(position)) return GetCellOrColumnStyle(split, style, split.CurrentCellRow());
    if (!split.Styler().GetCellStyle(style, position, split.CurrentCellRow())) {
        style.Assign(split.OwnerGrid().Styles().normal);
    }
    style.MergeFromWithNamed(split.Columns().GetStyle(position, ColumnPart::Editor), false);
}

/// Has the lookup window supply the value for a text that the column's items do not know yet.
void LearnFromLookupWindow(Split& split, const CellText& text) {
    const GridColumn& column = split.Columns().GetCurrentGridColumn();
    if (!column.translatesThroughLookup || !column.ValueItems()) return;
    if (column.ValueItems()->FindByDisplay(text) != ValueItemList::NoItem) return;
    const int number = split.Columns().GetColumnNumber(split.current.column);
    split.OwnerGrid().Owner().TranslateThroughLookupWindow(number, text, true);
}

void InvalidateEditedCell(const Split& split) {
    if (!split.current.inFilterBar) return split.Invalidator().InvalidateCurrentCell();
    split.Invalidator().InvalidateBandCell(split.current.column, rows::FilterBar);
}

void ReportCancellation(Split& split) {
    Grid& grid = split.OwnerGrid();
    const int column = split.Columns().GetColumnNumber(split.current.column);
    grid.SetDestination(true, split.Number() - 1, grid.currentRow, column);
    grid.OwnWindow().Send(msg::EditEnded, EditResult::Cancelled);
    grid.ClearDestination();
}

}  // namespace

bool EditSession::IsCurrentCellEditable() {
    const int position = split_.current.column;
    if (!split_.options.allowEditing || position == 0) return false;
    if (split_.current.inFilterBar) return true;
    const Grid& grid = split_.OwnerGrid();
    if (!grid.options.allowEditing || split_.current.locked) return false;
    if (split_.Columns().GetStyle(position).GetFlag(style_mask::Locked)) return false;
    if (!split_.options.fetchRowStyle && !split_.options.alternatingRowStyle) return true;
    GridStyle style;
    return !split_.Styler().GetCellStyle(style, position, grid.currentRow) || !style.GetFlag(style_mask::Locked);
}

void EditSession::SignalRefusal() const {
    if (!split_.OwnerGrid().view.quiet) MessageBeep(MB_OK);
}

bool EditSession::RefuseWhileEditing() {
    if (editor_) SignalRefusal();
    return editor_ != nullptr;
}

bool EditSession::AdmitChange(int key) {
    if (IsEditing()) return true;
    if (!IsCurrentCellEditable() || !split_.OwnerGrid().OwnWindow().Send(msg::MayEdit, key)) return false;
    MarkEditing();
    if (split_.IsGone()) return false;
    FollowEditability();
    return true;
}

/// A window of its own is made read-only over a locked cell, and a right-click sets the state for its menu; the
/// cell may have become editable since, on another row or on the same one, and then the window takes what is typed.
void EditSession::FollowEditability() {
    if (editor_ && !editor_->GetExternalEditor()) editor_->CallSavedProc(EM_SETREADONLY, !IsCurrentCellEditable(), 0);
}

void EditSession::MarkEditing() {
    if (!editor_ || editing_) return;
    const CellEditor* const editor = editor_;
    editor_->BeginEditNotify();
    split_.OwnerGrid().OwnWindow().Send(msg::EditBegan);
    if (editor_ != editor) return;
    editing_ = true;
    split_.OwnerGrid().Tips().SuspendCellTips();
}

bool EditSession::CanOpenEdit() const {
    const int position = split_.current.column;
    const bool rowShown = split_.current.inFilterBar || split_.viewport.HasRow(split_.OwnerGrid().currentRow);
    return !IsEditing() && split_.options.holdsCurrentCell && rowShown && split_.viewport.HasColumn(position) &&
           split_.Columns().IsFocusable(position);
}

void EditSession::BeginEdit(bool loadText) {
    if (!CanOpenEdit()) return;
    if (!IsCurrentCellEditable()) return SignalRefusal();
    const bool isNew = !editor_;
    if (isNew) {
        GridStyle style;
        GetOpenedEditorStyle(split_, style);
        if (!MakeEditor(style, false)) return;
    }

    CellEditor* const editor = editor_;
    Grid& grid = split_.OwnerGrid();
    editor->BeginEditNotify();
    LoadOpeningText(*editor, loadText);
    if (editor_ != editor) return;
    grid.OwnWindow().Send(msg::EditBegan);
    if (isNew && editor_ == editor) ShowOpenedEditor();
    if (editor_ == editor) SetFocus(editor->Window());
    if (editor_ != editor) return;
    editing_ = true;
    grid.Tips().SuspendCellTips();
}

/// False when there is no editor afterwards.
bool EditSession::MakeEditor(GridStyle& style, bool resident) {
    if (split_.IsGone()) return false;
    if (style.GetAlignment() == CellAlignment::General) {
        style.SetAlignment(split_.Styler().GetGeneralAlignment(split_.current.column));
    }
    EditorHost& host = split_.OwnerGrid().Editors();
    CellEditor* const editor = host.CreateCellEditor(style, resident);
    if (!editor) return false;
    if (split_.IsGone()) {
        host.ReleaseCellEditor();
        return false;
    }
    editor_ = editor;
    centersText_ = style.GetFlag(style_mask::WrapText) && style.GetVerticalAlignment() == CellVerticalAlignment::Center;
    editor->SetFont(style.Resolved().font, false);
    FollowEditability();
    InvalidateEditedCell(split_);
    return editor_ == editor;
}

void EditSession::LoadOpeningText(CellEditor& editor, bool loadText) {
    CellText value = CellText::FromText("");
    if (loadText) {
        const int column = split_.Columns().GetColumnNumber(split_.current.column);
        value = split_.OwnerGrid().Owner().FetchCellText(column, split_.CurrentCellRow(), !HasExternalEditor(split_));
    }
    if (!value.GetItem(0).IsText()) return;
    editor.SetText(value.GetText());
    editor.SetModified(false);
}

void EditSession::ShowOpenedEditor() {
    PlaceOpenedEditor();
    if (!editor_) return;
    editor_->SetSelection(SelectionMode::CaretAtStart);
    editor_->Show();
}

void EditSession::PlaceOpenedEditor() {
    CellEditor& editor = *editor_;
    const SplitColumnList& columns = split_.Columns();
    const int position = split_.current.column;
    const bool inFilterBar = split_.current.inFilterBar;
    RECT place = GetEditRect(split_, split_.CurrentCellRow());
    // Any other editor's rectangle has left room for the button already.
    if (HasExternalEditor(split_) && columns.HasButton(position, inFilterBar)) {
        place = split_.Geometry().Trimmed(place, 0, columns.GetButtonBitmap(position, inFilterBar).DrawnSize().cx);
    }
    editor.Move(place, true);
    if (editor_ != &editor) return;

    const bool wantsBar = columns.GetAt(position).editMode == EditMode::ScrollBar && !columns.KeepsEditor(position);
    const int cellWidth = Width(split_.Geometry().GetCellRect(position, split_.CurrentCellRow()));
    ShowScrollBar(wantsBar && HasRoomForScrollBar(cellWidth));
    const int barWidth = showsScrollBar_ ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    SetFormatRect(editor, {EditorTextMargin, 0, Width(place) - EditorTextMargin - barWidth, Height(place)});
    editor.Send(EM_LIMITTEXT, columns.GetGridColumn(position).maxLength, 0);
    FitEditorToText();
}

bool EditSession::HasEditToCommit() const {
    return editor_ && (editing_ || split_.DropDown().IsDropDownVisible()) && split_.OwnerGrid().Owner().storeCallback;
}

bool EditSession::CommitEdit(int reason) {
    if (committing) return true;
    Grid& grid = split_.OwnerGrid();
    commitRefused = false;
    const bool accepted = !grid.Owner().FireEvent(GridEvent::CommitEdit);
    if (split_.current.column == 0 || split_.CurrentCellRow() == 0) return accepted;
    if (!HasEditToCommit()) {
        grid.Tips().ResumeCellTips();
        if (std::exchange(storedWithoutEdit, false)) grid.OwnWindow().Send(msg::EditEnded, EditResult::Stored);
        return accepted;
    }
    if (!editor_->IsModified()) {
        grid.OwnWindow().Send(msg::EditEnded, EditResult::Unchanged);
        EndEdit(false);
        split_.DropDown().CloseDropDown(true);
        return accepted;
    }

    const EditResult result = CheckAndStore(accepted);
    if (result != EditResult::Refused) EndEdit(false);
    grid.OwnWindow().Send(msg::EditEnded, result);
    // An external editor of the newer kind shows the stored value in its own format.
    const ExternalEditorWrapper* const external = editor_ ? editor_->GetExternalEditor() : nullptr;
    if (reason == VK_RETURN && result == EditResult::Stored && external && external->IsExtended()) {
        LoadEditorText(split_.current.column, grid.currentRow);
    }
    return result != EditResult::Refused;
}

/// An owner that takes the editor away before the text is stored has dropped the edit.
EditResult EditSession::CheckAndStore(bool accepted) {
    CellEditor* const editor = editor_;
    if (!editor) return EditResult::Unchanged;
    Grid& grid = split_.OwnerGrid();
    const int column = split_.Columns().GetColumnNumber(split_.current.column);
    const int row = grid.currentRow;
    const bool inFilterBar = split_.current.inFilterBar;
    std::string text = editor->GetText();
    const CellText typed = CellText::FromText(text);
    LearnFromLookupWindow(split_, typed);
    if (editor_ != editor) return EditResult::Unchanged;
    // A filter text is stored in no row, but the owner may still refuse it, and so keep the key where it is.
    if (inFilterBar && !accepted) return Refuse();
    if (inFilterBar) {
        editor->SetModified(false);
        return EditResult::Unchanged;
    }

    bool stored = false;
    {
        const ScopedValue running{committing, true};
        if (accepted && grid.Owner().CheckCellValue(column, row, typed, text)) {
            if (editor_ != editor || !editor->IsModified()) return EditResult::Unchanged;
            stored = grid.Owner().StoreCellValue(column, row, CellText::FromText(text));
        }
    }
    if (!stored) return Refuse();
    grid.AllSplits().ForEachOtherSplitInvalidateCell(nullptr, column, row);
    editor->SetModified(false);
    return EditResult::Stored;
}

EditResult EditSession::Refuse() {
    commitRefused = editor_ != nullptr;
    if (editor_) SetFocus(editor_->Window());
    if (editor_) editor_->SetSelection(SelectionMode::All);
    return EditResult::Refused;
}

bool EditSession::CommitModifiedEdit() {
    if (!editor_ || !editor_->IsModified()) return false;
    std::ignore = CommitEdit();
    return true;
}

void EditSession::EndEdit(bool notify) {
    Grid& grid = split_.OwnerGrid();
    grid.Tips().ResumeCellTips();
    if (!IsEditing() || committing) return;
    showsScrollBar_ = false;
    editing_ = false;
    if (grown) InvalidateUnderEditor(split_, *editor_, grid.view.cardView ? FrameMarginOnCard : FrameMargin, true);
    if (split_.Columns().KeepsEditor(split_.current.column)) {
        editor_->EndEditNotify();
    } else {
        ReleaseEditor();
    }
    split_.DropDown().CloseDropDown(true);
    if (split_.IsGone()) return;
    if (split_.Columns().HasButton(split_.current.column, split_.current.inFilterBar)) {
        InvalidateEditedCell(split_);
    }
    if (notify) ReportCancellation(split_);
}

void EditSession::ReleaseEditor() {
    split_.OwnerGrid().Editors().ReleaseCellEditor();
    // A split that is being removed is no longer among those that the grid tells.
    if (split_.IsGone()) return ForgetEditor();
    InvalidateEditedCell(split_);
}

void EditSession::ForgetEditor() {
    editor_ = nullptr;
    editing_ = grown = showsScrollBar_ = centersText_ = false;
    editorPosition_ = editorRow = -1;
}

void EditSession::RemoveEditor(bool notify) { TakeEditorAway(notify, true); }

void EditSession::RemoveEditorKeepingFocus() { TakeEditorAway(true, false); }

void EditSession::TakeEditorAway(bool notify, bool focusBack) {
    if (IsEditing()) EndEdit(notify);
    if (editor_ && focusBack && editor_->NeedsFocusBack() && !split_.IsGone()) SetFocus(split_.Window());
    if (!editor_) return;
    if (grown) InvalidateUnderEditor(split_, *editor_, FrameMargin, true);
    ReleaseEditor();
    if (split_.current.inFilterBar && !split_.IsGone()) {
        const int column = split_.Columns().GetColumnNumber(split_.current.column);
        split_.OwnerGrid().AllSplits().InvalidateFilterCell(rows::FilterBar, column);
    }
}

}  // namespace vtl
