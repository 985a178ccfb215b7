// Making a control's cursor, and adopting it whenever it opens or changes.

#include "controls/binding/data_binding.h"

#include "controls/binding/binding_host.h"
#include "controls/binding/data_outlets.h"
#include "controls/binding/display_refresh.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/row_selection.h"
#include "data/binding/control_cursor.h"
#include "data/unbound/unbound_cursor.h"
#include "framework/server/class_info.h"
#include "framework/win32/scope_exit.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/events.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

void ReportMissingCompanion(BoundControl& control) {
    const std::string file(control.GetClassInfo().GetName(NameKind::CompanionFile).View());
    const std::string product(control.GetUserTypeName().View());
    MessageBeep(MB_ICONEXCLAMATION);
    control.DataErrors().ShowWarning("DLL module " + file +
                                     " is missing, corrupt or incompatible with the current version of " + product +
                                     ".\n\r\n\rDataMode will be set to vngBound.");
}

}  // namespace

DataBinding::DataBinding(BoundControl& control) : control_(control), host_(std::make_unique<BindingHost>(control)) {}

DataBinding::~DataBinding() = default;

CursorHost& DataBinding::Host() const { return *host_; }

bool DataBinding::InDataEvent() const { return host_->InDataEvent(); }

bool DataBinding::Postpone(std::function<void()> work, std::string_view subject, WhileRunning whileRunning) {
    return host_->Postpone(std::move(work), subject, whileRunning);
}

void DataBinding::RunPostponedWork() { host_->RunPostponedWork(); }

ControlCursor* DataBinding::CreateCursor(DISPID source, DISPID member, bool passive) {
    ControlCursor* const cursor =
        passive ? DataCursor::Create<PassiveControlCursor>(Host()) : DataCursor::Create<ControlCursor>(Host());
    ScopeExit abandon([&] { cursor->Destroy(); });
    cursor->Init(source);
    cursor->memberKey = member;
    if (!passive && !IsBoundMode()) {
        cursor->AttachUnbound(dataMode_);
        // Opening fires events, and a handler that changes the data mode has made a cursor of its own.
        if (control_.FindCursor(source)) return nullptr;
    }
    abandon.Dismiss();
    return cursor;
}

void DataBinding::RecreateCursors() {
    const auto alive = control_.KeepAlive();
    control_.ReleaseCursors(true);
    control_.CreateCursors();
    control_.Outlets().AttachToSource();
}

std::shared_ptr<OleDbCursor> DataBinding::GetCursor() {
    auto* const unopened = static_cast<ControlCursor*>(control_.FindCursor(dispid::control::RowSource));
    if (!Cursor() && unopened) {
        const ScopedValue holding(holdFields, true);
        unopened->OpenFromOwner(Host());
    }
    return Cursor();
}

bool DataBinding::CanLeaveBoundMode() {
    if (control_.IsDesignTime() || CreateCompanion()) return true;
    ReportMissingCompanion(control_);
    return false;
}

void DataBinding::SetDataMode(DataModeConstants mode) {
    if (mode != vnlBound && !CanLeaveBoundMode()) mode = vnlBound;
    if (mode != vnlUnboundSt) control_.Outline().Release();
    if (std::exchange(dataMode_, mode) == mode) return;
    // The end of the first load makes the cursor, once the columns are there.
    if (control_.IsLoading() && !IsBoundMode() && !control_.State().loaded) return;
    RecreateCursors();
}

HRESULT DataBinding::Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark) {
    control_.DiscardPendingEdits();
    if (const auto former = Cursor()) former->CancelUpdate();
    if (source != dispid::control::RowSource) return S_OK;

    control_.Selection().Selected().Clear();
    control_.Selection().ForgetSaved();
    cursor_ = std::static_pointer_cast<OleDbCursor>(cursor ? cursor->KeepAlive() : nullptr);
    ResetFieldIndexCache();
    if (!cursor) return S_OK;

    control_.Refresh().SizeFetchWindow(*cursor);
    if (!control_.IsDesignTime()) return BindAtRunTime(*cursor, code, bookmark);
    if (IsBoundMode() && !holdFields) BindAtDesignTime(*cursor);
    return S_OK;
}

HRESULT DataBinding::BindAtRunTime(DataCursor& cursor, CursorCode code, const VARIANT* bookmark) {
    UpdateFetchedFields(0, true);
    cursor.SetBatchMode(true);
    cursor.SyncFromRowPosition();
    if (const auto companion = Query<CompanionPrivate>(IsBoundMode() ? nullptr : cursor.GetDataSource())) {
        companion->OnRebind(0);
    }

    HRESULT result = S_OK;
    if (columnsFollowFields) {
        result = AutoCreateColumns(cursor, IsBoundMode());
        UpdateFetchedFields(0, true);
    }
    if (code != CursorCode::ChapterChanged) FireRowSourceChanged();
    if (bookmark) {
        Blob row;
        row.AssignVariant(*bookmark);
        result = row.IsEmpty() ? error::InvalidBookmark : MoveCursorTo(row);
    }
    control_.Refresh().RefreshAfterRebind();
    return result;
}

void DataBinding::BindAtDesignTime(DataCursor& cursor) {
    if (control_.State().layoutType == LayoutType::Edited) {
        const DataErrorReporter& reporter = control_.DataErrors();
        if (reporter.ShowWarning(reporter.MessageText(message_id::ReplaceLayout), MB_OKCANCEL) == IDCANCEL) return;
    }
    AutoCreateColumns(cursor, true);
}

void DataBinding::ResyncUnbound() {
    if (const auto cursor = Cursor(); cursor && !IsBoundMode()) cursor->Resync();
}

void DataBinding::FireRowSourceChanged() {
    const auto cursor = Cursor();
    if (control_.IsDesignTime() || !IsBoundMode() || !cursor || !cursor->GetDataSource()) return;
    if (firingRowSourceChanged_) return;
    const auto alive = control_.KeepAlive();
    const ScopedValue firing(firingRowSourceChanged_, true);
    event::RowSourceChanged.Fire(control_);
}

std::uint32_t DataBinding::ExchangeFlag23(std::int8_t state) {
    const std::uint32_t former = (rowChangeState_ ? 0x1u : 0u) | (firingRowSourceChanged_ ? 0x100u : 0u);
    if (state != QueryRowChangeState) rowChangeState_ = state != 0;
    return former;
}

void DataBinding::OnGuardCleanup(DISPID event) {
    if (Postpone([this, event] { OnGuardCleanup(event); })) return;
    const auto cursor = std::static_pointer_cast<ControlCursor>(Cursor());
    if (cursor && cursor->ResetGuard(event, true)) control_.Refresh().RefreshIfIdle();
}

void DataBinding::OnClose() {
    if (control_.Outline().Store()) SetDataMode(vnlBound);
    const auto cursor = Cursor();
    if (cursor && cursor->GetDataSource()) cursor->OpenDataSource(nullptr, nullptr, nullptr);
}

}  // namespace vtl
