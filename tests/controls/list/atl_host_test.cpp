#include <doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/win32/unique_handle.h"
#include "fruit_script.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/atl_host.h"
#include "support/container/form.h"
#include "support/container/script.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

constexpr int BenchItems = 50;
constexpr int BenchColumns = 20;
constexpr int BenchSplits = 4;

/// Fills a control as the benchmarks do: items of three fields in AddItem mode, then more columns, each shown, then
/// more splits.
void FillAsBenchmarks(const ScriptObject& control) {
    control.Put("Columns.Add(2).Visible", true);
    for (int column = 0; column < 3; ++column) {
        control.Object("Columns", {column}).Put("DataField", "Field" + std::to_string(column));
    }
    control.Put("DataMode", vnlAddItem);
    for (int row = 1; row <= BenchItems; ++row) control.Call("AddItem", {"Item " + std::to_string(row) + ";b;c"});
    for (int column = 3; column < BenchColumns; ++column) control.Object("Columns.Add", {column}).Put("Visible", true);
    for (int split = 1; split < BenchSplits; ++split) control.Call("Splits.Add", {split});
}

int WindowWidth(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds.right - bounds.left;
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

TEST_CASE("list and combo: many in the platform's ATL host on one form, each in a window of its own") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    auto lists = server.ClassFactory(clsid::VtlList);
    auto combos = server.ClassFactory(clsid::VtlCombo);
    {
        const Form form;
        struct Hosted {
            OwnedWindow place;
            std::unique_ptr<AtlHostedControl> control;
        };
        constexpr int Count = 8, Width = 180, ListHeight = 240, ComboHeight = 24;
        std::vector<Hosted> hosted;
        for (int index = 0; index < Count; ++index) {
            const bool combo = index % 2 == 1;
            const HWND place =
                CreateWindowExA(0, "static", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                10 + index % 4 * (Width + 10), 10 + index / 4 * (ListHeight + 10), Width,
                                combo ? ComboHeight : ListHeight, form.Window(), nullptr, nullptr, nullptr);
            hosted.push_back({OwnedWindow(place), nullptr});
            hosted.back().control = std::make_unique<AtlHostedControl>(place, combo ? clsid::VtlCombo : clsid::VtlList,
                                                                       combo ? *combos : *lists);
            Pump();
            FillAsBenchmarks(ScriptObject(hosted.back().control->Control()));
            Pump();
            RedrawWindow(form.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        for (size_t index = 0; index < hosted.size(); ++index) {
            const Hosted& each = hosted[index];
            const ScriptObject control(each.control->Control());
            CAPTURE(index);
            CHECK(control.Get("ListCount") == BenchItems);
            CHECK(control.Get("Columns.Count") == BenchColumns);
            CHECK(control.Get("Splits.Count") == BenchSplits);
            HWND window = nullptr;
            REQUIRE(Query<IOleInPlaceObject>(each.control->Control())->GetWindow(&window) == S_OK);
            CHECK(IsWindowVisible(window));
            CHECK(WindowWidth(window) == Width);
        }

        // The host would take its own procedure for the window's, and call itself until the stack ran out.
        CHECK_THROWS_AS(AtlHostedControl(hosted.front().place.Get(), clsid::VtlList, *lists), ScriptError);
        RedrawWindow(form.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CHECK(ScriptObject(hosted.front().control->Control()).Get("ListCount") == BenchItems);
    }
    lists.Clear();
    combos.Clear();
    Pump();
}

}  // namespace
}  // namespace vtl::test
