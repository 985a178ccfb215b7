#pragma once

#include "framework/persistence/data_trust.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// How deep objects may lie inside one another in stored data. The object model needs four levels.
inline constexpr int MaxObjectNesting = 16;

/// The standard font class or its predecessor.
bool IsSystemFontClass(REFCLSID clsid);

/// A blank object of a class that stored data names; null when it cannot or may not be made.
InterfacePtr<IUnknown> CreateStoredObject(REFCLSID clsid, DataTrust trust);

/// An object's IPersistStream, or else its IPersistStreamInit; null when it has neither.
InterfacePtr<IPersistStream> StreamPersistenceOf(IUnknown* object);

}  // namespace vtl
