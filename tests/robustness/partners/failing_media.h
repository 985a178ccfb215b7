#pragma once

#include <memory>
#include <string>

#include "framework/win32/com_object.h"
#include "support/container/saved_state.h"

// A stream, a storage and a property bag in memory that fail one call, as a full disk or a lost network share does.

namespace vtl::test {

/// Counts the calls of every object that shares it, and fails one of them.
struct CallBudget {
    /// The call, counted from 1, that fails; the later ones succeed again.
    int failingCall = 0;
    int calls = 0;
    /// The method that failed.
    std::string failed;

    /// Counts a call of `method`, and answers whether it is the one that fails.
    bool Fails(const char* method);
    bool Spent() const { return calls >= failingCall; }
};

using SharedBudget = std::shared_ptr<CallBudget>;

class FailingStream final : public ComObject<WithBases<IStream, ISequentialStream>> {
public:
    FailingStream(InterfacePtr<IStream> inner, SharedBudget budget)
        : inner_(std::move(inner)), budget_(std::move(budget)) {}

    STDMETHODIMP Read(void* to, ULONG size, ULONG* read) override;
    STDMETHODIMP Write(const void* from, ULONG size, ULONG* written) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP CopyTo(IStream* to, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    STDMETHODIMP Commit(DWORD flags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;
    STDMETHODIMP Clone(IStream** copy) override;

private:
    InterfacePtr<IStream> inner_;
    SharedBudget budget_;
};

/// Hands out its streams and storages wrapped, on the same budget.
class FailingStorage final : public ComObject<IStorage> {
public:
    FailingStorage(InterfacePtr<IStorage> inner, SharedBudget budget)
        : inner_(std::move(inner)), budget_(std::move(budget)) {}

    STDMETHODIMP CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) override;
    STDMETHODIMP OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) override;
    STDMETHODIMP CreateStorage(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override;
    STDMETHODIMP OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB excluded, DWORD,
                             IStorage** storage) override;
    STDMETHODIMP CopyTo(DWORD count, const IID* excludedIids, SNB excluded, IStorage* to) override;
    STDMETHODIMP MoveElementTo(LPCOLESTR name, IStorage* to, LPCOLESTR newName, DWORD flags) override;
    STDMETHODIMP Commit(DWORD flags) override;
    STDMETHODIMP Revert() override;
    STDMETHODIMP EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override;
    STDMETHODIMP DestroyElement(LPCOLESTR name) override;
    STDMETHODIMP RenameElement(LPCOLESTR oldName, LPCOLESTR newName) override;
    STDMETHODIMP SetElementTimes(LPCOLESTR name, const FILETIME* created, const FILETIME* accessed,
                                 const FILETIME* modified) override;
    STDMETHODIMP SetClass(REFCLSID clsid) override;
    STDMETHODIMP SetStateBits(DWORD bits, DWORD mask) override;
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;

private:
    HRESULT WrapStream(HRESULT opened, IStream** stream) const;
    HRESULT WrapStorage(HRESULT opened, IStorage** storage) const;

    InterfacePtr<IStorage> inner_;
    SharedBudget budget_;
};

/// A property bag over one in memory, with its error log, on a budget.
class FailingBag final : public ComObject<IPropertyBag, IErrorLog> {
public:
    FailingBag(InterfacePtr<PropertyBag> inner, SharedBudget budget)
        : inner_(std::move(inner)), budget_(std::move(budget)) {}

    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;
    STDMETHODIMP AddError(LPCOLESTR name, EXCEPINFO* error) override;

private:
    InterfacePtr<PropertyBag> inner_;
    SharedBudget budget_;
};

}  // namespace vtl::test
