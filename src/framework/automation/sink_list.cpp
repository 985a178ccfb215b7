/*
 * Keeps the connected sinks and carries events to them in order of connection. FireEvent finds the
 * event's description, packs the arguments once, lets Deliver hand the same package to one sink
 * after another, and then writes by-reference results back. Handlers may connect, disconnect or
 * freeze while this runs, so the code never relies on the list staying as it was across a call.
 */
#include "framework/automation/sink_list.h"

#include <algorithm>

#include "framework/automation/auto_object.h"
#include "framework/automation/event_parameters.h"
#include "framework/win32/com_text.h"
#include "framework/win32/guard.h"

namespace vtl {

SinkList::SinkList(const MemberTable* events, AutoObject* errorTarget) : events_(events), errorTarget_(errorTarget) {}

DWORD SinkList::Advise(IDispatch& sink) {
    connections_.push_back({++lastCookie_, InterfacePtr(&sink)});
    return lastCookie_;
}

HRESULT SinkList::Unadvise(DWORD cookie) {
    const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
    if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
    // The sink is released only when the list is in order again: its destructor may come back here.
    const Connection ended = std::move(*found);
    connections_.erase(found);
    return S_OK;
}

// The list is already empty when the old sinks are released, so a destructor that calls back finds
// no connections.
void SinkList::RemoveAll() { std::exchange(connections_, {}); }

void SinkList::Freeze(bool freeze) {
    if (freeze) {
        ++freezeCount_;
    } else if (freezeCount_ > 0 && --freezeCount_ == 0) {
        // The callback is taken out before it runs, so it can set a new one. Two freezes need two
        // thaws, and a surplus thaw does nothing.
        if (const auto callback = std::exchange(deferredCallback_, nullptr)) callback();
    }
}

HRESULT SinkList::FireEvent(DISPID dispid, std::span<const EventArgument> arguments) {
    // This comes before the lookup, so without sinks or while frozen even an undeclared event
    // answers S_OK.
    if (!CanDeliver()) return S_OK;
    const MemberEntry* event = events_ ? events_->Find(dispid) : nullptr;
    if (!event || !event->method) return DISP_E_MEMBERNOTFOUND;

    EventParameters parameters;
    VTL_RETURN_IF_FAILED(parameters.Pack(event->parameters, arguments, byReferenceMode_));
    const HRESULT answer = Deliver(dispid, parameters.Get());
    // This runs after a failed delivery too, so what the handlers wrote before the failure still
    // reaches the caller.
    parameters.WriteBack();
    return answer;
}

HRESULT SinkList::Deliver(DISPID dispid, DISPPARAMS parameters) {
    // The copy keeps each sink referenced during its own Invoke, even if it disconnects itself
    // there. Sinks that connect meanwhile miss this event.
    for (const auto& [cookie, sink] : std::vector(connections_)) {
        // An earlier handler may have disconnected this sink.
        if (std::ranges::find(connections_, cookie, &Connection::cookie) == connections_.end()) continue;

        ExcepInfo exception;
        UINT argumentError = 0;
        const HRESULT answer =
            sink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, &exception, &argumentError);
        if (FAILED(answer) && errorTarget_) {
            // A sink may leave its texts to be filled in only when somebody wants them.
            if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
            errorTarget_->SetErrorFromException(answer, exception);
        }
        if (answer != S_OK) return answer;
    }
    return S_OK;
}

}  // namespace vtl
