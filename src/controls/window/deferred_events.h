#pragma once

#include "controls/window/control_messages.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

class BoundControl;

/// What a control puts off: until its window's queue is next read, or until its events are thawed.
class DeferredEvents {
public:
    explicit DeferredEvents(BoundControl& control) : control_(control) {}

    /// Queues a message for the control window; false without one.
    template <class R, class W, class L>
    bool Post(GridMessage<R(W, L)> message, wire::Argument<W> w = {}, wire::Argument<L> l = {}) const {
        return ControlWindow().Post(message, w, l);
    }
    /// The same, in place of any message of that number that is still waiting.
    template <class R, class W, class L>
    bool PostOnce(GridMessage<R(W, L)> message, wire::Argument<W> w = {}, wire::Argument<L> l = {}) const {
        Withdraw(message.number);
        return Post(message, w, l);
    }
    /// Takes the waiting messages of that number out of the queue.
    void Withdraw(UINT message) const;
    /// Has the control window receive WM_TIMER with that id after a pause, until `StopTimer`; false without a window.
    bool StartTimer(UINT_PTR id, UINT milliseconds) const;
    void StopTimer(UINT_PTR id) const;

    void PostFirstRowChange(int splitIndex) const;
    void PostLeftColChange(int splitIndex) const;
    void PostRowAdded() const;
    /// Fires an event whose message has arrived.
    void Fire(DeferredEvent event, int splitIndex) const;

    /// These two run at the thaw, unless an event is firing then.
    void InitAtThaw();
    void SyncRowPositionAtThaw();
    /// Makes the grid read its cells again at the thaw.
    void RepaintAtThaw();
    /// Has the rows looked for again at the thaw.
    void RefreshAtThaw();

    /// Dispatches the grid's waiting messages, and then paints. Does nothing inside itself.
    void FlushGridMessages();
    /// For a scope, `FlushGridMessages` does nothing.
    ScopedValue<bool> SuspendFlushing() { return {flushing_, true}; }

private:
    WindowTarget ControlWindow() const;
    void AwaitThaw(bool& pending);
    void OnThaw();

    BoundControl& control_;
    bool initPending_ = false;
    bool rowPositionPending_ = false;
    bool repaintPending_ = false;
    bool refreshPending_ = false;
    bool flushing_ = false;
};

}  // namespace vtl
