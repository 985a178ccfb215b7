#include <doctest.h>

#include "fruit_script.h"
#include "resources/guids.h"
#include "support/container/atl_host.h"
#include "support/container/form.h"
#include "support/container/script.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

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
    const ScriptObject unsited(server.Create(clsid::VtlList).Get());
    FillFruit(unsited);
    CheckFruitLookups(unsited);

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
        const ServerLibrary server{"vtll7.dll"};
        auto factory = server.ClassFactory(clsid::VtlList);
        {
            const Form form;
            const AtlHostedControl hosted(form, clsid::VtlList, *factory);
            IUnknown* const control = hosted.Control();
            Pump();
            HWND window = nullptr;
            const auto inPlace = Query<IOleInPlaceObject>(control);
            REQUIRE(inPlace);
            REQUIRE(inPlace->GetWindow(&window) == S_OK);
            CHECK(IsWindowVisible(window));
            const ScriptObject list(control);
            FillFruit(list);
            CheckFruitLookups(list);
            Pump();
        }
        factory.Clear();
        Pump();
        CHECK(server.CanUnload());
    }
}

}  // namespace
}  // namespace vtl::test
