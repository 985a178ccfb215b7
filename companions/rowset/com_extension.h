/*
 * Lets a class built on ComObject take on further interfaces while it keeps a single identity and
 * reference count.
 */
#pragma once

#include "framework/win32/com_object.h"

namespace vtl {

/// Adds interfaces to a class that derives from ComObject.
template <class Base, class... Interfaces>
class ComExtension : public Base, public Interfaces... {
public:
    using Base::Base;

    // Each added interface declares these three methods anew; the overrides send them all to
    // Base's implementation.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return Base::QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return Base::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Base::Release(); }

protected:
    void* FindInterface(REFIID iid) override {
        // Base has precedence, then the first match in the order of the list.
        void* found = Base::FindInterface(iid);
        ((found = found ? found : detail::MatchInterface(static_cast<Interfaces*>(this), iid)), ...);
        return found;
    }
};

}  // namespace vtl
