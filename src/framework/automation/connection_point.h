#pragma once

#include <vector>

#include "framework/automation/interface_part.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// What the connection points of an object have in common: all but keeping their sinks.
class ConnectionPointPart : public InterfacePart<IConnectionPoint, IUnknown> {
public:
    ConnectionPointPart(IUnknown& owner, REFIID sinkIid) : InterfacePart(owner), sinkIid_(sinkIid) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

protected:
    const IID sinkIid_;
};

/// A connection point whose cookies number its slots, so that a freed one is used again.
class CuConnectionPoint : public ConnectionPointPart {
public:
    using ConnectionPointPart::ConnectionPointPart;

    /// The sinks as the point's interface, in a counted copy: each may disconnect or release itself while it is called.
    std::vector<InterfacePtr<IUnknown>> Sinks() const;

    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;

private:
    std::vector<InterfacePtr<IUnknown>> slots_;
};

/// An object's connection points. It always has the one for IPropertyNotifySink.
class CuConnectionPointContainer final : public InterfacePart<IConnectionPointContainer, IUnknown> {
public:
    explicit CuConnectionPointContainer(IUnknown& owner);

    /// The point must be a member of the same object.
    void Add(IConnectionPoint& point) { points_.push_back(&point); }
    CuConnectionPoint& PropertyNotifyPoint() { return propertyNotifyPoint_; }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

private:
    CuConnectionPoint propertyNotifyPoint_;
    std::vector<IConnectionPoint*> points_;
};

}  // namespace vtl
