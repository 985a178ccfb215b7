/*
 * Carries the announcements of a change to the connected sinks and gathers their refusals. Perform
 * asks first, makes the change and then tells the outcome; Ask and Tell serve callers that make
 * the change themselves. All of them go through Announce, which works on a copy of the sinks
 * because a sink can call back in.
 */
#include "companions/rowset/notify_point.h"

#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

bool NotifyPoint::Announce(const Announcement& announcement, DBEVENTPHASE phase, bool cantDeny) {
    // A sink may drop the last outside reference to the container, which would destroy this member
    // in mid-loop.
    const InterfacePtr alive(&container_);
    // Counts nested announcements, so IsNotifying stays true until the outermost one ends.
    const ScopedValue notifying(depth_, depth_ + 1);
    // A sink may connect and disconnect sinks, itself included.
    for (const auto& [cookie, sink] : std::map(sinks_)) {
        // The copy keeps each sink alive, and the lookup passes over those disconnected since the
        // loop began. Only S_FALSE refuses; an error code does not.
        if (sinks_.contains(cookie) && announcement(*sink, phase, cantDeny) == S_FALSE && !cantDeny) return false;
    }
    return true;
}

bool NotifyPoint::Ask(const Announcement& announcement) {
    const bool okToDo = manner.skipsOkToDo || Announce(announcement, DBEVENTPHASE_OKTODO, manner.cantDeny);
    if (okToDo && Announce(announcement, DBEVENTPHASE_ABOUTTODO, manner.cantDeny)) return true;
    // Goes to every connected sink, also to those that the refusal kept from being asked.
    Tell(announcement, DBEVENTPHASE_FAILEDTODO);
    return false;
}

void NotifyPoint::Tell(const Announcement& announcement, DBEVENTPHASE phase) { Announce(announcement, phase, true); }

HRESULT NotifyPoint::Perform(const Announcement& announcement, const std::function<HRESULT()>& change) {
    const InterfacePtr alive(&container_);
    if (!Ask(announcement)) return DB_E_CANCELED;
    const HRESULT result = Guard(change);
    // A successful change is told twice, SYNCHAFTER before DIDEVENT; a failed one only as
    // FAILEDTODO.
    if (SUCCEEDED(result)) Tell(announcement, DBEVENTPHASE_SYNCHAFTER);
    Tell(announcement, SUCCEEDED(result) ? DBEVENTPHASE_DIDEVENT : DBEVENTPHASE_FAILEDTODO);
    return result;
}

HRESULT NotifyPoint::Offer(REFIID events, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    return events == events_ ? InterfacePtr<IConnectionPoint>(this).CopyTo(point) : CONNECT_E_NOCONNECTION;
}

STDMETHODIMP NotifyPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Container interfaces are not reachable from here: the point shares the container's count,
    // not its identity.
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
    return InterfacePtr<IConnectionPoint>(this).CopyTo(out);
}

STDMETHODIMP NotifyPoint::GetConnectionInterface(IID* events) {
    if (!events) return E_POINTER;
    *events = events_;
    return S_OK;
}

STDMETHODIMP NotifyPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    return InterfacePtr(&container_).CopyTo(container);
}

STDMETHODIMP NotifyPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    if (sinks_.size() >= limit_) return CONNECT_E_ADVISELIMIT;
    return Guard([&] {
        const auto events = Query<IUnknown>(sink, events_);
        if (!events) return CONNECT_E_CANNOTCONNECT;
        // Cookies start at 1, so the 0 set above never stands for a connection.
        sinks_.emplace(++lastCookie_, events);
        *cookie = lastCookie_;
        return S_OK;
    });
}

// The extracted node is destroyed after it has left the map, so a sink released by it no longer
// finds itself connected.
STDMETHODIMP NotifyPoint::Unadvise(DWORD cookie) { return sinks_.extract(cookie) ? S_OK : CONNECT_E_NOCONNECTION; }

}  // namespace vtl
