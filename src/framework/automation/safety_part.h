#pragma once

#include "framework/automation/interface_part.h"

#include <objsafe.h>

namespace vtl {

/// The IObjectSafety of a control. Its scripting and persistence interfaces share one word of options.
class SafetyPart : public InterfacePart<IObjectSafety, IUnknown> {
public:
    using InterfacePart::InterfacePart;

    /// The INTERFACESAFE_ bits that the container has asked for.
    DWORD Options() const { return options_; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;

private:
    DWORD options_ = 0;
};

}  // namespace vtl
