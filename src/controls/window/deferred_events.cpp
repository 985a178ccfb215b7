#include "controls/window/deferred_events.h"

#include <vector>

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

bool DeferredEvents::StartTimer(UINT_PTR id, UINT milliseconds) const {
    const HWND window = control_.RealWindow();
    return window && SetTimer(window, id, milliseconds, nullptr) != 0;
}

void DeferredEvents::StopTimer(UINT_PTR id) const {
    if (const HWND window = control_.RealWindow()) KillTimer(window, id);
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
    const HWND window = control_.RealWindow();
    // Only what waits now: a handler that posts again each time must not keep the caller here.
    std::vector<MSG> waiting;
    for (MSG message; TakeMessage(message, window, FirstGridMessage, LastGridMessage);) waiting.push_back(message);
    std::vector<MSG> later;
    for (MSG& message : waiting) {
        // Deferred events fire from the message loop, once the call that caused them has returned.
        if (message.message == msg::FireDeferredEvent.number) {
            later.push_back(message);
        } else if (control_.RealWindow() == window) {
            DispatchMessageA(&message);
        }
    }
    if (!window || control_.RealWindow() != window) return;
    for (const MSG& message : later) PostMessageA(window, message.message, message.wParam, message.lParam);
    // Painting once, and not for as long as a paint waits: a Paint handler may ask for another each time.
    UpdateWindow(window);
}

}  // namespace vtl
