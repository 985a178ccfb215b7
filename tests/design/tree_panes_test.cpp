/*
 * Drives the tree property pages of a list control through their real windows, then compares three
 * things: the control's properties, the labels and images of the tree, and the fields of the pane
 * beside it. A case sets up a ListFixture, opens a TreePageView on it, and selects an item so that
 * its pane comes up. The buttons that make, remove or reset something are read back from the
 * control without an Apply, while typed and chosen values are read back after Apply. Several cases
 * keep two pages open on one control to see that one follows the other. Each view is declared
 * after its list and so is destroyed before it.
 */
#include <doctest.h>

#include <commctrl.h>
#include <olectl.h>

#include <cstring>
#include <set>

#include "framework/win32/gdi.h"
#include "grid/api/messages.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/screenshot.h"
#include "support/harness/dialogs.h"
#include "tree_page_view.h"

namespace vtl::test {
namespace {

bool Enabled(const TreePageView& page, int id) { return IsWindowEnabled(page.frame.Item(id)); }

/// An element's label as the tree writes it: the index with two digits, then its name.
std::string TreeModelLabel(std::string_view collection, int index, std::string_view name) {
    // Only an index below ten gets the extra zero: 3 gives "Styles(03) [Total]" and 12 gives
    // "Styles(12) [Total]".
    const std::string number = (index < 10 ? "0" : "") + std::to_string(index);
    return std::string(collection) + "(" + number + ") [" + std::string(name) + "]";
}

// Asks for the image of the normal state. A tree item has a separate one for when it is selected,
// so the answer does not depend on the selection.
int ImageOf(HWND tree, HTREEITEM item) {
    TVITEMA query{.mask = TVIF_IMAGE, .hItem = item};
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return query.iImage;
}

TEST_CASE("style factory: a new style inherits from the selected one, and a standard style cannot be removed") {
    ListFixture list;
    // Elements count from zero, so the number of styles before the click is also the index of the
    // one it makes: with five styles, the new one is Styles(05).
    const int before = list.Get("Styles.Count").Int();
    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    // ElementLabel turns the bare name into the full label with its number, and Find then matches
    // items by how their label begins. The name alone would match nothing, as it stands at the
    // end.
    factory.Select(factory.Find({factory.ElementLabel("Normal")}));
    CHECK(IsWindowVisible(factory.frame.Item(IDC_PANE_NEW_STYLE)));
    CHECK_FALSE(Enabled(factory, IDC_PANE_REMOVE_STYLE));
    CHECK(Enabled(factory, IDC_PANE_FACTORY_RESET));

    factory.Select(factory.Find({factory.ElementLabel("Heading")}));
    factory.frame.Type(IDC_PANE_NEW_STYLE_NAME, "Total");
    factory.frame.Click(IDC_PANE_NEW_STYLE);
    // Read without an Apply in between: the button makes the style in the control itself, not only
    // in the page.
    REQUIRE(list.Get("Styles.Count") == before + 1);
    CHECK(list.Get("Styles(\"Total\").Parent") == "Heading");
    // The new element comes last, with the next number, and is selected.
    const auto labels = factory.Children();
    // Must hold before back() is used below, which needs a list with something in it.
    REQUIRE(labels.size() == static_cast<size_t>(before + 1));
    CHECK(labels.back() == TreeModelLabel("Styles", before, "Total"));
    CHECK(LabelOf(factory.Tree(), TreeView_GetSelection(factory.Tree())) == labels.back());
    CHECK(Enabled(factory, IDC_PANE_REMOVE_STYLE));
    // The style exists already, but the page still counts as changed, because only Apply makes the
    // new style stay when the page goes.
    CHECK(factory.frame.page->IsPageDirty() == S_OK);

    // An empty name is refused with the error box, and makes nothing.
    {
        // Nothing is typed before this click, so the name field holds what making "Total" left in
        // it. The dialogs are expected only within this block, and the count is read before it
        // ends.
        ExpectedDialogs dialogs;
        factory.frame.Click(IDC_PANE_NEW_STYLE);
        CHECK(dialogs.shown.size() == 1);
    }
    CHECK(list.Get("Styles.Count") == before + 1);
}

TEST_CASE("style factory: a style made and applied stays, one made and not applied goes with the page") {
    ListFixture list;
    // Goes back to the root each time, since making a style moves the selection to the new
    // element.
    const auto make = [&](TreePageView& factory, const char* name) {
        factory.Select(TreeView_GetRoot(factory.Tree()));
        factory.frame.Type(IDC_PANE_NEW_STYLE_NAME, name);
        factory.frame.Click(IDC_PANE_NEW_STYLE);
    };
    {
        // The block ends the page while the list lives on, so the checks after it see what the
        // closed page left behind.
        TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
        make(factory, "Kept");
        // Falls between the two styles on purpose: what was made before it is kept, what comes
        // after it is still pending when the page closes.
        REQUIRE(factory.frame.page->Apply() == S_OK);
        make(factory, "Dropped");
        // Shows that the style really is in the control before the page closes, so that its
        // absence afterwards means it was taken out again.
        CHECK(list.Get("Styles(\"Dropped\").Name") == "Dropped");
    }
    CHECK(list.Get("Styles(\"Kept\").Name") == "Kept");
    // Here the lookup is meant to fail, so the error itself is what gets checked.
    CHECK(list.TryGet("Styles(\"Dropped\").Name").Error() != 0);
}

TEST_CASE("style factory: removing a style takes its element out, numbers the rest anew and selects the next") {
    ListFixture list;
    // Both are added before the page opens and end up last in the collection, "First" at count - 2
    // and "Second" at count - 1.
    list.Object("Styles").Call("Add", {"First"});
    list.Object("Styles").Call("Add", {"Second"});
    const int count = list.Get("Styles.Count").Int();
    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    // Kept as a copy, because the item is gone by the time its number is needed. From "Styles(05)
    // [First]" the part before " [" is "Styles(05)", which is the place that "Second" must take.
    const std::string first = factory.ElementLabel("First");
    // Opened, so that its members are items that go with it.
    factory.Children(factory.Find({first}));
    factory.Select(factory.Find({first}));
    factory.frame.Click(IDC_PANE_REMOVE_STYLE);

    CHECK(list.Get("Styles.Count") == count - 1);
    const auto labels = factory.Children();
    REQUIRE(labels.size() == static_cast<size_t>(count - 1));
    // "Second" moves up into the place of "First", and is selected.
    CHECK(labels.back() == first.substr(0, first.find(" [")) + " [Second]");
    CHECK(LabelOf(factory.Tree(), TreeView_GetSelection(factory.Tree())) == labels.back());
    // The path names the element without the name in brackets, so it is compared with the part of
    // the label before " [".
    CHECK(factory.frame.Text(IDC_TREE_PATH).ends_with(first.substr(0, first.find(" ["))));
}

TEST_CASE("style factory: Reset makes a style inherit again, and the sample shows the selected style") {
    ListFixture list;
    // Gives the style a colour of its own, so that Reset has something to take back. A COLORREF
    // has red in its lowest byte, so this is pure red.
    list.Put("Styles(\"Heading\").ForeColor", 0x0000FFL);
    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    const HTREEITEM heading = factory.Find({factory.ElementLabel("Heading")});
    factory.Select(heading);

    // The sample answers the grid's own messages, so its caption and colours are asked of it
    // directly instead of being read from pixels.
    const WindowTarget sample(factory.frame.Item(IDC_PANE_STYLE_SAMPLE));
    CHECK(sample.Send(msg::GetCaption) == " AaBbYyZz ");
    StyleRecord caption;
    // The id goes in with the message and says which style is wanted; the colours come back in the
    // same record. It is set once and serves for the second question below too.
    caption.id = style_id::Caption;
    REQUIRE(sample.Send(msg::GetStyle, caption) == Status::Ok);
    CHECK(caption.foreColor == 0x0000FF);

    factory.frame.Click(IDC_PANE_FACTORY_RESET);
    // Reset leaves the style without a colour of its own, so it reads the same as "Normal", from
    // which it inherits.
    CHECK(list.Get("Styles(\"Heading\").ForeColor") == list.Get("Styles(\"Normal\").ForeColor"));
    REQUIRE(sample.Send(msg::GetStyle, caption) == Status::Ok);
    // The record holds an unsigned colour and the property a signed one. A system colour such as
    // 0x80000005 reads as a negative number, and the cast brings back the same 32 bits for the
    // comparison.
    CHECK(caption.foreColor == static_cast<std::uint32_t>(list.Get("Styles(\"Normal\").ForeColor").Int()));
}

TEST_CASE("print infos: made and removed on their page, and the other print infos' Default follows") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HTREEITEM generalInfos = general.Find({"PrintInfos"});
    // Opened before anything is made, so that this page already has items for the print infos. It
    // then has to follow the changes made on the other page instead of reading them at a first
    // opening.
    general.Children(generalInfos);
    TreePageView infos(list.server, clsid::PrintInfoPage, list.Unknown());
    const int before = list.Get("PrintInfos.Count").Int();
    infos.Select(TreeView_GetRoot(infos.Tree()));
    REQUIRE(IsWindowVisible(infos.frame.Item(IDC_PANE_NEW_PRINT_INFO)));
    // With the root selected there is no element that Remove could mean.
    CHECK_FALSE(Enabled(infos, IDC_PANE_REMOVE_PRINT_INFO));
    // "Draft" gets the index before and "Final" the next one. With one print info at the start
    // these are PrintInfos(01) and PrintInfos(02). The root is not selected again in between, so
    // the second is made while the first is selected.
    for (const char* name : {"Draft", "Final"}) {
        infos.frame.Type(IDC_PANE_NEW_PRINT_INFO_NAME, name);
        infos.frame.Click(IDC_PANE_NEW_PRINT_INFO);
    }
    REQUIRE(list.Get("PrintInfos.Count") == before + 2);
    CHECK(infos.Children().back() == TreeModelLabel("PrintInfos", before + 1, "Final"));
    // The control's own page shows them too, named, so that a rename finds them there.
    CHECK(general.Children(generalInfos) == infos.Children());
    // An element's label holds its name, so after each rename the item has to be looked up under
    // the new one. The name is put back to "Final" further down because the rest of the case
    // searches for it.
    infos.Select(infos.Find({TreeModelLabel("PrintInfos", before + 1, "Final"), "Name"}));
    infos.frame.Type(IDC_PANE_STRING, "Last");
    REQUIRE(infos.frame.page->Apply() == S_OK);
    CHECK(general.Children(generalInfos).back() == TreeModelLabel("PrintInfos", before + 1, "Last"));
    infos.Select(infos.Find({TreeModelLabel("PrintInfos", before + 1, "Last"), "Name"}));
    infos.frame.Type(IDC_PANE_STRING, "Final");
    REQUIRE(infos.frame.page->Apply() == S_OK);

    // Making one the default makes the other no longer so, in its item too.
    const HTREEITEM draft = infos.Find({TreeModelLabel("PrintInfos", before, "Draft"), "Default"});
    // Both handles are taken after the last rename and used until the images are checked, so they
    // also show that the items are changed in place and not made anew.
    const HTREEITEM final = infos.Find({TreeModelLabel("PrintInfos", before + 1, "Final"), "Default"});
    infos.Select(draft);
    // Puts the mark on True and takes it from False first, so that the buttons already show the
    // new value when the page hears of the click.
    CheckRadioButton(infos.frame.Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE, IDC_PANE_TRUE);
    infos.frame.Click(IDC_PANE_TRUE);
    // No Apply here: moving to another item is enough to put the pending value into the control,
    // which the next line requires.
    infos.Select(final);
    // "Draft" must really have been the default, or finding it false later would prove nothing.
    REQUIRE(list.Get("PrintInfos(" + std::to_string(before) + ").Default") == true);
    CheckRadioButton(infos.frame.Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE, IDC_PANE_TRUE);
    infos.frame.Click(IDC_PANE_TRUE);
    REQUIRE(infos.frame.page->Apply() == S_OK);
    CHECK(list.Get("PrintInfos(" + std::to_string(before) + ").Default") == false);
    // Image 3 stands for false and 4 for true. "Draft" was not touched on the page after it became
    // true, so its image changes only because "Final" took its place.
    CHECK(ImageOf(infos.Tree(), draft) == 3);
    CHECK(ImageOf(infos.Tree(), final) == 4);

    // Taking out "Draft" moves "Final" down by one, from before + 1 to before, and the label on
    // both pages has to show the new number.
    infos.Select(infos.Find({TreeModelLabel("PrintInfos", before, "Draft")}));
    infos.frame.Click(IDC_PANE_REMOVE_PRINT_INFO);
    CHECK(list.Get("PrintInfos.Count") == before + 1);
    CHECK(infos.Children().back() == TreeModelLabel("PrintInfos", before, "Final"));
    CHECK(general.Children(generalInfos) == infos.Children());
}

TEST_CASE("print infos: the control's own page lists them, and makes and removes them only on their own page") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    // Looks at the collection and at its first element. "PrintInfos(" is the beginning of any
    // element's label, so it finds the first one whatever its name is.
    for (const HTREEITEM item : {general.Find({"PrintInfos"}), general.Find({"PrintInfos", "PrintInfos("})}) {
        general.Select(item);
        CHECK_FALSE(IsWindowVisible(general.frame.Item(IDC_PANE_NEW_PRINT_INFO)));
        CHECK_FALSE(IsWindowVisible(general.frame.Item(IDC_PANE_REMOVE_PRINT_INFO)));
    }
}

TEST_CASE("style pane: Reset clears what the style sets, shows it on the other pages, and is kept by OK") {
    ListFixture list;
    // Read before the style gets a colour of its own; this is the value that Reset has to bring
    // back.
    const Value inherited = list.Get("HeadingStyle.ForeColor");
    list.Put("HeadingStyle.ForeColor", 0x0000FFL);
    // Stays open across the whole case, so that it sees the reset made on the other page and
    // closes after it.
    TreePageView other(list.server, clsid::ListGeneralPage, list.Unknown());
    other.Select(other.Find({"HeadingStyle", "ForeColor"}));
    // Gives the colour of the selected palette entry, which the list box keeps as the entry's item
    // data. It is cut to 32 bits so that it compares with the property's value.
    const auto palette = [&] {
        const HWND list = other.frame.Item(IDC_PANE_PALETTE);
        return static_cast<LONG>(SendMessageA(list, LB_GETITEMDATA, SendMessageA(list, LB_GETCURSEL, 0, 0), 0));
    };
    REQUIRE(palette() == 0x0000FF);
    {
        TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
        general.Select(general.Find({"HeadingStyle"}));
        general.frame.Click(IDC_PANE_STYLE_RESET);
        CHECK(general.frame.page->IsPageDirty() == S_OK);
        CHECK(list.Get("HeadingStyle.ForeColor") == inherited);
        other.Select(other.Find({"HeadingStyle", "ForeColor"}));
        CHECK(palette() == inherited.Int());
        // Without this the reset would still be pending when the block closes the page.
        REQUIRE(general.frame.page->Apply() == S_OK);
    }
    // This page only showed the colour and changed nothing, so closing it must not put the old red
    // back.
    other.frame.Close();
    CHECK(list.Get("HeadingStyle.ForeColor") == inherited);
}

TEST_CASE("layout pane: a name applied for a file without names is not put again when the file changes") {
    ListFixture list;
    // The file is deleted before it is written, so it holds exactly one layout. That is why the
    // list of names has one entry at the end. The list itself is left pointing to this file and
    // name, which the next two lines undo.
    const std::string file = SaveFirstLayout(list, "pane_layout_order.grx");
    list.Put("LayoutFileName", BesideProgram("pane_layout_missing.grx"));
    list.Put("LayoutName", "");
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"LayoutName"}));
    general.frame.Type(IDC_PANE_LAYOUT_NAME, "First");
    // The name is applied while the file offers none to choose from, so it counts as typed text
    // and must be taken all the same.
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("LayoutName") == "First");

    // Only the file changes this time. The name applied before must still be there afterwards, and
    // the list of names must be read from the new file.
    general.frame.Type(IDC_PANE_LAYOUT_FILE, file);
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("LayoutFileName") == file);
    CHECK(list.Get("LayoutName") == "First");
    // The names are those of the new file.
    CHECK(SendMessageA(general.frame.Item(IDC_PANE_LAYOUT_NAME), CB_GETCOUNT, 0, 0) == 1);
    // Not reached when a REQUIRE above fails; the next run then deletes the file before it saves
    // its own.
    DeleteFileA(file.c_str());
}

TEST_CASE("style pane: a name is matched whole, and a parent is none of the styles that inherit from the style") {
    ListFixture list;
    // Added before "Total", which is its beginning: a search by the first letters would stop at
    // "Totals" and select the wrong style.
    list.Object("Styles").Call("Add", {"Totals"});
    list.Object("Styles").Call("Add", {"Total"});
    // Makes "Total" inherit from "Heading", so that it must be missing from the parents offered
    // for "Heading" below.
    list.Put("Styles(\"Total\").Parent", "Heading");
    list.Put("CaptionStyle", "Total");
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"CaptionStyle"}));
    CHECK(SelectedText(general.frame.Item(IDC_PANE_STYLES)) == "Total");

    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({factory.ElementLabel("Heading"), "Parent"}));
    const HWND parents = factory.frame.Item(IDC_PANE_STYLES);
    // Starting from -1 searches the list from its first entry, and the exact search compares whole
    // texts, so "Totals" does not count as "Total".
    const auto offered = [&](const char* name) {
        return SendMessageA(parents, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)) !=
               LB_ERR;
    };
    CHECK(offered("Normal"));
    CHECK(offered("Totals"));
    // Either of these as the parent would close a ring, such as Heading to Total and back to
    // Heading, in which no style is left to inherit from. "Totals" has no such tie and is offered.
    CHECK_FALSE(offered("Heading"));
    CHECK_FALSE(offered("Total"));
}

TEST_CASE("layout pane: the field that takes the focus selects its own property") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"LayoutName"}));
    // The focus is moved directly, with no click in the tree, so the selection can only follow
    // from the field having received it.
    SetFocus(general.frame.Item(IDC_PANE_LAYOUT_FILE));
    general.frame.Settle();
    CHECK(LabelOf(general.Tree(), TreeView_GetSelection(general.Tree())) == "LayoutFileName");
    // The file and the name share one pane, so the change of item leaves the other field in view.
    CHECK(IsWindowVisible(general.frame.Item(IDC_PANE_LAYOUT_NAME)));
}

TEST_CASE("tree page: each item's image tells what it is, and a truth value's follows the value") {
    ListFixture list;
    list.Put("EmptyRows", false);
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    const HWND tree = general.Tree();
    // The checks below pin the order of the pictures: 2 for the root and a collection, 1 for a
    // text, 0 for an enumeration, 3 for false and 4 for true. That makes the five images counted
    // further down.
    CHECK(ImageOf(tree, TreeView_GetRoot(tree)) == 2);
    CHECK(ImageOf(tree, general.Find({"Columns"})) == 2);
    CHECK(ImageOf(tree, general.Find({"Caption"})) == 1);
    CHECK(ImageOf(tree, general.Find({"BorderStyle"})) == 0);
    const HTREEITEM sizing = general.Find({"EmptyRows"});
    CHECK(ImageOf(tree, sizing) == 3);
    general.Select(sizing);
    CheckRadioButton(general.frame.Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE, IDC_PANE_TRUE);
    general.frame.Click(IDC_PANE_TRUE);
    REQUIRE(general.frame.page->Apply() == S_OK);
    // The same item handle as before, so the picture has changed in the existing item once the
    // value was applied.
    CHECK(ImageOf(tree, sizing) == 4);
    HIMAGELIST images = TreeView_GetImageList(tree, TVSIL_NORMAL);
    REQUIRE(images);
    CHECK(ImageList_GetImageCount(images) == 5);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(images, &width, &height);
    CHECK(width == 16);

    // A language module that has pictures of its own gives them; the German one's are wider.
    ListFixture german{NotOpened};
    // The control learns its language from its container, so the value has to be in place before
    // Open, which is why the fixture starts unopened. MAKELANGID gives 0x0407 here, German in the
    // low ten bits and the sublanguage above them.
    german.site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    german.Open();
    TreePageView translated(german.server, clsid::ListGeneralPage, german.Unknown());
    images = TreeView_GetImageList(translated.Tree(), TVSIL_NORMAL);
    REQUIRE(images);
    CHECK(ImageList_GetImageCount(images) == 5);
    ImageList_GetIconSize(images, &width, &height);
    CHECK(width == 32);
    CHECK(height == 12);
}

/// The first face of the screen of a kind, with the sizes that the screen offers it in; none when there is none.
struct FoundFace {
    // The type bit to look for, TRUETYPE_FONTTYPE or RASTER_FONTTYPE, tested against what the
    // enumeration reports.
    DWORD kind;
    std::string name;
    // In points. A set keeps them ascending and drops repeats, so they can be compared with the
    // pane's list entry by entry.
    std::set<int> sizes;
};

// Returning 1 goes on to the next font and 0 ends the enumeration, so the first match is the one
// kept. With no match the name stays empty.
int CALLBACK TakeFirstOfKind(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM into) {
    auto& face = *reinterpret_cast<FoundFace*>(into);
    if (!(type & face.kind)) return 1;
    face.name = font->lfFaceName;
    return 0;
}

// Turns the height of the characters without their internal leading into points. A height of 16
// with a leading of 3 on a screen of 96 dots per inch gives 13 * 72 / 96 = 9.75, which MulDiv
// rounds to 10. It returns 1 to be called for the remaining sizes too.
int CALLBACK TakeSize(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD, LPARAM into) {
    const WindowDC screen(nullptr);
    reinterpret_cast<FoundFace*>(into)->sizes.insert(
        MulDiv(metrics->tmHeight - metrics->tmInternalLeading, 72, GetDeviceCaps(screen.Get(), LOGPIXELSY)));
    return 1;
}

// Needs two passes, because an enumeration without a family name gives one font of each family,
// and only one with the name goes through the sizes of a raster face.
FoundFace FirstFace(DWORD kind) {
    FoundFace found{kind, {}, {}};
    const WindowDC screen(nullptr);
    EnumFontFamiliesA(screen.Get(), nullptr, TakeFirstOfKind, reinterpret_cast<LPARAM>(&found));
    if (!found.name.empty()) {
        EnumFontFamiliesA(screen.Get(), found.name.c_str(), TakeSize, reinterpret_cast<LPARAM>(&found));
    }
    return found;
}

// Reads the entries back as numbers in the order shown. CB_GETLBTEXT takes no buffer length, so an
// entry must be shorter than 16 characters.
std::vector<int> ListedSizes(HWND sizes) {
    std::vector<int> listed;
    for (int entry = 0; entry < SendMessageA(sizes, CB_GETCOUNT, 0, 0); ++entry) {
        char text[16] = {};
        SendMessageA(sizes, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
        listed.push_back(std::atoi(text));
    }
    return listed;
}

TEST_CASE("font pane: a TrueType face lists the fifteen standard sizes, a raster face the sizes that it has") {
    const FoundFace trueType = FirstFace(TRUETYPE_FONTTYPE);
    // A TrueType face is required for the case to mean anything, while a missing raster face only
    // leaves out the second half.
    REQUIRE_FALSE(trueType.name.empty());
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"Font"}));
    const HWND faces = general.frame.Item(IDC_PANE_FACE);
    const HWND sizes = general.frame.Item(IDC_PANE_SIZE);
    const auto choose = [&](const std::string& face) {
        // From the list, as the user does.
        general.frame.Choose(IDC_PANE_FACE,
                             static_cast<int>(SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>(face.c_str()))));
        CHECK(general.frame.Text(IDC_PANE_FACE) == face);
    };
    // Typed before a face is chosen, so that the size has to survive each change of face.
    general.frame.Type(IDC_PANE_SIZE, "10");
    choose(trueType.name);
    CHECK(ListedSizes(sizes) == std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48});
    // Entry 2 is the third one, 10 after 8 and 9: the size typed earlier is found again in the
    // newly filled list.
    CHECK(SendMessageA(sizes, CB_GETCURSEL, 0, 0) == 2);
    CHECK(general.frame.Text(IDC_PANE_SIZE) == "10");

    // Not every machine has a raster face.
    if (const FoundFace raster = FirstFace(RASTER_FONTTYPE); !raster.name.empty()) {
        choose(raster.name);
        CHECK(ListedSizes(sizes) == std::vector<int>(raster.sizes.begin(), raster.sizes.end()));
        // The size stays even when the raster face does not offer it, since the field takes typed
        // text as well.
        CHECK(general.frame.Text(IDC_PANE_SIZE) == "10");
    } else {
        MESSAGE("no raster face to choose");
    }
}

TEST_CASE("colour pane: the colour dialog offers the control's own colours among its custom colours") {
    ListFixture list;
    // An unusual colour, so that finding it in the picture of the dialog means that the dialog was
    // given the control's own colour.
    list.Put("ForeColor", 0x123456L);
    list.Put("BackColor", static_cast<long>(0x80000005));
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"BackColor"}));
    // Filled in by the answer below, because the dialog can be photographed only while it is open,
    // and the click returns after it has closed. It stays zero when no dialog comes.
    int shown = 0;
    {
        ExpectedDialogs dialogs([&](HWND dialog) {
            // A modal dialog shows itself only when its loop is idle, which this answer keeps it from being.
            ShowWindow(dialog, SW_SHOW);
            for (int round = 0; round < 10; ++round) {
                // The dialog's own loop is held up by this answer, so its messages are dispatched
                // here. Ten rounds with 30 ms each give it about 300 ms to paint before the pixels
                // are counted.
                for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
                Sleep(30);
            }
            shown = Screenshot(dialog).CountPixels(0x123456);
            // Ends the dialog with OK, which lets the click that opened it return.
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        general.frame.Click(IDC_PANE_CUSTOM_COLOR);
        REQUIRE(dialogs.shown.size() == 1);
    }
    CHECK(shown > 0);
    // The colour chosen there is the custom entry's, which is selected and applied.
    const HWND palette = general.frame.Item(IDC_PANE_PALETTE);
    CHECK(SendMessageA(palette, LB_GETCURSEL, 0, 0) == 0);
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("BackColor") == static_cast<long>(GetSysColor(COLOR_BTNHIGHLIGHT)));
}

/// What is wrong with the layout of the dialog's visible controls: one outside the page, two that overlap, a text
/// that its control cuts, a tab order that jumps about. Empty when nothing is.
std::string LayoutFaults(HWND dialog) {
    std::string faults;
    RECT page{};
    GetClientRect(dialog, &page);
    // The bounds are in the dialog's client coordinates, as the page's are. Group boxes are marked
    // because they may enclose other controls.
    struct Shown {
        int id;
        RECT bounds;
        bool group;
    };
    std::vector<Shown> shown;
    // The texts are measured in the font that the dialog draws them with; with another one the
    // widths would mean nothing.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    const WindowDC screen(nullptr);
    const SelectedObject selected(screen.Get(), font);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const int id = GetDlgCtrlID(child);
        RECT bounds{};
        GetWindowRect(child, &bounds);
        // With a count of 2 the rectangle is converted as its two corners, from the screen to the
        // dialog.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const bool button = lstrcmpiA(className, "Button") == 0;
        // The low style bits mean different things in each window class, so they are read as a
        // button's only after the class is known.
        const bool group = button && (style & BS_TYPEMASK) == BS_GROUPBOX;
        shown.push_back({id, bounds, group});
        if (bounds.left < page.left || bounds.top < page.top || bounds.right > page.right ||
            bounds.bottom > page.bottom) {
            faults += std::to_string(id) + " lies outside the page; ";
        }
        // A label, a button or a box must show its whole text on one line.
        const bool label = lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
        // The path and the description are not measured, but they were recorded above and still
        // count for the page's edges and for overlaps.
        if (!(label || button) || id == IDC_TREE_PATH || id == IDC_TREE_DESCRIPTION) continue;
        char text[128] = {};
        GetWindowTextA(child, text, sizeof text);
        // A label wraps its words onto the lines that it has; a button has one line.
        const int type = style & BS_TYPEMASK;
        // The width that a button needs for itself beside its text: 12 for a group box, 18 for a
        // check box or radio button with its mark, 6 for other buttons, and none for a label. A
        // radio button 80 wide therefore has 62 for its text.
        const int margin = !button ? 0 : group ? 12 : type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON ? 18 : 6;
        // The width goes in as the limit. For a label DrawText breaks the lines and lets the
        // rectangle grow downwards, so too much text shows in its height. For a button on its
        // single line it shows in the width.
        RECT needed{0, 0, bounds.right - bounds.left - margin, 0};
        DrawTextA(screen.Get(), text, -1, &needed, DT_CALCRECT | (label ? DT_WORDBREAK : DT_SINGLELINE));
        if (needed.right > bounds.right - bounds.left - margin || needed.bottom > bounds.bottom - bounds.top) {
            faults += std::string("\"") + text + "\" is cut; ";
        }
    }
    // The Tab key goes through the pane as it is read: down the rows, and along each row.
    const RECT* previous = nullptr;
    // The order of the child windows is also the order in which the Tab key visits them.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !(GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP)) continue;
        const auto own = std::ranges::find(shown, GetDlgCtrlID(child), &Shown::id);
        if (own == shown.end() || own->id == IDC_TREE) continue;
        const RECT& bounds = own->bounds;
        // Tops within two pixels count as one row. After a control at top 40 and left 100, one at
        // top 37 is too late, and so is one at top 41 and left 20, but one at top 43 and left 20
        // begins the next row.
        if (previous &&
            (bounds.top < previous->top - 2 || (bounds.top <= previous->top + 2 && bounds.left < previous->left))) {
            faults += std::to_string(own->id) + " comes too late in the tab order; ";
        }
        // Points into the list of shown controls, which no longer grows at this stage, so the
        // pointer stays valid for the next round.
        previous = &bounds;
    }
    for (size_t one = 0; one < shown.size(); ++one) {
        for (size_t other = one + 1; other < shown.size(); ++other) {
            RECT both{};
            // A group box holds the controls inside it.
            if (shown[one].group || shown[other].group) continue;
            // Rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not intersect
            // and are no fault.
            if (IntersectRect(&both, &shown[one].bounds, &shown[other].bounds)) {
                faults += std::to_string(shown[one].id) + " and " + std::to_string(shown[other].id) + " overlap; ";
            }
        }
    }
    return faults;
}

TEST_CASE("picture pane: a picture larger than the preview is shown at its own size, cut at the frame") {
    // Red, with a blue band at its right and a green one at its bottom that both lie past the preview's edges.
    constexpr int Width = 360, Height = 160, Band = 120;
    // The negative height puts the first row at the top. With 32 bits a pixel the rows have no
    // padding, so y * Width + x finds a pixel directly.
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = Width,
                                    .biHeight = -Height,
                                    .biPlanes = 1,
                                    .biBitCount = 32,
                                    .biCompression = BI_RGB}};
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    REQUIRE(bits);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Blue starts at column 360 - 120 = 240 and green at row 80 + 60 = 140, which leaves
            // red an area of 240 by 140 at the top left. The pixels have red in the high byte, the
            // reverse of the RGB values counted in the screenshot.
            pixels[y * Width + x] = x >= Width - Band ? 0x0000FF : y >= Height / 2 + 60 ? 0x00FF00 : 0xFF0000;
        }
    }
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.Get();
    InterfacePtr<IPictureDisp> picture;
    // FALSE leaves the bitmap with its GdiObject. That one is declared before the picture and the
    // list, so it is deleted after both are gone.
    REQUIRE(SUCCEEDED(OleCreatePictureIndirect(&description, IID_IPictureDisp, FALSE, picture.PutVoid())));
    ListFixture list;
    list.Put("Styles(\"Heading\").ForegroundPicture", Variant(static_cast<IDispatch*>(picture.Get())));

    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({factory.ElementLabel("Heading"), "ForegroundPicture"}));
    const HWND preview = factory.frame.Item(IDC_PANE_PREVIEW);
    REQUIRE(IsWindowVisible(preview));
    for (int round = 0; round < 5; ++round) {
        factory.frame.Settle();
        Sleep(30);
    }
    const Screenshot shown(preview);
    // The preview has to be smaller than the red area of 240 by 140; otherwise a band would
    // rightly be in view and the counts of zero below would be wrong.
    REQUIRE(shown.Size().cx < Width - Band);
    REQUIRE(shown.Size().cy < Height / 2 + 60);
    CHECK(Screenshot(factory.frame.Window()).Save(BesideProgram("tree_pane_large_picture.bmp")));
    // Squeezed into the frame, the bands would show at its edges; at its own size only red does.
    CHECK(shown.CountPixels(RGB(255, 0, 0)) > shown.Size().cx * shown.Size().cy / 2);
    CHECK(shown.CountPixels(RGB(0, 0, 255)) == 0);
    CHECK(shown.CountPixels(RGB(0, 255, 0)) == 0);
}

TEST_CASE("tree page: every pane fits beside the tree, with nothing cut or overlapping") {
    ListFixture list;
    // One pane to look at: the page, the labels that lead to an item on it, a control that is
    // visible when the right pane is up, and the word that names the saved picture.
    struct Case {
        REFCLSID page;
        std::vector<std::string_view> item;
        int control;
        const char* picture;
    };
    const Case cases[] = {
        {clsid::ListGeneralPage, {"HeadLines"}, IDC_PANE_NUMBER, "number"},
        {clsid::ListGeneralPage, {"Caption"}, IDC_PANE_STRING, "string"},
        {clsid::ListGeneralPage, {"EmptyRows"}, IDC_PANE_TRUE, "boolean"},
        {clsid::ListGeneralPage, {"BorderStyle"}, IDC_PANE_ENUM, "enumeration"},
        {clsid::ListGeneralPage, {"CaptionStyle"}, IDC_PANE_STYLES, "style"},
        {clsid::ListGeneralPage, {"BackColor"}, IDC_PANE_PALETTE, "colour"},
        {clsid::ListGeneralPage, {"Font"}, IDC_PANE_FACE, "font"},
        {clsid::ListGeneralPage, {"LayoutName"}, IDC_PANE_LAYOUT_NAME, "layout"},
        {clsid::ListGeneralPage, {"MouseIcon"}, IDC_PANE_PREVIEW, "picture"},
        {clsid::ListColumnsPage, {"Columns(00)", "NumberFormat"}, IDC_PANE_CHOICE, "choice"},
        {clsid::StyleFactoryPage, {"Styles(00)"}, IDC_PANE_STYLE_SAMPLE, "styles"},
        {clsid::PrintInfoPage, {"PrintInfos(00)"}, IDC_PANE_NEW_PRINT_INFO, "print_infos"},
    };
    for (const Case& each : cases) {
        const std::string name = each.picture;
        CAPTURE(name);
        TreePageView view(list.server, each.page, list.Unknown());
        // Find takes an initializer list, which cannot be made from a vector, so the one and the
        // two labels are written out. A case with a third label would need a branch of its own.
        view.Select(each.item.size() == 1 ? view.Find({each.item[0]}) : view.Find({each.item[0], each.item[1]}));
        CHECK(IsWindowVisible(view.frame.Item(each.control)));
        // Compared with an empty text instead of asking whether it is empty, so that a failure
        // prints the faults found.
        CHECK(LayoutFaults(view.frame.Dialog()) == "");
        // The picture, to be looked at, once everything has painted.
        for (int round = 0; round < 10; ++round) {
            view.frame.Settle();
            Sleep(30);
        }
        CHECK(Screenshot(view.frame.Window()).Save(BesideProgram(std::string("tree_pane_") + each.picture + ".bmp")));
    }
}

TEST_CASE(
    "colour pane: swatches are 16 dialog units wide on the window's colour, and no palette has no colour to edit") {
    ListFixture list;
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"BackColor"}));
    const HWND dialog = general.frame.Dialog();
    const HWND palette = general.frame.Item(IDC_PANE_PALETTE);
    RECT units{0, 0, 16, 16};
    // Turns dialog units into pixels by the dialog's font. With base units of 6 by 13 the square
    // becomes 16 * 6 / 4 = 24 wide and 16 * 13 / 8 = 26 high.
    MapDialogRect(dialog, &units);
    CHECK(SendMessageA(palette, LB_GETITEMHEIGHT, 0, 0) == units.bottom);
    CAPTURE(units.right);
    CAPTURE(units.bottom);

    // An entry drawn over a colour of the test's own: the swatch is as wide as its units, the text follows it.
    const int width = units.right + 60, height = units.bottom;
    const BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                          .biWidth = width,
                                          .biHeight = -height,
                                          .biPlanes = 1,
                                          .biBitCount = 32}};
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const OwnedDC dc(CreateCompatibleDC(nullptr));
    // Bitmap, device context and selection are declared in this order so that they go in reverse:
    // the bitmap is deleted last, when nothing has it selected any more.
    const SelectedObject selected(dc.Get(), bitmap.Get());
    // A colour that marks the pixels the pane has not painted.
    constexpr COLORREF unpainted = RGB(255, 0, 255);
    const GdiObject<HBRUSH> mark(CreateSolidBrush(unpainted));
    const RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, mark.Get());
    // Made by hand as the system would send it for entry 1, with the entry's own item data, and
    // sent to the dialog because the owner of the list box does the drawing.
    DRAWITEMSTRUCT item{.CtlType = ODT_LISTBOX,
                        .CtlID = IDC_PANE_PALETTE,
                        .itemID = 1,
                        .itemAction = ODA_DRAWENTIRE,
                        .hwndItem = palette,
                        .hDC = dc.Get(),
                        .rcItem = all,
                        .itemData = static_cast<ULONG_PTR>(SendMessageA(palette, LB_GETITEMDATA, 1, 0))};
    SendMessageA(dialog, WM_DRAWITEM, IDC_PANE_PALETTE, reinterpret_cast<LPARAM>(&item));
    COLORREF entry = 0;
    // The item data is an OLE_COLOR, which may name a system colour, so it is turned into a plain
    // colour before it is compared with a pixel.
    REQUIRE(OleTranslateColor(static_cast<OLE_COLOR>(item.itemData), nullptr, &entry) == S_OK);
    // Looks at the middle row on both sides of the swatch's right edge. With a width of 24 and a
    // height of 26 these are the pixels at 18, 13 and 25, 13: the first has the entry's colour,
    // the second is left alone.
    CHECK(GetPixel(dc.Get(), units.right - 6, height / 2) == entry);
    CHECK(GetPixel(dc.Get(), units.right + 1, height / 2) == unpainted);

    // The dialog's answer is the brush for the list box's background. It is only examined here and
    // stays the dialog's.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.Get()), reinterpret_cast<LPARAM>(palette)));
    LOGBRUSH described{};
    REQUIRE(GetObjectA(brush, sizeof described, &described) == sizeof described);
    CHECK(described.lbColor == GetSysColor(COLOR_WINDOW));

    // With no entry there is no colour of the user's own: the colour dialog does not open.
    SendMessageA(palette, LB_RESETCONTENT, 0, 0);
    // No dialogs are expected around this click, unlike where a box is meant to open.
    general.frame.Click(IDC_PANE_CUSTOM_COLOR);
    CHECK(general.frame.page->IsPageDirty() == S_FALSE);
}

TEST_CASE("tree page: after a refused value the focus is on the field that holds it") {
    ListFixture list;
    struct Case {
        std::string_view item;
        int field;
        const char* text;
        const char* picture;
    };
    // "many" is no number at all, while the three sizes can be read as numbers and are refused for
    // their value.
    const Case cases[] = {
        {"HeadLines", IDC_PANE_NUMBER, "many", "number"},
        {"Font", IDC_PANE_SIZE, "1e300", "font"},
        {"Font", IDC_PANE_SIZE, "0", "font_zero"},
        {"Font", IDC_PANE_SIZE, "99999", "font_large"},
    };
    for (const Case& each : cases) {
        const std::string name = each.picture;
        CAPTURE(name);
        // A new page for each case, so that a refused text and the changed state do not carry over
        // into the next.
        TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
        general.Select(general.Find({each.item}));
        general.frame.Type(each.field, each.text);
        const HWND field = general.frame.Item(each.field);
        // The user is still in the field, with the caret after the text.
        char kind[16] = {};
        GetClassNameA(field, kind, sizeof kind);
        const bool combo = lstrcmpiA(kind, "ComboBox") == 0;
        const auto end = static_cast<LPARAM>(std::strlen(each.text));
        SetFocus(field);
        // The two kinds of field take the caret differently. An edit field gets start and end as
        // the two parameters, 4 and 4 for "many"; a combo box gets zero and both ends packed into
        // the second.
        SendMessageA(field, combo ? CB_SETEDITSEL : EM_SETSEL, combo ? 0 : end, combo ? MAKELPARAM(end, end) : end);
        {
            ExpectedDialogs dialogs;
            CHECK(FAILED(general.frame.page->Apply()));
            CHECK(dialogs.shown.size() == 1);
        }
        // In a combo box it is the edit field inside that has the focus, so a child of the field
        // counts too.
        CHECK((GetFocus() == field || IsChild(field, GetFocus())));
        // The whole refused text is selected, to be typed over.
        DWORD start = 1, stop = 0;
        // start and stop begin as 1 and 0, which no case expects, so a message that fills in
        // nothing cannot pass the checks.
        SendMessageA(field, combo ? CB_GETEDITSEL : EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&stop));
        CHECK(start == 0);
        CHECK(stop == static_cast<DWORD>(end));
        // A refusal leaves the change pending and the text as it was typed, for the user to
        // correct.
        CHECK(general.frame.page->IsPageDirty() == S_OK);
        CHECK(general.frame.Text(each.field) == each.text);
        for (int round = 0; round < 10; ++round) {
            general.frame.Settle();
            Sleep(30);
        }
        CHECK(Screenshot(general.frame.Window())
                  .Save(BesideProgram(std::string("tree_refused_") + each.picture + ".bmp")));
    }
}

}  // namespace
}  // namespace vtl::test
