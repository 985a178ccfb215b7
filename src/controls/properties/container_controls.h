#pragma once

#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class ControlBase;

/// Another control on the same form.
struct ContainerControl {
    RcString name;                  ///< Empty when its site gives it none.
    InterfacePtr<IUnknown> object;  ///< The interface that was asked for.
};

/// The controls of the form that answer `iid`, in the container's order and without `control` itself.
std::vector<ContainerControl> EnumContainerControls(ControlBase& control, REFIID iid);

/// The "Name" property of an object that may be null; empty when it has none.
RcString GetDispatchName(IDispatch* object);
/// The name by which a form would find the control again: its "Name" property, or else the one that its container
/// gives it. Empty when it has neither.
RcString GetControlName(IUnknown& control);

}  // namespace vtl
