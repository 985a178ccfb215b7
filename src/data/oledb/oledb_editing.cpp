/*
 * Writes column values, inserts and deletes rows and takes pending changes back, with
 * IRowsetChange making the changes and IRowsetUpdate undoing them. A write first makes the edited
 * row the shared current one, then runs SetData between BeginEdit and EndEdit, which compare
 * bookmarks to tell whether the row has moved. An inserted row is held in edit_.newRow; while it
 * is set, a second insert is refused and the move tracking rests. Deleting and cancelling look up
 * the bookmarks of the row and its follower before the provider is called, while the row can still
 * be asked for them.
 */
#include "data/oledb/oledb_cursor.h"
#include "data/oledb/row_layout.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

/// These are exposed as VT_R8 but hold more digits than it does.
bool IsWiderThanDouble(DBTYPE type) {
    // For example, the eight-byte integer 9007199254740993 would become 9007199254740992 as a
    // double.
    return type == DBTYPE_I8 || type == DBTYPE_UI8 || type == DBTYPE_DECIMAL || type == DBTYPE_NUMERIC ||
           type == DBTYPE_VARNUMERIC;
}

void ConvertText(Variant& value, const ColumnInfo& field) {
    // Text for such a wide column goes to the provider unconverted, so that no digit is lost on
    // the way.
    if (value.vt != VT_BSTR || IsWiderThanDouble(field.providerType)) return;
    // A text that does not convert is the provider's to judge.
    static_cast<void>(value.ChangeType(field.type));
}

}  // namespace

bool OleDbCursor::IsColumnUpdatable(int column) {
    const ColumnList* list = GetColumnInfo();
    // Contains has to come before At, whose result is dereferenced without a check of its own.
    return list && list->Contains(column) && list->At(column)->updatable && IsUpdatable();
}

// IRowsetUpdate is what lets a rowset hold changes back; without it each change is stored as it is
// made.
bool OleDbCursor::IsWriteThrough() const { return !Query<IRowsetUpdate>(Rowset()); }

void OleDbCursor::SetBatchMode(bool on) {
    // While this is false, DeleteRow leaves its delete pending instead of calling Update.
    commitEachRow_ = !on;
    batchModeSet_ = true;
}

HRESULT OleDbCursor::SetValue(int column, Variant& value) {
    const ColumnList* list = GetColumnInfo();
    // A missing column list is passed on as a null field, so a closed cursor reports the failure
    // of CheckOpen before the plain E_FAIL.
    return SetColumnData(list ? list->At(column) : nullptr, value);
}

HRESULT OleDbCursor::SetValueByName(const RcString& name, Variant& value) {
    return SetColumnData(FindColumnByName(name), value);
}

HRESULT OleDbCursor::SetColumnData(const ColumnInfo* field, Variant& value) {
    const auto alive = KeepAlive();
    error_.reset();
    VTL_RETURN_IF_FAILED(CheckOpen());
    if (!field) return E_FAIL;
    if (field->unbound) return S_OK;
    InterfacePtr<IRowsetChange> change;
    VTL_RETURN_IF_FAILED(QueryRowset(change));
    RowAccessor accessor;
    // The buffer described here is a single bare VARIANT, which is why SetData can take the
    // address of value itself.
    VTL_RETURN_IF_FAILED(accessor.Create(*change, RowLayout::BareValue(field->ordinal, DBTYPE_VARIANT)));
    ConvertText(value, *field);

    // This has to precede ReadSharedRow, since SetData writes to the row that is read there.
    VTL_RETURN_IF_FAILED(ShareRowBeingChanged());
    const SharedRow shared = ReadSharedRow();
    VTL_RETURN_IF_FAILED(shared.result);
    if (!shared.row) return E_FAIL;
    BeginEdit();
    edit_.rowDirty = true;
    // The inner scope limits settingData to SetData, so it does not cover the notification that
    // EndEdit may send.
    const HRESULT written = [&] {
        const ScopedValue setting(own_.settingData, true);
        return CallProvider([&] { return change->SetData(shared.row.Get(), accessor.Handle(), &value); });
    }();
    EndEdit();
    return written;
}

HRESULT OleDbCursor::ShareRowBeingChanged() {
    if (edit_.newRow) return S_OK;
    const std::optional<Blob> target = RowBeingChanged();
    if (!target) return S_OK;
    // Writing into whatever row happens to be current would change a row that the user never touched.
    if (target->IsEmpty()) return E_FAIL;
    const ReachedRow reached = ReachRow(*target, 0);
    VTL_RETURN_IF_FAILED(reached.result);
    // Success codes other than S_OK are refused too, because the write must land on exactly the
    // target row.
    if (reached.result != S_OK) return E_FAIL;
    if (IsCurrentRow(reached.row.Get())) return S_OK;
    // The owner is on that row already, so the move is not reported to it; the row that is left is done with as
    // on any other move.
    LeaveRow();
    const ScopedValue navigating(own_.selfNavigating, true);
    return SetRowPosition(reached.row.Get(), DBPOSITION_OK);
}

void OleDbCursor::BeginEdit() {
    Blob current;
    // A filled editedRowBookmark marks the edit as begun, so later writes are measured against
    // what was last recorded there.
    if (edit_.newRow || !edit_.editedRowBookmark.IsEmpty() || FAILED(GetSharedBookmark(current))) return;
    edit_.nextRowBookmark = FollowerOf(current).value_or(Blob());
    edit_.editedRowBookmark = std::move(current);
}

void OleDbCursor::EndEdit() {
    Blob current;
    if (edit_.newRow || FAILED(GetSharedBookmark(current))) return;
    // If the follower cannot be found, the earlier one stands in, so a failed lookup does not look
    // like a move. Suppose row A was followed by B and the write sorts it in front of E: its
    // bookmark may still be A, but B differs from E, and the reorder is reported.
    Blob next = FollowerOf(current).value_or(edit_.nextRowBookmark);
    const auto differs = [](const Blob& before, const Blob& now) { return !before.IsEmpty() && before != now; };
    if (!differs(edit_.editedRowBookmark, current) && !differs(edit_.nextRowBookmark, next)) return;
    // Storing the new place before notifying keeps the next write from reporting the same move
    // again.
    edit_.editedRowBookmark = std::move(current);
    edit_.nextRowBookmark = std::move(next);
    Notify(CursorCode::RowsReordered);
}

HRESULT OleDbCursor::InsertRow(EditKind kind) {
    if (kind != EditKind::NewRow) return S_OK;
    const auto alive = KeepAlive();
    error_.reset();
    if (edit_.newRow) return E_FAIL;
    VTL_RETURN_IF_FAILED(OnOkToDo(CursorCode::RowInserting, {}));
    VTL_RETURN_IF_FAILED(AddPendingRow());
    ReportColumnValues();
    return S_OK;
}

HRESULT OleDbCursor::AddPendingRow() {
    InterfacePtr<IRowsetChange> change;
    VTL_RETURN_IF_FAILED(QueryRowset(change));
    // Taken before the insert, so that the new handle is tied to the rowset that issued it even if
    // the member changes during the call.
    const auto rowset = member_.rowset;
    RowAccessor nullAccessor;
    VTL_RETURN_IF_FAILED(nullAccessor.Create(*change, {}));

    const ScopedValue inserting(own_.inserting, true);
    HROW row = DB_NULL_HROW;
    VTL_RETURN_IF_FAILED(
        CallProvider([&] { return change->InsertRow(Chapter(), nullAccessor.Handle(), nullptr, &row); }));
    const HeldRow inserted(rowset.Get(), row);
    Blob before;
    // This is read before SetRowPosition leaves the row, as CancelUpdate returns to it. If there
    // is no bookmark to read, the first row serves instead.
    edit_.positionBeforeInsert = SUCCEEDED(GetSharedBookmark(before)) ? before : BookmarkFirst;
    edit_.newRow = inserted;
    const HRESULT moved = SetRowPosition(row, DBPOSITION_OK);
    if (FAILED(moved)) {
        // Another consumer keeps the old row current, and the new row's values would be written into that. A blank
        // record that stays in the data is at least shown.
        if (FAILED(TakeBackInsert(row))) Notify(CursorCode::RowsReordered);
        edit_.newRow.Reset();
    }
    return moved;
}

HRESULT OleDbCursor::TakeBackInsert(HROW row) {
    if (!IsWriteThrough()) return UndoRow(row);
    // A rowset that writes through has stored the row already.
    InterfacePtr<IRowsetChange> change;
    VTL_RETURN_IF_FAILED(QueryRowset(change));
    return change->DeleteRows(Chapter(), 1, &row, nullptr);
}

void OleDbCursor::ReportColumnValues() {
    // OnColumnValue may lead to the new row being dropped or the columns being replaced, so both
    // are looked up again on every pass, and the column is copied rather than referenced.
    for (int column = 0; edit_.newRow && GetColumnInfo() && GetColumnInfo()->Contains(column); ++column) {
        const ColumnInfo field = *GetColumnInfo()->At(column);
        Variant value;
        if (field.unbound || FAILED(GetColumnData(edit_.newRow.Get(), field.ordinal, value))) continue;
        if (value.vt == VT_BSTR && !BstrView(value.bstrVal).empty()) OnColumnValue(field.ordinal, value);
    }
}

HRESULT OleDbCursor::DeleteRow() {
    const auto alive = KeepAlive();
    error_.reset();
    InterfacePtr<IRowsetChange> change;
    VTL_RETURN_IF_FAILED(QueryRowset(change));
    const SharedRow shared = ReadSharedRow();
    // A position before the first or after the last row has nothing to delete.
    if (shared.flags != DBPOSITION_OK || !shared.row) return E_FAIL;
    const HROW row = shared.row.Get();

    const ScopedValue deleting(own_.deleting, true);
    const CursorArgs args = CurrentRowArgs();
    RememberRemovedRow(row);
    const bool refused = FAILED(OnOkToDo(CursorCode::RowDeleted, args));
    VTL_RETURN_IF_FAILED(SendChange(refused, [&] { return change->DeleteRows(Chapter(), 1, &row, nullptr); }));
    if (IsNewRow(row)) edit_.newRow.Reset();

    DrainDeferred();
    // In batch mode the S_OK stands and the delete stays pending. Otherwise it is stored now, and
    // if that fails but the undo works, the row is back and no RowDeleted notification is sent.
    if (const HRESULT committed = commitEachRow_ ? Update(EditKind::CurrentRow, false) : S_OK; FAILED(committed)) {
        edit_.followingRowBookmark.Clear();
        if (SUCCEEDED(UndoRow(row))) return committed;
        // The delete stays pending in the rowset, where the row is gone: the display shows it so, and the caller
        // still learns that the delete was not stored.
        FlushWindow();
        OnNotify(CursorCode::RowDeleted, args, nullptr);
        return committed;
    }
    FlushWindow();
    OnNotify(CursorCode::RowDeleted, args, nullptr);
    OnDidEvent(CursorCode::RowDeleted, args);
    return S_OK;
}

void OleDbCursor::RememberRemovedRow(HROW row) {
    Blob removed;
    if (FAILED(GetRowBookmark(row, removed))) {
        // Bookmarks kept from an earlier delete would name another row.
        edit_.removedRowBookmark.Clear();
        edit_.followingRowBookmark.Clear();
        return;
    }
    edit_.followingRowBookmark = FollowerOf(removed).value_or(Blob());
    edit_.removedRowBookmark = std::move(removed);
}

bool OleDbCursor::CancelUpdate() {
    const auto alive = KeepAlive();
    const HeldRow row = edit_.newRow;
    // A new row that is no longer current, or that the provider no longer reports as pending, is
    // left alone.
    if (!row || !IsCurrentRow(row.Get()) || PendingStatus(row.Get()) != DBPENDINGSTATUS_NEW) return false;
    RememberRemovedRow(row.Get());
    const HRESULT undone = UndoRow(row.Get());
    // The removed bookmark is needed only while Undo runs; it is cleared even on failure, when the
    // row is still there.
    edit_.removedRowBookmark.Clear();
    if (FAILED(undone)) return false;
    edit_.newRow.Reset();
    ReturnToRowBeforeInsert();
    return true;
}

void OleDbCursor::ReturnToRowBeforeInsert() {
    const ScopedValue inserting(own_.inserting, true);
    SetPosition(Blob(edit_.positionBeforeInsert), 0);
}

HRESULT OleDbCursor::UndoRowChanges() {
    const auto alive = KeepAlive();
    error_.reset();
    const SharedRow shared = ReadSharedRow();
    VTL_RETURN_IF_FAILED(shared.result);
    // Pending inserts and deletes are left as they are. With no current row the status is
    // UNCHANGED, and the call succeeds without doing anything.
    return PendingStatus(shared.row.Get()) == DBPENDINGSTATUS_CHANGED ? UndoRow(shared.row.Get()) : S_OK;
}

HRESULT OleDbCursor::UndoRow(HROW row) {
    InterfacePtr<IRowsetUpdate> update;
    VTL_RETURN_IF_FAILED(QueryRowset(update));
    const HRESULT undone = update->Undo(Chapter(), 1, &row, nullptr, nullptr, nullptr);
    if (SUCCEEDED(undone)) ForgetRefused(row);
    return undone;
}

DBPENDINGSTATUS OleDbCursor::PendingStatus(HROW row) const {
    const auto update = Query<IRowsetUpdate>(Rowset());
    DBPENDINGSTATUS status = DBPENDINGSTATUS_UNCHANGED;
    const bool known = row && update && SUCCEEDED(update->GetRowStatus(Chapter(), 1, &row, &status));
    // The status is not returned after a failed call, since the provider may have marked the row
    // as invalid in it.
    return known ? status : DBPENDINGSTATUS{DBPENDINGSTATUS_UNCHANGED};
}

}  // namespace vtl
