#include <doctest.h>

#include "framework/automation/coercion.h"
#include "framework/control/panel.h"
#include "framework/pages/collection_item_page.h"
#include "framework/pages/page_hub.h"
#include "framework/server/resource_module.h"
#include "framework/support/sample_objects.h"
#include "framework/win32/stream.h"
#include "support/container/page_frame.h"
#include "support/container/script.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

// The sample's dialogs, whose controls have the ids of the members that they show.
constexpr UINT SampleDialog = 900;
constexpr UINT ItemsDialog = 901;
constexpr UINT ExtendedSampleDialog = 902;
/// An edit of the sample's dialog that shows no member.
constexpr int UnboundEdit = 50;
/// The items' dialog chooses the item to show in this drop-down list.
constexpr int ItemChoice = 100;

ClassInfo& PageClass() {
    static ClassInfo page({.kind = ClassKind::PropertyPage, .clsid = sample::PageClsid});
    return page;
}

class SamplePage : public PropertyPage {
public:
    SamplePage() : PropertyPage(PageClass()) {}
    RcString GetTitle() override { return "Sample"; }
    UINT GetDialogId() override { return SampleDialog; }
    void OnPropertyApplied(DISPID dispid) override { applied.push_back(dispid); }

    std::vector<DISPID> applied;
};

/// The sample's page from an extended template.
class ExtendedPage : public SamplePage {
public:
    UINT GetDialogId() override { return ExtendedSampleDialog; }
};

class ItemsPage : public CollectionItemPage {
public:
    ItemsPage() : CollectionItemPage(PageClass(), ItemChoice, sample::Items) {}
    RcString GetTitle() override { return "Items"; }
    UINT GetDialogId() override { return ItemsDialog; }
};

template <class Page>
struct PageFixture {
    PageFixture() {
        EnableResourceModule();
        REQUIRE(page->Init() == S_OK);
        frame.Open(&page->Part(), {object.Get()});
    }

    ~PageFixture() { DisableResourceModule(); }

    InterfacePtr<Sample> object = MakeCom<Sample>();
    ScriptObject script{object.Get()};
    InterfacePtr<Page> page = MakeCom<Page>();
    PageFrame frame;
};

using SampleFixture = PageFixture<SamplePage>;

TEST_CASE_FIXTURE(SampleFixture, "page: binds the controls whose ids are the members' DISPIDs") {
    CHECK(frame.Text(sample::Lines) == "1");
    CHECK(frame.Text(UnboundEdit) == "");
    CHECK(page->IsBound(sample::Caption));
    CHECK_FALSE(page->IsBound(UnboundEdit));
    // The drop-down list holds the enumeration and selects the current constant.
    const HWND shade = frame.Item(sample::Shade);
    REQUIRE(SendMessageA(shade, CB_GETCOUNT, 0, 0) == 3);
    char entry[32] = {};
    SendMessageA(shade, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry));
    CHECK(std::string(entry) == "4 - shadeDark");
    CHECK(SendMessageA(shade, CB_GETCURSEL, 0, 0) == 0);
    CHECK(IsDlgButtonChecked(frame.Dialog(), sample::Visible) == BST_CHECKED);
    CHECK(frame.page->IsPageDirty() == S_FALSE);

    script.Put("Shade", 4);
    frame.Open(&page->Part(), {object.Get()});
    CHECK(SendMessageA(frame.Item(sample::Shade), CB_GETCURSEL, 0, 0) == 2);
}

TEST_CASE_FIXTURE(SampleFixture, "page: Apply writes only the changed controls, to the first object") {
    const auto other = MakeCom<Sample>();
    frame.Open(&page->Part(), {object.Get(), other.Get()});
    const int before = frame.StatusChanges();
    frame.Type(sample::Caption, std::string(300, 'x'));
    CHECK(frame.page->IsPageDirty() == S_OK);
    CHECK(frame.StatusChanges() > before);
    frame.Choose(sample::Shade, 1);
    // A check box clicked twice is as it was, and still written.
    frame.Click(sample::Visible);
    frame.Click(sample::Visible);
    CHECK(IsDlgButtonChecked(frame.Dialog(), sample::Visible) == BST_CHECKED);
    object->stored.clear();

    REQUIRE(frame.page->Apply() == S_OK);
    CHECK(frame.page->IsPageDirty() == S_FALSE);
    CHECK(page->applied == std::vector<DISPID>{sample::Caption, sample::Shade, sample::Visible});
    // The whole text, however long.
    CHECK(script.Get("Caption") == std::string(300, 'x'));
    CHECK(script.Get("Shade") == 1);
    CHECK(other->stored.empty());

    page->applied.clear();
    REQUIRE(frame.page->Apply() == S_OK);
    CHECK(page->applied.empty());
}

TEST_CASE_FIXTURE(SampleFixture, "page: a refused value is shown, and leaves the page dirty") {
    frame.Type(sample::Even, "3");
    ExpectedDialogs dialogs;
    CHECK(FAILED(frame.page->Apply()));
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].title == "Sample");
    CHECK(dialogs.shown[0].text == "Invalid setting for  property");
    CHECK(GetFocus() == frame.Item(sample::Even));
    CHECK(frame.page->IsPageDirty() == S_OK);

    frame.Type(sample::Even, "8");
    CHECK(frame.page->Apply() == S_OK);
    CHECK(script.Get("Even") == 8);
}

TEST_CASE_FIXTURE(SampleFixture, "page: what the user changed outlives the dialog, to be shown again or applied") {
    const RECT area{0, 0, 300, 200};
    frame.Type(sample::Caption, "Kept");
    frame.Choose(sample::Shade, 2);
    REQUIRE(frame.page->Deactivate() == S_OK);
    CHECK(frame.page->IsPageDirty() == S_OK);
    REQUIRE(frame.page->Activate(frame.Window(), &area, FALSE) == S_OK);
    CHECK(frame.Text(sample::Caption) == "Kept");
    CHECK(SendMessageA(frame.Item(sample::Shade), CB_GETCURSEL, 0, 0) == 2);
    CHECK(frame.page->IsPageDirty() == S_OK);

    // An Apply while the page has no dialog writes what the dialog held, and only that.
    REQUIRE(frame.page->Deactivate() == S_OK);
    object->stored.clear();
    REQUIRE(frame.page->Apply() == S_OK);
    CHECK(script.Get("Caption") == "Kept");
    CHECK(script.Get("Shade") == 4);
    CHECK(page->applied == std::vector<DISPID>{sample::Caption, sample::Shade});
    CHECK(frame.page->IsPageDirty() == S_FALSE);

    // A refused value stays to be applied, and the page dirty.
    REQUIRE(frame.page->Activate(frame.Window(), &area, FALSE) == S_OK);
    frame.Type(sample::Even, "3");
    REQUIRE(frame.page->Deactivate() == S_OK);
    {
        ExpectedDialogs dialogs;
        CHECK(FAILED(frame.page->Apply()));
        CHECK(dialogs.shown.size() == 1);
    }
    CHECK(frame.page->IsPageDirty() == S_OK);
}

TEST_CASE_FIXTURE(SampleFixture, "page: tells its size and title, and keeps its objects apart") {
    PROPPAGEINFO info{};
    REQUIRE(frame.page->GetPageInfo(&info) == S_OK);
    CHECK(std::wstring(info.pszTitle) == L"Sample");
    CoTaskMemFree(info.pszTitle);
    CHECK(info.size.cx > info.size.cy);

    // A template without a font is measured with the system font, whose base units are wider than the dialog
    // font's.
    const auto items = MakeCom<ItemsPage>();
    REQUIRE(items->Init() == S_OK);
    CHECK(MulDiv(items->Part().Size().cx, 200, 150) > info.size.cx);
    // The same template in the extended form measures the same.
    const auto extended = MakeCom<ExtendedPage>();
    REQUIRE(extended->Init() == S_OK);
    CHECK(extended->Part().Size().cx == info.size.cx);
    CHECK(extended->Part().Size().cy == info.size.cy);

    const auto strangerSite = MakeCom<PageSiteRecord>();
    IUnknown* stranger = strangerSite->Unknown();
    CHECK(frame.page->SetObjects(1, &stranger) == E_NOINTERFACE);
    CHECK(frame.page->Apply() == S_OK);
    // Without objects the page lets the controls be.
    frame.Type(sample::Lines, "5");
    CHECK(frame.page->SetObjects(0, nullptr) == S_OK);
    CHECK(frame.Text(sample::Lines) == "5");
}

TEST_CASE_FIXTURE(SampleFixture, "page: Tab at either end of the page goes to the frame") {
    const HWND last = frame.Item(UnboundEdit);
    SetFocus(last);
    CHECK(frame.Key(last, VK_TAB) == S_OK);
    CHECK(frame.AcceleratorsOffered() == 1);
    SetFocus(frame.Item(sample::Caption));
    CHECK(frame.Key(frame.Item(sample::Caption), VK_TAB, true) == S_OK);
    CHECK(frame.AcceleratorsOffered() == 2);
    // Within the page the dialog moves the focus itself.
    CHECK(frame.Key(frame.Item(sample::Caption), VK_TAB) == S_OK);
    CHECK(frame.AcceleratorsOffered() == 2);
    // From outside, the focus comes to the first control.
    SetFocus(frame.Window());
    CHECK(frame.Key(frame.Window(), VK_TAB) == S_OK);
    CHECK(GetFocus() == frame.Item(sample::Caption));
    CHECK(frame.Key(frame.Item(sample::Caption), VK_RETURN) == S_FALSE);
}

using ItemsFixture = PageFixture<ItemsPage>;

TEST_CASE("item page: lists the items and edits the chosen one") {
    InterfacePtr<Sample> object = MakeCom<Sample>();
    ScriptObject script{object.Get()};
    for (const char* name : {"Apple", "Cherry", "Plum"}) script.Call("Items.Add", {name});
    const auto page = MakeCom<ItemsPage>();
    REQUIRE(page->Init() == S_OK);
    PageFrame frame;
    REQUIRE(frame.Open(&page->Part(), {object.Get()}) == S_OK);

    const HWND combo = frame.Item(ItemChoice);
    REQUIRE(SendMessageA(combo, CB_GETCOUNT, 0, 0) == 3);
    for (int entry = 0; entry < 3; ++entry) CHECK(SendMessageA(combo, CB_GETITEMDATA, entry, 0) == entry);
    CHECK(frame.Text(sample::Name) == "Apple");

    // Choosing another item first writes the pending edit into the one shown.
    frame.Type(sample::Name, "Apricot");
    CHECK(page->RememberedSelection() == 0);
    object->SetModified(false);
    frame.Choose(ItemChoice, 2);
    CHECK(script.Get("Items(0).Name") == "Apricot");
    CHECK(frame.Text(sample::Name) == "Plum");
    CHECK(frame.page->IsPageDirty() == S_FALSE);

    frame.Type(sample::Width, "40");
    REQUIRE(frame.page->Apply() == S_OK);
    CHECK(script.Get("Items(2).Width") == 40);
    CHECK(script.Get("Items(0).Width") == 0);
}

TEST_CASE("item page: an object whose collection holds no object, or one of another system, is refused") {
    struct Hollow : Sample {
        HRESULT GetProperty(DISPID dispid, Variant& value) override {
            if (dispid != sample::Items) return Sample::GetProperty(dispid, value);
            value = held;
            return S_OK;
        }
        Variant held;
    };
    // A value that is no object is refused by the page; an object that is not ours refuses by its own answer.
    const std::pair<Variant, HRESULT> cases[] = {{Variant(5), E_FAIL},
                                                 {Variant(CreateMemoryStream().Get()), E_NOINTERFACE}};
    for (const auto& [held, expected] : cases) {
        CAPTURE(held.vt);
        const auto object = MakeCom<Hollow>();
        object->held = held;
        const auto page = MakeCom<ItemsPage>();
        REQUIRE(page->Init() == S_OK);
        PageFrame frame;
        CHECK(frame.Open(&page->Part(), {object.Get()}) == expected);
    }
}

/// A page that records what the other pages of its control tell it.
class ListeningPage : public SamplePage {
public:
    HRESULT Refresh(DISPID change, std::string_view text, DWORD flags) override {
        heard.push_back(std::to_string(change) + ":" + std::string(text) + ":" + std::to_string(flags));
        return S_OK;
    }

    PageSite site{*this};
    std::vector<std::string> heard;
};

TEST_CASE("page hub: a change reaches the other pages of the control, and not its sender") {
    const InterfacePtr<Panel> panel = MakePanel();
    const auto general = MakeCom<ListeningPage>(), columns = MakeCom<ListeningPage>(),
               splits = MakeCom<ListeningPage>();
    for (ListeningPage* page : {general.Get(), columns.Get(), splits.Get()}) page->site.Connect(panel.Get());
    CHECK(columns->site.Index() == 1);

    columns->site.NotifyOthers(page_change::ColumnCaption, "Column0", 0);
    CHECK(general->heard == std::vector<std::string>{std::to_string(page_change::ColumnCaption) + ":Column0:0"});
    CHECK(splits->heard == general->heard);
    CHECK(columns->heard.empty());

    // Connecting again keeps the slot; a page that leaves frees it for the next.
    columns->site.Connect(panel.Get());
    CHECK(columns->site.Index() == 1);
    general->site.Disconnect();
    const auto printing = MakeCom<ListeningPage>();
    printing->site.Connect(panel.Get());
    CHECK(printing->site.Index() == 0);
    general->heard.clear();
    splits->site.NotifyOthers(DISPID_BACKCOLOR, "Columns(0)", page_change::Element);
    CHECK(general->heard.empty());
    CHECK(printing->heard.size() == 1);
    CHECK(columns->heard.size() == 1);

    // An object without a hub leaves the site unconnected, and its notices go nowhere.
    const auto alone = MakeCom<ListeningPage>();
    alone->site.Connect(MakeCom<Sample>().Get());
    alone->site.NotifyOthers(1, "", 0);
    CHECK(printing->heard.size() == 1);
    for (ListeningPage* page : {columns.Get(), splits.Get(), printing.Get()}) page->site.Disconnect();
}

}  // namespace
}  // namespace vtl::test
