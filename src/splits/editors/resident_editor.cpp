// The editor that stays on the current cell between edits.

#include "framework/win32/rect.h"
#include "grid/api/owner_requests.h"
#include "grid/model/grid_column.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_styler.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_geometry.h"
#include "splits/grouping/group_outline.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Keeps the caret from leaving traces while its window moves.
class [[nodiscard]] HiddenCaret {
public:
    explicit HiddenCaret(HWND window) : window_(window && HideCaret(window) ? window : nullptr) {}
    HiddenCaret(const HiddenCaret&) = delete;
    ~HiddenCaret() {
        if (window_) ShowCaret(window_);
    }

private:
    HWND window_;
};

/// The cell shows a group's outline, or nothing, in place of a value.
bool IsOutlineCell(Split& split, int row) {
    const int position = split.current.column;
    if (split.Columns().GetGroupLevel(position) == 0) return false;
    unsigned flags = 0;
    split.Outline().IsGroupExpanded(row, position, flags);
    return (flags & (outline::Blank | outline::Expanded)) != 0;
}

bool IsMergedCell(Split& split, int row) {
    const int position = split.current.column;
    if (!split.Styler().MergesCells(position)) return false;
    if (split.Columns().GetGroupLevel(position) != 0 && split.OwnerGrid().groupLevelMax != 0) return false;
    const RowState state = split.Styler().GetRowState(row);
    return !state.addNew && !state.unmerged;
}

bool ShowsChoices(const GridColumn& column) {
    const ValuePresentation presentation = column.GetValueItemFlags().Presentation();
    return presentation == ValuePresentation::CheckBox ||
           (presentation == ValuePresentation::RadioButtons && column.ValueItems());
}

bool FormatsItsValue(const CellEditor& editor) {
    const ExternalEditorWrapper* const external = editor.GetExternalEditor();
    return external && external->IsExtended();
}

}  // namespace

void EditSession::PlaceEditor(int row) {
    if (!split_.options.holdsCurrentCell) return;
    const bool hadFocus = split_.HasFocus();
    const int position = split_.current.column;
    if (editor_ && !editing_ && editorPosition_ != position) RemoveEditorKeepingFocus();
    if (split_.current.inFilterBar) {
        row = rows::FilterBar;
    } else if (position == 0 || !split_.viewport.HasRow(row)) {
        return;
    } else if (IsOutlineCell(split_, row)) {
        return RemoveEditorKeepingFocus();
    }
    if (!CellTakesEditor(row)) return;
    if (editor_ && !hadFocus && split_.Columns().GetFormatObject(position)) return;
    if (editor_ && editorPosition_ == position && editorRow == row) return FollowEditability();

    const CellText value = ResidentText(row);
    if (value.IsPicture()) return RemoveEditor(true);
    const RECT place = GetEditRect(split_, row);
    if (editor_) {
        editor_->SetSelection(SelectionMode::CaretAtStart);
        FollowEditability();
    } else {
        GridStyle style;
        GetCellOrColumnStyle(split_, style, row);
        if (split_.current.column != position || !MakeEditor(style, true)) return;
    }
    if (!editor_) return;
    editorPosition_ = position;
    editorRow = row;
    ShowResidentEditor(place, value, hadFocus || placingForClick);
}

bool EditSession::MayPlaceEditor(int row) const {
    if (!split_.options.holdsCurrentCell) return false;
    if (editor_) return true;
    // Data rows count from 1, and no viewport begins before the first.
    if (!split_.current.inFilterBar && row < 1) return false;
    return split_.Columns().KeepsEditor(split_.current.column) && !split_.OwnerGrid().options.noResidentEditor;
}

bool EditSession::CellTakesEditor(int row) {
    const SplitColumnList& columns = split_.Columns();
    const int position = split_.current.column;
    if (!split_.IsCurrent() || !columns.KeepsEditor(position) || columns.IsButtonCell(position)) return false;
    if (split_.OwnerGrid().options.noResidentEditor) return false;
    if (!split_.viewport.HasColumn(position) || !columns.IsFocusable(position)) return false;
    return row == rows::FilterBar || !(ShowsChoices(columns.GetGridColumn(position)) || IsMergedCell(split_, row));
}

CellText EditSession::ResidentText(int row) {
    const int position = split_.current.column;
    if (row == rows::FilterBar) return split_.Values().GetCellDisplayText(position, row);
    OwnerLink& owner = split_.OwnerGrid().Owner();
    const int column = split_.Columns().GetColumnNumber(position);
    if (split_.Columns().GetFormatObject(position)) return owner.FetchCellText(column, row, false);
    if (split_.OwnerGrid().OwnWindow().Send(msg::NeedsRawEditText, position, row))
        return owner.FetchCellText(column, row, true);
    return split_.Values().GetCellDisplayText(position, row);
}

void EditSession::ShowResidentEditor(const RECT& place, const CellText& value, bool takesFocus) {
    CellEditor& editor = *editor_;
    editor.EndEditNotify();
    if (split_.OwnerGrid().options.editorOwnerWord != 0) {
        editor.Send(EM_LIMITTEXT, split_.Columns().GetCurrentGridColumn().maxLength, 0);
    }
    {
        const HiddenCaret hidden{editor.Window()};
        editor.Move(place, true);
        editor.SetText(value.GetText());
        editor.SetModified(false);
        editor.SetSelection(SelectionMode::All);
        editor.Show();
    }
    if (takesFocus && editor_ == &editor) {
        SetFocus(editor.Window());
        editor.SetSelection(SelectionMode::All);
    }
    if (editor_ == &editor) editing_ = false;
}

void EditSession::UpdateEditorPosition(bool keepHidden) {
    CellEditor* const editor = editor_;
    if (!editor) return;
    if (!split_.viewport.hasVisibleColumns) return editor->Hide();
    const int position = split_.current.column;
    const int row = split_.CurrentCellRow();
    if (row == 0 || position == 0 || !(split_.Columns().KeepsEditor(position) || commitRefused)) return;

    if (!(split_.current.inFilterBar || split_.viewport.HasRow(row)) || !split_.viewport.HasColumn(position)) {
        if (FormatsItsValue(*editor) && GetFocus() == editor->Window()) SetFocus(split_.Window());
        return editor->Hide();
    }
    if (FormatsItsValue(*editor) && !split_.HasFocus()) {
        if (!keepHidden) split_.Invalidator().InvalidateCurrentCell();
        return;
    }

    RECT aboveFooter = split_.GetClientRect();
    if (split_.options.columnFooters) aboveFooter.bottom -= split_.metrics.FooterHeight();
    const RECT cell = GetEditRect(split_, row);
    const RECT place = Intersection(cell, aboveFooter);
    if (IsEmpty(place)) return editor->Hide();
    // A refused text keeps the room that it has grown to, and grows again once its cell has moved.
    const bool regrows = grown && !EqualRect(&cell, &grownFrom_);
    if (regrows) {
        InvalidateUnderEditor(split_, *editor, {1, 1}, true);
        grown = false;
    }
    {
        const HiddenCaret hidden{editor->Window()};
        if (!grown) editor->Move(place, true);
        editor->Show();
    }
    if (regrows) FitEditorToText();
    if (editor_ == editor && GetFocus() == split_.Window()) SetFocus(editor->Window());
    CenterEditorText();
    if (editor->Window()) InvalidateRect(editor->Window(), nullptr, FALSE);
}

// A resident editor and a refused text keep to their own rules. Any other edit was placed once, when it opened, on a
// cell whose row height, width or button the layout may since have changed.
void EditSession::FollowLayout() {
    const int position = split_.current.column;
    const int row = split_.CurrentCellRow();
    const bool opened = editor_ && editing_ && !commitRefused && position != 0 && row != 0 &&
                        !split_.Columns().KeepsEditor(position) && split_.viewport.hasVisibleColumns;
    if (!opened) return UpdateEditorPosition();
    if (!(split_.current.inFilterBar || split_.viewport.HasRow(row)) || !split_.viewport.HasColumn(position))
        return editor_->Hide();
    if (grown) {
        InvalidateUnderEditor(split_, *editor_, {1, 1}, true);
        grown = false;
    }
    const HiddenCaret hidden{editor_->Window()};
    PlaceOpenedEditor();
    if (editor_) editor_->Show();
}

void EditSession::LoadEditorText(int position, int row) {
    CellEditor* const editor = editor_;
    if (!editor || editing_) return;
    const CellText value = split_.Values().GetCellDisplayText(position, row);
    if (value.IsPicture()) return RemoveEditor(true);
    editor->SetText(value.GetText());
    editor->SetValue(value.GetText());
    editor->SetModified(false);
    editor->SetSelection(SelectionMode::All);
}

void EditSession::RevertEditor() {
    if (editor_) editor_->EndEditNotify();
    editing_ = false;
    LoadEditorText(split_.current.column, split_.CurrentCellRow());
    if (grown) FitEditorToText();
}

void EditSession::SyncEditorFont() {
    if (!editor_ || split_.CurrentCellRow() == 0 || !split_.Columns().KeepsEditor(split_.current.column)) return;
    GridStyle style;
    GetCellOrColumnStyle(split_, style, split_.CurrentCellRow());
    if (editor_ && editor_->Font() != style.GetFont()) editor_->SetFont(style.Resolved().font, true);
}

}  // namespace vtl
