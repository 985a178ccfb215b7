#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

/// The control's default event interface, as its class information names it; null when it has no class information
/// or names none.
InterfacePtr<ITypeInfo> EventInterfaceOf(IUnknown* control);

}  // namespace vtl::test
