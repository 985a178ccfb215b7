#include <doctest.h>

#include <functional>
#include <set>

#include "framework/automation/type_descriptions.h"
#include "resources/enumerations.h"
#include "robustness/rounds.h"
#include "robustness/script/hostile_call.h"
#include "support/container/event_interface.h"
#include "support/controls/combo_fixture.h"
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

/// How a session's control gets its rows.
enum class Kind { BoundList, UnboundList, UnboundListEx, Combo };

/// A control that a session drives, bound to a table, asking for rows by events or filled with items, with two splits
/// and a saved layout.
struct Subject {
    explicit Subject(Kind kind) : kind(kind), combo(kind == Kind::Combo) {
        if (combo) {
            control.emplace<ComboFixture>(NotOpened);
        } else {
            control.emplace<ListFixture>(NotOpened);
        }
        Fixture().events.recording = false;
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
            if (combo) {
                control.Fill(ComboFixture::Fruit);
                control.Put("ListField", "Name");
                control.Put("BoundColumn", "Code");
            } else if (kind == Kind::BoundList) {
                // The second column is fed by events.
                control.Put("Columns(0).DataField", "Id");
                control.Put("Columns(1).Caption", "Twice");
                control.Call("HoldFields");
                control.Bind(Rows);
            } else {
                control.Put("DataMode", kind == Kind::UnboundList ? vnlUnbound : vnlUnboundEx);
            }
            control.Call("Splits.Add", {0});
            control.Put("LayoutFileName", layoutFile);
            control.Call("Layouts.Add", {"Saved"});
        } catch (const ScriptError& error) {
            MESSAGE("filling stopped: " << std::string(error.what()));
        }
        if (Alive()) control.Settle();
    }

    ControlFixture& Fixture() {
        return combo ? static_cast<ControlFixture&>(std::get<ComboFixture>(control)) : std::get<ListFixture>(control);
    }
    ListFixture* List() { return combo ? nullptr : &std::get<ListFixture>(control); }
    ComboFixture* Combo() { return combo ? &std::get<ComboFixture>(control) : nullptr; }
    bool Alive() { return Fixture().Unknown() != nullptr; }

    Kind kind;
    bool combo;
    std::variant<std::monostate, ListFixture, ComboFixture> control;
    const InterfacePtr<MemorySource> other = MakeCom<MemorySource>();
    const std::string layoutFile = BesideProgram("handlers.layouts");
};

using Step = std::function<void(Subject&)>;

void Click(Subject& subject, POINT point) {
    if (ListFixture* list = subject.List()) return list->Click(point);
    test::Click(subject.Fixture().Window(), point);
    subject.Fixture().Settle();
}

/// A user's session: pointing, clicking, typing, sizing, scrolling, dragging, printing and rebinding.
const std::vector<Step>& Session() {
    static const std::vector<Step> steps = {
        [](Subject& subject) {
            ControlFixture& control = subject.Fixture();
            for (const auto& [name, value] :
                 std::vector<std::pair<const char*, Variant>>{{"FetchRowStyle", true},
                                                              {"Columns(0).FetchStyle", true},
                                                              {"Columns(1).OwnerDraw", true},
                                                              {"Columns(1).NumberFormat", "FormatText Event"},
                                                              {"ColumnFooters", true},
                                                              {"CellTips", 1},
                                                              {"CellTipsDelay", 1},
                                                              {"ScrollTips", true},
                                                              {"AllowRowSizing", true},
                                                              {"AllowColMove", true},
                                                              {"LimitToList", true}})
                (void)control.TryPut(name, value);
            control.Focus();
            control.Settle();
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Heading(0));
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Footer(0));
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Cell(1));
            if (ComboFixture* combo = subject.Combo()) Click(subject, combo->Button());
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Click(list->Cell(3), {.shift = true});
            if (ComboFixture* combo = subject.Combo(); combo && combo->ListShows()) {
                test::Click(combo->List(), combo->ListRow(2));
                combo->Settle();
            }
        },
        [](Subject& subject) {
            PressKey(subject.Fixture().Window(), VK_DOWN);
            subject.Fixture().Settle();
        },
        [](Subject& subject) {
            PressKey(subject.Fixture().Window(), VK_NEXT);
            subject.Fixture().Settle();
        },
        [](Subject& subject) {
            TypeText(subject.Combo() ? subject.Combo()->Edit() : subject.Fixture().Window(), "Zq");
            PressKey(subject.Combo() ? subject.Combo()->Edit() : subject.Fixture().Window(), VK_RETURN);
            subject.Fixture().Settle();
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) list->Drag(list->HeadingEdge(0), {.dx = 20});
        },
        [](Subject& subject) {
            // Only a selected heading carries its column along.
            if (ListFixture* list = subject.List()) {
                list->Click(list->Heading(0));
                list->Drag(list->Heading(0), {.dx = 150});
            }
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) {
                // A list shows no record selectors: its rows are sized from the split's left edge.
                const RECT cell = list->CellRect(0, 0);
                list->Drag({cell.left + 4, cell.bottom}, {.dy = 10});
            }
        },
        [](Subject& subject) {
            (void)subject.Fixture().TryPut("Columns(0).Width", 6000);
            (void)subject.Fixture().TryPut("LeftCol", 1);
            subject.Fixture().Settle();
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) {
                const POINT cell = list->Cell(2);
                SendMessageA(list->Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
                SendMessageA(list->Window(), WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
                list->Settle();
            }
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) {
                const POINT cell = list->Cell(0, 1);
                // The tip looks for the pointer itself when its timer rings, so the pointer must really be there.
                SendMouse(list->Window(), WM_MOUSEMOVE, cell);
                PumpUntil([] { return false; }, 100);
                list->Settle();
            }
        },
        [](Subject& subject) {
            if (ListFixture* list = subject.List()) {
                // The vertical bar belongs to the last split.
                (void)list->TryPut("Split", 1);
                list->ScrollVertically(SB_LINEDOWN);
                list->ScrollVertically(SB_THUMBTRACK, 20);
                list->ScrollVertically(SB_ENDSCROLL);
            }
        },
        [](Subject& subject) {
            if (subject.combo) {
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
            (void)subject.Fixture().TryPut("Row", 1);
            (void)subject.Fixture().TryCall("ReBind");
            (void)subject.Fixture().TryCall("PostMsg", {1});
            subject.Fixture().Settle();
        },
        [](Subject& subject) {
            (void)subject.Fixture().TryPut("RowSource", static_cast<IUnknown*>(subject.other.Get()));
            subject.Fixture().Settle();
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
    subject.Fixture().events.OnAny([&](const EventCall& call) {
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
    });
    const ExpectedDialogs answered(IDOK);
    subject.Open();
    for (const Step& step : Session()) step(subject);
    subject.Fixture().Close();
    for (const auto& object : kept) AttackEventObject(*object, "after the control has gone");
    kept.clear();
    subject.Fixture().events.Clear();
    Pump();
    CHECK(subject.Fixture().server.CanUnload());
    return raised;
}

/// Runs the session with `action` done inside the first raising of `event`, and then one more step.
void RunWithHostileHandler(Kind kind, const std::string& event, const Action& action) {
    Subject subject(kind);
    ControlFixture& control = subject.Fixture();
    bool done = false;
    control.events.OnAny([&](const EventCall& call) {
        if (done || call.Name() != event || !subject.Alive()) return;
        done = true;
        action.run(subject);
    });
    // The control may report what the handler's change made of its work, which is its right.
    const ExpectedDialogs answered(IDOK);
    subject.Open();
    int stepsAfter = 1;
    for (const Step& step : Session()) {
        if (!subject.Alive() || (done && stepsAfter-- == 0)) break;
        step(subject);
    }
    CHECK(done);
    if (subject.Alive()) {
        control.Settle();
        CHECK(control.TryGet("Columns.Count").Error() == 0);
        CHECK(control.TryGet("Splits.Count").Error() == 0);
        control.Close();
    }
    control.events.Clear();
    Pump();
    CHECK(control.server.CanUnload());
    DeleteFileA(subject.layoutFile.c_str());
}

TEST_CASE("A hostile handler: the control may be closed inside OnInit, while it is being shown") {
    const auto release = std::ranges::find(Actions(), std::string("release"), &Action::name);
    REQUIRE(release != Actions().end());
    for (const Kind kind : {Kind::BoundList, Kind::Combo}) RunWithHostileHandler(kind, "OnInit", *release);
}

TEST_CASE("A hostile handler: inside each event the session raises, each change of the control") {
    // An ordinary run gives each event one of the changes, in turn; a long run gives it every one. A list that asks
    // for its rows by events is tried only in the events that the bound one did not raise.
    const size_t perEvent = std::min(Actions().size(), static_cast<size_t>(Rounds(1)));
    const std::pair<Kind, const char*> kinds[] = {{Kind::BoundList, "bound list"},
                                                  {Kind::UnboundList, "list of unbound rows"},
                                                  {Kind::UnboundListEx, "list of unbound rows by bookmark"},
                                                  {Kind::Combo, "combo"}};
    std::set<std::string> triedInLists;
    std::set<std::string> attacked;
    for (const auto& [kind, kindName] : kinds) {
        const std::string context = kindName;
        const std::vector<std::string> raised = RaisedInSession(kind, attacked);
        std::set<std::string> unraised;
        for (const std::string& name : DeclaredEvents(Subject(kind).Fixture().Unknown())) {
            if (std::ranges::find(raised, name) == raised.end()) unraised.insert(name);
        }
        MESSAGE(context << " raised " << raised.size() << " kinds of event");
        for (const std::string& name : unraised) MESSAGE(context << " raised no " << name);
        for (size_t index = 0; index < raised.size(); ++index) {
            if (kind != Kind::Combo && !triedInLists.insert(raised[index]).second) continue;
            for (size_t turn = 0; turn < perEvent; ++turn) {
                const Action& action = Actions()[(index + turn) % Actions().size()];
                INFO(context << ": " << std::string(action.name) << " inside " << raised[index]);
                RunWithHostileHandler(kind, raised[index], action);
            }
        }
    }
    std::string names;
    for (const std::string& name : attacked) names += name + " ";
    CHECK(names == "DataObject RowBuffer StyleDisp ");
}

}  // namespace
}  // namespace vtl::test
