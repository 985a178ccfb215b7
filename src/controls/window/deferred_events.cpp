#include "controls/window/deferred_events.h"

#include "controls/binding/display_refresh.h"
#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/grid_messages.h"
#include "resources/events.h"

namespace vtl {
namespace {

/// Takes a waiting message. WM_QUIT passes every filter, and must stay for the application's own loop.
bool TakeMessage(MSG& message, HWND window, UINT first, UINT last) {
    if (!window || !PeekMessageA(&message, window, first, last, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
    return message.message != WM_QUIT;
}

}  // namespace

WindowTarget DeferredEvents::ControlWindow() const { return WindowTarget(control_.RealWindow()); }

void DeferredEvents::Withdraw(UINT message) const {
    for (MSG waiting; TakeMessage(waiting, control_.RealWindow(), message, message);) {
    }
}

void DeferredEvents::PostFirstRowChange(int splitIndex) const {
    Post(msg::FireDeferredEvent, DeferredEvent::FirstRowChange, splitIndex);
}

void DeferredEvents::PostLeftColChange(int splitIndex) const {
    Post(msg::FireDeferredEvent, DeferredEvent::LeftColChange, splitIndex);
}

void DeferredEvents::PostRowAdded() const { Post(msg::FireDeferredEvent, DeferredEvent::RowAdded); }

void DeferredEvents::Fire(DeferredEvent deferred, int splitIndex) const {
    switch (deferred) {
        case DeferredEvent::FirstRowChange: event::FirstRowChange.Fire(control_, splitIndex); break;
        case DeferredEvent::LeftColChange: event::LeftColChange.Fire(control_, splitIndex); break;
        case DeferredEvent::RowAdded: control_.Port().Perform(msg::UncheckCurrentRow); break;
    }
}

void DeferredEvents::InitAtThaw() { AwaitThaw(initPending_); }

void DeferredEvents::SyncRowPositionAtThaw() { AwaitThaw(rowPositionPending_); }

void DeferredEvents::RepaintAtThaw() { AwaitThaw(repaintPending_); }

void DeferredEvents::RefreshAtThaw() { AwaitThaw(refreshPending_); }

void DeferredEvents::AwaitThaw(bool& pending) {
    pending = true;
    control_.Events().SetDeferredCallback([this] { OnThaw(); });
}

void DeferredEvents::OnThaw() {
    const auto alive = control_.KeepAlive();
    if (std::exchange(refreshPending_, false)) control_.Refresh().OnThaw();
    if (std::exchange(initPending_, false) && !control_.IsFiring()) control_.OnInit();
    if (std::exchange(rowPositionPending_, false) && !control_.IsFiring()) control_.Refresh().SyncSharedRowPosition();
    if (std::exchange(repaintPending_, false)) control_.Port().Perform(msg::RefreshAll);
}

void DeferredEvents::FlushGridMessages() {
    if (flushing_) return;
    const auto alive = control_.KeepAlive();
    const ScopedValue flushing(flushing_, true);
    MSG message;
    while (TakeMessage(message, control_.RealWindow(), FirstGridMessage, LastGridMessage)) DispatchMessageA(&message);
    // Painting once, and not for as long as a paint waits: a Paint handler may ask for another each time.
    if (const HWND window = control_.RealWindow()) UpdateWindow(window);
}

}  // namespace vtl
