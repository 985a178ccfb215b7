#pragma once

#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// A type with its pointers and aliases followed. An enumeration is VT_I4.
struct DeclaredType {
    VARTYPE vt = VT_EMPTY;
    /// For an object whose interface the type library names; `vt` is then VT_UNKNOWN.
    InterfacePtr<ITypeInfo> objectType;
};

struct DeclaredProperty {
    DISPID id;
    /// Empty when the type information gives none.
    RcString name;
    DeclaredType type;
};

/// The properties of an interface that a bag may hold, each once: its property functions, then its writable variables.
std::vector<DeclaredProperty> DeclaredPropertiesOf(ITypeInfo& type);

bool IsFontType(ITypeInfo& type);
bool IsCollectionType(ITypeInfo& type);
/// The interface of a collection's items; null when its default member declares none.
InterfacePtr<ITypeInfo> ItemTypeOf(ITypeInfo& collection);

}  // namespace vtl
