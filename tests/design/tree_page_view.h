#pragma once

#include <doctest.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/design_menu.h"
#include "resources/tree_dialog.h"
#include "support/container/page_frame.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {

/// Gives the list a new layout file beside the program, holding its layout saved as "First", by the design menu.
inline std::string SaveFirstLayout(ListFixture& list, const std::string& fileName) {
    const std::string file = BesideProgram(fileName);
    DeleteFileA(file.c_str());
    list.Put("LayoutFileName", file);
    list.Put("LayoutName", "First");
    list.SetAmbient(DISPID_AMBIENT_USERMODE, false);
    SendMessageA(list.Window(), WM_COMMAND, design_command::SaveLayout, 0);
    list.Settle();
    return file;
}

inline std::string LabelOf(HWND tree, HTREEITEM item) {
    char text[260] = {};
    TVITEMA query{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return text;
}

/// The text of a list box's selected entry.
inline std::string SelectedText(HWND list) {
    const auto entry = SendMessageA(list, LB_GETCURSEL, 0, 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXTLEN, entry, 0))) + 1, '\0');
    text.resize(static_cast<size_t>(
        std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(text.data())))));
    return text;
}

/// The item of a tree page reached through labels that begin with these texts, opening each on the way.
inline HTREEITEM FindItem(HWND tree, std::initializer_list<std::string_view> labels) {
    HTREEITEM item = TreeView_GetRoot(tree);
    for (const std::string_view label : labels) {
        TreeView_Expand(tree, item, TVE_EXPAND);
        HTREEITEM child = TreeView_GetChild(tree, item);
        while (child && !LabelOf(tree, child).starts_with(label)) child = TreeView_GetNextSibling(tree, child);
        REQUIRE_MESSAGE(child, "no item " << label);
        item = child;
    }
    return item;
}

/// A tree page of a list, open in a frame of its own.
struct TreePageView {
    TreePageView(const ServerLibrary& server, REFCLSID page, IUnknown* control) {
        REQUIRE(frame.Open(server.Create(page).As<IPropertyPage>().Get(), {control}) == S_OK);
    }

    HWND Tree() const { return frame.Item(IDC_TREE); }
    /// The labels of an item's children, opening it first; the root's without an item.
    std::vector<std::string> Children(HTREEITEM item = nullptr) const {
        if (!item) item = TreeView_GetRoot(Tree());
        TreeView_Expand(Tree(), item, TVE_EXPAND);
        std::vector<std::string> labels;
        for (HTREEITEM child = TreeView_GetChild(Tree(), item); child; child = TreeView_GetNextSibling(Tree(), child)) {
            labels.push_back(LabelOf(Tree(), child));
        }
        return labels;
    }
    /// The label of the root's child that ends with the name in brackets, as the label of a named element does.
    std::string ElementLabel(std::string_view name) const {
        const auto labels = Children();
        const auto found = std::ranges::find_if(
            labels, [&](const std::string& label) { return label.ends_with("[" + std::string(name) + "]"); });
        REQUIRE_MESSAGE(found != labels.end(), "no element named " << name);
        return *found;
    }
    HTREEITEM Find(std::initializer_list<std::string_view> labels) const { return FindItem(Tree(), labels); }
    void Select(HTREEITEM item) const {
        TreeView_SelectItem(Tree(), item);
        frame.Settle();
    }

    PageFrame frame;
};

}  // namespace vtl::test
