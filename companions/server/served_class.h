#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// The one class of a companion DLL. The shared entry points make its objects and register it.
struct ServedClass {
    CLSID clsid;
    const char* description;
    /// Null for a class that only the controls create.
    const char* progId;
    /// The object must hold a `LiveObject`, so that the DLL stays loaded for it.
    InterfacePtr<IUnknown> (*create)();
};

/// Each companion defines this.
extern const ServedClass servedClass;

/// The type library among the DLL's resources; null when it has none.
InterfacePtr<ITypeLib> LoadOwnTypeLibrary();

}  // namespace vtl
