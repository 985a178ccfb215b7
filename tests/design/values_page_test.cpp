/*
 * Drives the Values property page of a list through a page frame and checks what ends up in the
 * columns' value items. ValuesFixture fills column 0 by automation and then opens the page, which
 * shows what it read at that moment, so a test that sets properties later opens it again. Edits go
 * as window messages to the page's own list, Apply writes them to the column, and Items or Get
 * reads them back. Rows and columns in messages count from 1, items and columns in automation from
 * 0: row 2 shows item 1.
 */
#include <doctest.h>

#include "grid/api/messages.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "resources/values_dialog.h"
#include "support/container/page_frame.h"
#include "support/controls/combo_fixture.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

struct Item {
    const char* value;
    const char* display;
};

/// A list of two columns, with the Values page open on it.
class ValuesFixture : public ListFixture {
public:
    // The items go in before the page is opened, because the page would not show ones added
    // afterwards. A REQUIRE that fails here ends the test before its body runs.
    explicit ValuesFixture(std::vector<Item> items = {}) : ListFixture({"Apple;10", "Cherry;30"}) {
        for (const Item& item : items) AddItem(0, item);
        page = server.Create(clsid::ListValuesPage).As<IPropertyPage>();
        REQUIRE(page);
        REQUIRE(frame.Open(page.Get(), {Unknown()}) == S_OK);
    }

    void AddItem(int column, const Item& item) {
        // Each item is an object of the server's own class, filled by property name and handed to
        // the collection's Add, as a script would do it.
        const ScriptObject made(server.Create(clsid::ValueItem).Get());
        made.Put("Value", item.value);
        made.Put("DisplayValue", item.display);
        Call("Columns(" + std::to_string(column) + ").ValueItems.Add", {Variant(made.Dispatch())});
    }

    /// The items of a column as "value=display", separated by commas.
    std::string Items(int column = 0) const {
        // Each part is read through a full path, such as "Columns(0).ValueItems(1).Value" for the
        // second item. A column without items gives an empty text.
        const std::string items = "Columns(" + std::to_string(column) + ").ValueItems";
        std::string text;
        for (int index = 0; index < Get(items + ".Count").Int(); ++index) {
            const std::string item = items + "(" + std::to_string(index) + ")";
            text += (index ? "," : "") + Get(item + ".Value").Text() + "=" + Get(item + ".DisplayValue").Text();
        }
        return text;
    }

    // List is the grid inside the page, and Grid is the control whose columns are edited. Both
    // take the same messages, so mixing them up still compiles.
    WindowTarget List() const { return WindowTarget(frame.Item(IDC_VALUES_LIST)); }
    WindowTarget Grid() const { return WindowTarget(Window()); }
    // The key acts on the current row, so that is set first. The message goes straight to the
    // list's window and skips the frame's own key handling, which the Tab test covers through
    // frame.Key.
    void Key(int row, UINT key) const {
        List().Send(msg::SetCurrentRow, row);
        SendMessageA(frame.Item(IDC_VALUES_LIST), WM_KEYDOWN, key, 0);
        frame.Settle();
    }
    HRESULT Apply() const { return frame.page->Apply(); }

    // Declared before the frame, so that it is destroyed after it: members go in reverse order,
    // and the frame was opened with this pointer.
    InterfacePtr<IPropertyPage> page;
    PageFrame frame;
};

TEST_CASE("values page: shows a column's items, and writes them back as they were") {
    ValuesFixture list({{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
    list.Put("Columns(0).ValueItems.Translate", true);
    list.Put("Columns(0).ValueItems.DefaultItem", 1);
    // The constructor opened the page before Translate and DefaultItem were set, so it is opened
    // again to read them.
    list.frame.Open(list.page.Get(), {list.Unknown()});

    const HWND columns = list.frame.Item(IDC_VALUES_COLUMN);
    REQUIRE(SendMessageA(columns, CB_GETCOUNT, 0, 0) == 2);
    // The item data of an entry holds the index of its column, here 1 for the second entry.
    CHECK(SendMessageA(columns, CB_GETITEMDATA, 1, 0) == 1);
    // Three items give exactly three rows; an empty row for typing appears only when a column has
    // no items or one is asked for.
    CHECK(list.List().Send(msg::GetRowCount) == 3);
    CHECK(IsDlgButtonChecked(list.frame.Dialog(), IDC_VALUES_TRANSLATE) == BST_CHECKED);
    const HWND presentations = list.frame.Item(IDC_VALUES_PRESENTATION);
    REQUIRE(SendMessageA(presentations, CB_GETCOUNT, 0, 0) == 3);
    char text[40] = {};
    // The position in this combo is not the stored value: position 2 stands for 4. CB_GETLBTEXT is
    // given no buffer size, so the buffer must be large enough by itself; this text needs 16
    // characters with its terminator.
    SendMessageA(presentations, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    CHECK(std::string(text) == "4 - vnlCheckBox");
    CHECK(SendMessageA(presentations, CB_GETCURSEL, 0, 0) == 0);
    // The default item's record selector is drawn pressed.
    CHECK(list.List().Send(msg::QueryRowState, 1, 2) != 0);
    // DefaultItem 1 is row 2, so row 1 must not be pressed.
    CHECK(list.List().Send(msg::QueryRowState, 1, 1) == 0);

    // This one change makes the page dirty. Apply must then leave the items and the default, which
    // nobody touched, as they were.
    list.frame.Click(IDC_VALUES_TRANSLATE);
    CHECK(list.frame.page->IsPageDirty() == S_OK);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Items() == "1=One,2=Two,3=Three");
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == 1);
    CHECK(list.Get("Columns(0).ValueItems.Translate") == false);
    CHECK(list.frame.page->IsPageDirty() == S_FALSE);
}

TEST_CASE("values page: the default item follows its row when rows are inserted and removed") {
    ValuesFixture list({{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
    list.Put("Columns(0).ValueItems.DefaultItem", 2);
    list.frame.Open(list.page.Get(), {list.Unknown()});

    // An empty row in the middle is left out, and the items after it keep their places.
    list.Key(2, VK_INSERT);
    // The rows are now 1, empty, 2, 3, and the default has moved from row 3 to row 4. Apply skips
    // the empty row, so the default is stored as item 2 again, not 3.
    CHECK(list.List().Send(msg::GetRowCount) == 4);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Items() == "1=One,2=Two,3=Three");
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == 2);

    list.frame.Open(list.page.Get(), {list.Unknown()});
    // Row 1 lies before the default, so "Three" moves up from item 2 to item 1 and the stored
    // index must drop with it.
    list.Key(1, VK_DELETE);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Items() == "2=Two,3=Three");
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == 1);

    // Deleting the default row clears the default.
    list.frame.Open(list.page.Get(), {list.Unknown()});
    // Row 2 is now "Three", the default itself. With its row gone the index becomes -1, which
    // means no default, rather than passing to a neighbour.
    list.Key(2, VK_DELETE);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Items() == "2=Two");
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == -1);
}

TEST_CASE("values page: a click on a record selector makes its row the default, and a second click clears it") {
    ValuesFixture list({{"1", "One"}, {"2", "Two"}});
    const HWND grid = list.frame.Item(IDC_VALUES_LIST);
    // Selecting row 2 stands in for the click on its record selector, and gives item 1 as the
    // default.
    WindowTarget(grid).Send(msg::SelectRow, 0, 2);
    list.frame.Settle();
    CHECK(list.frame.page->IsPageDirty() == S_OK);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == 1);

    // The same selection once more must act as a toggle, although the row is already the default.
    WindowTarget(grid).Send(msg::SelectRow, 0, 2);
    list.frame.Settle();
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Get("Columns(0).ValueItems.DefaultItem") == -1);
}

TEST_CASE("values page: a typed value without a display is stored as its own display") {
    ValuesFixture list;
    // A column without items still shows one empty row, so that there is somewhere to type.
    CHECK(list.List().Send(msg::GetRowCount) == 1);
    const HWND grid = list.frame.Item(IDC_VALUES_LIST);
    SetFocus(grid);
    for (const char character : std::string("Kiwi")) SendMessageA(grid, WM_CHAR, character, 0);
    SendMessageA(grid, WM_KEYDOWN, VK_RETURN, 0);
    list.frame.Settle();
    // Enter on the last item's row appends the next row.
    CHECK(list.List().Send(msg::GetRowCount) == 2);
    // Two rows are shown but one item is stored: the appended row is empty and is left out.
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Items() == "Kiwi=Kiwi");
}

TEST_CASE("values page: Apply sets the presentation that the page shows, and keeps the grid's other options") {
    ValuesFixture list(std::vector<Item>{{"1", "One"}});
    list.Put("Columns(0).ValueItems.Presentation", vnlComboBox);
    list.Put("Columns(0).ValueItems.AnnotatePicture", true);
    // The flags are read, extended and set as a whole, so that those already present are kept.
    // Column 1 here is Columns(0) in automation.
    ValueItemFlags flags = list.Grid().Send(msg::GetValueItemFlags, 1);
    flags.bits |= ValueItemFlags::Validate | ValueItemFlags::Cycle | ValueItemFlags::Sorted;
    list.Grid().Send(msg::SetValueItemFlags, 1, flags);
    // The drop-down presentation gives the column a button. This is required first, or its absence
    // after Apply would prove nothing.
    REQUIRE(list.Grid().Send(msg::GetColumnButton, 1));
    list.frame.Open(list.page.Get(), {list.Unknown()});
    // A drop-down is no presentation that the page offers: none is shown, and the normal one is stored.
    CHECK(SendMessageA(list.frame.Item(IDC_VALUES_PRESENTATION), CB_GETCURSEL, 0, 0) == CB_ERR);
    // The second column of the page's list is visible while AnnotatePicture is on, and is hidden
    // when the box is cleared below. The current column must then be the one that is left.
    CHECK(list.List().Send(msg::GetColumnVisible, 2) == true);

    list.frame.Click(IDC_VALUES_ANNOTATE);
    CHECK(list.List().Send(msg::GetColumnVisible, 2) == false);
    CHECK(list.List().Send(msg::GetCurrentColumn) == 1);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Get("Columns(0).ValueItems.Presentation") == vnlNormal);
    CHECK(list.Get("Columns(0).ValueItems.AnnotatePicture") == false);
    CHECK_FALSE(list.Grid().Send(msg::GetColumnButton, 1));
    // Apply changes the flags selectively: Validate and Cycle survive, while Sorted goes with the
    // drop-down.
    const ValueItemFlags stored = list.Grid().Send(msg::GetValueItemFlags, 1);
    CHECK(stored.Has(ValueItemFlags::Validate));
    CHECK(stored.Has(ValueItemFlags::Cycle));
    CHECK_FALSE(stored.Has(ValueItemFlags::Sorted));

    // Position 1 of the combo is the radio button, so a presentation that the page does offer is
    // stored as chosen.
    list.frame.Choose(IDC_VALUES_PRESENTATION, 1);
    REQUIRE(list.Apply() == S_OK);
    CHECK(list.Get("Columns(0).ValueItems.Presentation") == vnlRadioButton);
}

TEST_CASE("values page: rows as high as the control's fit below the headings, pictures of 64 pixels among them") {
    ValuesFixture list;
    // AddItem takes only texts, so the items with pictures are built here. They arrive after the
    // constructor opened the page, which is why it is opened again below.
    for (const int index : {1, 2}) {
        const ScriptObject made(list.server.Create(clsid::ValueItem).Get());
        made.Put("Value", std::to_string(index));
        made.Put("DisplayValue", Variant(BitmapPicture(64, 64).Get()));
        list.Call("Columns(0).ValueItems.Add", {Variant(made.Dispatch())});
    }
    list.Put("Columns(0).ValueItems.Translate", true);
    list.Grid().Send(msg::SetRowHeight, 64);
    list.frame.Open(list.page.Get(), {list.Unknown()});
    CHECK(list.List().Send(msg::GetRowHeight) == 64);
    const RECT client = list.List().Send(msg::GetGridClientRect);
    const RECT first = list.List().Send(msg::GetCellRect, VisibleCell{1, 0});
    // The first row starts at first.top, below the headings, and its full 64 pixels must end
    // inside the client area.
    CHECK(first.top + 64 <= client.bottom);
    // Gives the windows about 300 milliseconds in ten steps before the screenshot. The check on it
    // covers only the saving; the image is not compared with anything.
    for (int round = 0; round < 10; ++round) {
        list.frame.Settle();
        Sleep(30);
    }
    CHECK(Screenshot(list.frame.Window()).Save(BesideProgram("values_page_pictures.bmp")));

    // A list too low for a row keeps rows that fit it.
    list.Grid().Send(msg::SetRowHeight, 4000);
    list.frame.Open(list.page.Get(), {list.Unknown()});
    const int height = list.List().Send(msg::GetRowHeight);
    // The 4000 asked for is cut down, but not back to 64. The upper bound uses the rectangles
    // measured at the earlier opening, so it relies on the page keeping its size and headings.
    CHECK(height > 64);
    CHECK(height <= client.bottom - first.top);
}

TEST_CASE("values page: Tab leaves the list, whose own keys stay in it") {
    ValuesFixture list({Item{"1", "One"}});
    const HWND rows = list.frame.Item(IDC_VALUES_LIST);
    SetFocus(rows);
    CHECK(list.frame.Key(rows, VK_TAB) == S_OK);
    CHECK(GetFocus() == list.frame.Item(IDC_VALUES_APPEND));
    SetFocus(rows);
    // With the last argument true, Tab goes backwards, to the control before the list.
    CHECK(list.frame.Key(rows, VK_TAB, true) == S_OK);
    CHECK(GetFocus() == list.frame.Item(IDC_VALUES_PRESENTATION));

    // Insert, from the frame's loop, still reaches the list.
    SetFocus(rows);
    list.List().Send(msg::SetCurrentRow, 1);
    CHECK(list.frame.Key(rows, VK_INSERT) == S_OK);
    list.frame.Settle();
    CHECK(GetFocus() == rows);
    CHECK(list.List().Send(msg::GetRowCount) == 2);
}

TEST_CASE("values page: choosing another column first writes the pending edit") {
    ValuesFixture list({{"1", "One"}, {"2", "Two"}});
    list.Key(1, VK_DELETE);
    REQUIRE(list.page->IsPageDirty() == S_OK);
    // No Apply is called here: the change of column alone must store the deletion in column 0.
    // Column 1 has no items and so shows its single empty row.
    list.frame.Choose(IDC_VALUES_COLUMN, 1);
    CHECK(list.Items(0) == "2=Two");
    CHECK(list.List().Send(msg::GetRowCount) == 1);
    // The frame's Apply stays enabled for the edit that was written.
    CHECK(list.page->IsPageDirty() == S_OK);
}

TEST_CASE("values page: two pages open at once keep their own rows") {
    ValuesFixture first({{"1", "One"}, {"2", "Two"}});
    ValuesFixture second(std::vector<Item>{{"9", "Nine"}});
    // This deletion stays pending while the other page applies. If the pages shared their rows,
    // one of the two columns would end up with the wrong items.
    first.Key(1, VK_DELETE);
    REQUIRE(second.Apply() == S_OK);
    CHECK(second.Items() == "9=Nine");
    REQUIRE(first.Apply() == S_OK);
    CHECK(first.Items() == "2=Two");
}

TEST_CASE("page titles: come from the language module, and are empty where it lacks one") {
    // The list is created unopened, so that its site already reports German when Open runs.
    ListFixture german{NotOpened};
    german.site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    german.Open();
    // The first element names its type, which settles the type of the whole list; the second can
    // then be given in bare braces.
    for (const auto& [page, title] : {std::pair{clsid::ListValuesPage, L"Werte"}, {clsid::ListGeneralPage, L""}}) {
        PageFrame frame;
        REQUIRE(frame.Open(german.server.Create(page).As<IPropertyPage>().Get(), {german.Unknown()}) == S_OK);
        PROPPAGEINFO info{};
        REQUIRE(frame.page->GetPageInfo(&info) == S_OK);
        // A missing title may come as a null pointer, from which no wstring can be built, so it
        // counts as empty. The caller owns both texts and frees them; CoTaskMemFree accepts null.
        CHECK(std::wstring(info.pszTitle ? info.pszTitle : L"") == title);
        CoTaskMemFree(info.pszTitle);
        CoTaskMemFree(info.pszHelpFile);
    }
}

TEST_CASE("values page: is a page of the list, with the library's help") {
    ValuesFixture list;
    const auto pages = list.As<ISpecifyPropertyPages>();
    CAUUID classes{};
    REQUIRE(pages->GetPages(&classes) == S_OK);
    // Exactly one: a class listed twice would put the same page into the property sheet twice.
    CHECK(std::count(classes.pElems, classes.pElems + classes.cElems, clsid::ListValuesPage) == 1);
    CoTaskMemFree(classes.pElems);

    PROPPAGEINFO info{};
    REQUIRE(list.frame.page->GetPageInfo(&info) == S_OK);
    CHECK(std::wstring(info.pszTitle) == L"Values");
    CHECK(std::wstring(info.pszHelpFile) == L"vtll7.chm");
    CHECK(info.dwHelpContext == 400009);
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszHelpFile);
    // No help file is shipped; asking for help is harmless.
    CHECK(SUCCEEDED(list.frame.page->Help(L"")));

    // The combo has a Values page of its own, with its own help topic, over the same columns.
    ComboFixture combo;
    PageFrame frame;
    REQUIRE(frame.Open(combo.server.Create(clsid::ComboValuesPage).As<IPropertyPage>().Get(), {combo.Unknown()}) ==
            S_OK);
    // The structure is used again, which is fine because the texts of the first call have been
    // freed and the call fills it anew.
    REQUIRE(frame.page->GetPageInfo(&info) == S_OK);
    CHECK(info.dwHelpContext == 400109);
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszHelpFile);
    REQUIRE(combo.Get("Columns.Count").Int() > 0);
    CHECK(SendMessageA(frame.Item(IDC_VALUES_COLUMN), CB_GETCOUNT, 0, 0) == combo.Get("Columns.Count").Int());
}

}  // namespace
}  // namespace vtl::test
