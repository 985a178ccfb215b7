#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

class Form;

/// A control that the platform's ATL host has made on a form, as a container that we did not write makes it. Its
/// class is registered with this process alone while the control lives, so the host needs nothing of the registry.
class AtlHostedControl {
public:
    /// Throws `ScriptError` when the host or the control cannot be made.
    AtlHostedControl(const Form& form, REFCLSID clsid, IClassFactory& factory);
    /// The host takes `window`, whose client area becomes the control's place; the control loads itself from `saved`
    /// when one is given.
    AtlHostedControl(HWND window, REFCLSID clsid, IClassFactory& factory, IStream* saved = nullptr);
    AtlHostedControl(const AtlHostedControl&) = delete;
    AtlHostedControl& operator=(const AtlHostedControl&) = delete;
    /// Releases the control and the host, then the registration.
    ~AtlHostedControl();

    IUnknown* Control() const { return control_.Get(); }

private:
    DWORD registration_ = 0;
    InterfacePtr<IUnknown> container_;
    InterfacePtr<IUnknown> control_;
};

}  // namespace vtl::test
