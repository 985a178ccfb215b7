/*
 * Puts a call counter in front of an in-memory stream, storage or property bag. Each method first
 * asks the shared budget whether this call is the one to fail; if so it returns an error without
 * reaching the inner object, otherwise it forwards the call and passes the inner result on.
 * Streams and storages opened through a storage, and clones of a stream, come back wrapped on the
 * same budget, so one count runs through a whole save or load in call order. Nothing resets that
 * count, so each run needs a budget of its own.
 */
#include "robustness/partners/failing_media.h"

#include "framework/win32/guard.h"

namespace vtl::test {

// With `failingCall` = 12, calls 1 to 11 answer false, the twelfth stores its method name and
// answers true, and the thirteenth answers false again.
bool CallBudget::Fails(const char* method) {
    // The count rises before the comparison, so the first call is number 1 and a `failingCall` of
    // 0 never matches: a default budget only counts.
    if (++calls != failingCall) return false;
    failed = method;
    return true;
}

// The stream fails as a device does: a read with a read fault, a write as if the medium were full.

STDMETHODIMP FailingStream::Read(void* to, ULONG size, ULONG* read) {
    // The count is taken before the inner stream is reached, so a failed read leaves `to`, `read`
    // and the stream position untouched.
    return budget_->Fails("Read") ? STG_E_READFAULT : inner_->Read(to, size, read);
}

// A failed write stores nothing at all, not even a part, and leaves `written` unset.
STDMETHODIMP FailingStream::Write(const void* from, ULONG size, ULONG* written) {
    return budget_->Fails("Write") ? STG_E_MEDIUMFULL : inner_->Write(from, size, written);
}

STDMETHODIMP FailingStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    return budget_->Fails("Seek") ? STG_E_SEEKERROR : inner_->Seek(move, origin, position);
}

STDMETHODIMP FailingStream::SetSize(ULARGE_INTEGER size) {
    return budget_->Fails("SetSize") ? STG_E_MEDIUMFULL : inner_->SetSize(size);
}

// Counts as one call however much it copies, since the inner stream reads itself and not this
// wrapper. `to` is passed as given, so calls on it are counted if it is a wrapper too.
STDMETHODIMP FailingStream::CopyTo(IStream* to, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    return budget_->Fails("CopyTo") ? STG_E_READFAULT : inner_->CopyTo(to, size, read, written);
}

STDMETHODIMP FailingStream::Commit(DWORD flags) {
    return budget_->Fails("Commit") ? STG_E_MEDIUMFULL : inner_->Commit(flags);
}

STDMETHODIMP FailingStream::Revert() { return budget_->Fails("Revert") ? E_FAIL : inner_->Revert(); }

STDMETHODIMP FailingStream::LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) {
    return budget_->Fails("LockRegion") ? STG_E_LOCKVIOLATION : inner_->LockRegion(offset, size, type);
}

STDMETHODIMP FailingStream::UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) {
    return budget_->Fails("UnlockRegion") ? STG_E_LOCKVIOLATION : inner_->UnlockRegion(offset, size, type);
}

STDMETHODIMP FailingStream::Stat(STATSTG* status, DWORD flags) {
    return budget_->Fails("Stat") ? STG_E_ACCESSDENIED : inner_->Stat(status, flags);
}

STDMETHODIMP FailingStream::Clone(IStream** copy) {
    if (budget_->Fails("Clone")) return E_OUTOFMEMORY;
    InterfacePtr<IStream> inner;
    // A real failure of the inner clone returns here, before `copy` is assigned.
    VTL_RETURN_IF_FAILED(inner_->Clone(inner.Put()));
    *copy = MakeCom<FailingStream>(std::move(inner), budget_).Detach();
    return S_OK;
}

// `opened` is the result of the inner call, which has already filled `stream` by the time this
// runs. The wrapper takes over that reference, and the caller receives the wrapper's own in its
// place.
HRESULT FailingStorage::WrapStream(HRESULT opened, IStream** stream) const {
    if (FAILED(opened)) return opened;
    *stream = MakeCom<FailingStream>(InterfacePtr<IStream>::Adopt(*stream), budget_).Detach();
    // Returns `opened` and not S_OK, so that a success code other than S_OK still reaches the
    // caller.
    return opened;
}

HRESULT FailingStorage::WrapStorage(HRESULT opened, IStorage** storage) const {
    if (FAILED(opened)) return opened;
    *storage = MakeCom<FailingStorage>(InterfacePtr<IStorage>::Adopt(*storage), budget_).Detach();
    return opened;
}

// The two unnamed parameters are reserved by COM; the inner storage gets zeros whatever the caller
// passed.
STDMETHODIMP FailingStorage::CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) {
    if (budget_->Fails("CreateStream")) return STG_E_MEDIUMFULL;
    return WrapStream(inner_->CreateStream(name, mode, 0, 0, stream), stream);
}

STDMETHODIMP FailingStorage::OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) {
    // Returns before the inner call, so `stream` keeps the value the caller gave it.
    if (budget_->Fails("OpenStream")) return STG_E_READFAULT;
    return WrapStream(inner_->OpenStream(name, nullptr, mode, 0, stream), stream);
}

STDMETHODIMP FailingStorage::CreateStorage(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStorage** storage) {
    if (budget_->Fails("CreateStorage")) return STG_E_MEDIUMFULL;
    return WrapStorage(inner_->CreateStorage(name, mode, 0, 0, storage), storage);
}

STDMETHODIMP FailingStorage::OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB excluded, DWORD,
                                         IStorage** storage) {
    if (budget_->Fails("OpenStorage")) return STG_E_READFAULT;
    return WrapStorage(inner_->OpenStorage(name, priority, mode, excluded, 0, storage), storage);
}

STDMETHODIMP FailingStorage::CopyTo(DWORD count, const IID* excludedIids, SNB excluded, IStorage* to) {
    return budget_->Fails("CopyTo") ? STG_E_MEDIUMFULL : inner_->CopyTo(count, excludedIids, excluded, to);
}

STDMETHODIMP FailingStorage::MoveElementTo(LPCOLESTR name, IStorage* to, LPCOLESTR newName, DWORD flags) {
    return budget_->Fails("MoveElementTo") ? STG_E_MEDIUMFULL : inner_->MoveElementTo(name, to, newName, flags);
}

STDMETHODIMP FailingStorage::Commit(DWORD flags) {
    return budget_->Fails("Commit") ? STG_E_MEDIUMFULL : inner_->Commit(flags);
}

STDMETHODIMP FailingStorage::Revert() { return budget_->Fails("Revert") ? E_FAIL : inner_->Revert(); }

// The enumerator is handed out unwrapped: getting it counts as a call, stepping through it does
// not.
STDMETHODIMP FailingStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) {
    return budget_->Fails("EnumElements") ? STG_E_READFAULT : inner_->EnumElements(0, nullptr, 0, elements);
}

STDMETHODIMP FailingStorage::DestroyElement(LPCOLESTR name) {
    return budget_->Fails("DestroyElement") ? STG_E_ACCESSDENIED : inner_->DestroyElement(name);
}

STDMETHODIMP FailingStorage::RenameElement(LPCOLESTR oldName, LPCOLESTR newName) {
    return budget_->Fails("RenameElement") ? STG_E_ACCESSDENIED : inner_->RenameElement(oldName, newName);
}

STDMETHODIMP FailingStorage::SetElementTimes(LPCOLESTR name, const FILETIME* created, const FILETIME* accessed,
                                             const FILETIME* modified) {
    if (budget_->Fails("SetElementTimes")) return STG_E_ACCESSDENIED;
    return inner_->SetElementTimes(name, created, accessed, modified);
}

STDMETHODIMP FailingStorage::SetClass(REFCLSID clsid) {
    return budget_->Fails("SetClass") ? STG_E_MEDIUMFULL : inner_->SetClass(clsid);
}

STDMETHODIMP FailingStorage::SetStateBits(DWORD bits, DWORD mask) {
    return budget_->Fails("SetStateBits") ? STG_E_MEDIUMFULL : inner_->SetStateBits(bits, mask);
}

STDMETHODIMP FailingStorage::Stat(STATSTG* status, DWORD flags) {
    return budget_->Fails("Stat") ? STG_E_ACCESSDENIED : inner_->Stat(status, flags);
}

// A bag fails a read as a lost connection does, and a write as a full disk.

STDMETHODIMP FailingBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) {
    // `log` goes to the inner bag as given; if the caller passes this bag as its own log, errors
    // added to it count as further calls.
    return budget_->Fails("Read") ? STG_E_READFAULT : inner_->Read(name, value, log);
}

STDMETHODIMP FailingBag::Write(LPCOLESTR name, VARIANT* value) {
    return budget_->Fails("Write") ? STG_E_MEDIUMFULL : inner_->Write(name, value);
}

STDMETHODIMP FailingBag::AddError(LPCOLESTR name, EXCEPINFO* error) {
    return budget_->Fails("AddError") ? E_OUTOFMEMORY : inner_->AddError(name, error);
}

}  // namespace vtl::test
