// A COM server for the sample classes: a control, a page of it, and a creatable object.

#include "framework/server/registration.h"
#include "framework/server/resource_module.h"
#include "framework/support/sample_objects.h"

namespace vtl::test {
namespace {

struct SamplePageClass : ClassInfo {
    SamplePageClass() : ClassInfo({.kind = ClassKind::PropertyPage, .clsid = sample::PageClsid}) {}
    bool IsPageOf(REFCLSID control) const override { return control == sample::Clsid; }
};

void Attach(HINSTANCE module) {
    ModuleInit(module);
    EnableResourceModule();
    RegisterClassInfo(std::make_unique<ClassInfo>(SampleItemDescription));
    RegisterClassInfo(std::make_unique<ClassInfo>(SampleDescription));
    RegisterClassInfo(std::make_unique<SamplePageClass>());
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) Attach(module);
    if (reason == DLL_PROCESS_DETACH) ModuleTerm();
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return GetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return CanUnloadNow(); }
STDAPI DllRegisterServer() { return RegisterServer(); }
STDAPI DllRegisterServerDesign() { return RegisterServerDesign(); }
STDAPI DllUnregisterServer() { return UnregisterServer(); }

}  // namespace vtl::test
