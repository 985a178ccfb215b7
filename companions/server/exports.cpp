// The entry points of a companion DLL that serves one COM class.

#include "companions/server/served_class.h"
#include "framework/server/registry_key.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/com_text.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

class CompanionFactory : public ComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : Guard([&] { return servedClass.create()->QueryInterface(iid, out); });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        CountLiveObjects(lock ? +1 : -1);
        return S_OK;
    }

private:
    LiveObject live_;
};

std::string ClassIdText() { return std::string(GuidToString(servedClass.clsid).View()); }

HRESULT RegisterClass() {
    const std::string classKey = "CLSID\\" + ClassIdText();
    RegistryKey::Create(classKey).Set(servedClass.description);
    const RegistryKey server = RegistryKey::Create(classKey + "\\InprocServer32");
    server.Set(ServerPath());
    server.SetText("ThreadingModel", "Apartment");

    if (servedClass.progId) {
        RegistryKey::Create(classKey + "\\ProgID").Set(servedClass.progId);
        RegistryKey::Create(servedClass.progId).Set(servedClass.description);
        RegistryKey::Create(servedClass.progId + std::string("\\CLSID")).Set(ClassIdText());
    }
    const auto library = LoadOwnTypeLibrary();
    return library ? RegisterTypeLib(library.Get(), ServerPath().data(), nullptr) : S_OK;
}

void UnregisterTypeLibrary(ITypeLib& library) {
    TLIBATTR* attributes = nullptr;
    if (FAILED(library.GetLibAttr(&attributes))) return;
    const TLIBATTR own = *attributes;
    library.ReleaseTLibAttr(attributes);
    // This fails when the library is not registered, which is as good as success.
    UnRegisterTypeLib(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, own.syskind);
}

HRESULT UnregisterClass() {
    DeleteKeyTree("CLSID\\" + ClassIdText());
    if (servedClass.progId) DeleteKeyTree(servedClass.progId);
    if (const auto library = LoadOwnTypeLibrary()) UnregisterTypeLibrary(*library);
    return S_OK;
}

}  // namespace

InterfacePtr<ITypeLib> LoadOwnTypeLibrary() {
    InterfacePtr<ITypeLib> library;
    LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, library.Put());
    return library;
}

}  // namespace vtl

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) vtl::ModuleInit(module);
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != vtl::servedClass.clsid) return CLASS_E_CLASSNOTAVAILABLE;
    return vtl::Guard([&] { return vtl::MakeCom<vtl::CompanionFactory>()->QueryInterface(iid, out); });
}

STDAPI DllCanUnloadNow() { return vtl::CanUnloadNow(); }

STDAPI DllRegisterServer() { return vtl::Guard(vtl::RegisterClass); }

STDAPI DllUnregisterServer() { return vtl::Guard(vtl::UnregisterClass); }
