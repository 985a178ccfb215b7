// What the grid asks and tells around the editing of a cell.

#include "controls/window/edit_requests.h"

#include "controls/binding/data_binding.h"
#include "controls/cells/cell_reader.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_keys.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

bool MayEdit(BoundControl& control, int /*key*/) {
    if (control.IsDesignTime() || control.State().dataView == DataViewKind::Hierarchical) return false;
    const int column = control.Port().Perform(msg::GetCurrentColumn);
    const bool onNewRow = control.Rows().IsAddNewRow(control.Rows().CurrentRow()) || control.Edits().addingNewRow;
    if (control.Port().Perform(msg::GetColumnMerge, column) && !onNewRow) return false;
    return control.BeginCellEdit(column) == S_OK;
}

bool TakeFullValue(BoundControl& control, int column, int row) {
    const auto cursor = control.Binding().Cursor();
    if (control.IsDesignTime() || control.Edits().addingNewRow || !cursor || !cursor->HasRows()) return false;
    Blob bookmark;
    if (!control.Rows().GetRowBookmark(row, bookmark)) return false;
    if (!control.Cells().CellNeedsFullValue(column, row, &bookmark)) return false;
    Variant value;
    return SUCCEEDED(cursor->GetCellValue(column, bookmark, value)) && control.Edits().SetSnapshot(row, column, value);
}

void OnEditBegan(BoundControl& control) {
    if (control.Edits().editedRow != 0) return;
    control.Edits().editedRow = control.Rows().CurrentRow();
    control.Port().Perform(msg::RepaintRecordSelector, CurrentRowNumber);
}

void ReloadEditor(const GridPort& port) {
    port.Perform(msg::RemoveEditor);
    port.Perform(msg::RevertEditor);
    port.Perform(msg::PlaceEditor, CurrentRowNumber);
}

/// Gives the user back what the cursor refused, to correct it.
void OfferRejectedValue(BoundControl& control, int column) {
    RowEdits& edits = control.Edits();
    const Variant rejected = std::exchange(edits.rejectedValue, {});
    if (rejected.IsEmpty()) return ReloadEditor(control.Port());
    edits.SetCellValue(column, rejected);
    edits.SetPendingValue(column, rejected);
    PutCaretAtEnd(control.Port().Perform(msg::GetEditorWindow));
}

void WriteBack(BoundControl& control, int column, Variant& previous) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor || previous.IsEmpty() || (control.Edits().HasPendingValues() && !cursor->IsWriteThrough())) return;
    const int field = control.Binding().FieldIndexOfColumn(column);
    // The user is backing out, so a refusal is nothing to report.
    if (field >= 0) static_cast<void>(cursor->SetValue(field, previous));
}

/// `reload` shows the cell's own text again in the editor when the column had no pending value.
void AbandonCell(BoundControl& control, int column, bool undo, bool reload) {
    const GridPort& port = control.Port();
    Variant previous;
    if (control.Edits().editedRow == 0 || !control.Edits().DropPendingValue(column, previous)) {
        if (reload) ReloadEditor(port);
        return;
    }
    if (undo) WriteBack(control, column, previous);
    port.Perform(msg::MarkColumn, column, OLE_COLOR{NoStyleColor});
    port.Perform(msg::RemoveEditor);
    port.Perform(msg::RefreshCell, column, CurrentRowNumber);
    port.Perform(msg::PlaceEditor, CurrentRowNumber);
}

void EndRowEditIfUnchanged(BoundControl& control, bool undo) {
    RowEdits& edits = control.Edits();
    const auto cursor = control.Binding().Cursor();
    if (edits.editedRow == 0 || edits.HasPendingValues() || !cursor || cursor->IsWriteThrough()) return;
    if (edits.addingNewRow) {
        cursor->CancelUpdate();
        edits.addingNewRow = false;
    }
    control.DiscardPendingEdits();
    if (undo) {
        cursor->UndoRowChanges();
    } else {
        cursor->FlushWindow();
    }
}

/// `overwritten`: another consumer has changed the column's field, which ends the edit without a report; an editor on
/// another column keeps what was typed into it.
void EndEdit(BoundControl& control, int column, EditResult result, bool overwritten = false) {
    const bool undo = result == EditResult::EscapeOutsideEdit;
    control.Edits().ClearSnapshot();
    if (result == EditResult::Refused) OfferRejectedValue(control, column);
    if (result == EditResult::Cancelled || undo) AbandonCell(control, column, undo, !undo && !overwritten);
    EndRowEditIfUnchanged(control, undo);
    if (undo) return;

    if (const auto cursor = control.Binding().Cursor(); cursor && cursor->IsWriteThrough()) {
        control.Edits().UpdateEditedRow(false);
    }
    control.Deferred().FlushGridMessages();
}

void OnEditEnded(BoundControl& control, EditResult result) {
    EndEdit(control, control.Port().Perform(msg::GetCurrentColumn), result);
}

Handling CommitOnFocusLoss(BoundControl& control) {
    const bool inForeground = GetAncestor(control.RealWindow(), GA_ROOT) == GetForegroundWindow();
    if (inForeground && control.Binding().Cursor() && !control.IsDesignTime()) control.Port().Perform(msg::CommitEdit);
    return Handling::PassOn;
}

}  // namespace

void OnCellOverwritten(BoundControl& control, int column) { EndEdit(control, column, EditResult::Cancelled, true); }

void AddEditRequests(ControlMessages& router) {
    router.On(msg::MayEdit, MayEdit);
    router.On(msg::NeedsRawEditText, TakeFullValue);
    router.On(msg::EditBegan, OnEditBegan);
    router.On(msg::EditEnded, OnEditEnded);
    router.On(msg::CheckFocus, CommitOnFocusLoss);
}

}  // namespace vtl
