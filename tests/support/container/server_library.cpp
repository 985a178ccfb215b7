/*
 * Loads a COM server from the program's own folder and reaches its exports by name, so that
 * objects can be made with no registry entry. `Create` goes through `ClassFactory` to
 * `DllGetClassObject`, while `CreateObject` takes the registry's way and needs a registered class.
 */
#include "support/container/server_library.h"

#include "support/container/script.h"

namespace vtl::test {
namespace {

constexpr DWORD LongestPath = 32'768;

// Nothing checks `Function` against the export, so the caller must name the right signature. A
// missing export fails as E_NOTIMPL under its name.
template <class Function>
Function* FindExport(HMODULE module, const char* name) {
    void* address = reinterpret_cast<void*>(GetProcAddress(module, name));
    Require(address ? S_OK : E_NOTIMPL, name);
    return reinterpret_cast<Function*>(address);
}

}  // namespace

ServerLibrary::ServerLibrary(const std::string& fileName) : module_(LoadLibraryA(BesideProgram(fileName).c_str())) {
    Require(module_ ? S_OK : HRESULT_FROM_WIN32(GetLastError()), "loading " + fileName);
}

InterfacePtr<IUnknown> ServerLibrary::Create(REFCLSID clsid) const {
    InterfacePtr<IUnknown> object;
    Require(ClassFactory(clsid)->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), "CreateInstance");
    return object;
}

InterfacePtr<IClassFactory> ServerLibrary::ClassFactory(REFCLSID clsid) const {
    const auto getClassObject = FindExport<decltype(DllGetClassObject)>(Module(), "DllGetClassObject");
    InterfacePtr<IClassFactory> factory;
    Require(getClassObject(clsid, IID_IClassFactory, factory.PutVoid()), "DllGetClassObject");
    return factory;
}

// `DllCanUnloadNow` lends its type: no arguments and an HRESULT result.
HRESULT ServerLibrary::Call(const char* exportName) const {
    return FindExport<decltype(DllCanUnloadNow)>(Module(), exportName)();
}

std::string BesideProgram(const std::string& fileName) {
    std::string path(LongestPath, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), LongestPath));
    // "C:\t\run.exe" and "a.dll" give "C:\t\a.dll". Without a backslash, `npos + 1` wraps to 0 and
    // the bare file name remains.
    return path.substr(0, path.rfind('\\') + 1) + fileName;
}

void RegisterLibrary(const std::string& fileName) {
    // The temporary library stays loaded until the whole expression ends, so the export runs in a
    // loaded module.
    Require(ServerLibrary(fileName).Call("DllRegisterServer"), "registering " + fileName);
}

InterfacePtr<IUnknown> CreateObject(const std::string& progId) {
    CLSID clsid{};
    InterfacePtr<IUnknown> object;
    Require(CLSIDFromProgID(Bstr(progId).Get(), &clsid), progId);
    Require(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()), progId);
    return object;
}

}  // namespace vtl::test
