#include "support/provider/failing_calls.h"

#include "support/provider/error_records.h"

namespace vtl::test {

bool FailingCalls::Fails(const char* method) {
    if (logging) log.emplace_back(method);
    if (++calls != failingCall) return false;
    failedCall = method;
    RaiseProviderError(E_FAIL, {{.description = L"The provider was told to fail this call."}});
    return true;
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
    return position_->FindConnectionPoint(iid, point);
}

}  // namespace vtl::test
