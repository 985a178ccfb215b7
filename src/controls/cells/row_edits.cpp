#include "controls/cells/row_edits.h"

#include "controls/binding/data_binding.h"
#include "controls/cells/cell_reader.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "resources/errors.h"

namespace vtl {
namespace {

constexpr HRESULT EditRefused = S_FALSE;
/// Marks a cell as changed, and leaves its colour alone.
constexpr OLE_COLOR ChangedMark = NoStyleColor;

void RepaintRow(const GridPort& port, int row) {
    port.Perform(msg::RefreshRow, row);
    port.Perform(msg::RepaintRecordSelector, row);
}

HRESULT RefuseWithBeep() {
    MessageBeep(MB_OK);
    return EditRefused;
}

/// The value of a column's bound field in the row of that bookmark, or without one in the shared current row.
HRESULT ReadStoredValue(DataBinding& binding, int column, const Blob& bookmark, Variant& value) {
    const ColumnInfo* field = binding.FieldOfColumn(column);
    return field && !field->IsUnbound() ? binding.Cursor()->GetValueDirect(field->ordinal, bookmark, value) : E_FAIL;
}

}  // namespace

std::shared_ptr<CellValue> RowEdits::HeldValue(int column, int row) const {
    if (editedRow != 0 && row == editedRow) {
        if (auto pending = pendingValues_.At(column - 1)) return pending;
    }
    const bool isNewRow = addingNewRow && row == (editedRow != 0 ? editedRow : control_.Rows().CurrentRow());
    if (isNewRow) return std::make_shared<CellValue>(Variant());
    return row == snapshot_.row && column == snapshot_.column ? snapshot_.value : nullptr;
}

bool RowEdits::IsUntouchedNewRow(int row) const {
    return addingNewRow && editedRow == 0 && row == control_.Rows().CurrentRow();
}

bool RowEdits::SetSnapshot(int row, int column, const Variant& value) {
    snapshot_ = {row, column, std::make_shared<CellValue>(value)};
    return true;
}

void RowEdits::ReadPreviousValue(int column, CellValue& holder) {
    if (control_.Binding().FieldIndexOfColumn(column) == NoColumn) return;
    if (const auto pending = pendingValues_.At(column - 1)) {
        holder.previous = pending->GetVariant();
        return;
    }
    // The shared current row follows the edited row only once that is written to, so until then it may be another
    // row, whose value an undo would write into this one.
    Blob bookmark;
    if (!control_.Rows().GetRowBookmark(editedRow != 0 ? editedRow : control_.Rows().CurrentRow(), bookmark)) {
        bookmark.Clear();
    }
    if (FAILED(ReadStoredValue(control_.Binding(), column, bookmark, holder.previous))) holder.previous.Clear();
}

void RowEdits::SetPendingValue(int column, const Variant& value) {
    const auto holder = std::make_shared<CellValue>(value);
    ReadPreviousValue(column, *holder);
    pendingValues_.SetAt(column - 1, holder);
}

bool RowEdits::DropPendingValue(int column, Variant& previous) {
    const auto pending = pendingValues_.At(column - 1);
    if (!pending) return false;
    previous = pending->previous;
    pendingValues_.SetAt(column - 1, nullptr);
    return true;
}

HRESULT RowEdits::StoreEditedText(int column, int row, std::string_view text) {
    const auto holder = std::make_shared<CellValue>(text);
    if (editedRow != 0 && editedRow != row) LeaveEditedRow();
    if (editedRow == 0) {
        editedRow = row;
        control_.Port().Perform(msg::RepaintRecordSelector, CurrentRowNumber);
    }
    control_.Port().Perform(msg::MarkColumn, column, ChangedMark);
    ReadPreviousValue(column, *holder);
    VTL_RETURN_IF_FAILED(WriteTypedValue(column, *holder));
    pendingValues_.SetAt(column - 1, holder);
    return S_OK;
}

HRESULT RowEdits::WriteTypedValue(int column, CellValue& holder) {
    DataBinding& binding = control_.Binding();
    const int field = binding.FieldIndexOfColumn(column);
    if (field == NoColumn) return S_OK;
    Variant value = holder.GetVariant();
    if (const HRESULT written = binding.Cursor()->SetValue(field, value); FAILED(written)) {
        control_.DataErrors().ReportDataError(written, error::FieldTypeMismatch, true);
        rejectedValue = holder.GetVariant();
        return written;
    }
    // The cell is to show what the provider has made of the text.
    if (SUCCEEDED(ReadStoredValue(binding, column, {}, value)) && !value.IsEmpty()) holder.SetVariant(value);
    holder.stored = true;
    return S_OK;
}

HRESULT RowEdits::SetCellValue(int column, const Variant& value) {
    const GridPort& port = control_.Port();
    if (column == port.Perform(msg::GetCurrentColumn) && port.Perform(msg::IsEditing)) {
        return SetEditorValue(column, value);
    }
    const int row = control_.Rows().CurrentRow();
    if (editedRow != 0 && editedRow != row) LeaveEditedRow();
    // A value that belongs to no row would be written into whichever is edited next.
    if (editedRow == 0 && row == 0) return NoRowForValue;
    if (editedRow == 0) editedRow = row;
    SetPendingValue(column, value);
    port.Perform(msg::MarkColumn, column, ChangedMark);
    RepaintRow(port, CurrentRowNumber);
    return S_OK;
}

HRESULT RowEdits::SetEditorValue(int column, const Variant& value) {
    Variant text = value.IsNull() ? Variant("") : value;
    VTL_RETURN_IF_FAILED(text.ChangeType(VT_BSTR));
    control_.Port().Perform(msg::SetEditorText, TextOf(text).Text());
    // The editor cannot tell Null from the empty text.
    if (value.IsNull()) SetPendingValue(column, value);
    return S_OK;
}

HRESULT RowEdits::BeginNewRow(DataCursor& cursor) {
    const HRESULT inserted = cursor.InsertRow(EditKind::NewRow);
    control_.DataErrors().ReportDataError(inserted);
    VTL_RETURN_IF_FAILED(inserted);
    const ScopedValue adding(addingRow, true);
    ShowNewRow(MakeRoomForNewRow(cursor));
    return inserted;
}

/// Answers the display row of the new record; the add-new row moves down below it.
int RowEdits::MakeRoomForNewRow(const DataCursor& cursor) {
    addingNewRow = true;
    const int row = control_.Rows().RowCount();
    // The first record of all has got its row from the notification of the insert.
    if (row == 2 && !cursor.HasRows()) return 1;
    control_.Port().Perform(msg::SetRowCount, row + 1);
    return row;
}

void RowEdits::ShowNewRow(int row) {
    const GridPort& port = control_.Port();
    const bool scrolls = control_.Rows().FirstVisibleRow() > 1 && port.Perform(msg::GetFullVisibleRows) > 1;
    port.Perform(msg::SetCurrentRow, row);
    RepaintRow(port, row);
    RepaintRow(port, row + 1);
    if (scrolls) port.Perform(msg::SetTopRow, control_.Rows().FirstVisibleRow() + 1);
    control_.Deferred().PostRowAdded();
}

HRESULT RowEdits::BeginCellEdit(int column) {
    if (beginningEdit_) return EditRefused;
    const ScopedValue beginning(beginningEdit_, true);
    const int row = control_.Rows().CurrentRow();
    const auto cursor = control_.Binding().Cursor();
    if (row == 0 || !cursor || !cursor->IsColumnUpdatable(column)) return EditRefused;
    if (row == control_.Rows().RowCount()) {
        if (control_.Rows().IsAddNewRow(row) && cursor->IsUpdatable()) return BeginNewRow(*cursor);
        // The last row is edited as it is: without a new row to insert, only an empty cursor refuses.
        return cursor->HasRows() ? S_OK : EditRefused;
    }
    if (addingNewRow) return S_OK;

    if (!cursor->HasRows()) return RefuseWithBeep();
    if (!control_.Cells().CellNeedsFullValue(column, row)) return S_OK;
    Variant value;
    const bool kept =
        SUCCEEDED(cursor->GetCellValue(column, BookmarkCurrent, value)) && SetSnapshot(row, column, value);
    return kept ? S_OK : RefuseWithBeep();
}

HRESULT RowEdits::UpdateEditedRow(bool fromNotification) {
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return S_OK;
    if (!addingNewRow) return editedRow != 0 ? WritePendingValues(*cursor, fromNotification) : S_OK;

    const int row = control_.Rows().CurrentRow();
    const bool inView = control_.Rows().GetRowIndex() >= 0;
    const HRESULT committed = cursor->Update(EditKind::NewRow, false);
    if (SUCCEEDED(committed) && inView) control_.Port().Perform(msg::SetCurrentRow, row);
    return committed;
}

HRESULT RowEdits::WritePendingValues(DataCursor& cursor, bool fromNotification) {
    if (writingPendingValues_ || (editedRow != 0 && !cursor.IsUpdatable())) return S_OK;
    if (!addingNewRow) VTL_RETURN_IF_FAILED(cursor.InsertRow(EditKind::CurrentRow));

    const ScopedValue writing(writingPendingValues_, true);
    for (int column = 1; column <= control_.Columns().GetColumnCount(); ++column) {
        const auto pending = pendingValues_.At(column - 1);
        const int field = pending && !pending->stored ? control_.Binding().FieldIndexOfColumn(column) : NoColumn;
        if (field == NoColumn) continue;
        Variant value = pending->GetVariant();
        VTL_RETURN_IF_FAILED(cursor.SetValue(field, value));
    }
    return addingNewRow ? S_OK : cursor.Update(EditKind::CurrentRow, fromNotification);
}

void RowEdits::LeaveEditedRow() {
    if (leavingRow_ || writingPendingValues_) return;
    const ScopedValue leaving(leavingRow_, true);
    const HRESULT committed = UpdateEditedRow(false);
    if (editedRow == 0) return;
    // Written or refused, the values are done with. They go before the report, so that what an Error handler
    // stores begins an edit of its own.
    DiscardPendingEdits();
    control_.DataErrors().ReportDataError(committed, error::FieldTypeMismatch, true);
}

void RowEdits::DiscardPendingEdits() {
    const int row = std::exchange(editedRow, 0);
    if (row == 0) return;
    pendingValues_.RemoveAll();
    control_.Port().Perform(msg::ClearColumnMarks);
    RepaintRow(control_.Port(), row);
}

}  // namespace vtl
