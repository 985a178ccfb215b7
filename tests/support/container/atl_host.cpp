#include "support/container/atl_host.h"

#include <bit>

#include "framework/win32/com_text.h"
#include "framework/win32/unique_handle.h"
#include "support/container/form.h"
#include "support/container/script.h"

namespace vtl::test {

AtlHostedControl::AtlHostedControl(const Form& form, REFCLSID clsid, IClassFactory& factory)
    : AtlHostedControl(form.Window(), clsid, factory) {}

AtlHostedControl::AtlHostedControl(HWND window, REFCLSID clsid, IClassFactory& factory, IStream* saved) {
    using CreateControl = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
    // The host's window outlives the control, until its form goes, and its procedure lies in the library: the library
    // stays for the rest of the program.
    static const OwnedLibrary atl(LoadLibraryA("atl.dll"));
    Require(atl ? S_OK : HRESULT_FROM_WIN32(GetLastError()), "loading atl.dll");
    const auto create = std::bit_cast<CreateControl>(GetProcAddress(atl.Get(), "AtlAxCreateControlEx"));
    Require(create ? S_OK : E_NOTIMPL, "AtlAxCreateControlEx");
    // The host keeps its control in a property of the window and subclasses the window without looking at the
    // procedure that it replaces. Given the window again, it would take its own procedure for the window's, and call
    // itself on the window's next message until the stack ran out: it is refused here instead.
    static LONG_PTR hostProcedure = 0;
    if (hostProcedure && GetWindowLongPtrW(window, GWLP_WNDPROC) == hostProcedure) {
        Require(E_INVALIDARG, "AtlAxCreateControlEx in a window that the host has taken before");
    }
    Require(CoRegisterClassObject(clsid, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration_),
            "registering the class with the process");
    // The host asks the registry for a ProgID; a class identifier needs only the registration above.
    const HRESULT created =
        create(GuidToString(clsid).GetWide(), window, saved, container_.Put(), control_.Put(), IID_NULL, nullptr);
    if (FAILED(created)) CoRevokeClassObject(registration_);
    Require(created, "AtlAxCreateControlEx");
    hostProcedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
}

AtlHostedControl::~AtlHostedControl() {
    control_.Clear();
    container_.Clear();
    CoRevokeClassObject(registration_);
}

}  // namespace vtl::test
