/*
 * Turns the provider's events on row position, rowset, fields and data member into cursor codes
 * for the owner, and the owner's answers into the S_OK or S_FALSE that a provider expects. The
 * handlers first drop events that the cursor caused itself or that concern other chapters or
 * members. Position and field events then go mostly through DispatchNotification, which asks the
 * owner in the first two phases and reports in the last. Before a report the window is flushed if
 * the change outdates it, and the flags in own_ and the bookmarks in edit_ carry state from one
 * event to the next.
 */
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

// S_FALSE passes SUCCEEDED, so it has to be tested for by itself.
bool IsRefusal(HRESULT answer) { return FAILED(answer) || answer == S_FALSE; }

// A failure such as E_FAIL becomes S_FALSE, the veto a provider understands; with cantDeny set,
// even a refusal becomes S_OK.
HRESULT ToProviderAnswer(HRESULT ownerAnswer, bool cantDeny) {
    return !cantDeny && IsRefusal(ownerAnswer) ? S_FALSE : S_OK;
}

bool MayMoveRow(CursorCode code) { return code == CursorCode::RowCommitted || code == CursorCode::CurrentRowChanged; }

}  // namespace

HRESULT OleDbCursor::DispatchNotification(CursorCode code, DBEVENTPHASE phase, bool cantDeny, const CursorArgs& args) {
    switch (phase) {
        case DBEVENTPHASE_OKTODO: return ToProviderAnswer(AskOkToDo(code, args), cantDeny);
        case DBEVENTPHASE_ABOUTTODO: return ToProviderAnswer(OnAboutToDo(code, args), cantDeny);
        case DBEVENTPHASE_DIDEVENT: ReportDidEvent(code, args); return S_OK;
        default: return DB_S_UNWANTEDPHASE;
    }
}

HRESULT OleDbCursor::AskOkToDo(CursorCode code, const CursorArgs& args) {
    if (MayMoveRow(code)) BeginEdit();
    // In these two cases OnOkToDo is skipped and consent is assumed, but BeginEdit above has run
    // all the same.
    const bool askedAlready =
        (code == CursorCode::RowCommitted && commitEachRow_) || (code == CursorCode::RowDeleted && own_.deleting);
    return askedAlready ? S_OK : OnOkToDo(code, args);
}

void OleDbCursor::ReportDidEvent(CursorCode code, const CursorArgs& args) {
    // A changed field matters only if the window holds its row. The flush precedes OnNotify, so
    // that a handler reading rows does not meet the old ones.
    const bool outdatesWindow = code == CursorCode::FieldChanged ? Window().FindBookmark(args.bookmark)
                                                                 : MayMoveRow(code) || code == CursorCode::RowDeleted ||
                                                                       code == CursorCode::RowInserted;
    if (outdatesWindow) FlushWindow();
    // Update finishes the commit of a new row alone: edit_.newRow must still be set when it
    // starts, and none of the steps below run.
    if (code == CursorCode::RowCommitted && edit_.newRow) {
        Update(EditKind::NewRow, true);
        return;
    }
    if (MayMoveRow(code) || code == CursorCode::NewRowGone) edit_.newRow.Reset();

    const HRESULT handled = OnNotify(code, args, nullptr);
    if (FAILED(handled) && code == CursorCode::RowDeleted) Notify(CursorCode::RowsReordered);
    // The edit ends even if the owner refused or failed; only OnDidEvent depends on the answer.
    if (MayMoveRow(code)) EndEdit();
    if (!IsRefusal(handled)) OnDidEvent(code, args);
}

HRESULT OleDbCursor::OnRowPositionChange(DBREASON reason, DBEVENTPHASE phase, bool cantDeny) {
    if (own_.inserting || own_.selfNavigating) return S_OK;
    if (phase == DBEVENTPHASE_FAILEDTODO) return DB_S_UNWANTEDPHASE;
    const auto alive = KeepAlive();
    // SetRowPosition clears the position before it sets a new one, so a clear means that the row
    // is being left: the first phase may refuse, the second does it.
    if (reason == DBREASON_ROWPOSITION_CLEARED) {
        if (phase == DBEVENTPHASE_OKTODO) return AskToLeaveRow(cantDeny);
        if (phase == DBEVENTPHASE_ABOUTTODO) LeaveRow();
        return S_OK;
    }
    // The new chapter is taken over first, so that the bookmark read below belongs to it; the
    // event then goes on as a move.
    if (reason == DBREASON_ROWPOSITION_CHAPTERCHANGED) {
        if (phase == DBEVENTPHASE_DIDEVENT) OnChapterChanged();
    } else if (reason != DBREASON_ROWPOSITION_CHANGED) {
        return DB_S_UNWANTEDREASON;
    }

    Blob position;
    if (FAILED(GetSharedBookmark(position))) return S_OK;
    if (position.IsFirstBookmark()) return DispatchNotification(CursorCode::MovedBeforeFirst, phase, cantDeny, {});
    if (position.IsLastBookmark()) return DispatchNotification(CursorCode::MovedAfterLast, phase, cantDeny, {});
    return DispatchNotification(CursorCode::MovedToRow, phase, cantDeny, {std::move(position)});
}

// The owner, the pending edit and the current row are asked in this order, and the first refusal
// stops the move. With cantDeny the first two still run but cannot stop it, and committing the row
// is left to LeaveRow.
HRESULT OleDbCursor::AskToLeaveRow(bool cantDeny) {
    if (IsRefusal(OnOkToDo(CursorCode::LeavingRow, {})) && !cantDeny) return S_FALSE;
    if (IsRefusal(CommitPendingEdit(true)) && !cantDeny) return S_FALSE;
    return cantDeny ? S_OK : ToProviderAnswer(CommitCurrentRow(), false);
}

void OleDbCursor::LeaveRow() {
    // A row that is left without asking keeps its refused or failed change pending; the user must learn of it.
    if (const HRESULT committed = CommitCurrentRow(); FAILED(committed)) {
        ReportLostChange(committed);
    } else {
        edit_.newRow.Reset();
    }
    // These are forgotten even if the commit failed; only edit_.newRow then stays.
    edit_.rowDirty = false;
    edit_.removedRowBookmark.Clear();
    edit_.editedRowBookmark.Clear();
    edit_.nextRowBookmark.Clear();
}

void OleDbCursor::OnChapterChanged() {
    const HCHAPTER former = Chapter();
    chapter_ = ReadSharedRow().chapter;
    if (Chapter() == former) return;
    // The window holds the rows of the chapter that was left.
    Window().ReleaseAll();
    heldRow_.Reset();
    // This must come before the lock, under which SetPosition returns S_OK without moving. The
    // lock is raised by one rather than set, so that it nests.
    SyncFromRowPosition();
    const ScopedValue locked(positionLock, positionLock + 1);
    Notify(CursorCode::ChapterChanged);
}

HRESULT OleDbCursor::OnFieldChange(HROW row, std::span<const DBORDINAL> columns, DBREASON reason, DBEVENTPHASE phase,
                                   bool cantDeny) {
    const auto alive = KeepAlive();
    if (phase == DBEVENTPHASE_FAILEDTODO) {
        RefreshErrorInfo();
        return S_OK;
    }
    const bool isCurrent = IsCurrentRow(row);
    if (!isCurrent && !IsRowInChapter(row)) return S_OK;
    // The cursor's own writes are not news, but columns the provider recalculates because of them
    // are.
    if (own_.settingData && reason != DBREASON_COLUMN_RECALCULATED) return S_OK;
    // A pending row may have no bookmark yet, so its values are handed on by ordinal instead of
    // being announced with one.
    if (IsNewRow(row)) {
        for (const DBORDINAL ordinal : columns) {
            Variant value;
            if (SUCCEEDED(GetColumnData(row, ordinal, value))) OnColumnValue(ordinal, value);
        }
        return S_OK;
    }

    // While rowDirty is unset, a change to the current row counts as a change of the row as a
    // whole; once it is set, and for other rows, only the field is reported.
    const CursorCode code = isCurrent && !edit_.rowDirty ? CursorCode::CurrentRowChanged : CursorCode::FieldChanged;
    CursorArgs args;
    if (FAILED(GetRowBookmark(row, args.bookmark))) return S_OK;
    BeginEdit();
    if (reason == DBREASON_COLUMN_SET) return DispatchForEachColumn(code, phase, cantDeny, args.bookmark, columns);
    if (reason != DBREASON_COLUMN_RECALCULATED) return DB_S_UNWANTEDREASON;
    if (phase != DBEVENTPHASE_DIDEVENT) return DB_S_UNWANTEDPHASE;
    OnFieldRecalculated(code, args);
    return S_OK;
}

HRESULT OleDbCursor::DispatchForEachColumn(CursorCode code, DBEVENTPHASE phase, bool cantDeny, const Blob& bookmark,
                                           std::span<const DBORDINAL> columns) {
    if (columns.empty()) return DispatchNotification(code, phase, cantDeny, {bookmark});
    HRESULT answer = S_OK;
    for (const DBORDINAL ordinal : columns) {
        CursorArgs args{bookmark};
        // Ordinals count from 1, with 0 for the bookmark column: ordinal 3 becomes column 2, and
        // ordinal 0 leaves the column unset.
        if (ordinal > 0) args.column = static_cast<int>(ordinal - 1);
        answer = DispatchNotification(code, phase, cantDeny, args);
        // One answer covers the whole change, so the first refusal settles it and the remaining
        // columns are not asked.
        if (IsRefusal(answer)) break;
    }
    return answer;
}

void OleDbCursor::OnFieldRecalculated(CursorCode code, const CursorArgs& args) {
    // The provider announces this once, afterwards, while the owner expects every phase.
    OnOkToDo(code, args);
    OnAboutToDo(code, args);
    if (Window().FindBookmark(args.bookmark)) FlushWindow();
    OnNotify(code, args, nullptr);
    OnDidEvent(code, args);
}

HRESULT OleDbCursor::OnRowsetChange(DBREASON reason, DBEVENTPHASE phase) {
    // Tested before the reason, so a failed change is answered as an unwanted phase whatever its
    // reason.
    if (phase == DBEVENTPHASE_FAILEDTODO) return DB_S_UNWANTEDPHASE;
    if (reason != DBREASON_ROWSET_RELEASE && reason != DBREASON_ROWSET_CHANGED) return DB_S_UNWANTEDREASON;
    if (phase != DBEVENTPHASE_DIDEVENT) return DB_S_UNWANTEDPHASE;
    const auto alive = KeepAlive();
    if (reason == DBREASON_ROWSET_RELEASE) {
        Notify(CursorCode::Closing);
    } else {
        // The held row belongs to the rowset as it was, so it is let go before the owner reacts.
        heldRow_.Reset();
        const ScopedValue keeping(keepConnections_, true);
        Notify(CursorCode::RowsetChanged);
    }
    return S_OK;
}

void OleDbCursor::OnDataMemberChanged(BSTR member) {
    if (RcString::FromWide(member) != dataMember_) return;
    const auto alive = KeepAlive();
    {
        // The block restores inMemberChange_ before the test below. In a nested call it is still
        // true there, so only the outermost call stops listening.
        const ScopedValue changing(inMemberChange_, true);
        Notify(hasChapters_ ? CursorCode::HierarchyChanged : CursorCode::RowsetChanged);
    }
    // A handler may have closed the cursor while the listener had to stay.
    if (!inMemberChange_ && !dataSource_) sinks_.ListenTo(nullptr);
}

}  // namespace vtl
