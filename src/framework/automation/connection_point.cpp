/*
 * Lets other objects find an object's connection points by interface id and register sinks with
 * them. A client gets a point from FindConnectionPoint, Advise keeps its sink in a slot and
 * returns a cookie, and Unadvise empties that slot again. Whoever fires an event works through the
 * copy that `Sinks` returns.
 */
#include "framework/automation/connection_point.h"

#include <algorithm>

#include "framework/win32/guard.h"

namespace vtl {

HRESULT ConnectionPointPart::QueryInterface(REFIID iid, void** out) {
    const HRESULT own = QuerySelf(iid, out, IID_IConnectionPoint);
    // Only E_NOINTERFACE passes the request on to the owner; any other outcome stands.
    return own == E_NOINTERFACE ? owner_.QueryInterface(iid, out) : own;
}

HRESULT ConnectionPointPart::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = sinkIid_;
    return S_OK;
}

HRESULT ConnectionPointPart::GetConnectionPointContainer(IConnectionPointContainer** container) {
    return owner_.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
}

HRESULT ConnectionPointPart::EnumConnections(IEnumConnections** connections) {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
}

std::vector<InterfacePtr<IUnknown>> CuConnectionPoint::Sinks() const {
    auto sinks = slots_;
    std::erase(sinks, nullptr);
    return sinks;
}

HRESULT CuConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;
    return Guard([&] {
        InterfacePtr<IUnknown> typed;
        // Asked for before a slot is chosen, so a sink without the interface changes nothing.
        VTL_RETURN_IF_FAILED(sink->QueryInterface(sinkIid_, typed.PutVoid()));
        // The first empty slot is taken before the vector grows. With slots 0 and 2 in use, a new
        // sink goes into slot 1 and gets cookie 2; cookies are one above the slot, which keeps 0
        // free to mean no connection.
        auto slot = std::find(slots_.begin(), slots_.end(), nullptr);
        if (slot == slots_.end()) slot = slots_.emplace(slot);
        *slot = std::move(typed);
        *cookie = static_cast<DWORD>(slot - slots_.begin()) + 1;
        return S_OK;
    });
}

HRESULT CuConnectionPoint::Unadvise(DWORD cookie) {
    if (cookie == 0 || cookie > slots_.size() || !slots_[cookie - 1]) return E_FAIL;
    // The slot is emptied, not erased, since erasing would shift later sinks away from their
    // cookies. A second call with the same cookie then fails, unless a new sink has taken the
    // slot.
    slots_[cookie - 1].Clear();
    return S_OK;
}

CuConnectionPointContainer::CuConnectionPointContainer(IUnknown& owner)
    : InterfacePart(owner), propertyNotifyPoint_(owner, IID_IPropertyNotifySink), points_{&propertyNotifyPoint_} {}

HRESULT CuConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (points) *points = nullptr;
    return E_NOTIMPL;
}

HRESULT CuConnectionPointContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (IConnectionPoint* point : points_) {
        if (IID offered; SUCCEEDED(point->GetConnectionInterface(&offered)) && offered == iid) {
            return InterfacePtr(point).CopyTo(out);
        }
    }
    return E_NOINTERFACE;
}

}  // namespace vtl
