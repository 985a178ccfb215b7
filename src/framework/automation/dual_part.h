/*
 * Gives a dual interface its IDispatch half by forwarding those four methods to the owner's
 * dispatch part, so late-bound calls through either interface run the same code. For the
 * early-bound half, `Answer` runs a reader that fills a variant, then moves the content into the
 * typed out parameter.
 */
#pragma once

#include "framework/automation/dispatch_part.h"
#include "framework/win32/guard.h"

namespace vtl {

/// The base of an automation object's dual interface, whose late-bound half is the owner's `DispatchPart`.
template <class Interface, class Owner>
class DualPart : public InterfacePart<Interface, Owner> {
public:
    using InterfacePart<Interface, Owner>::InterfacePart;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Dispatch().GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override {
        return Dispatch().GetTypeInfo(index, locale, out);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return Dispatch().GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        return Dispatch().Invoke(dispid, iid, locale, flags, parameters, result, exception, argumentError);
    }

protected:
    /// The exception boundary of a method with a result. `read` gives a value of the type that `out` points to.
    template <class Result, class Read>
    static HRESULT Answer(Result* out, Read read) {
        if (!out) return E_POINTER;
        *out = {};
        return Guard([&] {
            // Owns the content until it is handed over, so a reader that fails or throws leaks
            // nothing, and the caller keeps the zero value set above.
            Variant value;
            VTL_RETURN_IF_FAILED(read(value));
            HandOver(value, *out);
            return S_OK;
        });
    }

private:
    // Dereferenced without a test, so the owner must be an object that has a dispatch part.
    IDispatch& Dispatch() const { return *this->owner_.GetDispatchPart(); }

    // The overloads read a field of the variant without looking at its type, so the reader must
    // already have produced the matching one. The one for short also serves VARIANT_BOOL, which is
    // the same C++ type.
    static void HandOver(Variant& value, long& out) { out = value.lVal; }
    static void HandOver(Variant& value, short& out) { out = value.iVal; }
    // Detaching passes the string to the caller, who frees it; otherwise the variant would free it
    // on return.
    static void HandOver(Variant& value, BSTR& out) { out = value.Detach().bstrVal; }
    static void HandOver(Variant& value, VARIANT& out) { out = value.Detach(); }
    template <std::derived_from<IUnknown> Object>
    static void HandOver(Variant& value, Object*& out) {
        // The caller receives the reference that the query obtained, while `value` still releases
        // its own.
        out = Query<Object>(ObjectOf(value)).Detach();
    }
};

}  // namespace vtl
