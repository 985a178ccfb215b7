#include "controls/binding/notification_follower.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/data_outlets.h"
#include "controls/binding/display_refresh.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/edit_requests.h"
#include "controls/window/grid_port.h"
#include "data/binding/control_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"

namespace vtl {

NotificationFollower::NotificationFollower(BoundControl& control, ControlCursor& cursor)
    : control_(control), cursor_(cursor), port_(control.Port()) {}

HRESULT NotificationFollower::Follow(CursorCode code, const CursorArgs& args, const VARIANT* value) {
    if (&cursor_ == control_.Outline().SourceCursor()) {
        FollowOutlineSource(code);
        return S_OK;
    }
    if (code == CursorCode::Closing) OnClosing();
    if (code == CursorCode::RowsReordered) OnRowsReordered();
    if (control_.IsDesignTime()) {
        if (code == CursorCode::Opened) control_.Rebind(cursor_.dispid, &cursor_, code, nullptr);
        return S_OK;
    }

    switch (code) {
        case CursorCode::Requeried:
        case CursorCode::RowsetChanged:
        case CursorCode::HierarchyChanged: cursor_.Reconnect(false); [[fallthrough]];
        case CursorCode::Opened: port_.Perform(msg::RefreshAll); [[fallthrough]];
        case CursorCode::ChapterChanged: return BindAgain(code, value);
        default: {
            // What the grid does in answer must not move the shared current row.
            const ScopedValue locked(cursor_.positionLock, cursor_.positionLock + 1);
            return FollowRowChange(code, args);
        }
    }
}

/// An outline is a copy of its source's rows, which follows nothing but a change of them all.
void NotificationFollower::FollowOutlineSource(CursorCode code) {
    if (code != CursorCode::HierarchyChanged && code != CursorCode::RowsetChanged) return;
    control_.Outline().Rebuild();
    control_.Deferred().Post(msg::RowsetChanged, true);
}

HRESULT NotificationFollower::FollowRowChange(CursorCode code, const CursorArgs& args) {
    switch (code) {
        case CursorCode::MoveFirst: control_.Refresh().ProcessPendingRefresh(); break;
        case CursorCode::MoveNext: StepCurrentRow(1); break;
        case CursorCode::MovePrevious: StepCurrentRow(-1); break;
        case CursorCode::MoveLast: control_.Refresh().ShowLastRow(); break;
        case CursorCode::FieldChanged: OnFieldChanged(args); break;
        case CursorCode::RowCommitted: return OnRowCommitted(args);
        case CursorCode::RowDeleted: return OnRowDeleted();
        case CursorCode::RowInserted: OnRowInserted(); break;
        case CursorCode::NewRowCancelled: DropNewRow(!cursor_.IsShowingInserted()); break;
        case CursorCode::NewRowGone: OnNewRowGone(); break;
        case CursorCode::CurrentRowChanged:
            cursor_.FlushWindow();
            OnNewRowGone();
            return RefreshSharedRow();
        default: break;
    }
    return S_OK;
}

HRESULT NotificationFollower::BindAgain(CursorCode code, const VARIANT* value) {
    {
        const ScopedValue locked(cursor_.positionLock, cursor_.positionLock + 1);
        // The former rows are not to be looked for while the grid lets go of them.
        control_.Refresh().refreshFromTop = control_.Refresh().refreshFromBottom = false;
        port_.Perform(msg::RemoveEditor);
        // Every item that is added rebinds, and cutting the rows would take the scroll bar away and back each time.
        const bool refillsAtOnce = control_.Binding().DataMode() == vnlAddItem && control_.EventsUnfrozen();
        if (!refillsAtOnce) port_.Perform(msg::SetRowCount, 1);
        control_.Columns().ResetSplitColumns();
    }
    // A handler may have closed or replaced the cursor by now.
    if (!cursor_.GetDataSource()) return S_OK;
    const HRESULT bound = control_.Rebind(cursor_.dispid, &cursor_, code, value);
    const bool isAdopted = control_.Binding().Cursor().get() == &cursor_;
    if (isAdopted && cursor_.HasChapters()) return control_.Outline().Show(cursor_);

    const ScopedValue locked(cursor_.positionLock, cursor_.positionLock + 1);
    port_.Relayout();
    control_.Binding().ExchangeFlag23(0);
    if (const HWND window = control_.RealWindow(); window && control_.IsEnabled()) EnableWindow(window, TRUE);
    control_.Outlets().RowBlockSources().NotifyRefresh();
    port_.Perform(msg::SetCurrentRow, NoRow);
    control_.AfterRebindReset();
    if (code != CursorCode::ChapterChanged) control_.AfterRebind();
    return value ? bound : S_OK;
}

void NotificationFollower::OnClosing() {
    if (const auto adopted = control_.Binding().Cursor(); adopted && adopted.get() != &cursor_) return;
    control_.Rebind(cursor_.dispid, nullptr, CursorCode::Closing, nullptr);
    port_.Perform(msg::SetRowCount, control_.State().addNewOffered || control_.IsDesignTime() ? 1 : 0);
    port_.Perform(msg::SetCurrentRow, NoRow);
    port_.Perform(msg::RemoveEditor);
    port_.Perform(msg::RefreshAll);
    control_.Outlets().RowBlockSources().NotifyReset();
}

void NotificationFollower::OnRowsReordered() {
    if (!cursor_.reorderPosted) cursor_.reorderPosted = control_.Deferred().Post(msg::SyncSharedRowPosition);
}

void NotificationFollower::StepCurrentRow(int step) {
    if (const int row = control_.Rows().CurrentRow(); row != NoRow) port_.Perform(msg::SetCurrentRow, row + step);
}

void NotificationFollower::OnFieldChanged(const CursorArgs& args) {
    const int edited = control_.Edits().editedRow;
    if (args.column && edited != NoRow && control_.Rows().FindDisplayRow(args.bookmark) == edited) {
        OnCellOverwritten(control_, *args.column + 1);
    }
    control_.Rows().RefreshRowByBookmark(args.bookmark);
}

HRESULT NotificationFollower::OnRowCommitted(const CursorArgs& args) {
    // A cursor that leaves a row for the one that is being edited reports the row that it leaves: that edit goes on.
    const int edited = control_.Edits().editedRow;
    if (edited != NoRow && !args.bookmark.IsEmpty() && control_.Rows().FindDisplayRow(args.bookmark) != edited) {
        return RefreshPosition();
    }
    return RefreshSharedRow();
}

HRESULT NotificationFollower::RefreshSharedRow() {
    control_.DiscardPendingEdits();
    return RefreshPosition();
}

HRESULT NotificationFollower::RefreshPosition() {
    Blob position;
    VTL_RETURN_IF_FAILED(cursor_.GetPosition(position, 0));
    control_.Rows().RefreshRowByBookmark(position);
    return S_OK;
}

HRESULT NotificationFollower::OnRowDeleted() {
    control_.DiscardPendingEdits();
    control_.Refresh().SetRefreshPending();
    const int top = cursor_.anchorRow;
    HRESULT above = S_OK;
    if (top != 1) {
        above = cursor_.MoveToDisplayRow(top - 1);
        cursor_.MoveToDisplayRow(top);
    }
    int rows = control_.Rows().RowCount();
    const int page = port_.Perform(msg::GetFullVisibleRows);
    if (above == DB_S_ENDOFROWSET && rows - top + 1 <= page) rows = page;
    port_.Perform(msg::RefreshRows, RowRefresh{.rowCount = rows - 1, .scrollToRow = true});
    control_.Refresh().RequestRowSync();
    return above;
}

void NotificationFollower::OnRowInserted() {
    control_.Refresh().SetRefreshPending();
    const int rows = control_.Rows().RowCount() + (control_.Edits().addingNewRow ? 0 : 1);
    const bool isOnlyRecord = rows == (control_.State().addNewOffered ? 2 : 1);
    if (isOnlyRecord) {
        cursor_.MoveTo(BookmarkFirst, 1);
        cursor_.anchorRow = 1;
    }
    port_.Perform(msg::RefreshRows, RowRefresh{.rowCount = rows, .dataChanged = true, .scrollToRow = true});
    if (cursor_.IsAtEnd()) port_.Perform(msg::SetCurrentRow, NoRow);
    control_.Edits().addingNewRow = false;
    control_.DiscardPendingEdits();
    control_.Refresh().RequestRowSync();
}

void NotificationFollower::OnNewRowGone() {
    DropNewRow(true);
    if (!port_.Perform(msg::IsEditing)) return;
    port_.Perform(msg::SetEditModified, false);
    port_.Perform(msg::CommitEdit);
    port_.Perform(msg::RevertEditor);
}

void NotificationFollower::DropNewRow(bool withDisplayRow) {
    if (!std::exchange(control_.Edits().addingNewRow, false)) return;
    control_.DiscardPendingEdits();
    if (withDisplayRow) port_.Perform(msg::SetRowCount, control_.Rows().RowCount() - 1);
}

}  // namespace vtl
