/*
 * Picks the provider call that is to fail, and puts row positions and connection points behind
 * wrappers that ask for that choice. A counted method asks Fails first: the chosen call returns
 * E_FAIL with its outputs cleared and never reaches the wrapped object, and the others are
 * forwarded. Wrappers that were given the same FailingCalls share one count, so the number of a
 * call depends on the order of calls across all of them.
 */
#include "support/provider/failing_calls.h"

#include "support/provider/error_records.h"

namespace vtl::test {

bool FailingCalls::Fails(const char* method) {
    if (logging) log.emplace_back(method);
    // The count rises before the comparison, so the first call is number 1 and a failingCall of 0
    // matches none. With failingCall 3, calls 1 and 2 go through, call 3 fails and call 4 goes
    // through again.
    if (++calls != failingCall) return false;
    failedCall = method;
    RaiseProviderError(E_FAIL, {{.description = L"The provider was told to fail this call."}});
    return true;
}

HRESULT CountingConnectionPoint::Wrap(HRESULT found, IConnectionPoint** point, const std::string& owner,
                                      const std::shared_ptr<FailingCalls>& failing) {
    if (FAILED(found) || !point || !*point) return found;
    // The found reference moves into `inner` without an AddRef, and Detach gives the wrapper's
    // reference to the caller, who still has exactly one to release.
    InterfacePtr<IConnectionPoint> inner;
    *inner.Put() = std::exchange(*point, nullptr);
    *point = MakeCom<CountingConnectionPoint>(std::move(inner), owner, failing).Detach();
    return found;
}

STDMETHODIMP CountingConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (failing_->Fails(advise_.c_str())) {
        if (cookie) *cookie = 0;
        return E_FAIL;
    }
    return point_->Advise(sink, cookie);
}

STDMETHODIMP CountingRowPosition::ClearRowPosition() {
    return failing_->Fails("IRowPosition::ClearRowPosition") ? E_FAIL : position_->ClearRowPosition();
}

STDMETHODIMP CountingRowPosition::GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) {
    if (failing_->Fails("IRowPosition::GetRowPosition")) {
        if (chapter) *chapter = DB_NULL_HCHAPTER;
        if (row) *row = DB_NULL_HROW;
        if (flags) *flags = DBPOSITION_NOROW;
        return E_FAIL;
    }
    return position_->GetRowPosition(chapter, row, flags);
}

STDMETHODIMP CountingRowPosition::GetRowset(REFIID iid, IUnknown** rowset) {
    if (failing_->Fails("IRowPosition::GetRowset")) {
        if (rowset) *rowset = nullptr;
        return E_FAIL;
    }
    return position_->GetRowset(iid, rowset);
}

STDMETHODIMP CountingRowPosition::Initialize(IUnknown* rowset) {
    return failing_->Fails("IRowPosition::Initialize") ? E_FAIL : position_->Initialize(rowset);
}

STDMETHODIMP CountingRowPosition::SetRowPosition(HCHAPTER chapter, HROW row, DBPOSITIONFLAGS flags) {
    return failing_->Fails("IRowPosition::SetRowPosition") ? E_FAIL : position_->SetRowPosition(chapter, row, flags);
}

STDMETHODIMP CountingRowPosition::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (points) *points = nullptr;
    return failing_->Fails("IRowPosition::EnumConnectionPoints") ? E_FAIL : position_->EnumConnectionPoints(points);
}

STDMETHODIMP CountingRowPosition::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (failing_->Fails("IRowPosition::FindConnectionPoint")) {
        if (point) *point = nullptr;
        return E_FAIL;
    }
    return CountingConnectionPoint::Wrap(position_->FindConnectionPoint(iid, point), point, "row position", failing_);
}

}  // namespace vtl::test
