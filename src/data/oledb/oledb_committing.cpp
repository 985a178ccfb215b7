#include <algorithm>

#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

HRESULT OleDbCursor::Update(EditKind kind, bool fromNotification) {
    if (kind == EditKind::CurrentRow && fromNotification) return S_OK;
    const auto alive = KeepAlive();
    error_.reset();
    VTL_RETURN_IF_FAILED(CheckOpen());
    const SharedRow shared = ReadSharedRow();
    VTL_RETURN_IF_FAILED(kind == EditKind::NewRow ? CommitNewRow(fromNotification) : EndRowEdit(shared.row.Get()));
    if (shared.row && !IsRowInChapter(shared.row.Get())) Notify(CursorCode::RowsReordered);
    return S_OK;
}

CursorArgs OleDbCursor::CurrentRowArgs() {
    CursorArgs args;
    if (FAILED(GetSharedBookmark(args.bookmark))) args.bookmark.Clear();
    return args;
}

HRESULT OleDbCursor::EndRowEdit(HROW row) {
    const CursorArgs args = CurrentRowArgs();
    if (!commitEachRow_ || IsWriteThrough()) return ReportCommitted(args);
    const bool refused = !own_.deleting && FAILED(OnOkToDo(CursorCode::RowCommitted, args));
    // With a row only that row goes out. Without one, every pending row does but those whose commit the owner
    // refused, which stay pending until they are committed or undone.
    return SendPendingRows(row ? std::span<const HROW>(&row, 1) : std::span<const HROW>(), refused);
}

HRESULT OleDbCursor::ReportCommitted(const CursorArgs& args) {
    FlushWindow();
    return OnNotify(CursorCode::RowCommitted, args, nullptr);
}

HRESULT OleDbCursor::CommitNewRow(bool fromNotification) {
    const HeldRow row = edit_.newRow;
    if (!row) return E_FAIL;
    if (!fromNotification && commitEachRow_ && !IsWriteThrough()) {
        const bool refused = OnOkToDo(CursorCode::RowInserted, {}) != S_OK;
        if (!refused) FlushWindow();
        const ScopedValue committing(own_.committingInsert, true);
        const HROW inserted = row.Get();
        VTL_RETURN_IF_FAILED(SendPendingRows({&inserted, 1}, refused));
    }

    CursorArgs args;
    const bool hasBookmark = SUCCEEDED(GetRowBookmark(row.Get(), args.bookmark));
    FlushWindow();
    edit_.newRow.Reset();
    if (!fromNotification) ReturnToRowBeforeInsert();
    if (SUCCEEDED(Notify(CursorCode::RowInserted))) OnDidEvent(CursorCode::RowInserted, args);
    // The display has put the row last, but a sorted rowset may have put it anywhere.
    if (hasBookmark && ReachRow(args.bookmark, 1).result == S_OK) Notify(CursorCode::RowsReordered);
    return S_OK;
}

HRESULT OleDbCursor::SendPendingRows(std::span<const HROW> rows, bool refused) {
    HRESULT result = SendRows(rows, refused);
    if (SUCCEEDED(result)) result = CommitCurrentRow();
    DrainDeferred();
    return result;
}

HRESULT OleDbCursor::CommitCurrentRow() {
    if (own_.committingRow) return S_OK;
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(CheckOpen());
    const SharedRow shared = ReadSharedRow();
    const HROW row = shared.row.Get();
    const DBPENDINGSTATUS status = PendingStatus(row);
    if (status != DBPENDINGSTATUS_NEW && status != DBPENDINGSTATUS_CHANGED) return S_OK;

    const ScopedValue committing(own_.committingRow, true);
    if (IsNewRow(row)) return commitEachRow_ ? Update(EditKind::NewRow, false) : S_OK;
    const CursorArgs args = CurrentRowArgs();
    if (!commitEachRow_) return ReportCommitted(args);
    return SendRows({&row, 1}, FAILED(OnOkToDo(CursorCode::RowCommitted, args)));
}

HRESULT OleDbCursor::SendRows(std::span<const HROW> rows, bool refused) {
    InterfacePtr<IRowsetUpdate> update;
    VTL_RETURN_IF_FAILED(QueryRowset(update));
    if (refused) {
        for (const HROW row : rows) KeepRefused(row);
        return E_FAIL;
    }
    std::vector<HeldRow> accepted;
    if (rows.empty() && !edit_.refusedRows.empty()) {
        VTL_RETURN_IF_FAILED(ListAcceptedRows(*update, accepted));
        if (accepted.empty()) return S_OK;
    }
    std::vector<HROW> handles(rows.begin(), rows.end());
    for (const HeldRow& row : accepted) handles.push_back(row.Get());
    const HRESULT result = SendChange(
        false, [&] { return update->Update(Chapter(), handles.size(), handles.data(), nullptr, nullptr, nullptr); });
    if (SUCCEEDED(result)) {
        for (const HROW row : handles) ForgetRefused(row);
    }
    return result;
}

HRESULT OleDbCursor::ListAcceptedRows(IRowsetUpdate& update, std::vector<HeldRow>& out) {
    DBCOUNTITEM count = 0;
    HROW* handles = nullptr;
    // Without the list a refused row would go out with the others, so nothing does.
    const HRESULT listed = update.GetPendingRows(
        Chapter(), DBPENDINGSTATUS_NEW | DBPENDINGSTATUS_CHANGED | DBPENDINGSTATUS_DELETED, &count, &handles, nullptr);
    if (FAILED(listed)) return E_FAIL;
    for (const HROW row : std::span(handles, handles ? count : 0)) out.emplace_back(Rowset(), row);
    CoTaskMemFree(handles);
    std::erase_if(out, [&](const HeldRow& row) { return IsRefused(row.Get()); });
    return S_OK;
}

bool OleDbCursor::IsRefused(HROW row) const {
    return std::ranges::any_of(edit_.refusedRows,
                               [&](const HeldRow& refused) { return IsSameRow(row, refused.Get()); });
}

void OleDbCursor::KeepRefused(HROW row) {
    if (!row || IsRefused(row) || FAILED(Rowset()->AddRefRows(1, &row, nullptr, nullptr))) return;
    edit_.refusedRows.emplace_back(Rowset(), row);
}

void OleDbCursor::ForgetRefused(HROW row) {
    std::erase_if(edit_.refusedRows, [&](const HeldRow& refused) { return IsSameRow(row, refused.Get()); });
}

HRESULT OleDbCursor::SendChange(bool refused, const std::function<HRESULT()>& call) {
    // A change that the owner refused never reaches the provider, since not every provider asks before it makes a
    // change, or lets itself be told no.
    if (refused) return E_FAIL;
    const HRESULT result = CallProvider(call);
    // Some of the rows were not stored, which a caller that tests for failure alone would miss.
    return result == DB_S_ERRORSOCCURRED ? KeepError(DB_E_ERRORSOCCURRED) : result;
}

HRESULT OleDbCursor::CallProvider(const std::function<HRESULT()>& call) {
    // An error object that an earlier failure left on the thread would be taken for the account of this one.
    SetErrorInfo(0, nullptr);
    return KeepError(call());
}

HRESULT OleDbCursor::KeepError(HRESULT result) {
    // The provider's next call would wipe the thread's error object.
    if (FAILED(result) && !error_) RefreshErrorInfo();
    return result;
}

void OleDbCursor::RefreshErrorInfo() { error_ = ReadProviderError(errorLocale_); }

HRESULT OleDbCursor::GetErrorInfo(RcString& text, short& code) {
    if (!error_ && IsOpen()) RefreshErrorInfo();
    if (!error_) return E_FAIL;
    text = error_->text;
    code = error_->code;
    return error_->flagged ? S_FALSE : S_OK;
}

}  // namespace vtl
