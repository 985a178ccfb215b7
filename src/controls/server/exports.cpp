// The entry points through which the system and COM reach the server.

#include "controls/server/satellite_modules.h"
#include "controls/server/start_up.h"
#include "framework/server/registration.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) return vtl::AttachProcess(module);
    if (reason == DLL_PROCESS_DETACH) vtl::DetachProcess(module);
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return vtl::GetClassObject(clsid, iid, out); }

STDAPI DllCanUnloadNow() { return vtl::CanUnloadNow(); }

STDAPI DllRegisterServer() { return vtl::RegisterServer(); }

STDAPI DllRegisterServerDesign() { return vtl::RegisterServerDesign(); }

STDAPI DllUnregisterServer() { return vtl::UnregisterServer(); }

/// Gives a browser of the type library a member's help sentence in its own language.
STDAPI DLLGetDocumentation(ITypeLib*, ITypeInfo*, LCID locale, DWORD helpStringContext, BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return vtl::Guard([&] {
        *text = vtl::LoadHelpString(locale, helpStringContext).Detach();
        return S_OK;
    });
}
