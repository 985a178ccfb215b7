#pragma once

#include <utility>

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// Lists an interface for `ComObject` together with those it derives from: `WithBases<IStream, ISequentialStream>`.
template <class Interface, class... Bases>
struct WithBases : Interface {};

namespace detail {

template <class Interface>
void* MatchInterface(Interface* object, REFIID iid) {
    return iid == __uuidof(Interface) ? object : nullptr;
}

template <class Interface, class... Bases>
void* MatchInterface(WithBases<Interface, Bases...>* object, REFIID iid) {
    return iid == __uuidof(Interface) || ((iid == __uuidof(Bases)) || ...) ? object : nullptr;
}

}  // namespace detail

/// IUnknown for a small, free-standing COM object that implements the listed interfaces. Make one with `MakeCom`.
template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = iid == IID_IUnknown ? Unknown() : FindInterface(iid);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

    STDMETHODIMP_(ULONG) Release() override {
        if (--references_ > 0) return references_;
        // A reference taken and dropped during destruction must not destroy the object again.
        references_ = 1;
        delete this;
        return 0;
    }

    /// The object's identity.
    IUnknown* Unknown() { return static_cast<First*>(this); }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    /// The uncounted interface, or null. Override it to offer one conditionally, or under a further identifier.
    virtual void* FindInterface(REFIID iid) {
        void* found = detail::MatchInterface(static_cast<First*>(this), iid);
        ((found = found ? found : detail::MatchInterface(static_cast<Others*>(this), iid)), ...);
        return found;
    }

private:
    ULONG references_ = 1;
};

/// Makes an object whose count starts at one, and holds that reference.
template <class Object, class... Arguments>
[[nodiscard]] InterfacePtr<Object> MakeCom(Arguments&&... arguments) {
    return InterfacePtr<Object>::Adopt(new Object(std::forward<Arguments>(arguments)...));
}

}  // namespace vtl
