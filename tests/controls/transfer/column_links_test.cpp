#include <doctest.h>

#include "framework/automation/auto_object.h"
#include "grid/api/column_messages.h"
#include "grid/api/editing_messages.h"
#include "grid/api/split_column_messages.h"
#include "grid/api/split_messages.h"
#include "objects/columns/column_links.h"
#include "objects/columns/editor_interfaces.h"
#include "resources/guids.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

/// No script can reach the two members. Columns count from 0, as in `Columns(0)`.
HRESULT Link(const ListFixture& list, DISPID member, const Variant& value, int column = 0) {
    const ScriptObject object = list.Object("Columns(" + std::to_string(column) + ")");
    return AutoObject::From(object.Dispatch())->StoreProperty(member, value);
}

Value LinkedName(const ListFixture& list, DISPID member, int column = 0) {
    Value name;
    const ScriptObject object = list.Object("Columns(" + std::to_string(column) + ")");
    Require(AutoObject::From(object.Dispatch())->GetProperty(member, name), "reading the name");
    return name;
}

bool DropsDown(const ListFixture& list, int column = 0) {
    const WindowTarget grid(list.Window());
    const bool presented = grid.Send(msg::GetValueItemFlags, column + 1).Presentation() == ValuePresentation::DropDown;
    CHECK(grid.Send(msg::GetColumnButton, column + 1) == presented);
    return presented;
}

auto EditorOf(const ListFixture& list, int column = 0) {
    return WindowTarget(list.Window()).Send(msg::GetColumnExternalEditor, column + 1);
}

struct ComboBeside : HostedControl {
    explicit ComboBeside(ListFixture& list, const char* name = "Combo1")
        : HostedControl(list.form, list.server.Create(clsid::VtlCombo),
                        {.position = {420, 10, 620, 34}, .name = name}) {
        Open();
    }
};

/// What both kinds of editor do, over an edit window of their own.
template <class Interface>
class EditorOverWindow : public ComObject<Interface> {
public:
    explicit EditorOverWindow(HWND parent)
        : edit(CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 420, 50, 100, 20, parent, nullptr, nullptr, nullptr)) {}

    STDMETHODIMP Create(short, HWND* window) override {
        *window = edit.Get();
        return S_OK;
    }
    STDMETHODIMP GetTextLength(short*) override { return E_FAIL; }
    STDMETHODIMP GetText(short, BSTR*) override { return E_FAIL; }
    STDMETHODIMP SetText(BSTR) override { return S_OK; }
    STDMETHODIMP SetModified(short) override { return S_OK; }
    STDMETHODIMP SetMaxLength(short) override { return S_OK; }
    STDMETHODIMP Select(short) override { return S_OK; }
    STDMETHODIMP Show() override { return S_OK; }
    STDMETHODIMP Hide() override { return S_OK; }
    STDMETHODIMP Move(LONG, LONG, LONG, LONG) override { return S_OK; }
    STDMETHODIMP Command(short) override { return S_OK; }
    STDMETHODIMP GetModified(short*) override { return E_FAIL; }

    ULONG References() {
        this->AddRef();
        return this->Release();
    }

    const OwnedWindow edit;
};

/// An editor of the older kind.
using PlainEditor = EditorOverWindow<CellEditorInterface>;

/// An editor of the newer kind, which keeps the values that it is given.
class ValueEditor : public EditorOverWindow<ComboEditLinkInterface> {
public:
    using EditorOverWindow::EditorOverWindow;

    STDMETHODIMP GetValue(VARIANT* value) override {
        VariantInit(value);
        return S_OK;
    }
    STDMETHODIMP SetValue(VARIANT value) override {
        Variant copy;
        if (const HRESULT copied = CopyVariant(copy, value); FAILED(copied)) return copied;
        values.emplace_back(std::move(copy));
        return S_OK;
    }
    STDMETHODIMP FormatValue(VARIANT, BSTR* text) override {
        *text = nullptr;
        return S_OK;
    }

    std::vector<Value> values;
};

/// Hooks see only the keys that come through the input queue.
void InjectTab() {
    keybd_event(VK_TAB, 0, 0, 0);
    keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
    Pump();
}

TEST_CASE("column links: a combo becomes a column's drop-down by name or as an object") {
    ListFixture list;
    const ComboBeside combo(list);
    for (const Variant& wrong : {Variant("Nobody"), Variant(5), Variant(list.Dispatch())}) {
        CHECK(Link(list, column_link::DropDownControl, wrong) == CTL_E_INVALIDPROPERTYVALUE);
    }
    CHECK_FALSE(DropsDown(list));

    REQUIRE(Link(list, column_link::DropDownControl, "Combo1") == S_OK);
    CHECK(DropsDown(list));
    CHECK(Link(list, column_link::DropDownControl, "Nobody") == CTL_E_INVALIDPROPERTYVALUE);
    CHECK(LinkedName(list, column_link::DropDownControl) == "Combo1");

    REQUIRE(Link(list, column_link::DropDownControl, "") == S_OK);
    CHECK_FALSE(DropsDown(list));
    REQUIRE(Link(list, column_link::DropDownControl, combo.Unknown()) == S_OK);
    CHECK(DropsDown(list));
    // A control given without its own dispatch interface keeps the name that its form knows it by, which is what a
    // saved form connects again; the former control's name does not stay.
    CHECK(LinkedName(list, column_link::DropDownControl) == "Combo1");
    const ComboBeside second(list, "Combo2");
    REQUIRE(Link(list, column_link::DropDownControl, second.Unknown()) == S_OK);
    CHECK(LinkedName(list, column_link::DropDownControl) == "Combo2");

    // The container finds its controls' names without case, and so does a column.
    REQUIRE(Link(list, column_link::DropDownControl, "") == S_OK);
    REQUIRE(Link(list, column_link::DropDownControl, "COMBO1") == S_OK);
    CHECK(DropsDown(list));
    REQUIRE(Link(list, column_link::ExternalEditor, "combo1") == S_OK);
    CHECK(EditorOf(list));
    // An editor that no form names leaves no name behind that would connect the former one.
    const auto unnamed = MakeCom<PlainEditor>(list.form.Window());
    REQUIRE(Link(list, column_link::ExternalEditor, unnamed->Unknown()) == S_OK);
    CHECK(LinkedName(list, column_link::ExternalEditor) == "");
}

TEST_CASE("column links: the columns that a new binding makes borrow what those of the same field borrowed") {
    ListFixture list;
    const ComboBeside combo(list);
    list.Bind(3);
    REQUIRE(list.Get("Columns(1).DataField") == "Name");
    REQUIRE(Link(list, column_link::DropDownControl, "Combo1", 1) == S_OK);
    REQUIRE(Link(list, column_link::ExternalEditor, "Combo1", 1) == S_OK);

    list.Bind(std::make_shared<MemoryTable>(std::vector<TableColumn>{{.name = L"Note"}, {.name = L"name"}}));
    REQUIRE(list.Get("Columns(1).DataField") == "name");
    CHECK(LinkedName(list, column_link::DropDownControl, 1) == "Combo1");
    CHECK(DropsDown(list, 1));
    CHECK(EditorOf(list, 1));
    CHECK(LinkedName(list, column_link::DropDownControl, 0) == "");
    CHECK_FALSE(DropsDown(list, 0));
    CHECK_FALSE(EditorOf(list, 0));
}

TEST_CASE("column links: a designer's name is only kept, and is connected when the running form is complete") {
    ListFixture list(NotOpened, {.designMode = true});
    list.Site();
    list.InitNew();
    REQUIRE(Link(list, column_link::ExternalEditor, "Combo1") == S_OK);
    CHECK(LinkedName(list, column_link::ExternalEditor) == "Combo1");
    CHECK_FALSE(EditorOf(list));

    const ComboBeside combo(list);
    list.SetAmbient(DISPID_AMBIENT_USERMODE, true);
    list.Connect();
    list.Show();
    list.Settle();
    REQUIRE(EditorOf(list));
    CHECK(EditorOf(list)->IsExtended());
    Bstr text;
    CHECK(EditorOf(list)->FormatValue(Variant(1), text.Put()) == S_OK);
}

TEST_CASE("column links: Tab leaves an external editor for as long as the control lasts") {
    ListFixture list;
    const auto editor = MakeCom<PlainEditor>(list.form.Window());
    for (int times = 0; times < 2; ++times) REQUIRE(Link(list, column_link::ExternalEditor, editor->Unknown()) == S_OK);
    CHECK(editor->References() == 2);
    Bstr text;
    CHECK(EditorOf(list)->FormatValue(Variant(1), text.Put()) == E_NOTIMPL);

    SetForegroundWindow(list.form.Window());
    SetFocus(list.form.Window());
    InjectTab();
    CHECK(GetFocus() == list.form.Window());

    SetFocus(editor->edit.Get());
    InjectTab();
    REQUIRE(list.events.Named("KeyDown").size() == 1);
    CHECK(list.events.Named("KeyDown")[0].arguments[0] == VK_TAB);
    SetFocus(editor->edit.Get());
    keybd_event(VK_SHIFT, 0, 0, 0);
    InjectTab();
    keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    Pump();
    REQUIRE(list.events.Named("KeyDown").size() == 2);
    CHECK(list.events.Named("KeyDown")[1].arguments[0] == VK_TAB);

    // A container that looks at each message before it takes it hands the Tab over once.
    SetFocus(editor->edit.Get());
    keybd_event(VK_TAB, 0, 0, 0);
    keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
    int reachedEditor = 0;
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        reachedEditor += message.hwnd == editor->edit.Get() && message.message == WM_KEYDOWN;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    Pump();
    CHECK(reachedEditor == 0);
    CHECK(list.events.Named("KeyDown").size() == 3);
    CHECK(GetFocus() != editor->edit.Get());

    SUBCASE("closed") { list.Close(); }
    SUBCASE("destroyed with its parent") { DestroyWindow(list.Window()); }
    CHECK(editor->References() == 1);
    SetFocus(editor->edit.Get());
    InjectTab();
    CHECK(GetFocus() == editor->edit.Get());
}

TEST_CASE("column links: an external editor is given the value of its cell, and a pending Empty as Empty") {
    ListFixture list;
    list.Bind(10);
    const auto editor = MakeCom<ValueEditor>(list.form.Window());
    REQUIRE(Link(list, column_link::ExternalEditor, editor->Unknown(), 1) == S_OK);
    // The editor then stands on the current cell of its column, and shows the cell's value.
    WindowTarget(list.Window()).Send(msg::SetColumnEditAlways, 2, true);
    list.Put("Row", 2);
    list.Put("Col", 1);
    list.Settle();
    REQUIRE_FALSE(editor->values.empty());
    CHECK(editor->values.back() == "Row 3");
    list.Put("Columns(1).Value", Variant());
    // Placed again, as when the list scrolls, the editor reads the cell again, and its pending value comes first.
    const WindowTarget grid(list.Window());
    grid.Send(msg::RemoveEditor);
    grid.Send(msg::PlaceEditor, CurrentRowNumber);
    REQUIRE(editor->values.size() > 1);
    CHECK(editor->values.back().IsEmpty());
}

TEST_CASE("column links: Tab stays in a control that no longer edits any column") {
    ListFixture list;
    const auto editor = MakeCom<PlainEditor>(list.form.Window());
    const auto tabReachesList = [&](HWND from) {
        const size_t before = list.events.Named("KeyDown").size();
        SetForegroundWindow(list.form.Window());
        SetFocus(from);
        InjectTab();
        return list.events.Named("KeyDown").size() > before && GetFocus() != from;
    };
    REQUIRE(Link(list, column_link::ExternalEditor, editor->Unknown(), 0) == S_OK);
    REQUIRE(Link(list, column_link::ExternalEditor, editor->Unknown(), 1) == S_OK);
    REQUIRE(tabReachesList(editor->edit.Get()));

    // The other column still has the editor.
    REQUIRE(Link(list, column_link::ExternalEditor, "", 0) == S_OK);
    CHECK(tabReachesList(editor->edit.Get()));

    SUBCASE("cleared") { REQUIRE(Link(list, column_link::ExternalEditor, "", 1) == S_OK); }
    SUBCASE("replaced") {
        const auto other = MakeCom<PlainEditor>(list.form.Window());
        REQUIRE(Link(list, column_link::ExternalEditor, other->Unknown(), 1) == S_OK);
        CHECK(tabReachesList(other->edit.Get()));
    }
    CHECK(editor->References() == 1);
    CHECK_FALSE(tabReachesList(editor->edit.Get()));
    CHECK(GetFocus() == editor->edit.Get());
}

TEST_CASE("column links: Tab in an editor that two lists share goes to the list that has it open") {
    ListFixture first;
    ListFixture second;
    const auto editor = MakeCom<PlainEditor>(first.form.Window());
    for (ListFixture* list : {&first, &second}) {
        list->Bind(3);
        REQUIRE(Link(*list, column_link::ExternalEditor, editor->Unknown()) == S_OK);
    }
    // The list registered last first, as the first registered would be the answer by default.
    for (const auto& [list, other] : {std::pair{&second, &first}, {&first, &second}}) {
        CAPTURE(list == &first);
        const WindowTarget grid(list->Window());
        grid.Send(msg::SetColumnEditAlways, 1, true);
        list->Put("Row", 1);
        list->Put("Col", 0);
        list->Settle();
        REQUIRE(grid.Send(msg::GetEditorWindow) == editor->edit.Get());

        list->events.Clear();
        other->events.Clear();
        SetForegroundWindow(list->form.Window());
        SetFocus(editor->edit.Get());
        Pump();
        REQUIRE(GetFocus() == editor->edit.Get());
        InjectTab();
        REQUIRE(list->events.Named("KeyDown").size() == 1);
        CHECK(list->events.Named("KeyDown")[0].arguments[0] == VK_TAB);
        CHECK(other->events.Named("KeyDown").empty());

        grid.Send(msg::SetColumnEditAlways, 1, false);
        grid.Send(msg::RemoveEditor);
        REQUIRE_FALSE(grid.Send(msg::GetEditorWindow));
    }
}

TEST_CASE("column links: a lookup window's question about the cell button reaches the grid, not the Click event") {
    ListFixture list;
    list.Bind(3);
    const WindowTarget grid(list.Window());
    grid.Send(msg::SetColumnButton, 1, true);
    grid.Send(msg::SetCurrentCell, 1, 1);
    list.Settle();
    const RECT cell = list.CellRect(0, 0);
    const int middle = (cell.top + cell.bottom) / 2;
    CHECK(grid.Send(msg::LookupIsOnCellButton, POINT{cell.right - 3, middle}));
    CHECK_FALSE(grid.Send(msg::LookupIsOnCellButton, POINT{cell.left + 3, middle}));
    // As the lookup window sends it: the point packed into the parameter.
    const auto packed = [&](int x) {
        return SendMessageA(list.Window(), msg::LookupIsOnCellButton.number, 3, MAKELPARAM(x, middle));
    };
    CHECK(packed(cell.right - 3) == 1);
    CHECK(packed(cell.left + 3) == 0);
    list.Settle();
    CHECK(list.events.Named("Click").empty());
}

}  // namespace
}  // namespace vtl::test
