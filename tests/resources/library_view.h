#pragma once

#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// A function of an interface, as the platform reads it.
struct FunctionView {
    DISPID dispid;
    std::string name;
    /// Such as "get Column* Item(VARIANT Index)". An optional parameter ends in "?".
    std::string declaration;
    INVOKEKIND kind;
    WORD flags;
    int slot;
    std::string help;
    DWORD helpContext;
    /// What a browser hands to the help-string DLL's `DLLGetDocumentation`.
    DWORD helpStringContext;
};

struct TypeView {
    std::string name;
    GUID guid;
    TYPEKIND kind;
    WORD flags;
    std::string help;
    DWORD helpContext;
    DWORD helpStringContext;
    /// Without those that it inherits.
    std::vector<FunctionView> functions;
    std::vector<std::pair<std::string, long>> constants;
};

InterfacePtr<ITypeLib> LoadServerLibrary();
InterfacePtr<ITypeInfo> FindType(const std::string& name);
/// Fails the test when a type that it refers to, implements or renames does not resolve.
TypeView Describe(ITypeInfo& type);
std::vector<TypeView> DescribeAll();

}  // namespace vtl
