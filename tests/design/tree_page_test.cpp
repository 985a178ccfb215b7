/*
 * Tests the property pages that show a control's members in a tree, with a pane that edits the
 * selected one, against live list and combo controls. A test opens a page through TreePageView,
 * finds an item by its labels, selects it, edits its pane and then reads the control. Context
 * menus are real ones: ChooseFromMenu clicks with the pointer and a timer steers the menu by keys,
 * with the static fields of MenuChoice carrying the command in and the entries out, so one menu is
 * handled at a time. Several tests keep two pages open, to check that a change on one reaches the
 * other.
 */
#include <doctest.h>

#include <commctrl.h>
#include <olectl.h>

#include <chrono>
#include <map>

#include "design/design_menu.h"
#include "design/tree/tree_menu.h"
#include "design/tree/tree_view.h"
#include "framework/win32/gdi.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"
#include "support/container/page_frame.h"
#include "support/container/saved_state.h"
#include "support/controls/combo_fixture.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"
#include "tree_page_view.h"

namespace vtl::test {
namespace {

TEST_CASE("tree page: elements are numbered with at least two digits, and opened only when asked") {
    ListFixture list;
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    CHECK(columns.Children() == std::vector<std::string>{"Columns(00)", "Columns(01)"});
    columns.frame.Close();

    while (list.Get("Columns.Count").Int() < 120) list.Object("Columns").Call("Add", {list.Get("Columns.Count")});
    // A caption is shown in brackets after the number, which the last label is checked for below.
    list.Put("Columns(119).Caption", "Last");
    TreePageView many(list.server, clsid::ListColumnsPage, list.Unknown());
    const auto labels = many.Children();
    REQUIRE(labels.size() == 120);
    // The highest index, 119, has three digits, so the labels are padded to three: the sixth
    // column is Columns(005), not Columns(05).
    CHECK(labels.front() == "Columns(000)");
    CHECK(labels.back() == "Columns(119) [Last]");
    // Nothing under an element is made before it opens.
    CHECK(TreeView_GetChild(many.Tree(), many.Find({"Columns(005)"})) == nullptr);
}

TEST_CASE("tree page: the Columns page of a list without columns shows a new one") {
    ListFixture list;
    while (list.Get("Columns.Count").Int() > 0) list.Object("Columns").Call("Remove", {0});
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    // Opening the page is enough to add the column; its tree has not been asked for anything yet.
    CHECK(list.Get("Columns.Count") == 1);
    CHECK(columns.Children() == std::vector<std::string>{"Columns(00)"});
    // The page is closed before its column is removed, so that it does not take part in what
    // follows.
    columns.frame.Close();

    // So does the collection on the General page, when it opens.
    while (list.Get("Columns.Count").Int() > 0) list.Object("Columns").Call("Remove", {0});
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    // The count is read before Children opens the collection and again after it, since it is that
    // opening, and not the page's, that adds the column.
    CHECK(list.Get("Columns.Count") == 0);
    CHECK(general.Children(general.Find({"Columns"})) == std::vector<std::string>{"Columns(00)"});
    CHECK(list.Get("Columns.Count") == 1);
}

TEST_CASE("tree page: a column's members are listed by name, without hidden ones") {
    ListFixture list;
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    const auto members = columns.Children(columns.Find({"Columns(00)"}));
    // The order is that of lstrcmpiA, which ignores case. A plain comparison of strings would put
    // every capital before the small letters, so that "B" would come before "a".
    CHECK(std::ranges::is_sorted(
        members, [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }));
    CHECK(std::ranges::count(members, "Caption") == 1);
    CHECK(std::ranges::count(members, "DataField") == 1);
    CHECK(std::ranges::none_of(members, [](const std::string& name) { return name.starts_with("_"); }));
}

TEST_CASE("tree page: setting a data field names a column without a caption, on every open page") {
    ListFixture list;
    // The column needs an empty caption to take its name from the field.
    list.Put("Columns(0).Caption", "");
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    // The handle is kept from before the change, so that the checks below show this same item with
    // a new label, and not one that was found afresh.
    const HTREEITEM seen = general.Find({"Columns", "Columns(00)"});
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());

    columns.Select(columns.Find({"Columns(00)", "DataField"}));
    columns.frame.Type(IDC_PANE_CHOICE, "Code");
    CHECK(columns.frame.page->IsPageDirty() == S_OK);
    REQUIRE(columns.frame.page->Apply() == S_OK);
    CHECK(list.Get("Columns(0).DataField") == "Code");
    CHECK(list.Get("Columns(0).Caption") == "Code");
    // A column edited on a page no longer follows the data source's fields.
    CHECK(SaveToBag(list.Unknown())->entries.at("_LayoutType") == 4);
    CHECK(LabelOf(columns.Tree(), columns.Find({"Columns(00)"})) == "Columns(00) [Code]");
    CHECK(LabelOf(general.Tree(), seen) == "Columns(00) [Code]");

    // A rename by its caption reaches the other page too.
    columns.Select(columns.Find({"Columns(00)", "Caption"}));
    // The caption is no longer empty here, as the data field has filled it; this edit replaces
    // "Code".
    columns.frame.Type(IDC_PANE_STRING, "Price");
    REQUIRE(columns.frame.page->Apply() == S_OK);
    CHECK(LabelOf(general.Tree(), seen) == "Columns(00) [Price]");
}

TEST_CASE("tree page: letters for a number are refused, and the selection stays") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM lines = general.Find({"HeadLines"});
    general.Select(lines);
    // Typing is not refused yet. The text is judged when the selection is about to leave the pane.
    general.frame.Type(IDC_PANE_NUMBER, "many");
    {
        // Stands for this block alone and answers the message box that the refusal opens. The box
        // is modal, so Select would not return until something closed it.
        ExpectedDialogs dialogs;
        general.Select(general.Find({"Caption"}));
        CHECK(dialogs.shown.size() == 1);
    }
    // The handles are compared, not the labels: the tree is still on the item whose pane holds the
    // refused text.
    CHECK(TreeView_GetSelection(general.Tree()) == lines);
    // The refused text is still in the pane and counts as a change that has not been applied.
    CHECK(general.frame.page->IsPageDirty() == S_OK);
}

TEST_CASE("tree page: closing without Apply leaves the control as it was") {
    ListFixture list;
    list.Put("Caption", "Fruit");
    {
        // The view ends with the block, which closes the page without an Apply.
        TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
        general.Select(general.Find({"Caption"}));
        CHECK(general.frame.Text(IDC_PANE_STRING) == "Fruit");
        general.frame.Type(IDC_PANE_STRING, "Vegetables");
    }
    CHECK(list.Get("Caption") == "Fruit");
}

TEST_CASE("tree page: closing without Apply takes back a change from a default value") {
    ListFixture list;
    // Read before the page opens and compared as a whole afterwards, so the test does not depend
    // on what the default is.
    const Variant defaultWidth = list.Get("DefColWidth");
    {
        TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
        general.Select(general.Find({"Caption"}));
        general.frame.Type(IDC_PANE_STRING, "Vegetables");
        general.Select(general.Find({"DefColWidth"}));
        general.frame.Type(IDC_PANE_NUMBER, "600");
        // Leaving the pane hands its 600 over as well, so that there are two changes to take back.
        general.Select(general.Find({"Caption"}));
        // The control already has the new caption although nothing was applied: a change of
        // selection writes the pane's value through. Closing therefore has to restore the old
        // values and cannot merely forget the edits.
        CHECK(list.Get("Caption") == "Vegetables");
    }
    CHECK(list.Get("Caption") == "");
    CHECK(list.Get("DefColWidth") == defaultWidth);
}

TEST_CASE("tree page: a colour is chosen by its name") {
    ListFixture list;
    // An OLE colour with the high byte 0x80 names a system colour by its index, here 5, the window
    // background.
    list.Put("BackColor", static_cast<long>(0x80000005));
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"BackColor"}));
    const HWND palette = general.frame.Item(IDC_PANE_PALETTE);
    CHECK(SelectedText(palette) == "Window Background");

    list.Put("BackColor", 0x123456L);
    // The property was set behind the page's back. Selecting another item and coming back makes
    // the pane read it again.
    general.Select(general.Find({"Caption"}));
    general.Select(general.Find({"BackColor"}));
    CHECK(SelectedText(palette) == "<Custom...>");
    // Entry 0 is the custom one, and its item data holds the colour itself.
    CHECK(SendMessageA(palette, LB_GETITEMDATA, 0, 0) == 0x123456);

    // The standard set's black and white are the colours of the system's window frames and button highlights.
    const auto frameColor = static_cast<long>(GetSysColor(COLOR_WINDOWFRAME));
    for (const auto& [name, value] : {std::pair{"Black", frameColor},
                                      {"White", static_cast<long>(GetSysColor(COLOR_BTNHIGHLIGHT))},
                                      {"Red", 0x0000FFL}}) {
        CAPTURE(name);
        const auto entry =
            SendMessageA(palette, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        // Greater than 0 rules out both LB_ERR, which is -1, and the custom entry at 0.
        REQUIRE(entry > 0);
        CHECK(SendMessageA(palette, LB_GETITEMDATA, entry, 0) == value);
    }
    // This system's frames are not black, so that a property that holds their colour shows that it is the one.
    REQUIRE(frameColor != 0);
    list.Put("BackColor", frameColor);
    general.Select(general.Find({"Caption"}));
    general.Select(general.Find({"BackColor"}));
    CHECK(SelectedText(palette) == "Black");
    SendMessageA(palette, LB_SETCURSEL,
                 SendMessageA(palette, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Red")),
                 0);
    // A list box does not notify its parent when a program sets the selection, so the page has to
    // be told by hand, as a user's click would tell it.
    SendMessageA(general.frame.Dialog(), WM_COMMAND, MAKEWPARAM(IDC_PANE_PALETTE, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(palette));
    REQUIRE(general.frame.page->Apply() == S_OK);
    // A colour value keeps red in its lowest byte, so this is the list's "Red".
    CHECK(list.Get("BackColor") == 0x0000FF);
}

TEST_CASE("tree page: a column's number format is chosen from twenty names, and its data field from the fields") {
    ListFixture list({"Apple;10"});
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    columns.Select(columns.Find({"Columns(00)", "NumberFormat"}));
    const HWND choices = columns.frame.Item(IDC_PANE_CHOICE);
    REQUIRE(SendMessageA(choices, CB_GETCOUNT, 0, 0) == 20);
    char first[40] = {};
    SendMessageA(choices, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    CHECK(std::string(first) == "Standard");
    // With 20 entries counted from 0, 19 is the last.
    SendMessageA(choices, CB_GETLBTEXT, 19, reinterpret_cast<LPARAM>(first));
    CHECK(std::string(first) == "FormatText Event");

    // The same combo box serves this member too, so the handle stays in use while the entries are
    // replaced.
    columns.Select(columns.Find({"Columns(00)", "DataField"}));
    // The fields of the data that the AddItem rows come through, in their order.
    REQUIRE(SendMessageA(choices, CB_GETCOUNT, 0, 0) == 2);
    SendMessageA(choices, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    CHECK(std::string(first) == "Name");
    columns.frame.Close();

    // Bound to nothing, the control has no fields to offer, and the value is shown as it is.
    ListFixture unbound;
    unbound.Put("DataMode", vnlBound);
    unbound.Put("Columns(0).DataField", "Code");
    TreePageView other(unbound.server, clsid::ListColumnsPage, unbound.Unknown());
    other.Select(other.Find({"Columns(00)", "DataField"}));
    CHECK(SendMessageA(other.frame.Item(IDC_PANE_CHOICE), CB_GETCOUNT, 0, 0) == 0);
    CHECK(other.frame.Text(IDC_PANE_CHOICE) == "Code");
}

/// Chooses the entry of the next popup menu that has this command, with the keys, as the user may; with command 0,
/// only notes the entries, each with its state, and closes the menu.
struct MenuChoice {
    // The fields are static because a timer callback gets no pointer of its caller's.
    // ChooseFromMenu sets all three before it starts the timer.
    static inline UINT wanted = 0;
    static inline int ticks = 0;
    // From an entry's command to its state flags, such as MF_GRAYED and MF_CHECKED. It is filled
    // in when Tick closes the menu itself, not when it chooses an entry.
    static inline std::map<UINT, UINT> seen;

    // Runs inside the menu's own message loop, which still dispatches timer messages while the
    // click's handler waits for the menu to close. Each tick takes one step: it looks for an open
    // menu by the window class of menus, and then presses Return if the wanted entry is
    // highlighted, or the down key if it is not.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND popup = FindWindowA("#32768", nullptr);
        const auto menu = popup ? reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
        // There are two ways to end here: at the first tick that sees a menu when the entries
        // alone are asked for, or at the 41st tick, after about two seconds of 50 ms each, when
        // the wanted entry was not chosen. The second keeps a test from hanging in an open menu.
        // Without a menu the loop below does not run.
        if (++ticks > 40 || (menu && wanted == 0)) {
            for (int index = 0; menu && index < GetMenuItemCount(menu); ++index) {
                const UINT id = GetMenuItemID(menu, index);
                // A separator has the id 0 and an entry that opens a submenu has -1; neither is a
                // command whose state could be asked for.
                if (id != 0 && id != static_cast<UINT>(-1)) seen[id] = GetMenuState(menu, id, MF_BYCOMMAND);
            }
            KillTimer(nullptr, timer);
            EndMenu();
            return;
        }
        if (!menu) return;
        if (GetMenuState(menu, wanted, MF_BYCOMMAND) & MF_HILITE) {
            // The timer goes first, so that no later tick sends keys to a menu that is closing.
            KillTimer(nullptr, timer);
            PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
        } else {
            // One key for each tick gives the menu time to move its highlight before the next look
            // at it.
            PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
        }
    }
};

/// A right-click on a tree item with the real pointer, and the menu's entry with that command.
void ChooseFromMenu(HWND tree, HTREEITEM item, UINT command) {
    // An item that is scrolled out of view has no rectangle to ask for, and the pointer could not
    // reach it.
    TreeView_EnsureVisible(tree, item);
    RECT bounds{};
    TreeView_GetItemRect(tree, item, &bounds, TRUE);
    // The middle of the item's text: bounds from 40 to 100 across and 16 to 32 down give the point
    // (70, 24), which is then turned from the tree's coordinates into the screen's.
    POINT point{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(tree, &point);
    // The window comes to the front so that the click falls on the tree and not on a window that
    // covers it.
    SetForegroundWindow(GetAncestor(tree, GA_ROOT));
    SetCursorPos(point.x, point.y);
    // The fields are reset before the timer starts, so that neither the ticks nor the entries of
    // an earlier menu count for this one.
    MenuChoice::wanted = command;
    MenuChoice::ticks = 0;
    MenuChoice::seen.clear();
    // Without a window the system picks the timer's id and passes it to Tick, which needs it to
    // stop the timer.
    SetTimer(nullptr, 0, 50, MenuChoice::Tick);
    // The events carry no position, so the button goes down and up where SetCursorPos left the
    // pointer.
    INPUT clicks[2] = {{.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_RIGHTDOWN}},
                       {.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_RIGHTUP}}};
    SendInput(2, clicks, sizeof(INPUT));
    // Input arrives through the message queue, so the click does nothing until messages are
    // dispatched here. While the menu is open, the dispatch of the click does not return; the 20
    // rounds of 20 ms cover the time that the input takes to arrive and the messages that follow
    // the choice.
    for (int round = 0; round < 20; ++round) {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
        Sleep(20);
    }
}

/// The entries of the menu of a right-click on the item, each with its state.
std::map<UINT, UINT> MenuOf(HWND tree, HTREEITEM item) {
    ChooseFromMenu(tree, item, 0);
    // Returned as a copy, since the next menu clears the map.
    return MenuChoice::seen;
}

TEST_CASE("tree page: the context menu offers what fits the item, and its truth value follows into the image") {
    ListFixture list({"Apple;10;Red"});
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const HTREEITEM width = splits.Find({"Splits(00)", "Columns", "Columns(02)", "Width"});
    const HTREEITEM other = splits.Find({"Splits(00)", "Columns", "Columns(01)", "Width"});
    splits.Select(width);
    auto menu = MenuOf(splits.Tree(), width);
    // Asked before the state is read: operator[] would add a missing command with the state 0,
    // which reads as an enabled entry.
    CHECK(menu.contains(SetAllCommand));
    CHECK((menu[SetAllCommand] & MF_GRAYED) == 0);
    // Columns(02) is the last of the three columns, so there is no next one; from Columns(01),
    // checked below, there is.
    CHECK((menu[NextCommand] & MF_GRAYED) != 0);
    // Set All is for the selected item.
    menu = MenuOf(splits.Tree(), other);
    CHECK_FALSE(menu.contains(SetAllCommand));
    CHECK((menu[NextCommand] & MF_GRAYED) == 0);
    splits.frame.Close();

    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    list.Put("EmptyRows", false);
    const HTREEITEM rows = general.Find({"EmptyRows"});
    // Another item is selected first, so that the menu acts on one whose pane is not shown.
    general.Select(general.Find({"Caption"}));
    ChooseFromMenu(general.Tree(), rows, TrueCommand);
    // The menu's choice reaches the control at once, with no Apply.
    CHECK(list.Get("EmptyRows") == true);
    TVITEMA image{.mask = TVIF_IMAGE, .hItem = rows};
    SendMessageA(general.Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&image));
    CHECK(image.iImage == TrueImage);
    // For the selected item the menu shows what its pane holds, applied or not.
    general.Select(rows);
    // CheckRadioButton sets the two buttons but sends no command; the click on the next line is
    // what tells the page. EmptyRows is still true in the control, so the check marks below can
    // come from the pane alone.
    CheckRadioButton(general.frame.Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE, IDC_PANE_FALSE);
    general.frame.Click(IDC_PANE_FALSE);
    menu = MenuOf(general.Tree(), rows);
    CHECK((menu[FalseCommand] & MF_CHECKED) != 0);
    CHECK((menu[TrueCommand] & MF_CHECKED) == 0);
    // The selected item needs a way back only when it has been scrolled out of sight.
    CHECK_FALSE(MenuOf(general.Tree(), TreeView_GetNextSibling(general.Tree(), rows)).contains(SelectedCommand));
    const HTREEITEM distant = general.Find({"Splits"});
    // To click on Splits, ChooseFromMenu scrolls it into view, which takes the selected EmptyRows
    // out of sight.
    CHECK(MenuOf(general.Tree(), distant).contains(SelectedCommand));
}

TEST_CASE("tree page: Set All is offered for a split's size mode, and not for a print info's Default") {
    ListFixture list({"Apple;10;Red"});
    // With a second split and a second print info there is another element to set in either
    // collection, so a greyed entry below is due to the member and not to a lack of others.
    list.Call("Splits.Add", {1});
    list.Object("PrintInfos").Call("Add", {"Second"});
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const HTREEITEM mode = splits.Find({"Splits(00)", "SizeMode"});
    splits.Select(mode);
    CHECK((MenuOf(splits.Tree(), mode)[SetAllCommand] & MF_GRAYED) == 0);
    splits.frame.Close();

    TreePageView infos(list.server, clsid::PrintInfoPage, list.Unknown());
    const HTREEITEM isDefault = infos.Find({"PrintInfos(00)", "Default"});
    infos.Select(isDefault);
    CHECK((MenuOf(infos.Tree(), isDefault)[SetAllCommand] & MF_GRAYED) != 0);
}

TEST_CASE("tree page: a copied value pastes on the control's own pages while they are open, and on no other's") {
    ListFixture first;
    ListFixture second;
    first.Put("Caption", "Copied");
    {
        // The block keeps this page open from the copy to the last paste check, as the copied
        // value lasts as long as the control has a page open.
        TreePageView general(first.server, clsid::ListGeneralPage, first.Unknown());
        ChooseFromMenu(general.Tree(), general.Find({"Caption"}), CopyCommand);
        TreePageView columns(first.server, clsid::ListColumnsPage, first.Unknown());
        const HTREEITEM caption = columns.Find({"Columns(00)", "Caption"});
        ChooseFromMenu(columns.Tree(), caption, PasteCommand);
        // No Apply was needed: Paste writes to the control directly, here from the control's
        // caption to a column's.
        CHECK(first.Get("Columns(0).Caption") == "Copied");

        // The first control's pages are still open, so there is a copied value; it is greyed here
        // because this page belongs to another control.
        TreePageView other(second.server, clsid::ListGeneralPage, second.Unknown());
        CHECK((MenuOf(other.Tree(), other.Find({"Caption"}))[PasteCommand] & MF_GRAYED) != 0);
    }
    // What was copied, which may be one of the control's own objects, went with its last page.
    TreePageView again(first.server, clsid::ListGeneralPage, first.Unknown());
    CHECK((MenuOf(again.Tree(), again.Find({"Caption"}))[PasteCommand] & MF_GRAYED) != 0);
}

/// What a tree view of Windows does and Wine's does not: while items are deleted, it moves its selection to an item
/// that is still there, and tells its parent.
LRESULT CALLBACK MovesSelectionWhileDeleting(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    // The test stores the tree's own window procedure as a property of the window, so that this
    // function can find it without a global variable.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(tree, "previous"));
    const HTREEITEM selected = message == TVM_DELETEITEM ? TreeView_GetSelection(tree) : nullptr;
    HTREEITEM next = selected ? TreeView_GetRoot(tree) : nullptr;
    if (next == selected) next = TreeView_GetChild(tree, next);
    if (selected && next) {
        // The parent hears of the change twice, first that it is coming and then that it has
        // happened, as with a change that a user makes. The answer to the first message is not
        // looked at.
        for (const UINT code : {UINT(TVN_SELCHANGINGW), UINT(TVN_SELCHANGEDW)}) {
            NMTREEVIEWW change{};
            change.hdr = {tree, static_cast<UINT_PTR>(GetDlgCtrlID(tree)), code};
            change.action = TVC_UNKNOWN;
            change.itemOld = {.mask = TVIF_HANDLE | TVIF_PARAM, .hItem = selected};
            change.itemNew = {.mask = TVIF_HANDLE | TVIF_PARAM, .hItem = next};
            // The tree looks the items up by their handles and fills in lParam, so that the parent
            // gets back the data that it stored with them.
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&change.itemOld));
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&change.itemNew));
            SendMessageW(GetParent(tree), WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
        }
    }
    return CallWindowProcW(previous, tree, message, wParam, lParam);
}

TEST_CASE("tree page: another control given to an open page takes the tree's place, whatever the tree tells") {
    ListFixture first;
    ListFixture second;
    first.Put("Caption", "First");
    second.Put("Caption", "Second");
    TreePageView general(first.server, clsid::ListGeneralPage, first.Unknown());
    general.Select(general.Find({"Caption"}));
    const HWND tree = general.Tree();
    // The property is set before the procedure is replaced, since the new one reads it.
    SetPropA(tree, "previous", reinterpret_cast<HANDLE>(GetWindowLongPtrW(tree, GWLP_WNDPROC)));
    SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MovesSelectionWhileDeleting));

    IUnknown* other = second.Unknown();
    // The page is active and is not given an empty set of objects first, so it has to let go of
    // the old control's tree by itself.
    REQUIRE(general.frame.page->SetObjects(1, &other) == S_OK);
    general.frame.Settle();
    general.Select(general.Find({"Caption"}));
    CHECK(general.frame.Text(IDC_PANE_STRING) == "Second");
    // An edit after the exchange shows which control the page now writes to; the first one must
    // keep its caption.
    general.frame.Type(IDC_PANE_STRING, "Changed");
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(second.Get("Caption") == "Changed");
    CHECK(first.Get("Caption") == "First");
    // The order is the reverse of the one above: the old procedure is back in place before the
    // property that leads to it is removed.
    SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(tree, "previous")));
    RemovePropA(tree, "previous");
}

TEST_CASE("tree page: Set All gives every column of the split the width of one") {
    ListFixture list({"Apple;10;Red"});
    list.Put("Columns(2).Width", 1500);
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const HTREEITEM width = splits.Find({"Splits(00)", "Columns", "Columns(02)", "Width"});
    splits.Select(width);
    ChooseFromMenu(splits.Tree(), width, SetAllCommand);
    // There is no Apply before this check: Set All writes to the columns by itself.
    for (int column = 0; column < 3; ++column) CHECK(list.Get("Columns(" + std::to_string(column) + ").Width") == 1500);
}

TEST_CASE("tree page: the layout pane keeps a long path whole, and lists the file's layouts") {
    ListFixture list;
    const std::string file = SaveFirstLayout(list, "tree_page_layouts.grx");

    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"LayoutName"}));
    // The page starts from the file name that the control already holds after the layout was
    // saved.
    CHECK(general.frame.Text(IDC_PANE_LAYOUT_FILE) == file);
    const HWND names = general.frame.Item(IDC_PANE_LAYOUT_NAME);
    REQUIRE(SendMessageA(names, CB_GETCOUNT, 0, 0) == 1);
    CHECK(general.frame.Text(IDC_PANE_LAYOUT_NAME) == "First");

    // The name alone has 154 characters, 150 and the four of the ending, and the folder comes on
    // top. No layout is saved there; the path is to be kept as typed all the same.
    const std::string longPath = BesideProgram(std::string(150, 'x') + ".grx");
    general.frame.Type(IDC_PANE_LAYOUT_FILE, longPath);
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("LayoutFileName") == longPath);
    DeleteFileA(file.c_str());
}

TEST_CASE("tree page: a style member is chosen among the named styles, and a style's parent cannot make a circle") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"CaptionStyle"}));
    const HWND styles = general.frame.Item(IDC_PANE_STYLES);
    REQUIRE(SendMessageA(styles, LB_GETCOUNT, 0, 0) > 2);
    CHECK(SelectedText(styles) == "Caption");
    // The search starts at the top of the list, as -1 asks for. Selecting this way does not notify
    // the page either, so the message that follows does.
    SendMessageA(styles, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Heading"));
    SendMessageA(general.frame.Dialog(), WM_COMMAND, MAKEWPARAM(IDC_PANE_STYLES, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(styles));
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("CaptionStyle.Name") == "Heading");

    list.Put("Styles(\"Heading\").Parent", "Normal");
    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({"Styles(", "Parent"}));
    const HWND parents = factory.frame.Item(IDC_PANE_STYLES);
    CHECK(SendMessageA(parents, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("(None)")) ==
          LB_ERR);
}

TEST_CASE("tree page: a font is edited in its own object, which is put back") {
    ListFixture list;
    list.Put("Font.Name", "Arial");
    // The font's own answers, which follow the faces and sizes that the machine has.
    const std::string face = list.Get("Font.Name").Text();
    // A second control shows what a font answers after it is set to 12, which need not be exactly
    // 12. The edited font is compared with that answer.
    ListFixture other;
    other.Put("Font.Size", 12);
    const double twelve = other.Get("Font.Size").Number();
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"Font"}));
    CHECK(general.frame.Text(IDC_PANE_FACE) == face);
    CHECK(SendMessageA(general.frame.Item(IDC_PANE_SIZE), CB_GETCOUNT, 0, 0) == 15);
    // The box checks itself; the click tells the page.
    CheckDlgButton(general.frame.Dialog(), IDC_PANE_BOLD, BST_CHECKED);
    general.frame.Click(IDC_PANE_BOLD);
    general.frame.Type(IDC_PANE_SIZE, "12");
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("Font.Bold") == true);
    CHECK(list.Get("Font.Size") == twelve);
    // The face was not touched in the pane, so it must come through the edit of the other two
    // members unchanged.
    CHECK(list.Get("Font.Name") == face);
}

TEST_CASE("tree page: a picture is shown, and cleared") {
    ListFixture list;
    const GdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 32, nullptr));
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.Get();
    InterfacePtr<IPictureDisp> picture;
    // FALSE leaves the ownership of the bitmap with the GdiObject above: the picture does not
    // delete it, and needs it to live as long as the picture is drawn.
    REQUIRE(SUCCEEDED(OleCreatePictureIndirect(&description, IID_IPictureDisp, FALSE, picture.PutVoid())));
    const Value none = list.Get("Styles(\"Heading\").ForegroundPicture");
    list.Put("Styles(\"Heading\").ForegroundPicture", Variant(static_cast<IDispatch*>(picture.Get())));
    // Makes sure that there is a picture to clear; otherwise the last check would hold without the
    // page having done anything.
    REQUIRE_FALSE(list.Get("Styles(\"Heading\").ForegroundPicture") == none);

    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({factory.ElementLabel("Heading"), "ForegroundPicture"}));
    CHECK(IsWindowVisible(factory.frame.Item(IDC_PANE_PREVIEW)));
    factory.frame.Click(IDC_PANE_PICTURE_CLEAR);
    REQUIRE(factory.frame.page->Apply() == S_OK);
    CHECK(list.Get("Styles(\"Heading\").ForegroundPicture") == none);
}

TEST_CASE("tree page: a double click turns a truth value over") {
    ListFixture list;
    // The value is read and not assumed, so the test holds whichever way the default is.
    const bool before = list.Get("EmptyRows").Bool();
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM item = general.Find({"EmptyRows"});
    general.Select(item);
    RECT bounds{};
    TreeView_GetItemRect(general.Tree(), item, &bounds, TRUE);
    // The message goes straight to the tree in its own coordinates, without the real pointer. Two
    // pixels in from the left edge of the text is still on the item.
    SendMessageA(general.Tree(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM(bounds.left + 2, (bounds.top + bounds.bottom) / 2));
    general.frame.Settle();
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("EmptyRows") == !before);
}

TEST_CASE("tree page: the combo's pages leave out what a combo does not have") {
    ListFixture list;
    TreePageView listGeneral(list.server, clsid::ListGeneralPage, list.Unknown());
    // Counting tells a member that is listed twice from one that is listed once, which a search
    // would not.
    CHECK(std::ranges::count(listGeneral.Children(), "Splits") == 1);
    CHECK(std::ranges::count(listGeneral.Children(listGeneral.Find({"Columns", "Columns(00)"})), "Group") == 0);
    CHECK(std::ranges::count(listGeneral.Children(listGeneral.Find({"Columns", "Columns(00)"})), "Caption") == 1);
    // What each split saves for itself is edited under the splits.
    CHECK(std::ranges::count(listGeneral.Children(), "ScrollBars") == 0);
    CHECK(std::ranges::count(listGeneral.Children(listGeneral.Find({"Splits", "Splits(00)"})), "ScrollBars") == 1);

    ComboFixture combo;
    TreePageView comboGeneral(combo.server, clsid::ComboGeneralPage, combo.Unknown());
    // The list's page above shows Splits once, so its absence here is the combo's and not that of
    // the name.
    CHECK(std::ranges::count(comboGeneral.Children(), "Splits") == 0);
    CHECK(std::ranges::count(comboGeneral.Children(), "Columns") == 1);
}

TEST_CASE("tree page: a property that the frame asks for is selected, in tree order") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const auto edit = general.frame.page.As<IPropertyPage2>();
    // EditProperty belongs to IPropertyPage2, which a page need not offer, so the interface is
    // checked before it is used.
    REQUIRE(edit);
    REQUIRE(edit->EditProperty(DISPID_CAPTION) == S_OK);
    CHECK(LabelOf(general.Tree(), TreeView_GetSelection(general.Tree())) == "Caption");
    CHECK(general.frame.Text(IDC_TREE_PATH).ends_with(".Caption"));
    // An id that the page finds no property for is answered with a failure.
    CHECK(edit->EditProperty(0x7FFF0000) == E_FAIL);

    // A refused value keeps the selection, and the frame is told that its property is not shown.
    general.Select(general.Find({"HeadLines"}));
    general.frame.Type(IDC_PANE_NUMBER, "many");
    {
        ExpectedDialogs dialogs;
        // To show another property the page must first leave the pane, and the letters in the
        // number field prevent that. The message box appears inside this call, so the dialogs must
        // be expected around it.
        CHECK(edit->EditProperty(DISPID_CAPTION) == E_FAIL);
        CHECK(dialogs.shown.size() == 1);
    }
    CHECK(LabelOf(general.Tree(), TreeView_GetSelection(general.Tree())) == "HeadLines");
}

TEST_CASE(
    "tree page: EditProperty finds a property that is not shown yet, before the styles' members, and a collection") {
    ListFixture list;
    TreePageView splits(list.server, clsid::SplitsPage, list.Unknown());
    const auto selected = [](const TreePageView& page) { return TreeView_GetSelection(page.Tree()); };
    // The property lies under the split and its columns, which nothing has opened yet; the page
    // has to open items as it searches.
    REQUIRE(splits.frame.page.As<IPropertyPage2>()->EditProperty(dispid::column::Width) == S_OK);
    CHECK(LabelOf(splits.Tree(), selected(splits)) == "Width");
    // The first column in tree order is the one that is found. The label is compared by its
    // beginning, since a caption may follow in brackets.
    CHECK(LabelOf(splits.Tree(), TreeView_GetParent(splits.Tree(), selected(splits))).starts_with("Columns(00)"));

    // A column's DataField, not the Parent of the styles beneath it, which has the same number.
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    const auto page = columns.frame.page.As<IPropertyPage2>();
    REQUIRE(page->EditProperty(dispid::column::DataField) == S_OK);
    CHECK(LabelOf(columns.Tree(), selected(columns)) == "DataField");
    REQUIRE(page->EditProperty(dispid::column::ValueItems) == S_OK);
    CHECK(LabelOf(columns.Tree(), selected(columns)) == "ValueItems");
    CHECK(page->EditProperty(0x7FFF) == E_FAIL);

    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    // A collection is itself a property of the control, so the search answers with its item and
    // not with an element inside it.
    REQUIRE(general.frame.page.As<IPropertyPage2>()->EditProperty(dispid::control::Columns) == S_OK);
    CHECK(LabelOf(general.Tree(), selected(general)) == "Columns");
}

TEST_CASE("tree page: a page that cannot show its object leaves no dialog in the frame") {
    ListFixture list;
    // A column is handed to the page that is meant for the whole list, so that opening it fails.
    const ScriptObject column = list.Object("Columns(0)");
    PageFrame frame;
    CHECK(
        FAILED(frame.Open(list.server.Create(clsid::ListGeneralPage).As<IPropertyPage>().Get(), {column.Dispatch()})));
    // A null child means that the failed opening left no window behind in the frame.
    CHECK(GetWindow(frame.Window(), GW_CHILD) == nullptr);
}

TEST_CASE("tree page: Set All over 200 columns, with another page showing every one of them") {
    ListFixture list;
    while (list.Get("Columns.Count").Int() < 200) list.Object("Columns").Call("Add", {list.Get("Columns.Count")});
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM collection = general.Find({"Columns"});
    // Finding each column opens the collection, and asking for its children makes its member
    // items, so this page has items under all 200 columns that the changes have to reach.
    for (const std::string& label : general.Children(collection)) general.Children(general.Find({"Columns", label}));
    // The other page shows the last column's format, and is to follow without being asked again.
    general.Select(general.Find({"Columns", "Columns(199)", "NumberFormat"}));
    // The last column must start with another format, or the final check would prove nothing.
    REQUIRE(general.frame.Text(IDC_PANE_CHOICE) != "0.00");
    TreePageView columns(list.server, clsid::ListColumnsPage, list.Unknown());
    const HTREEITEM format = columns.Find({"Columns(100)", "NumberFormat"});
    columns.Select(format);
    // The format is typed but not applied; Set All takes it from the pane of the selected item.
    columns.frame.Type(IDC_PANE_CHOICE, "0.00");
    // The time is reported and not checked. It includes the waiting inside ChooseFromMenu, whose
    // 20 pauses of 20 ms alone make 400 ms.
    const auto started = std::chrono::steady_clock::now();
    ChooseFromMenu(columns.Tree(), format, SetAllCommand);
    const auto took = std::chrono::steady_clock::now() - started;
    MESSAGE("Set All over 200 columns took " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                             << " ms");
    // The first column, the one just before the edited one and the last stand for the rest.
    for (const int column : {0, 99, 199}) {
        CHECK(list.Get("Columns(" + std::to_string(column) + ").NumberFormat") == "0.00");
    }
    // The other page was told of each column: the one that it shows has the new value in its pane.
    CHECK(general.frame.Text(IDC_PANE_CHOICE) == "0.00");
}

TEST_CASE("tree page: Set All that every other element refuses shows one message, and changes none of them") {
    ListFixture list;
    for (const char* name : {"Draft", "Final", "Proof"}) list.Object("PrintInfos").Call("Add", {name});
    // The index of the first print info added here. If the list came with one, the count is now 4
    // and "Draft" is at 1, "Final" at 2 and "Proof" at 3.
    const int before = list.Get("PrintInfos.Count").Int() - 3;
    TreePageView infos(list.server, clsid::PrintInfoPage, list.Unknown());
    // "Final" is the middle one of the three, so there are elements that refuse its name both
    // before and after it.
    const std::string first = infos.ElementLabel("Final");
    const HTREEITEM name = infos.Find({first, "Name"});
    infos.Select(name);
    {
        // Print infos have names of their own: no other takes this one.
        ExpectedDialogs dialogs;
        ChooseFromMenu(infos.Tree(), name, SetAllCommand);
        // "Draft" and "Proof" both refuse the name, yet a single message is expected for the whole
        // command.
        CHECK(dialogs.shown.size() == 1);
    }
    for (const auto& [index, expected] : {std::pair{0, "Draft"}, {1, "Final"}, {2, "Proof"}}) {
        CHECK(list.Get("PrintInfos(" + std::to_string(before + index) + ").Name") == expected);
    }
}

}  // namespace
}  // namespace vtl::test
