#pragma once

#include <memory>
#include <string>
#include <vector>

#include "companions/rowset/row_position.h"

namespace vtl::test {

/// Counts the calls that consumers make of a provider, so that the Nth of them can fail as a real provider's may. A
/// data source, the rowsets that it hands out and their row positions count on one. Calls that release are not
/// counted: a consumer has no answer to their failure.
struct FailingCalls {
    /// Counts a call, and answers whether it is the one to fail, which then records an error as a provider does.
    bool Fails(const char* method);
    /// Whether the call to fail has been reached.
    bool Met() const { return failingCall != 0 && calls >= failingCall; }

    /// The call of this number, counted from 1, fails with E_FAIL and an error record; 0 fails none.
    int failingCall = 0;
    int calls = 0;
    /// The method whose call failed.
    std::string failedCall;
    /// While set, the name of every call counted, in order.
    bool logging = false;
    std::vector<std::string> log;
};

/// A connection point of the provider whose Advise counts, as "IConnectionPoint::Advise" and the name of its owner.
class CountingConnectionPoint final : public ComObject<IConnectionPoint> {
public:
    CountingConnectionPoint(InterfacePtr<IConnectionPoint> point, std::string owner,
                            std::shared_ptr<FailingCalls> failing)
        : point_(std::move(point)), advise_("IConnectionPoint::Advise of the " + owner), failing_(std::move(failing)) {}

    /// Wraps what a FindConnectionPoint gave back, in place; a failure stays as it is.
    static HRESULT Wrap(HRESULT found, IConnectionPoint** point, const std::string& owner,
                        const std::shared_ptr<FailingCalls>& failing);

    STDMETHODIMP GetConnectionInterface(IID* iid) override { return point_->GetConnectionInterface(iid); }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override {
        return point_->GetConnectionPointContainer(container);
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override { return point_->Unadvise(cookie); }
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override {
        return point_->EnumConnections(connections);
    }

private:
    InterfacePtr<IConnectionPoint> point_;
    std::string advise_;
    std::shared_ptr<FailingCalls> failing_;
};

/// What a data source hands out as a member's row position: it counts each call, and leaves the work to the one
/// that it wraps.
class CountingRowPosition final : public ComObject<IRowPosition, IConnectionPointContainer> {
public:
    CountingRowPosition(InterfacePtr<RowPosition> position, std::shared_ptr<FailingCalls> failing)
        : position_(std::move(position)), failing_(std::move(failing)) {}

    STDMETHODIMP ClearRowPosition() override;
    STDMETHODIMP GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) override;
    STDMETHODIMP GetRowset(REFIID iid, IUnknown** rowset) override;
    STDMETHODIMP Initialize(IUnknown* rowset) override;
    STDMETHODIMP SetRowPosition(HCHAPTER chapter, HROW row, DBPOSITIONFLAGS flags) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
    InterfacePtr<RowPosition> position_;
    std::shared_ptr<FailingCalls> failing_;
};

}  // namespace vtl::test
