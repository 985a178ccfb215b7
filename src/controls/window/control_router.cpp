#include "controls/window/control_router.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/properties/layout_store.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/design_commands.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/util/pending_work.h"
#include "resources/events.h"

namespace vtl {
namespace {

DesignCommands* designCommands = nullptr;

void AddSystemMessages(ControlMessages& router) {
    router.OnRaw(WM_SIZE, [](BoundControl& control, WPARAM, LPARAM) {
        control.Refresh().ResizeFetchWindow(true);
        return std::nullopt;
    });
    router.OnRaw(WM_RBUTTONDOWN, [](BoundControl& control, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        DesignCommands* commands = GetDesignCommands();
        if (!commands || !control.IsDesignTime()) return std::nullopt;
        commands->ShowDesignContextMenu(control,
                                        {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    });
    // A menu's command has no window of its own.
    router.OnRaw(WM_COMMAND, [](BoundControl& control, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        DesignCommands* commands = GetDesignCommands();
        if (!commands || lParam != 0 || !control.IsDesignTime()) return std::nullopt;
        commands->OnDesignMenuCommand(control, LOWORD(wParam));
        return 0;
    });
    router.OnRaw(WM_TIMER, [](BoundControl& control, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (id != msg::CursorQueueTimer && id != msg::PostponedWorkTimer) return std::nullopt;
        control.Deferred().StopTimer(id);
        if (id == msg::PostponedWorkTimer) {
            control.Binding().RunPostponedWork();
        } else if (const auto cursor = control.Binding().Cursor()) {
            cursor->ProcessDeferred();
        }
        return 0;
    });
    router.OnRaw(WM_PAINT, [](BoundControl& control, WPARAM, LPARAM) {
        // A control that a designer has just dropped on a form is never loaded.
        if (control.IsDesignTime()) control.State().loaded = true;
        return std::nullopt;
    });
}

void SyncSharedRowPosition(BoundControl& control) {
    if (control.EventsUnfrozen()) {
        control.Refresh().SyncSharedRowPosition();
    } else {
        control.Deferred().SyncRowPositionAtThaw();
    }
}

void AddPostedMessages(ControlMessages& router) {
    router.On(msg::FireDeferredEvent, [](BoundControl& control, DeferredEvent event, int splitIndex) {
        control.Deferred().Fire(event, splitIndex);
    });
    router.On(msg::FirePostEvent, [](BoundControl& control, int id) { event::PostEvent.Fire(control, id); });
    router.On(msg::SyncVisibleRows, [](BoundControl& control) { control.Refresh().SyncVisibleRows(); });
    router.On(msg::ResizeFetchWindow, [](BoundControl& control) { control.Refresh().ResizeFetchWindow(false); });
    router.On(msg::SyncSharedRowPosition, SyncSharedRowPosition);
    router.On(msg::GuardCleanup, [](BoundControl& control, DISPID event) { control.Binding().OnGuardCleanup(event); });
    router.On(msg::RunPostponedWork, [](BoundControl& control) { control.Binding().RunPostponedWork(); });
    router.On(msg::SettlePendingWork, [](BoundControl&) { PendingWork::Settle(); });
    router.On(msg::LayoutDownloaded, [](BoundControl& control) { control.Layouts().OnLayoutDownloaded(); });
    router.On(msg::ProcessCursorQueue, [](BoundControl& control) {
        if (const auto cursor = control.Binding().Cursor()) cursor->ProcessDeferred();
    });
    router.On(msg::RowsetChanged, [](BoundControl& control, bool changed) {
        if (const auto cursor = control.Binding().Cursor(); cursor && changed) {
            cursor->Notify(CursorCode::RowsetChanged);
        }
    });
}

ControlMessages BuildRouter() {
    ControlMessages router;
    AddSystemMessages(router);
    AddPostedMessages(router);
    AddRowRequests(router);
    AddEditRequests(router);
    AddPaintRequests(router);
    AddDragMessages(router);
    AddGridNotifications(router);
    return router;
}

}  // namespace

DesignCommands* GetDesignCommands() { return designCommands; }
void SetDesignCommands(DesignCommands* commands) { designCommands = commands; }

const ControlMessages& ControlRouter() {
    static const ControlMessages router = BuildRouter();
    return router;
}

}  // namespace vtl
