#include <doctest.h>

#include "data/unbound/array_interface.h"
#include "resources/enumerations.h"
#include "support/container/script_host.h"
#include "support/controls/list_fixture.h"
#include "tests/readme_example.h"

namespace vtl::test {
namespace {

/// Wine's VBScript never lets go of the class factory through which CreateObject made an object. The program
/// offers the array's factory through this one, which outlives every module, for as long as a test needs it.
class LastingFactory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        return inner ? inner->CreateInstance(outer, iid, out) : E_UNEXPECTED;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    InterfacePtr<IClassFactory> inner;
};

LastingFactory arrays;

}  // namespace

TEST_CASE("list: the README's example fills an array, shows it in a loaded list and reads the selected row") {
    RegisterCompanions();
    Require(CoGetClassObject(ArrayClassId, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, arrays.inner.PutVoid()),
            "the array's factory");
    DWORD cookie = 0;
    Require(CoRegisterClassObject(ArrayClassId, &arrays, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            "CoRegisterClassObject");
    {
        // The form was saved with the list in the array's data mode, which a loaded list keeps.
        Bytes saved;
        {
            ListFixture designed;
            designed.Put("DataMode", vnlUnboundSt);
            saved = SaveToBytes(designed.Unknown());
        }
        ListFixture list{NotOpened};
        list.Open(saved);
        CHECK(list.TryPut("DataMode", vnlUnboundSt).Error() == 383);
        ScriptHost form;
        form.Add("List1", list.Dispatch());
        form.Run(ReadmeExample);
        CHECK(form.Global("price") == "4.50");
        CHECK(list.Get("Text") == "Cherry");
        CHECK(list.CellText(1, 1) == "4.50");
    }
    CoRevokeClassObject(cookie);
    arrays.inner.Clear();
}

}  // namespace vtl::test
