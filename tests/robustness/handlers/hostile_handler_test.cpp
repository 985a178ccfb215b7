#include <doctest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "framework/automation/type_descriptions.h"
#include "resources/enumerations.h"
#include "robustness/rounds.h"
#include "robustness/script/hostile_call.h"
#include "support/container/event_interface.h"
#include "support/container/foreign_data.h"
#include "support/controls/combo_fixture.h"
#include "support/controls/served_rows.h"
#include "support/harness/dialogs.h"

// Inside each event that a user's session raises, the handler clears, rebinds, unbinds, cuts columns and splits,
// loads a layout, or lets the control go: the control must carry on or go cleanly, and the host with it.

namespace vtl::test {
namespace {

constexpr int Rows = 60;

/// The events that the control's class information names as its default source, by name.
std::set<std::string> DeclaredEvents(IUnknown* control) {
    const auto events = EventInterfaceOf(control);
    std::set<std::string> names;
    for (UINT index = 0; events && index < AttributesOf(*events)->cFuncs; ++index)
        names.insert(NameOf(*events, FunctionOf(*events, index)->memid).Text());
    return names;
}

/// The names in order, each followed by a space.
std::string Listed(const std::set<std::string>& names) {
    std::string listed;
    for (const std::string& name : names) listed += name + " ";
    return listed;
}

/// Where a session's control gets its rows: a table, the same table shown in groups, items, or the application's
/// answers to the events of the unbound modes.
enum class Feed { Table, GroupedTable, Items, Unbound, UnboundEx, Application };

struct Kind {
    const char* name;
    bool combo;
    Feed feed;
    /// Sited as some containers do: shown before it is sized, kept in its place, and its keys left to the dialog
    /// manager.
    bool unsized = false;
};

constexpr Kind BoundList{"bound list", false, Feed::Table};
constexpr Kind ItemCombo{"combo", true, Feed::Items};
// Both controls take each kind of rows; only a list shows them in groups.
constexpr Kind Kinds[] = {BoundList,
                          {"grouped list", false, Feed::GroupedTable},
                          {"list of unbound rows", false, Feed::Unbound},
                          {"list of unbound rows by bookmark", false, Feed::UnboundEx},
                          {"list that reads its cells by events", false, Feed::Application},
                          ItemCombo,
                          {"bound combo", true, Feed::Table},
                          {"combo of unbound rows", true, Feed::Unbound},
                          {"combo of unbound rows by bookmark", true, Feed::UnboundEx},
                          {"combo that reads its cells by events", true, Feed::Application},
                          {"combo in a container that gives it no extent", true, Feed::Items, true}};

bool ByEvents(Feed feed) { return feed == Feed::Unbound || feed == Feed::UnboundEx || feed == Feed::Application; }

DataModeConstants EventModeOf(Feed feed) {
    return feed == Feed::Unbound ? vnlUnbound : feed == Feed::UnboundEx ? vnlUnboundEx : vnlUnboundAp;
}

/// A control that a session drives, with the rows of its kind, two splits where its view allows them, and a saved
/// layout. It notes each event that it raises, and then runs `handler`.
struct Subject {
    explicit Subject(Kind kind) : kind(kind) {
        // Lower than the edit's font asks for.
        const SiteOptions options =
            kind.unsized ? SiteOptions{.position = {10, 10, 330, 26}, .givesExtent = false, .grantsPlace = false}
                         : SiteOptions{};
        if (kind.combo) {
            control.emplace<ComboFixture>(NotOpened, options);
        } else {
            control.emplace<ListFixture>(NotOpened, options);
        }
        ControlFixture& fixture = Fixture();
        fixture.events.recording = false;
        fixture.events.OnAny([this](const EventCall& call) {
            raised.insert(call.Name());
            if (handler) handler(call);
        });
        if (ByEvents(kind.feed)) ServeRowsByEvents(fixture.events, [] { return Rows; });
        other->SetMember(L"", MakeNumberedTable(Rows / 2));
    }

    /// Opens and fills the control, whose handlers may already be busy with it: a call that their change refuses
    /// ends the filling.
    void Open() {
        RegisterCompanions();
        ControlFixture& control = Fixture();
        control.Site();
        control.InitNew();
        control.Connect();
        try {
            if (Alive()) control.Show();
        } catch (const ScriptError&) {
            // A handler of OnInit closed the control while it was being shown, which then says so.
            if (Alive()) throw;
        }
        if (!Alive()) return;
        try {
            if (kind.feed == Feed::Items) {
                control.Fill(ComboFixture::Fruit);
            } else if (ByEvents(kind.feed)) {
                control.Put("Columns(0).DataField", "Name");
                control.Put("Columns(1).DataField", "Code");
                control.Call("HoldFields");
                control.Put("ApproxCount", Rows);
                control.Put("DataMode", EventModeOf(kind.feed));
            } else {
                // The second column is fed by events.
                control.Put("Columns(0).DataField", "Id");
                control.Put("Columns(1).Caption", "Twice");
                control.Call("HoldFields");
                control.Bind(Rows);
            }
            if (kind.combo) {
                control.Put("ListField", "Name");
                control.Put("BoundColumn", kind.feed == Feed::Table ? "Id" : "Code");
            }
            // A view in groups has a split of its own, and takes no other.
            if (kind.feed == Feed::GroupedTable) {
                control.Put("DataView", vnlGroupView);
            } else {
                control.Call("Splits.Add", {0});
            }
            control.Put("LayoutFileName", layoutFile);
            control.Call("Layouts.Add", {"Saved"});
        } catch (const ScriptError& error) {
            MESSAGE("filling stopped: " << std::string(error.what()));
        }
        if (Alive()) control.Settle();
    }

    ControlFixture& Fixture() {
        return kind.combo ? static_cast<ControlFixture&>(std::get<ComboFixture>(control))
                          : std::get<ListFixture>(control);
    }
    ListFixture* List() { return kind.combo ? nullptr : &std::get<ListFixture>(control); }
    ComboFixture* Combo() { return kind.combo ? &std::get<ComboFixture>(control) : nullptr; }
    bool Alive() { return Fixture().Unknown() != nullptr; }

    /// The grid that the user points at: the list itself, or the combo's drop-down, which opens for it. Null when
    /// there is none, or the control went while it opened.
    HWND Grid() {
        if (!Alive()) return nullptr;
        if (ListFixture* list = List()) return list->Window();
        ComboFixture& combo = *Combo();
        if (!combo.ListShows()) {
            test::Click(combo.Window(), combo.Button());
            combo.Settle();
        }
        return Alive() && combo.ListShows() ? combo.List() : nullptr;
    }

    void Settle() {
        if (Alive()) Fixture().Settle();
    }

    Kind kind;
    std::variant<std::monostate, ListFixture, ComboFixture> control;
    std::set<std::string> raised;
    std::function<void(const EventCall&)> handler;
    const InterfacePtr<MemorySource> other = MakeCom<MemorySource>();
    const std::string layoutFile = BesideProgram("handlers.layouts");
    const std::string notLayoutFile = BesideProgram("handlers.notlayouts");
};

using Step = std::function<void(Subject&)>;

/// Presses and releases the left button at a point of the subject's grid.
void ClickGrid(Subject& subject, POINT (*where)(const GridPlaces&)) {
    if (const HWND grid = subject.Grid()) test::Click(grid, where(GridPlaces{grid}));
    subject.Settle();
}

void DragInGrid(Subject& subject, POINT (*where)(const GridPlaces&), Offset by) {
    if (const HWND grid = subject.Grid()) {
        const POINT from = where(GridPlaces{grid});
        test::Drag(grid, from, {from.x + by.dx, from.y + by.dy});
    }
    subject.Settle();
}

/// Sets the layout URL to a file and waits until the control has heard of its arrival.
void Download(Subject& subject, const std::string& file, const char* event) {
    if (!subject.Alive() || subject.Fixture().TryPut("LayoutUrl", "file:///" + file).Error() != 0) return;
    PumpUntil([&] { return subject.raised.contains(event) || !subject.Alive(); }, 2000);
    subject.Settle();
}

/// A user's session: pointing, clicking, typing, sizing, scrolling, dragging, searching, grouping, printing,
/// downloading and rebinding.
const std::vector<Step>& Session() {
    static const std::vector<Step> steps = {
        [](Subject& subject) {
            ControlFixture& control = subject.Fixture();
            for (const auto& [name, value] :
                 std::vector<std::pair<const char*, Variant>>{{"FetchRowStyle", true},
                                                              {"Columns(0).FetchStyle", true},
                                                              {"Columns(1).OwnerDraw", true},
                                                              {"Columns(1).NumberFormat", "FormatText Event"},
                                                              {"ColumnHeaders", true},
                                                              {"ColumnFooters", true},
                                                              {"CellTips", 1},
                                                              {"CellTipsDelay", 1},
                                                              {"ScrollTips", true},
                                                              {"AllowRowSizing", true},
                                                              {"AllowColMove", true},
                                                              {"MatchEntry", vnlMatchEntryExtended},
                                                              {"OLEDropMode", vnlOLEDropManual},
                                                              {"LimitToList", true}})
                (void)control.TryPut(name, value);
            control.Focus();
            control.Settle();
        },
        [](Subject& subject) { ClickGrid(subject, [](const GridPlaces& grid) { return grid.Heading(0); }); },
        [](Subject& subject) { ClickGrid(subject, [](const GridPlaces& grid) { return grid.Footer(0); }); },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Cell(1));
            if (ComboFixture* combo = subject.Combo()) {
                // The button opens the drop-down, or closes it when it is open.
                test::Click(combo->Window(), combo->Button());
                subject.Settle();
            }
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Cell(3), {.shift = true});
            if (const HWND grid = subject.Combo() ? subject.Grid() : nullptr) {
                test::Click(grid, GridPlaces{grid}.Cell(2));
                subject.Settle();
            }
        },
        [](Subject& subject) {
            // A list offers a dragged cell; the combo's drop-down is a list of its own.
            DragInGrid(subject, [](const GridPlaces& grid) { return grid.Cell(1, 1); }, {.dx = 20});
        },
        [](Subject& subject) {
            PressKey(subject.Fixture().Window(), VK_DOWN);
            subject.Settle();
        },
        [](Subject& subject) {
            PressKey(subject.Fixture().Window(), VK_NEXT);
            subject.Settle();
        },
        [](Subject& subject) {
            // Enter in a closed combo commits the typed text, which no row has.
            if (ComboFixture* combo = subject.Combo()) (void)combo->TryCall("CloseCombo");
            if (!subject.Alive()) return;
            TypeText(subject.Combo() ? subject.Combo()->Edit() : subject.Fixture().Window(), "Zq");
            if (subject.Alive())
                PressKey(subject.Combo() ? subject.Combo()->Edit() : subject.Fixture().Window(), VK_RETURN);
            subject.Settle();
        },
        [](Subject& subject) {
            // A search of the rows, which the unbound modes offer to the application first.
            (void)subject.Fixture().TryPut("ListField", "Name");
            (void)subject.Fixture().TryPut("Text", "Row 5");
            if (subject.Alive())
                TypeText(subject.Combo() ? subject.Combo()->Edit() : subject.Fixture().Window(), "Row 7");
            subject.Settle();
        },
        [](Subject& subject) {
            DragInGrid(subject, [](const GridPlaces& grid) { return grid.HeadingEdge(0); }, {.dx = 20});
        },
        [](Subject& subject) {
            // Only a selected heading carries its column along.
            ClickGrid(subject, [](const GridPlaces& grid) { return grid.Heading(0); });
            DragInGrid(subject, [](const GridPlaces& grid) { return grid.Heading(0); }, {.dx = 150});
        },
        [](Subject& subject) {
            // Another window takes the capture in the middle of a column drag, and the button comes up over it.
            ClickGrid(subject, [](const GridPlaces& grid) { return grid.Heading(0); });
            if (const HWND grid = subject.Grid()) {
                const POINT from = GridPlaces{grid}.Heading(0);
                SendMouse(grid, WM_LBUTTONDOWN, from);
                for (const int dx : {10, 40}) {
                    if (subject.Alive()) SendMouse(grid, WM_MOUSEMOVE, {from.x + dx, from.y});
                }
                SetCapture(subject.Fixture().form.Window());
                subject.Settle();
                SendMouse(grid, WM_LBUTTONUP, {from.x + 60, from.y});
                ReleaseCapture();
            }
            subject.Settle();
        },
        [](Subject& subject) {
            // A selected heading dropped in the area above the headings groups its column.
            if (subject.kind.feed != Feed::GroupedTable) return;
            ListFixture& list = *subject.List();
            const POINT heading = list.Heading(1);
            list.Click(heading);
            if (subject.Alive()) list.Drag(heading, {.dy = heading.y / 4 - heading.y});
        },
        [](Subject& subject) {
            // The grouped heading begins a few pixels into the area; a click around it names nothing.
            if (subject.kind.feed != Feed::GroupedTable) return;
            constexpr int IntoArea = 24;
            RECT client{};
            GetClientRect(subject.Fixture().Window(), &client);
            const int headings = std::min<int>(subject.List()->Heading(0).y, client.bottom);
            for (int y = 0; subject.Alive() && y < headings; y += 2) {
                subject.List()->Click({IntoArea, y});
                if (subject.raised.contains("GroupHeadClick")) break;
            }
        },
        [](Subject& subject) {
            // A list shows no record selectors: its rows are sized from the split's left edge.
            DragInGrid(subject,
                       [](const GridPlaces& grid) {
                           const RECT cell = grid.CellRect(0, 0);
                           return POINT{cell.left + 4, cell.bottom};
                       },
                       {.dy = 10});
        },
        [](Subject& subject) {
            (void)subject.Fixture().TryPut("Columns(0).Width", 6000);
            (void)subject.Fixture().TryPut("LeftCol", 1);
            subject.Settle();
        },
        [](Subject& subject) {
            if (const HWND grid = subject.Grid()) {
                const POINT cell = GridPlaces{grid}.Cell(2);
                SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
                SendMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
                subject.Settle();
            }
            // The edit of a closed combo takes presses of its own; an open one only closes.
            if (ComboFixture* combo = subject.Combo(); combo && subject.Alive()) {
                (void)combo->TryCall("CloseCombo");
                if (subject.Alive()) DoubleClick(combo->Edit(), {10, 5});
                subject.Settle();
            }
        },
        [](Subject& subject) {
            if (const HWND grid = subject.Grid()) {
                // The tip looks for the pointer itself when its timer rings, so the pointer must really be there.
                SendMouse(grid, WM_MOUSEMOVE, GridPlaces{grid}.Cell(0, 1));
                PumpUntil([] { return false; }, 100);
                subject.Settle();
            }
        },
        [](Subject& subject) {
            // The vertical bar belongs to the last split.
            (void)subject.Fixture().TryPut("Split", 1);
            const HWND grid = subject.Grid();
            const HWND bar = grid ? GridPlaces{grid}.VerticalBar() : nullptr;
            for (const int request : {SB_LINEDOWN, SB_THUMBTRACK, SB_ENDSCROLL}) {
                if (!bar || !subject.Alive()) break;
                SendMessageA(bar, WM_VSCROLL, MAKEWPARAM(request, request == SB_THUMBTRACK ? 1 : 0), 0);
                subject.Settle();
            }
        },
        [](Subject& subject) {
            if (subject.kind.combo) {
                (void)subject.Fixture().TryCall("OLEDrag");
                (void)subject.Fixture().TryCall("CloseCombo");
                return;
            }
            (void)subject.Fixture().TryPut("PrintInfos(0).PageHeaderOwnerDraw", true);
            (void)subject.Fixture().TryPut("PrintInfos(0).PageFooterOwnerDraw", true);
            const ExpectedDialogs preview(IDCANCEL);
            (void)subject.Fixture().TryCall("PrintInfos(0).PrintPreview");
        },
        [](Subject& subject) {
            // Text from another program, dropped on a combo that lets the application take it.
            if (!subject.kind.combo || !subject.Alive()) return;
            const InterfacePtr<IDropTarget> target = DropTargetOf(subject.Fixture());
            if (!target) return;
            POINT corner{8, 8};
            ClientToScreen(subject.Fixture().Window(), &corner);
            const auto text = ForeignText("Fig");
            DWORD effect = DROPEFFECT_COPY;
            if (SUCCEEDED(target->DragEnter(text.Get(), MK_LBUTTON, {corner.x, corner.y}, &effect)) &&
                subject.Alive()) {
                effect = DROPEFFECT_COPY;
                (void)target->DragOver(MK_LBUTTON, {corner.x + 4, corner.y}, &effect);
                effect = DROPEFFECT_COPY;
                (void)target->Drop(text.Get(), 0, {corner.x + 4, corner.y}, &effect);
            }
            subject.Settle();
        },
        [](Subject& subject) {
            // A download that is no layout file is reported through the Error event, a layout file by LayoutReady.
            if (subject.kind.combo) return;
            std::ofstream(subject.notLayoutFile) << "no compound file";
            Download(subject, subject.notLayoutFile, "Error");
            Download(subject, subject.layoutFile, "LayoutReady");
        },
        [](Subject& subject) {
            // Tab, Shift+Tab, Enter and Escape through a container's loop that hands what the control leaves to the
            // dialog manager, among the stops of the form's tab order.
            if (!subject.Alive()) return;
            ControlFixture& control = subject.Fixture();
            const HWND window = control.Window();
            SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_TABSTOP);
            const OwnedWindow next(CreateWindowA("button", "Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 400, 80, 24,
                                                 control.form.Window(), nullptr, nullptr, nullptr));
            control.Focus();
            for (const auto& [key, shift] : std::vector<std::pair<UINT, bool>>{
                     {VK_TAB, true}, {VK_TAB, false}, {VK_TAB, true}, {VK_RETURN, false}, {VK_ESCAPE, false}}) {
                const HWND focus = GetFocus();
                if (!subject.Alive() || !focus) break;
                const HeldKeys held({.shift = shift});
                PostMessageA(focus, WM_KEYDOWN, key, 1);
                PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
                control.form.Pump({.translatesAccelerators = true, .usesDialogManager = true});
            }
            subject.Settle();
        },
        [](Subject& subject) {
            (void)subject.Fixture().TryPut("Row", 1);
            (void)subject.Fixture().TryCall("ReBind");
            (void)subject.Fixture().TryCall("PostMsg", {1});
            subject.Settle();
        },
        [](Subject& subject) {
            // Only the bound mode tells of a new row source.
            if (subject.kind.combo) (void)subject.Fixture().TryPut("DataMode", vnlBound);
            (void)subject.Fixture().TryPut("RowSource", static_cast<IUnknown*>(subject.other.Get()));
            subject.Settle();
        },
    };
    return steps;
}

/// What a handler does to the control that raised the event.
struct Action {
    const char* name;
    std::function<void(Subject&)> run;
};

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"clear",
         [](Subject& subject) {
             (void)subject.Fixture().TryCall("Clear");
             (void)subject.Fixture().TryCall("ClearFields");
         }},
        {"rebind",
         [](Subject& subject) {
             (void)subject.Fixture().TryPut("RowSource", static_cast<IUnknown*>(subject.other.Get()));
         }},
        {"unbind",
         [](Subject& subject) { (void)subject.Fixture().TryPut("RowSource", static_cast<IUnknown*>(nullptr)); }},
        {"remove a column", [](Subject& subject) { (void)subject.Fixture().TryCall("Columns.Remove", {0}); }},
        {"remove a split", [](Subject& subject) { (void)subject.Fixture().TryCall("Splits.Remove", {0}); }},
        {"load a layout",
         [](Subject& subject) {
             (void)subject.Fixture().TryPut("LayoutName", "Saved");
             (void)subject.Fixture().TryCall("LoadLayout");
         }},
        {"add columns and splits",
         [](Subject& subject) {
             // Each addition holds the layout back; reading a place and painting need it at once.
             for (int round = 0; round < 2 && subject.Alive(); ++round) {
                 (void)subject.Fixture().TryCall("Columns.Add", {0});
                 (void)subject.Fixture().TryCall("Splits.Add", {0});
             }
             if (!subject.Alive()) return;
             RedrawWindow(subject.Fixture().Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
             (void)subject.Fixture().TryGet("Columns(0).Left");
             (void)subject.Fixture().TryGet("Splits(0).Width");
         }},
        // The container closes, unsites and lets go: the control's own last reference may be the one it holds for the
        // event. One that let go without closing would leave the objects that keep fonts alive, as designed.
        {"release", [](Subject& subject) { subject.Fixture().Close(); }},
    };
    return actions;
}

/// Calls every member of an object that an event handed out with every kind of argument.
void AttackEventObject(IDispatch& object, const std::string& where) {
    for (const Member& member : MembersOf(object)) {
        for (size_t kind = 0; kind < ArgumentKindCount(); ++kind) {
            HostileArguments arguments;
            for (int place = 0; place < std::max(member.parameters, 1); ++place) arguments.Add(kind);
            const HostileOutcome outcome = CallHostile(object, member, member.access, arguments);
            INFO(where << ": " << InterfaceNameOf(object) << "." << member.name << " with " << ArgumentKindName(kind)
                       << " answered 0x" << std::hex << outcome.result);
            CHECK(outcome.fault.empty());
        }
    }
}

/// The events that a whole session raises, in the order of their first raising. The objects that they hand out, such
/// as row buffers and dragged data, take every kind of argument inside their first event and after the control has
/// gone.
std::vector<std::string> RaisedInSession(Kind kind, std::set<std::string>& attacked) {
    Subject subject(kind);
    std::vector<std::string> raised;
    std::vector<InterfacePtr<IDispatch>> kept;
    subject.handler = [&](const EventCall& call) {
        if (std::ranges::find(raised, call.Name()) == raised.end()) raised.push_back(call.Name());
        for (size_t index = 0; index < call.Count(); ++index) {
            const VARIANT& argument = call.Raw(index);
            IDispatch* const object = argument.vt == VT_DISPATCH                ? argument.pdispVal
                                      : argument.vt == (VT_BYREF | VT_DISPATCH) ? *argument.ppdispVal
                                                                                : nullptr;
            if (!object || !attacked.insert(InterfaceNameOf(*object)).second) continue;
            AttackEventObject(*object, "inside " + call.Name());
            kept.emplace_back(object);
        }
    };
    const ExpectedDialogs answered(IDOK);
    subject.Open();
    for (const Step& step : Session()) step(subject);
    subject.Fixture().Close();
    for (const auto& object : kept) AttackEventObject(*object, "after the control has gone");
    kept.clear();
    subject.handler = nullptr;
    Pump();
    CHECK(subject.Fixture().server.CanUnload());
    DeleteFileA(subject.layoutFile.c_str());
    DeleteFileA(subject.notLayoutFile.c_str());
    return raised;
}

/// A change that a handler makes inside the first raising of an event.
struct Planned {
    std::string event;
    const Action* action;
};

/// Runs the session with each planned change made inside the first raising of its event that comes after the changes
/// before it, and then one more step. Answers which of the changes were made: a change may keep the events of those
/// after it from coming again.
std::vector<bool> RunWithHostileHandlers(Kind kind, const std::vector<Planned>& plan) {
    Subject subject(kind);
    ControlFixture& control = subject.Fixture();
    std::vector<bool> done(plan.size());
    std::string story;
    INFO(std::string(kind.name) << ": " << story);
    subject.handler = [&](const EventCall& call) {
        if (!subject.Alive()) return;
        for (size_t index = 0; index < plan.size(); ++index) {
            if (done[index] || plan[index].event != call.Name()) continue;
            done[index] = true;
            story += std::string(plan[index].action->name) + " inside " + call.Name() + "; ";
            plan[index].action->run(subject);
            return;
        }
    };
    // The control may report what the handler's change made of its work, which is its right.
    const ExpectedDialogs answered(IDOK);
    subject.Open();
    int stepsAfter = 1;
    for (const Step& step : Session()) {
        if (!subject.Alive() || (std::ranges::count(done, false) == 0 && stepsAfter-- == 0)) break;
        step(subject);
    }
    if (subject.Alive()) {
        control.Settle();
        CHECK(control.TryGet("Columns.Count").Error() == 0);
        CHECK(control.TryGet("Splits.Count").Error() == 0);
        control.Close();
    }
    subject.handler = nullptr;
    Pump();
    CHECK(control.server.CanUnload());
    DeleteFileA(subject.layoutFile.c_str());
    DeleteFileA(subject.notLayoutFile.c_str());
    return done;
}

/// Makes every planned change, in as few sessions as the changes allow when `together`, else in a session each.
void RunPlan(Kind kind, std::vector<Planned> plan, bool together) {
    while (!plan.empty()) {
        const std::vector<Planned> batch(plan.begin(), together ? plan.end() : plan.begin() + 1);
        const std::vector<bool> done = RunWithHostileHandlers(kind, batch);
        // A session that made none of the changes would make none the next time either.
        const bool progressed = std::ranges::count(done, true) > 0;
        CHECK_MESSAGE(progressed, kind.name << " raised no " << batch.front().event << " in a new session");
        std::vector<Planned> left;
        for (size_t index = 0; index < plan.size(); ++index) {
            const bool made = index < done.size() ? done[index] : false;
            if (!made && (progressed || index > 0)) left.push_back(plan[index]);
        }
        plan = std::move(left);
    }
}

TEST_CASE("A hostile handler: the control may be closed inside OnInit, while it is being shown") {
    const auto release = std::ranges::find(Actions(), std::string("release"), &Action::name);
    REQUIRE(release != Actions().end());
    for (const Kind kind : {BoundList, ItemCombo}) RunPlan(kind, {{"OnInit", &*release}}, false);
}

TEST_CASE("A hostile handler: inside each event the session raises, each change of the control") {
    // An ordinary run gives each event one of the changes, in turn, in the first kind of list and of combo that
    // raises it, and makes as many of them in one session as will come; a long run gives each event every change, in
    // every kind, each in a session of its own.
    const size_t perEvent = std::min(Actions().size(), static_cast<size_t>(Rounds(1)));
    const bool everyKind = Rounds(1) > 1;
    std::set<std::string> triedInLists;
    std::set<std::string> triedInCombos;
    std::map<bool, std::set<std::string>> unraised;
    std::set<std::string> attacked;
    for (const Kind& kind : Kinds) {
        const std::string context = kind.name;
        const std::vector<std::string> raised = RaisedInSession(kind, attacked);
        MESSAGE(context << " raised " << raised.size() << " kinds of event");
        std::set<std::string>& tried = kind.combo ? triedInCombos : triedInLists;
        if (!unraised.contains(kind.combo)) unraised[kind.combo] = DeclaredEvents(Subject(kind).Fixture().Unknown());
        for (const std::string& name : raised) unraised[kind.combo].erase(name);
        std::vector<Planned> plan;
        for (size_t index = 0; index < raised.size(); ++index) {
            // Sized rows are read again, which a list that asks for its rows by events does inside the handler.
            const bool rereads = raised[index] == "RowResize" && !kind.combo && ByEvents(kind.feed);
            if (!tried.insert(raised[index]).second && !everyKind && !rereads) continue;
            for (size_t turn = 0; turn < perEvent; ++turn)
                plan.push_back({raised[index], &Actions()[(index + turn) % Actions().size()]});
        }
        RunPlan(kind, std::move(plan), !everyKind);
    }
    CHECK(Listed(attacked) == "DataObject RowBuffer StyleDisp ");
    // Each event is raised by some kind of session. A combo edits no cells and downloads no layouts, the work whose
    // failures it would report through Error; OLESetData is declared, and never raised.
    CHECK(Listed(unraised[false]) == "");
    CHECK(Listed(unraised[true]) == "Error OLESetData ");
}

}  // namespace
}  // namespace vtl::test
