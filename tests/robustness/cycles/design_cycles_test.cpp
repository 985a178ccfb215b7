#include <doctest.h>

#include <commctrl.h>

#include "design/design_menu.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"
#include "robustness/cycles/footprint.h"
#include "robustness/rounds.h"
#include "support/container/page_frame.h"
#include "support/controls/combo_fixture.h"
#include "support/harness/dialogs.h"

// The cycles of the parts that an ordinary run of a form does not reach: printing and previewing, and the property
// pages and the menu of a control at design time.

namespace vtl::test {
namespace {

void PreviewList() {
    ListFixture list({"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red"});
    list.Put("PrintInfos(0).PageHeader", "Fruit");
    list.Put("PrintInfos(0).PageFooter", R"(\p / \P)");
    int shown = 0;
    {
        const ExpectedDialogs preview([&](HWND window) {
            ++shown;
            // The preview draws its first page before it takes the command that closes it.
            UpdateWindow(window);
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
        REQUIRE(list.TryCall("PrintInfos(0).PrintPreview").Error() == 0);
    }
    REQUIRE(shown == 1);
}

bool menuShown = false;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    menuShown = FindWindowA("#32768", nullptr) != nullptr;
    EndMenu();
}

/// Opens the design menu with a right-click on the first heading, and runs the commands that change columns and
/// splits, each of which makes and destroys windows and objects of its own.
void UseDesignMenu(const ControlFixture& designed) {
    menuShown = false;
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseMenu);
    SendMessageA(designed.Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 8));
    designed.Settle();
    REQUIRE(menuShown);
    using namespace design_command;
    using Counts = std::pair<long, long>;
    const auto run = [&](WORD command) {
        SendMessageA(designed.Window(), WM_COMMAND, command, 0);
        designed.Settle();
        return Counts(designed.Get("Columns.Count").Int(), designed.Get("Splits.Count").Int());
    };
    const long columns = designed.Get("Columns.Count").Int();
    CHECK(run(Append) == Counts(columns + 1, 1));
    CHECK(run(Insert) == Counts(columns + 2, 1));
    CHECK(run(Split) == Counts(columns + 2, 2));
    CHECK(run(RemoveSplit) == Counts(columns + 2, 1));
}

/// Opens each property page of a control at design time in a frame, and closes it without applying; on the list
/// also the design menu.
void DesignCycle(REFCLSID control) {
    ControlFixture designed(control, {.designMode = true});
    designed.Open();
    designed.Fill({"Apple;10", "Banana;20"});
    CAUUID classes{};
    REQUIRE(designed.As<ISpecifyPropertyPages>()->GetPages(&classes) == S_OK);
    const std::vector<CLSID> pages(classes.pElems, classes.pElems + classes.cElems);
    CoTaskMemFree(classes.pElems);
    REQUIRE(!pages.empty());
    PageFrame frame;
    for (const CLSID& page : pages) {
        REQUIRE(frame.Open(designed.server.Create(page).As<IPropertyPage>().Get(), {designed.Unknown()}) == S_OK);
        frame.Settle();
        frame.Close();
    }
    if (control == clsid::VtlList) UseDesignMenu(designed);
}

/// Opens a tree page on one list, selects each of its first items, and gives the open page another list and then
/// the first again, before both go.
void SwitchTreePage() {
    ControlFixture first(clsid::VtlList, {.designMode = true});
    ControlFixture second(clsid::VtlList, {.designMode = true});
    for (ControlFixture* designed : {&first, &second}) {
        designed->Open();
        designed->Fill({"Apple;10", "Banana;20"});
    }
    PageFrame frame;
    REQUIRE(frame.Open(first.server.Create(clsid::ListGeneralPage).As<IPropertyPage>().Get(), {first.Unknown()}) ==
            S_OK);
    for (IUnknown* control : {second.Unknown(), first.Unknown()}) {
        const HWND tree = frame.Item(IDC_TREE);
        HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
        for (int index = 0; item && index < 4; ++index, item = TreeView_GetNextSibling(tree, item)) {
            TreeView_SelectItem(tree, item);
            frame.Settle();
        }
        REQUIRE(frame.page->SetObjects(1, &control) == S_OK);
        frame.Settle();
    }
    frame.Close();
}

TEST_CASE("cycles: a print preview gives back its heap, handles and windows") {
    CheckCycles(PreviewList, "ruzazo7.dll", 5, 1);
}

TEST_CASE("cycles: the property pages and the design menu of a control give back their heap, handles and windows") {
    // A cycle opens every page, which takes about a second: an ordinary run cycles the list's once, a long run
    // both controls' as often as it says.
    CheckCycles([] { DesignCycle(clsid::VtlList); }, "vtll7.dll", 1, 1);
    if (Rounds(1) > 1) CheckCycles([] { DesignCycle(clsid::VtlCombo); }, "vtll7.dll", 1, 1);
}

TEST_CASE(
    "cycles: a tree page that is given another control while it is open gives back its heap, handles and "
    "windows") {
    CheckCycles(SwitchTreePage, "vtll7.dll", 2, 1);
}

}  // namespace
}  // namespace vtl::test
