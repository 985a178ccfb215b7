// What a control's cursor does before and after a change of the data. The host brings the grid up to date.

#include "data/binding/control_cursor.h"
#include "data/row_blocks/row_block_source_list.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

// While a data event runs, the host may put off these notifications, and `OnNotify` then leaves
// them wholly unhandled.
bool LeadsToRebind(CursorCode code) {
    using enum CursorCode;
    return code == Opened || code == ChapterChanged || code == Requeried || code == RowsetChanged ||
           code == HierarchyChanged;
}

// Before these changes the text in the cell editor must be taken over. If the host refuses it,
// `OnOkToDo` refuses the change as well.
bool EndsCellEdit(CursorCode code) {
    using enum CursorCode;
    return code == RowCommitted || code == RowDeleted || code == RowInserting || code == RowInserted ||
           code == LeavingRow;
}

}  // namespace

HRESULT ControlCursor::FireCursorEvent(CursorHost& host, DISPID event, std::initializer_list<EventArgument> arguments) {
    GuardRecord* fired = nullptr;
    const HRESULT result = guards_.Guarded(event, [&](GuardRecord& guard) {
        fired = &guard;
        return host.FireEvent(event, arguments);
    });
    // Once the event has succeeded, its guard forgets that it reported a refusal, so the next
    // firing can show the message again. After a failure the flags stay set.
    if (SUCCEEDED(result) && fired && fired->reported) fired->reported = fired->reportOnce = false;
    return result;
}

// Only the handler's cancel argument counts, and every nonzero value refuses the change. The
// result of the firing itself is ignored, so an event that fails does not block the change.
HRESULT ControlCursor::FireBeforeEvent(CursorHost& host, DISPID event) {
    short cancel = 0;
    FireCursorEvent(host, event, {&cancel});
    return cancel ? E_FAIL : S_OK;
}

HRESULT ControlCursor::OnOkToDo(CursorCode code, const CursorArgs&) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    // A row that the BeforeInsert handler itself starts to insert passes without a second
    // BeforeInsert, which would otherwise call the handler from within itself.
    if (!host || (inBeforeInsert_ && code == CursorCode::RowInserting)) return S_OK;
    DrainDeferred();

    // A guard refuses changes that a handler asks for; the end of the rowset goes ahead whatever it says.
    if (GuardRecord* const guard = closing ? nullptr : guards_.FindByReason(code)) {
        if (guard->retrying) {
            guard->triedAgain = true;
        } else if (!guard->reported) {
            // For a column fetch `reportOnce` is true, so the second refused change finds
            // `reported` set and shows nothing. Where it is false, each refused change shows the
            // message.
            guard->reported = guard->reportOnce;
            host->ShowEventError(guard->eventId);
        }
        return E_FAIL;
    }
    // Comes before the Before event, because taking over the editor's text can decide whether the
    // host has an edited row, which `AskBeforeChange` then looks at.
    if (EndsCellEdit(code) && !host->CommitCellEdit()) return E_FAIL;
    return AskBeforeChange(*host, code);
}

HRESULT ControlCursor::AskBeforeChange(CursorHost& host, CursorCode code) {
    switch (code) {
        case CursorCode::RowCommitted: return host.HasEditedRow() ? AskBeforeCommit(host) : S_OK;
        case CursorCode::RowInserted: return host.IsAddingNewRow() ? AskBeforeCommit(host) : S_OK;
        case CursorCode::RowDeleted: host.FlushGridMessages(); return FireBeforeEvent(host, change_event::BeforeDelete);
        case CursorCode::RowInserting: {
            host.FlushGridMessages();
            const ScopedValue firing(inBeforeInsert_, true);
            return FireBeforeEvent(host, change_event::BeforeInsert);
        }
        default: return S_OK;
    }
}

// BeforeUpdate is fired only when the cursor commits row by row, the same condition under which
// `OnDidEvent` fires AfterUpdate.
HRESULT ControlCursor::AskBeforeCommit(CursorHost& host) {
    host.FlushGridMessages();
    return CommitsEachRow() ? FireBeforeEvent(host, change_event::BeforeUpdate) : S_OK;
}

HRESULT ControlCursor::OnAboutToDo(CursorCode code, const CursorArgs&) {
    const auto host = host_.Lock();
    // The rows are found again from the top one afterwards.
    if (host && code == CursorCode::RowDeleted) MoveToDisplayRow(host->FirstVisibleRow());
    return S_OK;
}

HRESULT ControlCursor::OnNotify(CursorCode code, const CursorArgs& args, const VARIANT* value) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    if (host && LeadsToRebind(code) && host->PostponeRebind()) return S_OK;
    // Cleared before the base class is told, so that a failure there leaves no After event due
    // from an earlier change.
    afterEventDue_ = false;
    VTL_RETURN_IF_FAILED(OleDbCursor::OnNotify(code, args, nullptr));
    if (!host) return S_OK;

    // Read before the host follows the notification, since following it may end the adding of the
    // row.
    const bool wasAddingNewRow = host->IsAddingNewRow();
    const HRESULT result = host->FollowNotification(*this, code, args, value);
    // Returning here leaves `afterEventDue_` false, so a commit or delete in design mode fires no
    // After event.
    if (host->IsDesignMode()) return result;
    if (code == CursorCode::RowCommitted) afterEventDue_ = !IsWriteThrough();
    if (code == CursorCode::RowDeleted) afterEventDue_ = true;
    if (code == CursorCode::NewRowCancelled) showingInserted_ = false;
    if (code == CursorCode::RowInserted) {
        insertDone_ = true;
        afterEventDue_ = wasAddingNewRow;
    }
    return result;
}

HRESULT ControlCursor::OnDidEvent(CursorCode code, const CursorArgs& args) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    if (!host) return S_OK;
    // The flag is taken and cleared before the handlers run, so a notification that they cause
    // cannot fire the same event again. For other codes the test stops at the first half and
    // leaves the flag alone.
    if (code == CursorCode::RowCommitted && std::exchange(afterEventDue_, false)) {
        host->FlushGridMessages();
        if (CommitsEachRow()) FireCursorEvent(*host, change_event::AfterUpdate);
        // `insertDone_` can stem from an earlier RowInserted. The commit then fires AfterUpdate,
        // if rows are committed one by one, and AfterInsert after it; the next commit without a
        // new insert fires no AfterInsert.
        if (std::exchange(insertDone_, false)) FireCursorEvent(*host, change_event::AfterInsert);
        host->RowBlockSources().NotifyRowChanged(args.bookmark);
    } else if (code == CursorCode::RowDeleted && std::exchange(afterEventDue_, false)) {
        host->FlushGridMessages();
        FireCursorEvent(*host, change_event::AfterDelete);
        host->RowBlockSources().NotifyRowDeleted(args.bookmark);
    } else if (code == CursorCode::RowInserted && insertDone_) {
        if (afterEventDue_) insertDone_ = false;
        ShowInsertedRow(*host);
        host->RowBlockSources().NotifyRowInserted(args.bookmark);
    } else if (code == CursorCode::LeavingRow) {
        // Leaving the row drops what was still due for it, so that a later commit of another row
        // does not fire its AfterInsert.
        afterEventDue_ = insertDone_ = false;
    }
    return S_OK;
}

void ControlCursor::ShowInsertedRow(CursorHost& host) {
    host.FlushGridMessages();
    const ScopedValue showing(showingInserted_, true);
    Blob position;
    // A bookmark of the standard length is one of OLE DB's fixed ones, not the name of a row. The
    // new record then has no bookmark to be found by, and the host must hold on to it.
    if (SUCCEEDED(GetPosition(position, 0)) && position.Length() == STD_BOOKMARKLENGTH) host.HoldInsertedRow();
}

bool ControlCursor::HasPendingEdit() {
    const auto host = host_.Lock();
    return host && host->HasEditedRow();
}

// S_OK also covers the case that there was nothing to write or that the control has gone.
HRESULT ControlCursor::CommitPendingEdit(bool fromPosition) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    return host && host->HasEditedRow() ? host->WritePendingValues(*this, fromPosition) : S_OK;
}

void ControlCursor::ReportLostChange(HRESULT failure) {
    if (const auto host = host_.Lock()) host->ReportDataError(failure);
}

void ControlCursor::FlushGrid() {
    // Without the flag, a RowCommitted or RowDeleted that `OnDidEvent` hears of next fires no
    // After event and notifies no outside readers.
    afterEventDue_ = false;
    if (const auto host = host_.Lock()) host->FlushGridMessages();
}

bool ControlCursor::PostDeferred(bool afterPause) {
    const auto host = host_.Lock();
    return host && host->WakeCursor(afterPause);
}

}  // namespace vtl
