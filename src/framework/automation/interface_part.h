#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// An interface that is a member of a larger object, and shares its identity and its reference count.
template <class Interface, class Owner>
class InterfacePart : public Interface {
public:
    explicit InterfacePart(Owner& owner) : owner_(owner) {}
    InterfacePart(const InterfacePart&) = delete;
    InterfacePart& operator=(const InterfacePart&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return owner_.QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return owner_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner_.Release(); }

protected:
    /// A `QueryInterface` for a part with an identity of its own: it answers IUnknown and `ownIid` with itself.
    HRESULT QuerySelf(REFIID iid, void** out, REFIID ownIid) {
        if (!out) return E_POINTER;
        *out = iid == IID_IUnknown || iid == ownIid ? this : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    Owner& owner_;
};

}  // namespace vtl
