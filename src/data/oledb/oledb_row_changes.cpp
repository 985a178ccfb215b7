#include "data/oledb/oledb_cursor.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

CursorCode CodeOf(DBREASON reason) {
    switch (reason) {
        case DBREASON_ROW_DELETE: return CursorCode::RowDeleted;
        case DBREASON_ROW_INSERT: return CursorCode::RowInserted;
        case DBREASON_ROW_UPDATE: return CursorCode::RowCommitted;
        case DBREASON_ROW_UNDOINSERT: return CursorCode::NewRowGone;
        default: return CursorCode::CurrentRowChanged;
    }
}

/// Whether the change reaches the data store, where it can fail and may keep the provider busy.
bool ReachesStore(DBREASON reason) {
    return reason == DBREASON_ROW_DELETE || reason == DBREASON_ROW_INSERT || reason == DBREASON_ROW_UPDATE;
}

}  // namespace

HRESULT OleDbCursor::OnRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase, bool cantDeny) {
    if (rows.empty()) return S_OK;
    const auto alive = KeepAlive();
    if (phase == DBEVENTPHASE_FAILEDTODO) {
        if (ReachesStore(reason)) RefreshErrorInfo();
        return S_OK;
    }
    if (own_.selfNavigating) return S_OK;
    if (const std::optional<HRESULT> answer = FilterRowChange(rows, reason, phase)) return *answer;

    bool concernsCursor = false;
    bool passedOn = false;
    for (const HROW row : rows) {
        const bool isCurrent = IsCurrentRow(row);
        if (!isCurrent && !IsRowInChapter(row)) continue;
        concernsCursor = true;
        if (!isCurrent && reason != DBREASON_ROW_INSERT) continue;
        const std::optional<CursorArgs> args = RowChangeArgs(row, reason, phase);
        if (!args) continue;
        if (PassOnRowChange(reason, phase, cantDeny, *args) == S_FALSE) return S_FALSE;
        passedOn = true;
        break;
    }
    if (phase == DBEVENTPHASE_DIDEVENT && concernsCursor && (rows.size() > 1 || !passedOn)) {
        Notify(CursorCode::RowsReordered);
    }
    return S_OK;
}

std::optional<HRESULT> OleDbCursor::FilterRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase) {
    const auto ignoredIf = [](bool ownChange) { return ownChange ? std::optional(S_OK) : std::nullopt; };
    switch (reason) {
        case DBREASON_ROW_DELETE:
            return ignoredIf(own_.deleting && (phase == DBEVENTPHASE_SYNCHAFTER || phase == DBEVENTPHASE_DIDEVENT));
        case DBREASON_ROW_INSERT: return ignoredIf(own_.inserting);
        case DBREASON_ROW_UPDATE: return ignoredIf(own_.deleting || own_.committingInsert);
        case DBREASON_ROW_UNDOINSERT:
            if (edit_.newRow || rows.size() != 1 || !IsCurrentRow(rows.front())) return std::nullopt;
            OnForeignInsertUndone(rows.front(), phase);
            return S_OK;
        case DBREASON_ROW_UNDODELETE:
            if (!own_.deleting && phase == DBEVENTPHASE_DIDEVENT) {
                edit_.removedRowBookmark.Clear();
                Notify(CursorCode::RowsReordered);
            }
            return S_OK;
        case DBREASON_ROW_RESYNCH:
        case DBREASON_ROW_UNDOCHANGE: return std::nullopt;
        case DBREASON_ROW_ASYNCHINSERT: return S_OK;
        default: return DB_S_UNWANTEDREASON;
    }
}

void OleDbCursor::OnForeignInsertUndone(HROW row, DBEVENTPHASE phase) {
    if (phase == DBEVENTPHASE_OKTODO) RememberRemovedRow(row);
    if (phase != DBEVENTPHASE_DIDEVENT) return;
    const CursorArgs args{edit_.removedRowBookmark};
    OnAboutToDo(CursorCode::RowDeleted, args);
    FlushWindow();
    OnNotify(CursorCode::RowDeleted, args, nullptr);
    FlushGrid();
    edit_.removedRowBookmark.Clear();
}

std::optional<CursorArgs> OleDbCursor::RowChangeArgs(HROW row, DBREASON reason, DBEVENTPHASE phase) {
    CursorArgs args;
    if (reason == DBREASON_ROW_DELETE) {
        // The bookmark can be read only before the row has gone: in the first phase, which for a provider without
        // an OKTODO phase is ABOUTTODO.
        if (phase == DBEVENTPHASE_OKTODO || (phase == DBEVENTPHASE_ABOUTTODO && !IsRemovedRow(row))) {
            if (!own_.deleting) RememberRemovedRow(row);
            heldRow_.Reset();
        }
        args.bookmark = edit_.removedRowBookmark;
    } else if (reason != DBREASON_ROW_INSERT && reason != DBREASON_ROW_UNDOINSERT) {
        if (FAILED(GetRowBookmark(row, args.bookmark))) return std::nullopt;
    }
    return args;
}

bool OleDbCursor::IsRemovedRow(HROW row) {
    Blob bookmark;
    return !edit_.removedRowBookmark.IsEmpty() && SUCCEEDED(GetRowBookmark(row, bookmark)) &&
           bookmark == edit_.removedRowBookmark;
}

HRESULT OleDbCursor::PassOnRowChange(DBREASON reason, DBEVENTPHASE phase, bool cantDeny, const CursorArgs& args) {
    if (reason == DBREASON_ROW_INSERT && phase == DBEVENTPHASE_OKTODO &&
        DispatchNotification(CursorCode::RowInserting, phase, cantDeny, args) == S_FALSE) {
        return S_FALSE;
    }
    // The phases that may refuse the change are asked at once, so that the owner's answer reaches a busy provider
    // too; only the report of the change made waits until the provider can be called. A report waits as well while
    // earlier ones do, so that the owner hears of the changes in the order in which they were made.
    if (phase != DBEVENTPHASE_DIDEVENT) {
        if (!deferred_.empty()) ProcessDeferred();
        return DispatchNotification(CodeOf(reason), phase, cantDeny, args);
    }
    if (deferred_.empty() && (!ReachesStore(reason) || !IsProviderBusy())) {
        return DispatchNotification(CodeOf(reason), phase, cantDeny, args);
    }
    deferred_.push_back({CodeOf(reason), phase, args});
    WakeForDeferred(false);
    return S_OK;
}

bool OleDbCursor::IsProviderBusy() { return GetRowsAt(BookmarkFirst, 0, 1).result == DB_E_NOTREENTRANT; }

void OleDbCursor::WakeForDeferred(bool afterPause) {
    // Without a way to be woken the records wait for the next drain: dropping them would hide others' changes.
    static_cast<void>(PostDeferred(afterPause));
}

HRESULT OleDbCursor::ProcessDeferred() {
    // A handler that a notification reaches may drain again, or pump the message that wakes this; the later phases of
    // a change must wait for the earlier ones, so they are left to the drain that is running.
    if (draining_) return S_OK;
    const auto alive = KeepAlive();
    const ScopedValue draining(draining_, true);
    HRESULT result = S_OK;
    while (!deferred_.empty()) {
        if (IsProviderBusy()) {
            // The provider may be busy with a call that runs a message loop, such as that of a message box: an
            // immediate wake-up would come back at once, without end, before any input.
            WakeForDeferred(true);
            break;
        }
        // Asking the provider may have run a handler that closed the cursor.
        if (deferred_.empty()) break;
        const Notification notification = std::move(deferred_.front());
        deferred_.pop_front();
        result = DispatchNotification(notification.code, notification.phase, false, notification.args);
    }
    return result;
}

void OleDbCursor::DrainDeferred() { ProcessDeferred(); }

}  // namespace vtl
