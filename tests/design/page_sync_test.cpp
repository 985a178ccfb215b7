#include <doctest.h>

#include <chrono>

#include "framework/pages/page_hub.h"
#include "resources/dispids.h"
#include "resources/guids.h"
#include "support/controls/list_fixture.h"
#include "tree_page_view.h"

namespace vtl::test {
namespace {

InterfacePtr<PageHub> HubOf(IUnknown* control) {
    InterfacePtr<PageHub> hub;
    REQUIRE(control->QueryInterface(IID_PageHub, hub.PutVoid()) == S_OK);
    return hub;
}

/// The path that the page shows for an item.
std::string PathOf(const TreePageView& page, HTREEITEM item) {
    page.Select(item);
    return page.frame.Text(IDC_TREE_PATH);
}

/// Chooses an entry of one of the page's list boxes, as a click does.
void ChooseEntry(const TreePageView& page, int id, int entry) {
    SendMessageA(page.frame.Item(id), LB_SETCURSEL, entry, 0);
    SendMessageA(page.frame.Dialog(), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(page.frame.Item(id)));
    page.frame.Settle();
}

LRESULT Entry(const TreePageView& page, int id) { return SendMessageA(page.frame.Item(id), LB_GETCURSEL, 0, 0); }

TEST_CASE("page sync: a style member changed on the Style Factory page shows under every member that names it") {
    ListFixture list;
    list.Put("Styles(\"Caption\").Alignment", 0);
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    // A member that names a style opens onto that style's own members.
    const HTREEITEM alignment = general.Find({"CaptionStyle", "Alignment"});
    CHECK(PathOf(general, alignment).ends_with(".CaptionStyle.Alignment"));
    CHECK(Entry(general, IDC_PANE_ENUM) == 0);

    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({factory.ElementLabel("Caption"), "Alignment"}));
    ChooseEntry(factory, IDC_PANE_ENUM, 2);
    REQUIRE(factory.frame.page->Apply() == S_OK);
    CHECK(list.Get("Styles(\"Caption\").Alignment") == 2);
    CHECK(Entry(general, IDC_PANE_ENUM) == 2);
}

TEST_CASE("page sync: naming another style renews what opens under the member, on this page and on the others") {
    ListFixture list;
    list.Put("Styles(\"Caption\").Alignment", 0);
    list.Put("Styles(\"Heading\").Alignment", 1);
    TreePageView first(list.server, clsid::ListGeneralPage, list.Unknown());
    TreePageView second(list.server, clsid::ListGeneralPage, list.Unknown());
    second.Select(second.Find({"CaptionStyle", "Alignment"}));
    CHECK(Entry(second, IDC_PANE_ENUM) == 0);

    // Choosing the style and then one of its members selects that member of the newly named style.
    const HTREEITEM member = first.Find({"CaptionStyle"});
    first.Select(member);
    const HWND styles = first.frame.Item(IDC_PANE_STYLES);
    ChooseEntry(first, IDC_PANE_STYLES,
                static_cast<int>(SendMessageA(styles, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("Heading"))));
    first.Select(first.Find({"CaptionStyle", "Alignment"}));
    CHECK(list.Get("CaptionStyle.Name") == "Heading");
    const HTREEITEM selected = TreeView_GetSelection(first.Tree());
    CHECK(LabelOf(first.Tree(), selected) == "Alignment");
    CHECK(TreeView_GetParent(first.Tree(), selected) == member);
    CHECK(Entry(first, IDC_PANE_ENUM) == 1);

    // The other page had a member of the old style selected: it now shows the member that names the style.
    CHECK(LabelOf(second.Tree(), TreeView_GetSelection(second.Tree())) == "CaptionStyle");
    second.Select(second.Find({"CaptionStyle", "Alignment"}));
    CHECK(Entry(second, IDC_PANE_ENUM) == 1);
}

TEST_CASE("page sync: elements added and removed on one page are numbered anew on the others") {
    ListFixture list;
    list.Put("Columns(0).Caption", "A");
    list.Put("Columns(1).Caption", "B");
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM generalColumns = general.Find({"Columns"});
    const std::string prefix = PathOf(general, generalColumns);
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const HTREEITEM splitColumns = splits.Find({"Splits(00)", "Columns"});
    CHECK(splits.Children(splitColumns).size() == 2);
    const auto hub = HubOf(list.Unknown());

    const std::vector<std::string> three{"Columns(00) [A]", "Columns(01)", "Columns(02) [B]"};
    list.Object("Columns").Call("Add", {1});
    constexpr DWORD inserted =
        page_change::Structure | page_change::Added | page_change::Element | page_change::InsertedBefore;
    hub->Broadcast(-1, dispid::control::Columns, prefix + "(01)", inserted);
    CHECK(columns.Children() == three);
    CHECK(general.Children(generalColumns) == three);
    // The new element opens like the others.
    CHECK(std::ranges::count(columns.Children(columns.Find({"Columns(01)"})), "Caption") == 1);
    // A split's columns are told by their place in the split, for every split.
    hub->Broadcast(-1, dispid::split::Columns, "Columns(01)", inserted);
    CHECK(splits.Children(splitColumns) == three);

    list.Object("Columns").Call("Remove", {1});
    hub->Broadcast(-1, dispid::control::Columns, prefix + "(01)",
                   page_change::Structure | page_change::Removed | page_change::Element);
    CHECK(columns.Children() == std::vector<std::string>{"Columns(00) [A]", "Columns(01) [B]"});
    CHECK(general.Children(generalColumns) == columns.Children());

    // A path of another control, or of what a page does not show, changes nothing.
    hub->Broadcast(-1, dispid::control::Columns, "Other.Columns(00)",
                   page_change::Structure | page_change::Removed | page_change::Element);
    CHECK(columns.Children().size() == 2);
}

TEST_CASE("page sync: a split page of 200 columns in 4 splits makes only what is opened") {
    ListFixture list;
    while (list.Get("Columns.Count").Int() < 200) list.Object("Columns").Call("Add", {list.Get("Columns.Count")});
    while (list.Get("Splits.Count").Int() < 4) list.Object("Splits").Call("Add", {list.Get("Splits.Count")});
    const auto started = std::chrono::steady_clock::now();
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const auto opening = std::chrono::steady_clock::now() - started;
    MESSAGE("the Splits page opened in " << std::chrono::duration_cast<std::chrono::milliseconds>(opening).count()
                                         << " ms");
    CHECK(TreeView_GetCount(splits.Tree()) == 5);
    CHECK(splits.Children(splits.Find({"Splits(03)", "Columns"})).size() == 200);
    CHECK(TreeView_GetCount(splits.Tree()) < 250);
}

TEST_CASE("page sync: a page shown again reads what another page or a program has changed") {
    ListFixture list;
    list.Put("Caption", "Fruit");
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM styles = general.Find({"CaptionStyle"});
    general.Select(general.Find({"Caption"}));
    CHECK(general.frame.Text(IDC_PANE_STRING) == "Fruit");

    // Given the same control while it is shown, the page keeps its tree and reads the values again.
    const HTREEITEM rows = general.Find({"EmptyRows"});
    const auto image = [&] {
        TVITEMA item{.mask = TVIF_IMAGE, .hItem = rows};
        SendMessageA(general.Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    };
    const int before = image();
    list.Put("Caption", "Vegetables");
    list.Put("EmptyRows", !list.Get("EmptyRows").Bool());
    IUnknown* control = list.Unknown();
    REQUIRE(general.frame.page->SetObjects(1, &control) == S_OK);
    CHECK(general.frame.Text(IDC_PANE_STRING) == "Vegetables");
    CHECK(LabelOf(general.Tree(), styles) == "CaptionStyle");
    // A truth value's image is its value: 3 for False, 4 for True.
    CHECK(image() == 7 - before);

    // A pending edit is kept.
    general.frame.Type(IDC_PANE_STRING, "Nuts");
    REQUIRE(general.frame.page->SetObjects(1, &control) == S_OK);
    CHECK(general.frame.Text(IDC_PANE_STRING) == "Nuts");
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("Caption") == "Nuts");

    // Activated again, after another page has changed the control.
    general.frame.page->Deactivate();
    list.Put("Caption", "Grain");
    RECT place{0, 0, 500, 400};
    REQUIRE(general.frame.page->Activate(general.frame.Window(), &place, FALSE) == S_OK);
    general.Select(general.Find({"Caption"}));
    CHECK(general.frame.Text(IDC_PANE_STRING) == "Grain");
}

TEST_CASE("page sync: an edit pending on one page outlives a change of the same property on another") {
    ListFixture list;
    list.Put("Caption", "Fruit");
    TreePageView first(list.server, clsid::ListGeneralPage, list.Unknown());
    TreePageView second(list.server, clsid::ListGeneralPage, list.Unknown());
    second.Select(second.Find({"Caption"}));
    second.frame.Type(IDC_PANE_STRING, "Mine");
    first.Select(first.Find({"Caption"}));
    first.frame.Type(IDC_PANE_STRING, "Theirs");
    REQUIRE(first.frame.page->Apply() == S_OK);
    CHECK(list.Get("Caption") == "Theirs");
    CHECK(second.frame.Text(IDC_PANE_STRING) == "Mine");
    REQUIRE(second.frame.page->Apply() == S_OK);
    CHECK(list.Get("Caption") == "Mine");
    // Without an edit of its own, a page shows what the other applied.
    CHECK(first.frame.Text(IDC_PANE_STRING) == "Mine");
}

TEST_CASE("page sync: a property is described in the language of the control's container") {
    for (const auto& [locale, description] :
         {std::pair{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "Returns or sets the text shown above the columns"},
          {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), "Der Text oberhalb der Spalten"}}) {
        CAPTURE(locale);
        ListFixture list{NotOpened};
        list.site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(locale);
        list.Open();
        TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
        general.Select(general.Find({"Caption"}));
        CHECK(general.frame.Text(IDC_TREE_DESCRIPTION) == description);
        // A member that the language has no sentence for keeps the type library's.
        general.Select(general.Find({"HeadLines"}));
        CHECK_FALSE(general.frame.Text(IDC_TREE_DESCRIPTION).empty());
    }
}

TEST_CASE("page sync: a member that cannot be edited shows no pane, but its path and description") {
    ListFixture list;
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    columns.Select(columns.Find({"Columns(00)", "Caption"}));
    CHECK(IsWindowVisible(columns.frame.Item(IDC_PANE_STRING)));
    const HTREEITEM items = columns.Find({"Columns(00)", "ValueItems"});
    columns.Select(items);
    CHECK_FALSE(IsWindowVisible(columns.frame.Item(IDC_PANE_STRING)));
    CHECK(columns.frame.Text(IDC_TREE_PATH).ends_with(".Columns(00).ValueItems"));
    CHECK(columns.frame.Text(IDC_TREE_DESCRIPTION) ==
          "Returns the collection of values that the column shows in another form");
}

}  // namespace
}  // namespace vtl::test
