#include <doctest.h>

#include <span>

#include "design/design_menu.h"
#include "framework/persistence/prop_set.h"
#include "framework/win32/com_object.h"
#include "framework/win32/stream.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/saved_state.h"
#include "support/controls/combo_fixture.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

using namespace design_command;

/// A list on a form in design mode, with columns of the given captions whose widths (in twips) grow by 150 each.
class DesignFixture : public ListFixture {
public:
    explicit DesignFixture(std::vector<std::string> captions = {"A", "B", "C", "D"}) {
        // A row, so that there is a current column.
        Fill({"Apple;10"});
        SetAmbient(DISPID_AMBIENT_USERMODE, false);
        while (Get("Columns.Count").Int() < std::ssize(captions)) Object("Columns").Call("Add", {Get("Columns.Count")});
        for (size_t column = 0; column < captions.size(); ++column) {
            const std::string path = "Columns(" + std::to_string(column) + ")";
            Put(path + ".Caption", captions[column]);
            Put(path + ".Width", 600 + 150 * static_cast<int>(column));
        }
        Settle();
    }

    WindowTarget Grid() const { return WindowTarget(Window()); }
    void Run(WORD command) const {
        SendMessageA(Window(), WM_COMMAND, command, 0);
        Settle();
    }
    void Select(std::initializer_list<int> columns) const {
        for (const int column : columns) Grid().Send(msg::SelectColumn, column, true);
    }
    /// Captions and widths as "A:600", from the first column.
    std::string Columns() const {
        std::string text;
        for (int column = 0; column < Get("Columns.Count").Int(); ++column) {
            const std::string path = "Columns(" + std::to_string(column) + ")";
            text += (column ? " " : "") + Get(path + ".Caption").Text() + ":" + Get(path + ".Width").Text();
        }
        return text;
    }
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (int column = 1; column <= Grid().Send(msg::GetColumnCount); ++column) {
            if (Grid().Send(msg::IsColumnSelected, column)) selected.push_back(column);
        }
        return selected;
    }
    int LayoutType() const { return SaveToBag(Unknown())->entries.at("_LayoutType").Int(); }

    /// Which of the commands the menu of a right-click at that point enables; empty when no menu opens.
    std::map<WORD, bool> MenuAt(POINT point) const {
        menuSeen = {};
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, ReadMenu);
        SendMessageA(Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
        Settle();
        return menuSeen;
    }

private:
    static void CALLBACK ReadMenu(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        const HWND popup = FindWindowA("#32768", nullptr);
        if (!popup) return;
        const auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        for (int index = 0; index < GetMenuItemCount(menu); ++index) {
            const UINT id = GetMenuItemID(menu, index);
            if (id != 0 && id != UINT(-1))
                menuSeen[static_cast<WORD>(id)] = !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
        }
        EndMenu();
    }

    static inline std::map<WORD, bool> menuSeen;
};

TEST_CASE("design menu: cut columns come back in their order, with their captions and widths, selected") {
    DesignFixture from;
    // What the column saves in no property set of its own travels too.
    from.Put("Columns(2).Alignment", vnlRight);
    from.Put("Columns(2).Visible", false);
    from.Put("Columns(2).AllowSizing", false);
    from.Put("Columns(2).DividerStyle", vnlRaised);
    // The raised divider is a pixel wider, and the width counts it.
    REQUIRE(from.Get("Columns(2).Width") == 915);
    from.Select({2, 3, 4});
    from.Run(Cut);
    CHECK(from.Columns() == "A:600");
    CHECK(from.LayoutType() == 4);

    // A paste over a selection replaces it, once the new columns stand.
    DesignFixture to({"X", "Y", "Z"});
    to.Select({2});
    to.Run(Paste);
    CHECK(to.Columns() == "X:600 B:750 C:915 D:1050 Z:900");
    CHECK(to.Selected() == std::vector<int>{2, 3, 4});
    CHECK(to.Get("Columns(2).Alignment") == vnlRight);
    CHECK(to.Get("Columns(2).Visible") == false);
    CHECK(to.Get("Columns(2).AllowSizing") == false);
    CHECK(to.Get("Columns(2).DividerStyle") == vnlRaised);
    CHECK(to.LayoutType() == 4);

    // Without a selection the columns go before the current one.
    to.Grid().Send(msg::ClearColumnSelection);
    to.Run(Paste);
    CHECK(to.Columns() == "B:750 C:915 D:1050 X:600 B:750 C:915 D:1050 Z:900");
    CHECK(to.Selected() == std::vector<int>{1, 2, 3});
}

TEST_CASE("design menu: columns cut from a list paste into a combo, in their order, all selected") {
    DesignFixture from;
    from.Select({2, 3, 4});
    from.Run(Cut);
    ComboFixture combo;
    combo.SetAmbient(DISPID_AMBIENT_USERMODE, false);
    while (combo.Get("Columns.Count").Int() > 0) combo.Object("Columns").Call("Remove", {0});
    SendMessageA(combo.Window(), WM_COMMAND, Paste, 0);
    combo.Settle();
    std::string columns;
    for (int column = 0; column < combo.Get("Columns.Count").Int(); ++column) {
        const std::string path = "Columns(" + std::to_string(column) + ")";
        columns += (column ? " " : "") + combo.Get(path + ".Caption").Text() + ":" + combo.Get(path + ".Width").Text();
    }
    CHECK(columns == "B:750 C:900 D:1050");
    const WindowTarget grid(combo.List());
    for (int column = 1; column <= 3; ++column) CHECK(grid.Send(msg::IsColumnSelected, column));
}

TEST_CASE("design menu: a copy without a selection takes the current column, and pastes into an empty list") {
    DesignFixture from;
    from.Run(Copy);
    CHECK(from.Columns() == "A:600 B:750 C:900 D:1050");

    DesignFixture to({"X"});
    while (to.Get("Columns.Count").Int() > 0) to.Object("Columns").Call("Remove", {0});
    REQUIRE(to.Get("Columns.Count") == 0);
    to.Run(Paste);
    CHECK(to.Columns() == "A:600");
}

TEST_CASE("design menu: a clipboard that ends early pastes nothing, and the selected columns stay") {
    DesignFixture to({"X", "Y"});
    to.Select({1});
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL bytes = GlobalAlloc(GMEM_MOVEABLE, 2);
    SetClipboardData(RegisterClipboardFormatA("Vantle List Columns"), bytes);
    CloseClipboard();
    to.Run(Paste);
    CHECK(to.Columns() == "X:600 Y:750");
}

/// Somebody else's class, which a stream may name, and which counts the objects that it makes.
class CountedClass {
public:
    static constexpr CLSID ClassId{0x5E1D7A01, 0x33C2, 0x4F0B, {0x9A, 0x61, 0x2B, 0x44, 0x70, 0x1C, 0x8E, 0x05}};

    CountedClass() {
        REQUIRE(CoRegisterClassObject(ClassId, factory_->Unknown(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                      &registration_) == S_OK);
    }
    ~CountedClass() { CoRevokeClassObject(registration_); }
    int Made() const { return factory_->made; }

    struct Object : ComObject<WithBases<IPersistStreamInit, IPersist>> {
        STDMETHODIMP GetClassID(CLSID* classId) override {
            *classId = ClassId;
            return S_OK;
        }
        STDMETHODIMP Load(IStream*) override { return S_OK; }
        STDMETHODIMP Save(IStream*, BOOL) override { return S_OK; }
        STDMETHODIMP IsDirty() override { return S_OK; }
        STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
        STDMETHODIMP InitNew() override { return S_OK; }
    };

private:
    struct Factory : ComObject<IClassFactory> {
        STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
            ++made;
            return MakeCom<Object>()->QueryInterface(iid, out);
        }
        STDMETHODIMP LockServer(BOOL) override { return S_OK; }
        int made = 0;
    };

    InterfacePtr<Factory> factory_ = MakeCom<Factory>();
    DWORD registration_ = 0;
};

TEST_CASE("design menu: columns on the clipboard are outside data, and make no object of a class that they name") {
    const CountedClass counted;
    // A column's settings as another process might put them there, with an object among them.
    auto set = MakeCom<PropSet>(iid::Column);
    set->AddSection(ControlSectionId).SetValue(dispid::column::Caption, Variant("Pasted"));
    set->AddSection(ControlSectionId).SetValue(999, Variant(MakeCom<CountedClass::Object>()->Unknown()));
    const auto stream = CreateMemoryStream();
    const std::uint8_t count[4] = {1, 0, 0, 0};
    REQUIRE(WriteExactly(*stream, count));
    REQUIRE(set->Save(*stream) == S_OK);
    const auto bytes = ReadWholeStream(*stream);
    REQUIRE(bytes);
    REQUIRE(counted.Made() == 0);

    DesignFixture to({"X", "Y"});
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
    std::memcpy(GlobalLock(memory), bytes->data(), bytes->size());
    GlobalUnlock(memory);
    SetClipboardData(RegisterClipboardFormatA("Vantle List Columns"), memory);
    CloseClipboard();
    to.Run(Paste);
    CHECK(counted.Made() == 0);
    CHECK(to.Columns() == "X:600 Y:750");
}

/// What the clipboard holds under the columns' format.
std::vector<std::uint8_t> ColumnsOnClipboard() {
    std::vector<std::uint8_t> bytes;
    REQUIRE(OpenClipboard(nullptr));
    if (const HANDLE data = GetClipboardData(RegisterClipboardFormatA("Vantle List Columns"))) {
        const auto* first = static_cast<const std::uint8_t*>(GlobalLock(data));
        bytes.assign(first, first + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

void PutColumnsOnClipboard(std::span<const std::uint8_t> bytes) {
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(bytes.size(), 1));
    if (!bytes.empty()) std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    SetClipboardData(RegisterClipboardFormatA("Vantle List Columns"), memory);
    CloseClipboard();
}

TEST_CASE("design menu: a damaged clipboard pastes whole columns or none, and the list stays sound") {
    DesignFixture from({"A", "B"});
    from.Put("Columns(1).NumberFormat", "Currency");
    from.Select({1, 2});
    from.Run(Copy);
    const std::vector<std::uint8_t> good = ColumnsOnClipboard();
    REQUIRE(good.size() > 8);

    DesignFixture to({"X"});
    const auto paste = [&](std::span<const std::uint8_t> bytes) {
        PutColumnsOnClipboard(bytes);
        {
            // A paste that stops halfway is reported.
            ExpectedDialogs dialogs;
            to.Run(Paste);
        }
        const int count = to.Get("Columns.Count").Int();
        CHECK(count >= 1);
        CHECK(count <= 3);
        // Whatever came, the list saves, and is put back for the next try.
        CHECK(SaveToBag(to.Unknown()));
        while (to.Get("Columns.Count").Int() > 1) to.Object("Columns").Call("Remove", {0});
        to.Put("Columns(0).Caption", "X");
        to.Grid().Send(msg::ClearColumnSelection);
    };
    std::vector<std::uint8_t> damaged;
    for (size_t length = 0; length < good.size(); ++length) {
        CAPTURE(length);
        paste(std::span(good).first(length));
        damaged = good;
        damaged[length] ^= 0xA5;
        paste(damaged);
    }
    // The whole clipboard still pastes both columns.
    paste(good);
    PutColumnsOnClipboard(good);
    to.Run(Paste);
    CHECK(to.Columns().starts_with("A:600 B:750"));
    CHECK(to.Get("Columns(1).NumberFormat") == "Currency");
}

TEST_CASE("design menu: more columns than the list can take are refused whole, and its own columns stay") {
    // As many columns as the list could hold with none of its own, each set where the stream has it.
    auto set = MakeCom<PropSet>(iid::Column);
    set->AddSection(ControlSectionId).SetValue(dispid::column::Caption, Variant("Pasted"));
    const auto stream = CreateMemoryStream();
    const auto count = static_cast<std::uint32_t>(MaxColumnCount);
    std::uint8_t counted[4];
    std::memcpy(counted, &count, sizeof counted);
    REQUIRE(WriteExactly(*stream, counted));
    for (std::uint32_t copy = 0; copy < count; ++copy) REQUIRE(set->Save(*stream) == S_OK);
    const auto many = ReadWholeStream(*stream);
    REQUIRE(many);
    DesignFixture to({"X", "Y"});
    to.Select({2});
    PutColumnsOnClipboard(*many);
    {
        ExpectedDialogs dialogs;
        to.Run(Paste);
        REQUIRE(dialogs.shown.size() == 1);
        CHECK(dialogs.shown[0].text.find("Invalid column index") != std::string::npos);
    }
    CHECK(to.Columns() == "X:600 Y:750");
    CHECK(to.Selected() == std::vector<int>{2});
}

/// Keeps the clipboard open from another thread, so that no window of this one can open it.
class HeldClipboard {
public:
    HeldClipboard() {
        thread_ = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
        REQUIRE(thread_);
        WaitForSingleObject(opened_, INFINITE);
    }
    ~HeldClipboard() {
        SetEvent(release_);
        WaitForSingleObject(thread_, INFINITE);
        for (const HANDLE handle : {thread_, opened_, release_}) CloseHandle(handle);
    }
    HeldClipboard(const HeldClipboard&) = delete;
    HeldClipboard& operator=(const HeldClipboard&) = delete;

private:
    static DWORD WINAPI Hold(void* self) {
        auto& held = *static_cast<HeldClipboard*>(self);
        const bool open = OpenClipboard(nullptr);
        SetEvent(held.opened_);
        WaitForSingleObject(held.release_, INFINITE);
        if (open) CloseClipboard();
        return 0;
    }

    HANDLE opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
};

TEST_CASE("design menu: a failed copy is reported for what went wrong, not for an earlier failure of a script") {
    DesignFixture list({"A"});
    // The control's own error, as a script at design time may leave it.
    const Outcome refused = list.TryCall("RowBookmark", {999});
    REQUIRE(refused.Error() == 6148);
    HeldClipboard held;
    ExpectedDialogs dialogs;
    list.Run(Copy);
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].text.find(refused.description) == std::string::npos);
    CHECK_FALSE(dialogs.shown[0].text.empty());
}

TEST_CASE("design menu: a pasted column that holds a value the list refuses comes whole, with that value left out") {
    // As another version of the list might have copied it.
    auto set = MakeCom<PropSet>(iid::Column);
    PropSection& section = set->AddSection(ControlSectionId);
    section.SetValue(dispid::column::Alignment, Variant(77));
    section.SetValue(dispid::column::Caption, Variant("Pasted"));
    section.SetValue(dispid::column::Width, Variant(-5));
    const auto stream = CreateMemoryStream();
    const std::uint8_t one[4] = {1, 0, 0, 0};
    REQUIRE(WriteExactly(*stream, one));
    REQUIRE(set->Save(*stream) == S_OK);
    const auto bytes = ReadWholeStream(*stream);
    REQUIRE(bytes);
    DesignFixture to({"X"});
    const int layout = to.LayoutType();
    const Value alignment = to.Get("Columns(0).Alignment");
    to.Select({1});
    PutColumnsOnClipboard(*bytes);
    {
        ExpectedDialogs dialogs;
        to.Run(Paste);
        CHECK(dialogs.shown.empty());
    }
    REQUIRE(to.Get("Columns.Count") == 2);
    CHECK(to.Get("Columns(0).Caption") == "Pasted");
    CHECK(to.Get("Columns(0).Alignment") == alignment);
    CHECK(to.Get("Columns(0).Width").Int() > 0);
    CHECK(to.Selected() == std::vector<int>{1});
    CHECK(to.LayoutType() != layout);
}

TEST_CASE("design menu: insert, append and delete edit the layout, and Clear Fields asks before it resets it") {
    DesignFixture list({"A", "B"});
    list.Run(Insert);
    list.Run(Append);
    CHECK(list.Get("Columns.Count") == 4);
    CHECK(list.Get("Columns(1).Caption") == "A");
    list.Run(Delete);
    CHECK(list.Get("Columns.Count") == 3);
    CHECK(list.LayoutType() == 4);

    {
        ExpectedDialogs dialogs(IDCANCEL);
        list.Run(ClearFields);
        REQUIRE(dialogs.shown.size() == 1);
        CHECK(dialogs.shown[0].text.find("Replace existing listbox layout") != std::string::npos);
    }
    CHECK(list.Get("Columns.Count") == 3);
    {
        ExpectedDialogs dialogs(IDOK);
        list.Run(ClearFields);
    }
    CHECK(list.Get("Columns.Count") == 2);
    CHECK(list.LayoutType() == 0);
    // With nothing edited there is nothing to ask.
    list.Run(ClearFields);
}

TEST_CASE("design menu: the commands that apply are enabled") {
    DesignFixture list({"A", "B"});
    const POINT firstColumn = list.Heading(0);
    auto menu = list.MenuAt(firstColumn);
    REQUIRE_FALSE(menu.empty());
    CHECK(menu[Cut]);
    CHECK_FALSE(menu[Delete]);
    CHECK_FALSE(menu[RetrieveFields]);
    CHECK(menu[Split]);
    CHECK_FALSE(menu[RemoveSplit]);
    CHECK_FALSE(menu[SaveLayout]);
    CHECK_FALSE(menu[LoadLayout]);
    CHECK_FALSE(menu[RemoveLayout]);
    CHECK(list.Grid().Send(msg::GetCurrentColumn) == 1);

    // A click on a column outside the selection clears it; Delete then takes the clicked column.
    list.Select({2});
    menu = list.MenuAt(firstColumn);
    CHECK(menu[Delete]);
    CHECK(list.Selected().empty());

    list.Run(Split);
    CHECK(list.Grid().Send(msg::GetSplitCount) == 2);
    menu = list.MenuAt(firstColumn);
    CHECK(menu[RemoveSplit]);
    CHECK(menu[ClearFields]);
    CHECK(list.LayoutType() == 4);

    list.Put("DataMode", vnlBound);
    CHECK(list.MenuAt(firstColumn)[RetrieveFields]);

    // Outside every split there is no menu.
    CHECK(list.MenuAt({-5, -5}).empty());
}

TEST_CASE("design menu: removing the second of two splits leaves one that fills the control") {
    DesignFixture list({"A", "B"});
    list.Run(Split);
    REQUIRE(list.Grid().Send(msg::GetSplitCount) == 2);
    REQUIRE(list.Grid().Send(msg::SetSplitSize, 1, SplitSize{SplitSizeMode::Exact, 100}) == Status::Ok);
    list.Grid().Send(msg::SetCurrentSplit, 2);
    list.Run(RemoveSplit);
    CHECK(list.Grid().Send(msg::GetSplitCount) == 1);
    const auto size = list.Grid().Send(msg::GetSplitSize, 1);
    REQUIRE(size);
    CHECK(size->mode == SplitSizeMode::Scalable);
    CHECK(list.LayoutType() == 4);
}

TEST_CASE("design menu: a layout that cannot be saved is reported, and the edits stay") {
    DesignFixture list({"A", "B"});
    list.Put("LayoutFileName", BesideProgram("no such folder\\layouts.grx"));
    list.Put("LayoutName", "First");
    list.Run(Append);
    {
        ExpectedDialogs dialogs;
        list.Run(SaveLayout);
        CHECK(dialogs.shown.size() == 1);
    }
    CHECK(list.Get("Columns.Count") == 3);

    const std::string file = BesideProgram("design_menu.grx");
    DeleteFileA(file.c_str());
    list.Put("LayoutFileName", file);
    list.Run(SaveLayout);
    list.Run(Append);
    CHECK(list.Get("Columns.Count") == 4);
    list.Run(LoadLayout);
    CHECK(list.Get("Columns.Count") == 3);
    list.Run(RemoveLayout);
    CHECK_FALSE(list.MenuAt(list.Heading(0))[LoadLayout]);
    DeleteFileA(file.c_str());
}

}  // namespace
}  // namespace vtl::test
