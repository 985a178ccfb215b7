#include <doctest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/atl_host.h"
#include "support/container/event_recorder.h"
#include "support/container/form.h"
#include "support/container/saved_state.h"
#include "support/container/script.h"
#include "support/container/script_host.h"
#include "support/container/server_library.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/input.h"
#include "support/desktop/screenshot.h"

// A first form as a new user builds it in the platform's ATL host: a list, a combo and an edit box on one window, run
// by a message loop of the host's kind, and used with the keyboard and the mouse.

namespace vtl::test {
namespace {

void SaveScreenshot(HWND window, const std::string& name) {
    if (const char* folder = std::getenv("VTL_SCREENSHOTS")) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CHECK(Screenshot(window).Save(std::string(folder) + "/" + name + ".bmp"));
    }
}

HWND WindowOf(IUnknown* control) {
    HWND window = nullptr;
    REQUIRE(Query<IOleInPlaceObject>(control)->GetWindow(&window) == S_OK);
    return window;
}

/// A window of the host's, which holds one control and lets the dialog manager look inside it.
OwnedWindow HostWindow(const Form& form, RECT place) {
    return OwnedWindow(CreateWindowExA(WS_EX_CONTROLPARENT, "static", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                       place.left, place.top, place.right - place.left, place.bottom - place.top,
                                       form.Window(), nullptr, nullptr, nullptr));
}

/// The form's loop: the dialog manager, and before it, when `translates`, the TranslateAccelerator of the control
/// that has the focus.
struct FormLoop {
    const Form& form;
    std::vector<IUnknown*> controls;
    bool translates = false;

    void Run() const {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
            const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
            if (translates && isKey && Translated(message)) continue;
            if (IsDialogMessageA(form.Window(), &message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    bool Translated(MSG& message) const {
        const HWND focus = GetFocus();
        for (IUnknown* control : controls) {
            const HWND window = WindowOf(control);
            if (focus != window && !IsChild(window, focus)) continue;
            return Query<IOleInPlaceActiveObject>(control)->TranslateAccelerator(&message) == S_OK;
        }
        return false;
    }

    void Input(std::vector<INPUT> inputs) const {
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        for (int round = 0; round < 4; ++round) {
            Sleep(20);
            Run();
        }
    }

    void Key(WORD key, Modifiers held = {}) const {
        std::vector<INPUT> inputs;
        const auto add = [&](WORD code, bool up) {
            INPUT input{.type = INPUT_KEYBOARD};
            input.ki = {.wVk = code, .dwFlags = up ? KEYEVENTF_KEYUP : 0u};
            inputs.push_back(input);
        };
        if (held.shift) add(VK_SHIFT, false);
        if (held.alt) add(VK_MENU, false);
        add(key, false);
        add(key, true);
        if (held.alt) add(VK_MENU, true);
        if (held.shift) add(VK_SHIFT, true);
        Input(inputs);
    }

    void Mouse(POINT screen, DWORD flags, DWORD data = 0) const {
        const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
        const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
        INPUT input{.type = INPUT_MOUSE};
        input.mi = {.dx = screen.x * 65535 / width,
                    .dy = screen.y * 65535 / height,
                    .mouseData = data,
                    .dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE};
        Input({input});
    }

    void Click(HWND window, POINT point) const {
        ClientToScreen(window, &point);
        Mouse(point, 0);
        Mouse(point, MOUSEEVENTF_LEFTDOWN);
        Mouse(point, MOUSEEVENTF_LEFTUP);
    }

    void Drag(HWND window, POINT from, POINT to) const {
        ClientToScreen(window, &from);
        ClientToScreen(window, &to);
        Mouse(from, 0);
        Mouse(from, MOUSEEVENTF_LEFTDOWN);
        Mouse({(from.x + to.x) / 2, (from.y + to.y) / 2}, 0);
        Mouse(to, 0);
        Mouse(to, MOUSEEVENTF_LEFTUP);
    }

    void Wheel(HWND window, POINT point, int delta) const {
        ClientToScreen(window, &point);
        Mouse(point, 0);
        Mouse(point, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta));
    }
};

/// The form of a new user: a list, a combo and an edit box, each control in a host window of its own.
struct FirstForm {
    FirstForm(const std::string& title, IClassFactory& lists, IClassFactory& combos)
        : form(title, {640, 400}),
          listHost(HostWindow(form, {10, 10, 410, 210})),
          comboHost(HostWindow(form, {10, 230, 330, 254})),
          edit(CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 270, 200, 24,
                               form.Window(), nullptr, nullptr, nullptr)),
          listHosted(listHost.Get(), clsid::VtlList, lists),
          comboHosted(comboHost.Get(), clsid::VtlCombo, combos),
          listWindow(WindowOf(listHosted.Control())),
          comboWindow(WindowOf(comboHosted.Control())) {
        // The container makes each control a stop of its tab order.
        for (HWND window : {listWindow, comboWindow}) {
            SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_TABSTOP);
        }
    }

    Form form;
    const OwnedWindow listHost;
    const OwnedWindow comboHost;
    const OwnedWindow edit;
    const AtlHostedControl listHosted;
    const AtlHostedControl comboHosted;
    const HWND listWindow;
    const HWND comboWindow;
};

void Fill(const ScriptObject& control, int rows) {
    // A new control has two columns; a third is added, shown.
    control.Object("Columns").Object("Add", {2}).Put("Visible", true);
    control.Put("Columns(0).Caption", "Name");
    control.Put("Columns(1).Caption", "Code");
    control.Put("Columns(2).Caption", "Note");
    control.Put("DataMode", vnlAddItem);
    for (int row = 0; row < rows; ++row) {
        const std::string item =
            "Item " + std::to_string(row) + ";" + std::to_string(100 + row) + ";note " + std::to_string(row % 7);
        control.Call("AddItem", {item});
    }
}

bool Holds(HWND control) { return GetFocus() == control || IsChild(control, GetFocus()); }

/// From the edit box, Tab goes round the form in the order of its windows, and Shift+Tab back into the list.
void TabRound(const FormLoop& loop, const FirstForm& first) {
    loop.Key(VK_TAB);
    CHECK(Holds(first.listWindow));
    loop.Key(VK_TAB);
    CHECK(Holds(first.comboWindow));
    loop.Key(VK_TAB);
    CHECK(GetFocus() == first.edit.Get());
    loop.Key(VK_TAB, {.shift = true});
    CHECK(Holds(first.comboWindow));
    loop.Key(VK_TAB, {.shift = true});
    CHECK(Holds(first.listWindow));
}

SIZE WindowSize(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

TEST_CASE("a first form in the ATL host: a list, a combo and an edit box, used as a new user would") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    auto listFactory = server.ClassFactory(clsid::VtlList);
    auto comboFactory = server.ClassFactory(clsid::VtlCombo);
    Bytes savedList, savedCombo;
    {
        FirstForm built("First form", *listFactory, *comboFactory);
        auto& [form, listHost, comboHost, edit, listHosted, comboHosted, listWindow, comboWindow] = built;
        const ScriptObject list(listHosted.Control());
        const ScriptObject combo(comboHosted.Control());
        Fill(list, 60);
        Fill(combo, 30);
        SetForegroundWindow(form.Window());
        // The host connects no events; the form's code does, as a program that handles them would.
        EventRecorder listEvents, comboEvents;
        listEvents.Connect(listHosted.Control());
        comboEvents.Connect(comboHosted.Control());
        FormLoop loop{form, {listHosted.Control(), comboHosted.Control()}};
        // Each key that a control uses fires its events once.
        const auto once = [&](EventRecorder& events, WORD key, bool types = false) {
            events.Clear();
            loop.Key(key);
            CAPTURE(key);
            CHECK(events.Named("KeyDown").size() == 1);
            CHECK(events.Named("KeyPress").size() == (types ? 1u : 0u));
            CHECK(events.Named("KeyUp").size() == 1);
        };
        loop.Run();
        SaveScreenshot(form.Window(), "first_form_filled");

        for (const bool translates : {false, true}) {
            CAPTURE(translates);
            loop.translates = translates;
            SetFocus(edit.Get());
            loop.Run();
            TabRound(loop, built);
            SaveScreenshot(form.Window(), std::string("first_form_list_focused_") + (translates ? "ta" : "dm"));

            // The keys of the list.
            list.Put("Row", 0);
            once(listEvents, VK_DOWN);
            CHECK(list.Get("Row") == 1);
            once(listEvents, VK_NEXT);
            const int afterPage = list.Get("Row").Int();
            CHECK(afterPage > 2);
            once(listEvents, VK_PRIOR);
            CHECK(list.Get("Row").Int() < afterPage);
            once(listEvents, VK_END);
            SaveScreenshot(form.Window(), std::string("first_form_list_end_") + (translates ? "ta" : "dm"));
            once(listEvents, VK_HOME);
            list.Put("Row", 0);
            once(listEvents, 'I', true);
            once(listEvents, 'T', true);
            once(listEvents, VK_RETURN, true);
            SaveScreenshot(form.Window(), std::string("first_form_list_typed_") + (translates ? "ta" : "dm"));
            CHECK(Holds(listWindow));

            // The combo, from the keyboard: F4 and Alt+Down open it, Down and Enter choose, Escape closes.
            loop.Key(VK_TAB);
            REQUIRE(Holds(comboWindow));
            once(comboEvents, VK_F4);
            CHECK(combo.Get("IsOpen") == true);
            SaveScreenshot(form.Window(), std::string("first_form_combo_f4_") + (translates ? "ta" : "dm"));
            once(comboEvents, VK_DOWN);
            once(comboEvents, VK_DOWN);
            once(comboEvents, VK_RETURN, true);
            CHECK(combo.Get("IsOpen") == false);
            CHECK(combo.Get("Text") == combo.Get("Columns(0).Text"));
            CHECK(Holds(comboWindow));
            loop.Key(VK_DOWN, {.alt = true});
            CHECK(combo.Get("IsOpen") == true);
            once(comboEvents, VK_NEXT);
            once(comboEvents, VK_ESCAPE, true);
            CHECK(combo.Get("IsOpen") == false);
            CHECK(Holds(comboWindow));
            SaveScreenshot(form.Window(), std::string("first_form_combo_chosen_") + (translates ? "ta" : "dm"));
            loop.Key(VK_TAB);
            CHECK(GetFocus() == edit.Get());
        }

        // The mouse over the list: the wheel scrolls it, a click on a row makes it current.
        const double first = list.Get("FirstRow").Number();
        loop.Wheel(listWindow, {100, 100}, -WHEEL_DELTA);
        CHECK(list.Get("FirstRow").Number() > first);
        listEvents.Clear();
        loop.Click(listWindow, {60, 60});
        CHECK(listEvents.Sequence({"MouseDown", "MouseUp", "Click", "HeadClick"}) == "MouseDown MouseUp Click");
        CHECK(Holds(listWindow));
        // The third row in view.
        CHECK(list.Get("Row") == 2);
        SaveScreenshot(form.Window(), "first_form_list_wheel_click");
        // A click on a heading, and a drag of the first column's right edge.
        listEvents.Clear();
        loop.Click(listWindow, {60, 10});
        CHECK(listEvents.Named("HeadClick").size() == 1);
        const double width = list.Get("Columns(0).Width").Number();
        listEvents.Clear();
        loop.Drag(listWindow, {186, 10}, {126, 10});
        CHECK(listEvents.Named("HeadClick").empty());
        CHECK(list.Get("Columns(0).Width").Number() < width);
        SaveScreenshot(form.Window(), "first_form_list_heading_drag");

        // The combo from the mouse: the button opens it, a click on a row chooses, the wheel over the closed combo.
        const SIZE comboSize = ClientSize(comboWindow);
        const POINT button{comboSize.cx - 3 - GetSystemMetrics(SM_CXVSCROLL) / 2, comboSize.cy / 2};
        loop.Click(comboWindow, button);
        CHECK(combo.Get("IsOpen") == true);
        const HWND dropped = ShownDropDown();
        REQUIRE(dropped);
        SaveScreenshot(form.Window(), "first_form_combo_mouse_open");
        loop.Wheel(dropped, {50, 40}, -WHEEL_DELTA);
        SaveScreenshot(form.Window(), "first_form_combo_open_wheel");
        loop.Click(dropped, {50, 40});
        CHECK(combo.Get("IsOpen") == false);
        CHECK(combo.Get("Text") == combo.Get("Columns(0).Text"));
        CHECK(Holds(comboWindow));
        // The wheel over the closed combo is taken, and changes nothing.
        const std::string before = combo.Get("Text").Text();
        loop.Wheel(comboWindow, {50, 10}, -WHEEL_DELTA);
        CHECK(combo.Get("Text") == before);
        SaveScreenshot(form.Window(), "first_form_combo_mouse_chosen");

        // Typing in the combo completes the text, each key once; Tab from the open combo closes it and moves on.
        loop.Click(comboWindow, {20, comboSize.cy / 2});
        REQUIRE(Holds(comboWindow));
        combo.Put("Text", "");
        for (const WORD key : {WORD{'I'}, WORD{'T'}}) once(comboEvents, key, true);
        loop.Key(VK_F4);
        REQUIRE(combo.Get("IsOpen") == true);
        SaveScreenshot(form.Window(), "first_form_combo_typed_open");
        loop.Key(VK_TAB);
        CHECK(combo.Get("IsOpen") == false);
        CHECK(ShownDropDown() == nullptr);
        CHECK(GetFocus() == edit.Get());
        SaveScreenshot(form.Window(), "first_form_combo_tabbed_away");

        // The host window hidden while the drop-down shows tells the control nothing; the user's next click
        // elsewhere closes the drop-down.
        loop.Click(comboWindow, button);
        REQUIRE(combo.Get("IsOpen") == true);
        ShowWindow(comboHost.Get(), SW_HIDE);
        loop.Run();
        loop.Click(form.Window(), {500, 350});
        CHECK(combo.Get("IsOpen") == false);
        CHECK(ShownDropDown() == nullptr);
        ShowWindow(comboHost.Get(), SW_SHOW);
        loop.Run();
        SaveScreenshot(form.Window(), "first_form_combo_shown_after_hidden_open");

        // A new place while the drop-down shows: the drop-down follows it.
        loop.Click(comboWindow, button);
        REQUIRE(combo.Get("IsOpen") == true);
        MoveWindow(comboHost.Get(), 10, 230, 450, 24, TRUE);
        loop.Run();
        REQUIRE(ShownDropDown());
        CHECK(WindowSize(ShownDropDown()).cx == 450);
        SaveScreenshot(form.Window(), "first_form_combo_open_moved");
        loop.Key(VK_ESCAPE);
        CHECK(combo.Get("IsOpen") == false);

        // The host windows resized: the ATL host gives each control its new place.
        MoveWindow(listHost.Get(), 10, 10, 600, 150, TRUE);
        MoveWindow(comboHost.Get(), 10, 230, 450, 24, TRUE);
        loop.Run();
        CHECK(WindowSize(listWindow).cx == 600);
        CHECK(WindowSize(listWindow).cy == 150);
        CHECK(ClientSize(comboWindow).cx == 450);
        SaveScreenshot(form.Window(), "first_form_resized");
        MoveWindow(listHost.Get(), 10, 10, 250, 120, TRUE);
        MoveWindow(comboHost.Get(), 10, 230, 200, 24, TRUE);
        loop.Run();
        CHECK(WindowSize(listWindow).cx == 250);
        CHECK(ClientSize(comboWindow).cx == 200);
        SaveScreenshot(form.Window(), "first_form_shrunk");

        // Hidden and shown again.
        ShowWindow(listHost.Get(), SW_HIDE);
        ShowWindow(comboHost.Get(), SW_HIDE);
        loop.Run();
        SaveScreenshot(form.Window(), "first_form_hidden");
        ShowWindow(listHost.Get(), SW_SHOW);
        ShowWindow(comboHost.Get(), SW_SHOW);
        loop.Run();
        CHECK(IsWindowVisible(listWindow));
        CHECK(IsWindowVisible(comboWindow));
        SaveScreenshot(form.Window(), "first_form_shown_again");

        savedList = SaveToBytes(listHosted.Control());
        savedCombo = SaveToBytes(comboHosted.Control());
    }

    // Loaded into new hosts, each comes back as it was saved, in its new window.
    {
        Form form("Loaded form", {640, 400});
        const OwnedWindow listHost = HostWindow(form, {10, 10, 410, 210});
        const OwnedWindow comboHost = HostWindow(form, {10, 230, 330, 254});
        const auto listStream = MakeStream(savedList);
        const auto comboStream = MakeStream(savedCombo);
        const AtlHostedControl listHosted(listHost.Get(), clsid::VtlList, *listFactory, listStream.Get());
        const AtlHostedControl comboHosted(comboHost.Get(), clsid::VtlCombo, *comboFactory, comboStream.Get());
        Pump();
        const ScriptObject list(listHosted.Control());
        const ScriptObject combo(comboHosted.Control());
        CHECK(list.Get("Columns.Count") == 3);
        CHECK(list.Get("Columns(2).Caption") == "Note");
        CHECK(combo.Get("Columns.Count") == 3);
        CHECK(WindowSize(WindowOf(listHosted.Control())).cx == 400);
        CHECK(ClientSize(WindowOf(comboHosted.Control())).cx == 320);
        SaveScreenshot(form.Window(), "loaded_form");
    }
    listFactory.Clear();
    comboFactory.Clear();
    Pump();
    CHECK(server.CanUnload());
}

/// The form's code in either language: it fills both controls as `Fill` does, sets a width and a height with
/// fractions, and reads back what the user has done into globals.
struct FormCode {
    const char* language;
    const char* fill;
    const char* read;
};

const FormCode Code[] = {
    {"VBScript",
     "Sub Fill(control, rows)\n"
     "  Set note = control.Columns.Add(2)\n"
     "  note.Visible = True\n"
     "  control.Columns(0).Caption = \"Name\"\n"
     "  control.Columns(1).Caption = \"Code\"\n"
     "  control.Columns(2).Caption = \"Note\"\n"
     "  control.DataMode = 5\n"
     "  For i = 0 To rows - 1\n"
     "    control.AddItem \"Item \" & i & \";\" & (100 + i) & \";note \" & (i Mod 7)\n"
     "  Next\n"
     "End Sub\n"
     "Fill List1, 60\n"
     "Fill Combo1, 30\n"
     "List1.Columns(0).Width = 120.5\n"
     "Combo1.MaxComboItems = 4.0\n"
     "List1.Row = 0\n",
     "row = List1.Row\n"
     "top = List1.RowTop(List1.Row - List1.FirstRow)\n"
     "height = List1.RowHeight\n"
     "text = Combo1.Text\n"
     "chosen = Combo1.Columns(0).Text\n"
     "open = Combo1.IsOpen\n"},
    {"JScript",
     "function fill(control, rows) {\n"
     "  control.Columns.Add(2).Visible = true;\n"
     "  control.Columns(0).Caption = 'Name';\n"
     "  control.Columns(1).Caption = 'Code';\n"
     "  control.Columns(2).Caption = 'Note';\n"
     "  control.DataMode = 5;\n"
     "  for (var i = 0; i < rows; i++) control.AddItem('Item ' + i + ';' + (100 + i) + ';note ' + (i % 7));\n"
     "}\n"
     "fill(List1, 60);\n"
     "fill(Combo1, 30);\n"
     "List1.Columns(0).Width = 120.5;\n"
     "Combo1.MaxComboItems = 4.0;\n"
     "List1.Row = 0;\n",
     "row = List1.Row;\n"
     "top = List1.RowTop(List1.Row - List1.FirstRow);\n"
     "height = List1.RowHeight;\n"
     "text = Combo1.Text;\n"
     "chosen = Combo1.Columns(0).Text;\n"
     "open = Combo1.IsOpen;\n"},
};

TEST_CASE("a first form in the ATL host, whose code is VBScript or JScript, used through either kind of loop") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    auto listFactory = server.ClassFactory(clsid::VtlList);
    auto comboFactory = server.ClassFactory(clsid::VtlCombo);
    for (const FormCode& code : Code) {
        for (const bool translates : {true, false}) {
            CAPTURE(code.language);
            CAPTURE(translates);
            const std::string step = std::string("script_") + code.language + (translates ? "_ta_" : "_dm_");
            FirstForm built(std::string("First form in ") + code.language, *listFactory, *comboFactory);
            auto& [form, listHost, comboHost, edit, listHosted, comboHosted, listWindow, comboWindow] = built;
            ScriptHost script(code.language);
            script.Add("List1", Query<IDispatch>(listHosted.Control()).Get());
            script.Add("Combo1", Query<IDispatch>(comboHosted.Control()).Get());
            script.Run(code.fill);
            const ScriptObject list(listHosted.Control());
            const ScriptObject combo(comboHosted.Control());
            CHECK(list.Get("Columns.Count") == 3);
            CHECK(combo.Get("MaxComboItems") == 4);
            const auto read = [&](const char* name) {
                script.Run(code.read);
                return script.Global(name);
            };
            SetForegroundWindow(form.Window());
            FormLoop loop{form, {listHosted.Control(), comboHosted.Control()}, translates};
            loop.Run();
            SaveScreenshot(form.Window(), step + "1_filled");

            SetFocus(edit.Get());
            loop.Run();
            TabRound(loop, built);
            REQUIRE(Holds(listWindow));
            loop.Key(VK_DOWN);
            loop.Key(VK_DOWN);
            CHECK(read("row") == 2);
            SaveScreenshot(form.Window(), step + "2_list_keys");

            // The combo from the keyboard: F4 opens, Down and Enter choose.
            loop.Key(VK_TAB);
            REQUIRE(Holds(comboWindow));
            loop.Key(VK_F4);
            CHECK(read("open") == true);
            SaveScreenshot(form.Window(), step + "3_combo_open");
            loop.Key(VK_DOWN);
            loop.Key(VK_DOWN);
            loop.Key(VK_RETURN);
            CHECK(read("open") == false);
            CHECK(read("text") == read("chosen"));
            CHECK(Holds(comboWindow));
            SaveScreenshot(form.Window(), step + "4_combo_chosen");

            // The mouse on the list: the row clicked is current, and lies where the script reads its top.
            loop.Click(listWindow, {60, 60});
            CHECK(Holds(listWindow));
            const double top = read("top").Number();
            CHECK(top >= 0);
            CHECK(top <= 60);
            CHECK(top + read("height").Number() > 60);
            SaveScreenshot(form.Window(), step + "5_list_clicked");

            // The mouse on the combo: the button opens it, a click on a row chooses.
            const SIZE comboSize = ClientSize(comboWindow);
            loop.Click(comboWindow, {comboSize.cx - 3 - GetSystemMetrics(SM_CXVSCROLL) / 2, comboSize.cy / 2});
            const HWND dropped = ShownDropDown();
            REQUIRE(dropped);
            SaveScreenshot(form.Window(), step + "6_combo_mouse_open");
            loop.Click(dropped, {50, 40});
            CHECK(read("open") == false);
            CHECK(read("text") == read("chosen"));
            CHECK(Holds(comboWindow));
            SaveScreenshot(form.Window(), step + "7_combo_mouse_chosen");
            loop.Key(VK_TAB);
            CHECK(GetFocus() == edit.Get());
        }
    }
    listFactory.Clear();
    comboFactory.Clear();
    Pump();
    CHECK(server.CanUnload());
}

}  // namespace
}  // namespace vtl::test
