#include <doctest.h>

#include <bit>

#include "framework/win32/com_text.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/form.h"
#include "support/container/script.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

/// The opening script of a user who fills a list from code, against any container's control.
void RunFruitScript(const ScriptObject& list) {
    list.Object("Columns").Object("Add", {2}).Put("Visible", true);
    list.Put("Columns(0).DataField", "Name");
    list.Put("Columns(1).DataField", "Code");
    list.Put("Columns(2).DataField", "Colour");
    list.Put("DataMode", vnlAddItem);
    list.Put("ListField", "Name");
    list.Put("BoundColumn", "Code");
    list.Call("AddItem", {"Apple;10;red"});
    list.Call("AddItem", {"Cherry;30;dark"});
    list.Call("AddItem", {"Banana;20;yellow", 1});
    CHECK(list.Get("ListCount") == 3);
    list.Put("Text", "Ba");
    CHECK(list.Get("Text") == "Banana");
    CHECK(list.Get("BoundText") == "20");
    list.Put("BoundText", "30");
    CHECK(list.Get("Text") == "Cherry");
    CHECK(list.Get("Columns(2).Text") == "dark");
    CHECK(list.TryCall("RemoveItem", {3}).Error() == 6281);
}

TEST_CASE("list: a control that nobody sites or initialises works as a new one does") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    for (const CLSID& clsid : {clsid::VtlList, clsid::VtlCombo}) {
        const ScriptObject control(server.Create(clsid).Get());
        control.Put("Caption", "Fruit");
        CHECK(control.Get("Caption") == "Fruit");
        const int columns = control.Get("Columns.Count").Int();
        control.Object("Columns").Call("Add", {columns});
        CHECK(control.Get("Columns.Count") == columns + 1);
    }
    RunFruitScript(ScriptObject(server.Create(clsid::VtlList).Get()));

    // Sited and shown later, it keeps what it was given.
    Form form;
    HostedControl list(form, server.Create(clsid::VtlList));
    list.Put("Caption", "Fruit");
    list.Put("Font.Bold", true);
    list.Site();
    list.Show();
    CHECK(IsWindowVisible(list.Window()));
    CHECK(list.Get("Caption") == "Fruit");
    CHECK(list.Get("Font.Bold") == true);
}

TEST_CASE("list: the opening script runs in the platform's ATL host too") {
    RegisterCompanions();
    {
        using CreateControl = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
        const ServerLibrary server{"vtll7.dll"};
        const OwnedLibrary atl(LoadLibraryA("atl.dll"));
        REQUIRE(atl);
        const auto create = std::bit_cast<CreateControl>(GetProcAddress(atl.Get(), "AtlAxCreateControlEx"));
        REQUIRE(static_cast<bool>(create));
        using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        const auto getClass = std::bit_cast<GetClassObject>(GetProcAddress(server.Module(), "DllGetClassObject"));
        InterfacePtr<IClassFactory> factory;
        REQUIRE(getClass(clsid::VtlList, IID_IClassFactory, factory.PutVoid()) == S_OK);
        DWORD registration = 0;
        REQUIRE(CoRegisterClassObject(clsid::VtlList, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                      &registration) == S_OK);
        {
            const Form form;
            InterfacePtr<IUnknown> container, control;
            // The host asks the registry for a ProgID; a class identifier needs only the registration above.
            REQUIRE(create(GuidToString(clsid::VtlList).GetWide(), form.Window(), nullptr, container.Put(),
                           control.Put(), IID_NULL, nullptr) == S_OK);
            Pump();
            HWND window = nullptr;
            const auto inPlace = Query<IOleInPlaceObject>(control.Get());
            REQUIRE(inPlace);
            REQUIRE(inPlace->GetWindow(&window) == S_OK);
            CHECK(IsWindowVisible(window));
            RunFruitScript(ScriptObject(control.Get()));
            Pump();
        }
        CoRevokeClassObject(registration);
        factory.Clear();
        Pump();
        CHECK(server.CanUnload());
    }
}

}  // namespace
}  // namespace vtl::test
