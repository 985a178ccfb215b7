#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

class Form;

/// A control that the platform's ATL host has made on a form, as a container that we did not write makes it. Its
/// class is registered with this process alone while the control lives, so the host needs nothing of the registry.
/// The host takes one control in a window, for the window's life, even after the control has gone: several controls
/// on one form each need a window of their own.
class AtlHostedControl {
public:
    /// Throws `ScriptError` when the host or the control cannot be made, or when the window has held one before.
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
