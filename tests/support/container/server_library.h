#pragma once

#include <string>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/unique_handle.h"

namespace vtl::test {

/// An in-process server that lies beside the running program. It must outlive the objects that it makes.
class ServerLibrary {
public:
    /// Throws `ScriptError` when the file cannot be loaded.
    explicit ServerLibrary(const std::string& fileName);

    /// Makes an object without the registry's help.
    InterfacePtr<IUnknown> Create(REFCLSID clsid) const;
    InterfacePtr<IClassFactory> ClassFactory(REFCLSID clsid) const;
    /// Calls an export that has no arguments, such as "DllRegisterServer".
    HRESULT Call(const char* exportName) const;
    bool CanUnload() const { return Call("DllCanUnloadNow") == S_OK; }
    HMODULE Module() const { return module_.Get(); }

private:
    OwnedLibrary module_;
};

/// The full path of a file in the running program's folder.
std::string BesideProgram(const std::string& fileName);

/// Registers the server of that file name, as an installer would.
void RegisterLibrary(const std::string& fileName);

/// Makes an object of a registered class.
InterfacePtr<IUnknown> CreateObject(const std::string& progId);

}  // namespace vtl::test
