/*
 * Runs one scripted session of user and script actions against lists in several data modes and
 * watches the events that come out. The first test reads the control's event interface, turns the
 * declared parameter types into the variant types that a sink receives, and compares them with
 * what arrives. The second repeats the session while handlers rebind, clear or release the control
 * in the middle of an event, then asks whether the server can unload.
 */
#include <doctest.h>

#include <functional>
#include <map>
#include <set>

#include "controls/binding/served_list.h"
#include "framework/automation/type_descriptions.h"
#include "grid/api/codes.h"
#include "support/container/event_interface.h"

namespace vtl::test {
namespace {

/// The variant type in which a sink receives an argument of this declared type.
VARTYPE PassedType(ITypeInfo& owner, const TYPEDESC& declared) {
    if (declared.vt == VT_PTR) {
        // A pointer to an interface is the object itself.
        const VARTYPE target = PassedType(owner, *declared.lptdesc);
        // Both conditions are needed. A pointer to a dispatch interface stays VT_DISPATCH, but a
        // pointer to such a pointer has VT_PTR directly below it and gains VT_BYREF, as does a
        // pointer to an enumeration, which becomes VT_I4 with VT_BYREF.
        return declared.lptdesc->vt == VT_USERDEFINED && target == VT_DISPATCH ? target : target | VT_BYREF;
    }
    if (declared.vt != VT_USERDEFINED) return declared.vt;
    InterfacePtr<ITypeInfo> named;
    Require(owner.GetRefTypeInfo(declared.hreftype, named.Put()), "a named type");
    const auto attributes = AttributesOf(*named);
    if (attributes->typekind == TKIND_ENUM) return VT_I4;
    // A type reference has meaning only within the type info that declares it, so the aliased type
    // is resolved with the alias's own type info as the owner.
    if (attributes->typekind == TKIND_ALIAS) return PassedType(*named, attributes->tdescAlias);
    if (attributes->typekind == TKIND_DISPATCH) return VT_DISPATCH;
    return VT_UNKNOWN;
}

struct Signature {
    std::vector<VARTYPE> parameters;
};

std::map<std::string, Signature> DeclaredEvents(ITypeInfo& events) {
    std::map<std::string, Signature> declared;
    for (UINT index = 0; index < AttributesOf(events)->cFuncs; ++index) {
        const auto function = FunctionOf(events, index);
        // Indexing creates the entry, so an event without parameters is declared too, with an
        // empty list.
        Signature& signature = declared[NameOf(events, function->memid).Text()];
        for (SHORT parameter = 0; parameter < function->cParams; ++parameter)
            signature.parameters.push_back(PassedType(events, function->lprgelemdescParam[parameter].tdesc));
    }
    return declared;
}

/// What differs between a fired event and its declaration; empty when nothing does.
std::string Mismatch(const EventCall& call, const std::map<std::string, Signature>& declared) {
    const auto found = declared.find(call.Name());
    if (found == declared.end()) return "undeclared";
    const std::vector<VARTYPE>& wanted = found->second.parameters;
    // Counts are compared before types, so the loop below reads no argument beyond those that
    // came.
    if (call.Count() != wanted.size())
        return std::to_string(call.Count()) + " arguments for " + std::to_string(wanted.size());
    for (size_t index = 0; index < wanted.size(); ++index) {
        // The by-reference flag counts as well: a plain VT_I4 where a reference to one is declared
        // gives "argument 0 has type 3 for 16387", since VT_BYREF adds 16384.
        const VARTYPE passed = call.Raw(index).vt;
        // A declared Variant taken by value may hold any type.
        if (passed != wanted[index] && wanted[index] != VT_VARIANT)
            return "argument " + std::to_string(index) + " has type " + std::to_string(passed) + " for " +
                   std::to_string(wanted[index]);
    }
    return {};
}

using Step = std::function<void(ServedList&)>;

/// Reading, scrolling, selecting, searching, resizing and pointing, as a user and a script would.
const std::vector<Step>& Session() {
    // Built once and shared by the sessions. The order matters, since a step starts from the
    // position, selection and widths that earlier ones left.
    static const std::vector<Step> steps = {
        [](ServedList& list) {
            // These switches come before the rest, so that painting in the later steps asks for
            // styles, owner drawing and formatted text.
            list.Put("FetchRowStyle", true);
            list.Put("Columns(0).FetchStyle", true);
            list.Put("Columns(1).OwnerDraw", true);
            list.Put("Columns(1).NumberFormat", "FormatText Event");
            list.Focus();
        },
        [](ServedList& list) { list.Click(list.Cell(1)); },
        [](ServedList& list) { list.Click(list.Cell(3), {.shift = true}); },
        [](ServedList& list) { list.Press(VK_DOWN); },
        [](ServedList& list) { list.Press(VK_NEXT); },
        [](ServedList& list) { list.Type("Row 4"); },
        [](ServedList& list) { list.Drag(list.HeadingEdge(0), {.dx = 20}); },
        [](ServedList& list) {
            list.Put("Columns(0).Width", 6000);
            list.Put("LeftCol", 1);
        },
        [](ServedList& list) { list.Click(list.Heading(0)); },
        [](ServedList& list) {
            // The double click is sent as a message of its own, so it does not depend on how fast
            // two clicks follow each other.
            const POINT cell = list.Cell(2);
            SendMessageA(list.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
            SendMessageA(list.Window(), WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
            list.Settle();
        },
        [](ServedList& list) {
            const POINT cell = list.Cell(0, 1);
            SendMessageA(list.Window(), WM_MOUSEMOVE, 0, MAKELPARAM(cell.x, cell.y));
            list.Settle();
        },
        [](ServedList& list) { list.ScrollVertically(SB_LINEDOWN); },
        [](ServedList& list) { list.ScrollVertically(SB_THUMBPOSITION, ScrollScale / 2); },
        [](ServedList& list) { list.TryPut("Row", 1); },
        [](ServedList& list) { list.Call("ReBind"); },
        [](ServedList& list) { list.Call("PostMsg", {1}); },
        [](ServedList& list) { list.Settle(); },
    };
    return steps;
}

void RunSession(ServedList& list) {
    for (const Step& step : Session()) {
        // A handler may have released the control during the previous step, which leaves nothing
        // to act on.
        if (!list.Unknown()) return;
        step(list);
    }
}

// One mode that is rebound and one whose items are cleared; the handler in the release test picks
// its call by this.
constexpr DataModeConstants SessionModes[] = {vnlUnboundEx, vnlAddItem};

TEST_CASE("events: each one that fires carries the arguments that the type library declares") {
    // Gathered over all the modes and checked after the loop, so no single mode has to fire every
    // expected event.
    std::set<std::string> fired;
    for (const DataModeConstants mode : AllModes) {
        CAPTURE(mode);
        ServedList list(mode, 200);
        const auto events = EventInterfaceOf(list.Unknown());
        REQUIRE(events);
        const auto declared = DeclaredEvents(*events);
        // Collected in the handler and reported after the session, so that one run can show
        // several mismatches and none is raised inside the control's call.
        std::vector<std::string> mismatches;
        list.events.OnAny([&](const EventCall& call) {
            fired.insert(call.Name());
            if (const std::string mismatch = Mismatch(call, declared); !mismatch.empty())
                mismatches.push_back(call.Name() + ": " + mismatch);
        });
        RunSession(list);
        for (const std::string& mismatch : mismatches) FAIL_CHECK(mismatch);
    }
    for (const char* expected : {"Click",          "DblClick",          "SelChange",       "ColResize",
                                 "HeadClick",      "KeyDown",           "KeyPress",        "KeyUp",
                                 "MouseMove",      "MouseDown",         "MouseUp",         "Scroll",
                                 "FirstRowChange", "LeftColChange",     "RowChange",       "Paint",
                                 "PostEvent",      "FetchRowStyle",     "FetchCellStyle",  "OwnerDrawCell",
                                 "FormatText",     "UnboundReadDataEx", "UnboundReadData", "UnboundGetRelativeBookmark",
                                 "ClassicRead"}) {
        INFO(std::string(expected));
        CHECK(fired.contains(expected));
    }
}

/// A list whose log keeps nothing, since the row buffers that it would keep hold the server.
struct QuietList : ServedList {
    explicit QuietList(DataModeConstants mode) : ServedList(mode, 40) {
        // Recording stops before the log is cleared, so what the base constructor logged goes and
        // nothing takes its place.
        events.recording = false;
        events.Clear();
    }
};

TEST_CASE("events: a handler of any event may release, rebind or clear the control") {
    for (const DataModeConstants mode : SessionModes) {
        CAPTURE(mode);
        // Rebinding, or clearing an item list, inside the first of each kind of event, all in one session.
        std::vector<std::string> names;
        {
            QuietList list(mode);
            list.events.OnAny([&](const EventCall& call) {
                if (std::ranges::find(names, call.Name()) != names.end()) return;
                // Noted before the call, because rebinding or clearing can fire events itself: a
                // nested one of the same kind then returns above instead of recursing.
                names.push_back(call.Name());
                list.Call(mode == vnlAddItem ? "Clear" : "ReBind");
            });
            RunSession(list);
            list.Settle();
            CHECK(list.TryGet("ListCount").Error() == 0);
            // The list lets go of the control first, since an object still alive would keep the
            // server loaded.
            list.Close();
            CHECK(list.server.CanUnload());
        }
        // The names drive the second half, which would prove little with a nearly empty list.
        REQUIRE(names.size() > 10);

        // Releasing ends the session, so each kind of event has one of its own.
        for (const std::string& name : names) {
            INFO("released in ", name);
            QuietList list(mode);
            bool released = false;
            list.events.OnAny([&](const EventCall& call) {
                // Events can still arrive once the control is released, so the handler acts a
                // single time.
                if (call.Name() != name || !list.Unknown()) return;
                released = true;
                list.Abandon();
            });
            RunSession(list);
            // Without this, a session that did not fire the event again would pass with nothing
            // released.
            CHECK(released);
            // An abandoned control needs no closing; the server must be able to unload either way.
            if (list.Unknown()) list.Close();
            CHECK(list.server.CanUnload());
        }
    }
}

}  // namespace
}  // namespace vtl::test
