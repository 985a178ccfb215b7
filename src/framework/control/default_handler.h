#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// The OLE default handler, aggregated into a control. It keeps the presentation cache, the view's advise sink and
/// the storage's bookkeeping.
class DefaultHandler {
public:
    explicit DefaultHandler(IUnknown& outer) : outer_(outer) {}
    DefaultHandler(const DefaultHandler&) = delete;
    DefaultHandler& operator=(const DefaultHandler&) = delete;

    [[nodiscard]] HRESULT Create(REFCLSID classId) {
        return OleCreateDefaultHandler(classId, &outer_, IID_IUnknown, inner_.PutVoid());
    }

    /// The handler calls back on the outer object as it goes, so that must still be whole.
    void Destroy() { inner_.Clear(); }

    /// Calls a method of the handler; E_FAIL when it lacks the interface. An aggregated object's interfaces count the
    /// control, so none is kept beyond the call.
    template <class Interface, class... Parameters>
    HRESULT Call(HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...),
                 std::type_identity_t<Parameters>... arguments) const {
        const auto target = inner_.As<Interface>();
        return target ? (*target.*method)(arguments...) : E_FAIL;
    }

private:
    IUnknown& outer_;
    InterfacePtr<IUnknown> inner_;
};

}  // namespace vtl
