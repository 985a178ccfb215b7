#include "controls/binding/binding_host.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/data_outlets.h"
#include "controls/binding/notification_follower.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/binding/control_cursor.h"
#include "data/outline/group_row_store.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "objects/rows/row_buffer_object.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {

bool BindingHost::Postpone(std::function<void()> work, std::string_view subject, WhileRunning whileRunning) {
    if (!InDataEvent()) return false;
    const std::type_info& kind = work.target_type();
    if (running_ && running_->IsLike(kind, subject)) {
        // Work of our own would otherwise ask for itself at every read of its own rows.
        if (whileRunning == WhileRunning::IsTheSame) return true;
        // The running work may have read already what a program asks for again.
        askedAgain_ = true;
    }
    std::erase_if(postponed_, [&](const PostponedWork& waiting) { return waiting.IsLike(kind, subject); });
    postponed_.push_back({std::move(work), std::string(subject)});
    return true;
}

void BindingHost::LeaveDataEvent() {
    // Work asked for by the postponed work itself waits for the end of the run.
    if (--dataEvents_ == 0 && !postponed_.empty() && !running_) control_.Deferred().Post(msg::RunPostponedWork);
}

void BindingHost::RunPostponedWork() {
    // A handler may run a message loop, as a message box does. The end of its event posts the message again.
    if (InDataEvent()) return;
    for (const PostponedWork& work : std::exchange(postponed_, {})) {
        const ScopedValue running(running_, &work);
        work.run();
    }
    if (running_ || postponed_.empty()) return;
    // A handler that asks at every read for what it is being read for would have it done for ever: its next turn
    // waits until no other message does, so that the program can still be used.
    if (std::exchange(askedAgain_, false)) {
        control_.Deferred().StartTimer(msg::PostponedWorkTimer, msg::PostponedWorkPause);
    } else {
        control_.Deferred().Post(msg::RunPostponedWork);
    }
}

bool BindingHost::PostponeRebind() {
    return Postpone([this] {
        auto* const cursor = static_cast<ControlCursor*>(control_.FindCursor(dispid::control::RowSource));
        if (cursor && cursor->GetDataSource()) cursor->Notify(CursorCode::RowsetChanged);
    });
}

bool BindingHost::PostponeRepaint() {
    return InDataEvent() && Postpone([this] {
               control_.Port().Relayout();
               control_.Port().Perform(msg::RefreshAll);
           });
}

ULONG BindingHost::AddRef() { return control_.AddRef(); }

ULONG BindingHost::Release() { return control_.Release(); }

HRESULT BindingHost::GetSourceProperty(DISPID dispid, Variant& out) { return control_.GetProperty(dispid, out); }

LCID BindingHost::AmbientLocale() const { return control_.Site().Locale(); }

bool BindingHost::IsDesignMode() const { return control_.IsDesignTime(); }

bool BindingHost::IsInHtmlDocument() const { return control_.Site().IsHtml(); }

int BindingHost::ColumnCount() const { return control_.Columns().GetColumnCount(); }

RcString BindingHost::ColumnCaption(int column) const { return control_.Columns().GetColumnCaption(column); }

RcString BindingHost::ColumnDataField(int column) const { return control_.Columns().GetColumnDataField(column); }

void BindingHost::SetColumnDataField(int column, const RcString& name) {
    control_.Port().Perform(msg::SetColumnDataField, column, name.View());
}

bool BindingHost::IsColumnLocked(int column) const {
    return control_.Columns().GetColumnFlags(column) & column_style::Locked;
}

int BindingHost::FieldIndexOfColumn(int column) { return control_.Binding().FieldIndexOfColumn(column); }

const ColumnInfo* BindingHost::FieldOfColumn(int column) { return control_.Binding().FieldOfColumn(column); }

bool BindingHost::IsColumnFetched(int column) {
    const auto cursor = control_.Binding().Cursor();
    return cursor && cursor->IsColumnFetched(FieldIndexOfColumn(column));
}

void BindingHost::ResetFieldIndexCache() { control_.Binding().ResetFieldIndexCache(); }

bool BindingHost::ShowsHierarchy() const {
    return control_.State().dataView == DataViewKind::Hierarchical && !control_.Outline().IsUnavailable();
}

InterfacePtr<IUnknown> BindingHost::Storage() const {
    if (GroupRowStore* const store = control_.Outline().Store()) return InterfacePtr(store->Unknown());
    return control_.Binding().array;
}

int BindingHost::StorageColumnCount() const {
    // An item with more fields than the list has columns widens the list to them; an array that a program gives the
    // list in storage mode shows in the columns that the list has.
    const DataBinding& binding = control_.Binding();
    LONG fields = 0;
    const bool growsWithItems = binding.DataMode() == vnlAddItem && binding.array && control_.Port().HasGrid();
    if (growsWithItems && FAILED(binding.array->Count(ColumnDimension, &fields))) fields = 0;
    return std::max<int>(ColumnCount(), fields);
}

int BindingHost::ApproxCount() const { return control_.Binding().approxCount; }

InterfacePtr<RowBuffer> BindingHost::CreateRowBuffer(int rows, std::vector<short> columns) {
    return MakeRowBuffer(control_, *this, rows, std::move(columns));
}

bool BindingHost::CanDeliverEvents() const { return control_.Events().CanDeliver(); }

HRESULT BindingHost::FireEvent(DISPID event, std::initializer_list<EventArgument> arguments) {
    return control_.FireEvent(event, arguments);
}

Variant BindingHost::BookmarkToVariant(const Blob& bookmark) { return control_.Binding().BookmarkToVariant(bookmark); }

void BindingHost::ShowEventError(DISPID event) { control_.DataErrors().ShowEventError(event); }

void BindingHost::PostGuardCleanup(DISPID event) {
    if (control_.Deferred().Post(msg::GuardCleanup, {}, event)) return;
    // Without a window there is nothing to refresh, but the guard must not refuse the next fetch too.
    auto* const cursor = static_cast<ControlCursor*>(control_.FindCursor(dispid::control::RowSource));
    if (cursor) cursor->ResetGuard(event, false);
}

bool BindingHost::HasEditedRow() const { return control_.Edits().editedRow != 0; }

int BindingHost::EditedRow() const { return control_.Edits().editedRow; }

bool BindingHost::IsAddingNewRow() const { return control_.Edits().addingNewRow; }

bool BindingHost::CommitCellEdit() { return !control_.Port().HasGrid() || control_.Port().Perform(msg::CommitEdit); }

HRESULT BindingHost::WritePendingValues(ControlCursor& cursor, bool fromPosition) {
    return control_.Edits().WritePendingValues(cursor, fromPosition);
}

HRESULT BindingHost::SetCellValue(int column, const Variant& value) {
    // The cursor's own record already holds a value that it hands over while no row is current.
    const HRESULT kept = control_.Edits().SetCellValue(column, value);
    return kept == RowEdits::NoRowForValue ? S_OK : kept;
}

int BindingHost::FirstVisibleRow() const { return control_.Rows().FirstVisibleRow(); }

void BindingHost::FlushGridMessages() { control_.Deferred().FlushGridMessages(); }

void BindingHost::ReportDataError(HRESULT failure) {
    control_.DataErrors().ReportDataError(failure, error::DataAccess, true);
}

bool BindingHost::WakeCursor(bool afterPause) {
    // A timer's message comes only when no other message waits, so that a message box can still be answered.
    if (afterPause) return control_.Deferred().StartTimer(msg::CursorQueueTimer, msg::CursorQueuePause);
    return control_.Deferred().PostOnce(msg::ProcessCursorQueue);
}

HRESULT BindingHost::FollowNotification(ControlCursor& cursor, CursorCode code, const CursorArgs& args,
                                        const VARIANT* value) {
    return NotificationFollower(control_, cursor).Follow(code, args, value);
}

void BindingHost::HoldInsertedRow() {
    const int row = control_.Rows().CurrentRow();
    control_.Port().Perform(msg::SetCurrentRowQuietly, false, 0);
    control_.Port().Perform(msg::RepaintRecordSelector, row);
}

const RowBlockSourceList& BindingHost::RowBlockSources() const { return control_.Outlets().RowBlockSources(); }

}  // namespace vtl
