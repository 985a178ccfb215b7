// The entry points through which the system and COM reach the server.

#include "framework/server/registration.h"
#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        vtl::ModuleInit(module);
        vtl::EnableResourceModule();
    } else if (reason == DLL_PROCESS_DETACH) {
        vtl::ModuleTerm();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return vtl::GetClassObject(clsid, iid, out); }

STDAPI DllCanUnloadNow() { return vtl::CanUnloadNow(); }

STDAPI DllRegisterServer() { return vtl::RegisterServer(); }

STDAPI DllRegisterServerDesign() { return vtl::RegisterServerDesign(); }

STDAPI DllUnregisterServer() { return vtl::UnregisterServer(); }
