#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "framework/automation/event_argument.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class AutoObject;
class MemberTable;

/// The sinks of a control's event interface, and the delivery of events to them.
class SinkList {
public:
    /// `events` describes the event interface and must outlive the list; with null nothing is declared. `errorTarget`
    /// records the exception of a sink that fails.
    explicit SinkList(const MemberTable* events, AutoObject* errorTarget = nullptr);

    /// Answers the cookie, which is never given out again.
    DWORD Advise(IDispatch& sink);
    [[nodiscard]] HRESULT Unadvise(DWORD cookie);
    void RemoveAll();
    bool HasSinks() const { return !connections_.empty(); }

    /// Freezes are counted. Events fired meanwhile are dropped.
    void Freeze(bool freeze);
    bool IsFrozen() const { return freezeCount_ > 0; }
    bool CanDeliver() const { return HasSinks() && !IsFrozen(); }
    /// Runs once at the last thaw, and replaces an earlier callback.
    void SetDeferredCallback(std::function<void()> callback) { deferredCallback_ = std::move(callback); }

    /// For script hosts that can only write to a VARIANT: arguments by reference go out as references to VARIANTs,
    /// and are converted back afterwards.
    void SetByReferenceMode(bool on) { byReferenceMode_ = on; }

    /// Calls the sinks in order until one answers other than S_OK, and answers what the last one did.
    /// An event that the interface does not declare is DISP_E_MEMBERNOTFOUND. A handler may do anything: keep the
    /// list's owner alive across the call.
    HRESULT FireEvent(DISPID dispid, std::span<const EventArgument> arguments);
    HRESULT FireEvent(DISPID dispid, std::initializer_list<EventArgument> arguments = {}) {
        return FireEvent(dispid, std::span(arguments.begin(), arguments.size()));
    }

private:
    struct Connection {
        DWORD cookie;
        InterfacePtr<IDispatch> sink;
    };

    HRESULT Deliver(DISPID dispid, DISPPARAMS parameters);

    const MemberTable* events_;
    AutoObject* errorTarget_;
    std::vector<Connection> connections_;
    DWORD lastCookie_ = 0;
    int freezeCount_ = 0;
    std::function<void()> deferredCallback_;
    bool byReferenceMode_ = false;
};

}  // namespace vtl
