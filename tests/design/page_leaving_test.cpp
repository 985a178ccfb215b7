#include <doctest.h>

#include <commctrl.h>

#include <functional>

#include "grid/api/messages.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"
#include "resources/values_dialog.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"
#include "tabbed_frame.h"
#include "tree_page_view.h"

// What the pages keep after each way in which a frame may leave them: what they showed when OK or Apply was pressed,
// and after Cancel what the last Apply left.

namespace vtl::test {
namespace {

/// A list named "Fruit" whose first column has two value items that it translates, with its General and Values
/// pages open in a frame with tabs.
struct TabbedPages {
    explicit TabbedPages(TabbedFrame::Switching switching) : list({"Apple;10", "Cherry;30"}) {
        list.Put("Caption", "Fruit");
        for (const auto& [value, display] : {std::pair{"1", "One"}, std::pair{"2", "Two"}}) {
            const ScriptObject made(list.server.Create(clsid::ValueItem).Get());
            made.Put("Value", value);
            made.Put("DisplayValue", display);
            list.Call("Columns(0).ValueItems.Add", {Variant(made.Dispatch())});
        }
        list.Put("Columns(0).ValueItems.Translate", true);
        frame.emplace(std::vector{list.server.Create(clsid::ListGeneralPage).As<IPropertyPage>(),
                                  list.server.Create(clsid::ListValuesPage).As<IPropertyPage>()},
                      std::vector<IUnknown*>{list.Unknown()}, switching);
    }

    HWND Tree() const { return frame->frame.Item(IDC_TREE); }
    void Select(std::initializer_list<std::string_view> labels) const {
        TreeView_SelectItem(Tree(), FindItem(Tree(), labels));
        frame->frame.Settle();
    }
    /// Types a caption into the General page's pane, and leaves it there.
    void TypeCaption(const char* caption) {
        frame->ShowTab(0);
        Select({"Caption"});
        frame->frame.Type(IDC_PANE_STRING, caption);
    }
    /// Removes the first row of the Values page's list.
    void RemoveFirstRow() {
        frame->ShowTab(1);
        const HWND rows = frame->frame.Item(IDC_VALUES_LIST);
        WindowTarget(rows).Send(msg::SetCurrentRow, 1);
        SendMessageA(rows, WM_KEYDOWN, VK_DELETE, 0);
        frame->frame.Settle();
    }
    /// The first column's items as "value=display", separated by commas.
    std::string Items() const {
        std::string text;
        for (int index = 0; index < list.Get("Columns(0).ValueItems.Count").Int(); ++index) {
            const std::string item = "Columns(0).ValueItems(" + std::to_string(index) + ")";
            text +=
                (index ? "," : "") + list.Get(item + ".Value").Text() + "=" + list.Get(item + ".DisplayValue").Text();
        }
        return text;
    }

    ListFixture list;
    std::optional<TabbedFrame> frame;
};

TEST_CASE("pages in a frame: OK keeps what the pages show, and Cancel what the last Apply left") {
    struct Order {
        const char* name;
        std::function<void(TabbedPages&)> steps;
        const char* caption;
        const char* items;
    };
    const Order orders[] = {
        {"OK after switching away and back",
         [](TabbedPages& pages) {
             pages.TypeCaption("Vegetables");
             pages.RemoveFirstRow();
             pages.frame->ShowTab(0);
             CHECK(pages.frame->frame.Text(IDC_PANE_STRING) == "Vegetables");
             CHECK(pages.frame->Ok() == S_OK);
         },
         "Vegetables", "2=Two"},
        {"OK on another tab than the edit",
         [](TabbedPages& pages) {
             pages.TypeCaption("Vegetables");
             pages.RemoveFirstRow();
             CHECK(pages.frame->Ok() == S_OK);
         },
         "Vegetables", "2=Two"},
        {"OK after an edit that moving the selection wrote into the control",
         [](TabbedPages& pages) {
             pages.TypeCaption("Nuts");
             pages.Select({"HeadLines"});
             pages.frame->ShowTab(1);
             pages.frame->ShowTab(0);
             CHECK(pages.frame->Ok() == S_OK);
         },
         "Nuts", "1=One,2=Two"},
        {"Apply, then OK",
         [](TabbedPages& pages) {
             pages.TypeCaption("Nuts");
             CHECK(pages.frame->Apply() == S_OK);
             pages.TypeCaption("Berries");
             pages.RemoveFirstRow();
             CHECK(pages.frame->Ok() == S_OK);
         },
         "Berries", "2=Two"},
        {"Apply while the edited page is not shown, then Cancel",
         [](TabbedPages& pages) {
             pages.TypeCaption("Nuts");
             pages.RemoveFirstRow();
             CHECK(pages.frame->Apply() == S_OK);
             pages.frame->Cancel();
         },
         "Nuts", "2=Two"},
        {"Cancel after Apply",
         [](TabbedPages& pages) {
             pages.TypeCaption("Nuts");
             pages.RemoveFirstRow();
             CHECK(pages.frame->Apply() == S_OK);
             pages.TypeCaption("Berries");
             pages.RemoveFirstRow();
             pages.frame->Cancel();
         },
         "Nuts", "2=Two"},
        {"Cancel alone",
         [](TabbedPages& pages) {
             pages.TypeCaption("Nuts");
             pages.RemoveFirstRow();
             pages.frame->ShowTab(0);
             pages.frame->Cancel();
         },
         "Fruit", "1=One,2=Two"},
    };
    for (const auto switching : {TabbedFrame::Switching::Hide, TabbedFrame::Switching::Deactivate}) {
        for (const Order& order : orders) {
            const std::string name =
                std::string(order.name) + (switching == TabbedFrame::Switching::Hide ? ", tabs hidden" : "");
            CAPTURE(name);
            TabbedPages pages(switching);
            order.steps(pages);
            pages.frame.reset();
            CHECK(pages.list.Get("Caption") == order.caption);
            CHECK(pages.Items() == order.items);
            // What the Values page does not change stays as it was.
            CHECK(pages.list.Get("Columns(0).ValueItems.Translate") == true);
        }
    }
}

TEST_CASE("pages in a frame: a page shown again shows what it held, and stays to be applied") {
    TabbedPages pages(TabbedFrame::Switching::Deactivate);
    pages.TypeCaption("Nuts");
    pages.RemoveFirstRow();
    pages.frame->frame.Click(IDC_VALUES_ANNOTATE);
    pages.frame->ShowTab(0);
    CHECK(pages.frame->Page(0).IsPageDirty() == S_OK);
    CHECK(LabelOf(pages.Tree(), TreeView_GetSelection(pages.Tree())) == "Caption");
    CHECK(pages.frame->frame.Text(IDC_PANE_STRING) == "Nuts");

    pages.frame->ShowTab(1);
    CHECK(pages.frame->Page(1).IsPageDirty() == S_OK);
    const WindowTarget rows(pages.frame->frame.Item(IDC_VALUES_LIST));
    CHECK(rows.Send(msg::GetRowCount) == 1);
    CHECK(IsDlgButtonChecked(pages.frame->frame.Dialog(), IDC_VALUES_ANNOTATE) == BST_CHECKED);
    CHECK(IsDlgButtonChecked(pages.frame->frame.Dialog(), IDC_VALUES_TRANSLATE) == BST_CHECKED);
    CHECK(pages.frame->Ok() == S_OK);
    CHECK(pages.list.Get("Columns(0).ValueItems.AnnotatePicture") == true);
}

/// The pages of a list and of its print infos, with three print infos of their own, in a frame that deactivates
/// the page that it leaves.
struct PrintInfoPages {
    PrintInfoPages() {
        for (const char* name : {"Draft", "Final", "Proof"}) list.Object("PrintInfos").Call("Add", {name});
        first = list.Get("PrintInfos.Count").Int() - 3;
        frame.emplace(std::vector{list.server.Create(clsid::ListGeneralPage).As<IPropertyPage>(),
                                  list.server.Create(clsid::PrintInfoPage).As<IPropertyPage>()},
                      std::vector<IUnknown*>{list.Unknown()}, TabbedFrame::Switching::Deactivate);
    }
    HWND Tree() const { return frame->frame.Item(IDC_TREE); }
    void Select(HTREEITEM item) const {
        TreeView_SelectItem(Tree(), item);
        frame->frame.Settle();
    }
    /// The label of the element of the print info with that name, on the page that is shown.
    std::string Label(HTREEITEM collection, std::string_view name) const {
        TreeView_Expand(Tree(), collection, TVE_EXPAND);
        for (HTREEITEM child = TreeView_GetChild(Tree(), collection); child;
             child = TreeView_GetNextSibling(Tree(), child)) {
            if (const std::string label = LabelOf(Tree(), child); label.ends_with("[" + std::string(name) + "]")) {
                return label;
            }
        }
        FAIL("no print info " << name);
        return {};
    }
    std::string Name(int index) const {
        return list.Get("PrintInfos(" + std::to_string(first + index) + ").Name").Text();
    }

    ListFixture list;
    /// The index of the first of the three.
    int first = 0;
    std::optional<TabbedFrame> frame;
};

TEST_CASE("pages in a frame: an edit kept by a page that is not shown stays with its element when others go") {
    for (const bool apply : {false, true}) {
        CAPTURE(apply);
        PrintInfoPages pages;
        // The second print info's name is typed on the control's page, and left there.
        pages.frame->ShowTab(0);
        const HTREEITEM infos = FindItem(pages.Tree(), {"PrintInfos"});
        pages.Select(FindItem(pages.Tree(), {"PrintInfos", pages.Label(infos, "Final"), "Name"}));
        pages.frame->frame.Type(IDC_PANE_STRING, "Last");
        // The first goes on the print infos' own page: the second takes its number.
        pages.frame->ShowTab(1);
        pages.Select(FindItem(pages.Tree(), {pages.Label(TreeView_GetRoot(pages.Tree()), "Draft")}));
        pages.frame->frame.Click(IDC_PANE_REMOVE_PRINT_INFO);
        REQUIRE(pages.Name(0) == "Final");
        if (!apply) {
            pages.frame->ShowTab(0);
            CHECK(pages.frame->frame.Text(IDC_PANE_STRING) == "Last");
        }
        CHECK(pages.frame->Ok() == S_OK);
        pages.frame.reset();
        CHECK(pages.Name(0) == "Last");
        CHECK(pages.Name(1) == "Proof");
    }
}

TEST_CASE("pages in a frame: the font changes when the page is applied, not when it is left") {
    TabbedPages pages(TabbedFrame::Switching::Deactivate);
    const Value size = pages.list.Get("Font.Size");
    pages.frame->ShowTab(0);
    pages.Select({"Font"});
    CheckDlgButton(pages.frame->frame.Dialog(), IDC_PANE_BOLD, BST_CHECKED);
    pages.frame->frame.Click(IDC_PANE_BOLD);
    pages.frame->ShowTab(1);
    CHECK(pages.list.Get("Font.Bold") == false);
    pages.frame->ShowTab(0);
    CHECK(IsDlgButtonChecked(pages.frame->frame.Dialog(), IDC_PANE_BOLD) == BST_CHECKED);

    // A size that no font has is refused, and leaves the font as it was.
    pages.frame->frame.Type(IDC_PANE_SIZE, "0");
    {
        ExpectedDialogs dialogs;
        CHECK(FAILED(pages.frame->Apply()));
        CHECK(dialogs.shown.size() == 1);
    }
    CHECK(pages.list.Get("Font.Bold") == false);
    CHECK(pages.list.Get("Font.Size") == size);
    // Left with the refused size and shown again, the pane still edits the font.
    pages.frame->ShowTab(1);
    pages.frame->ShowTab(0);
    CheckDlgButton(pages.frame->frame.Dialog(), IDC_PANE_BOLD, BST_CHECKED);
    pages.frame->frame.Click(IDC_PANE_BOLD);
    pages.frame->frame.Type(IDC_PANE_SIZE, "12");
    CHECK(pages.frame->Ok() == S_OK);
    CHECK(pages.list.Get("Font.Bold") == true);
}

}  // namespace
}  // namespace vtl::test
