#pragma once

#include <functional>
#include <limits>
#include <map>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/ole_db.h"

namespace vtl {

/// The one connection point of a rowset or row position, which announces changes in OLE DB's phases. It is a member of
/// its container and shares that object's reference count.
class NotifyPoint final : public IConnectionPoint {
public:
    /// Calls one sink, which is the point's interface, for one phase.
    using Announcement = std::function<HRESULT(IUnknown& sink, DBEVENTPHASE phase, BOOL cantDeny)>;

    /// How the point announces a change that can be refused. Real providers differ here.
    struct Manner {
        bool cantDeny = false;     ///< Every phase is announced as one that cannot be refused.
        bool skipsOkToDo = false;  ///< The first phase is left out.
    };

    NotifyPoint(IConnectionPointContainer& container, REFIID events) : container_(container), events_(events) {}

    /// Asks every sink in the two phases before a change. After a refusal all are told that it failed.
    [[nodiscard]] bool Ask(const Announcement& announcement);
    /// Tells every sink of a phase that cannot be refused.
    void Tell(const Announcement& announcement, DBEVENTPHASE phase);
    /// Makes a change within all its phases. Answers the change's result, or DB_E_CANCELED when a sink refuses.
    [[nodiscard]] HRESULT Perform(const Announcement& announcement, const std::function<HRESULT()>& change);

    bool IsNotifying() const { return depth_ > 0; }
    Manner manner;
    size_t SinkCount() const { return sinks_.size(); }
    /// Advise fails once this many sinks are connected.
    void SetLimit(size_t limit) { limit_ = limit; }
    /// The container's FindConnectionPoint.
    HRESULT Offer(REFIID events, IConnectionPoint** point);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return container_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return container_.Release(); }
    STDMETHODIMP GetConnectionInterface(IID* events) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    bool Announce(const Announcement& announcement, DBEVENTPHASE phase, bool cantDeny);

    IConnectionPointContainer& container_;
    IID events_;
    std::map<DWORD, InterfacePtr<IUnknown>> sinks_;
    DWORD lastCookie_ = 0;
    size_t limit_ = std::numeric_limits<size_t>::max();
    int depth_ = 0;
};

}  // namespace vtl
