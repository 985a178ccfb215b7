/*
 * Drives whole drags between two combos and single drops of foreign data on one of them. It checks
 * the event order in the fixture's log, the effect reported at the end and the text left in each
 * control. The drags go through the fixture's `Drag` or `DragWithPointer`, while the drops skip
 * the source and call the target's drop interface directly. Handlers are set before a drag starts,
 * because the drag runs to its end inside the call or the press that starts it. The last case
 * checks when a window is registered as a drop target at all.
 */
#include <doctest.h>
#include <windowsx.h>

#include "drag_fixture.h"
#include "resources/guids.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

constexpr DWORD CopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

/// Selects the second "two ".
void SelectForDrag(const HostedControl& combo) {
    combo.Put("OLEDragMode", vnlOLEDragAutomatic);
    combo.Put("Text", "two one two three");
    // Offset 8 skips "two one ", so characters 8 to 11 are marked. The same word also stands at 0,
    // which tells a cut by position from a cut by content.
    combo.Put("SelStart", 8);
    combo.Put("SelLength", 4);
}

// Stops the test case unless exactly one OLECompleteDrag was recorded, so a drag that never
// finished, or finished twice, cannot pass.
long CompletedEffect(const DragFixture& combos) {
    const auto completed = combos.source.events.Named("OLECompleteDrag");
    REQUIRE(completed.size() == 1);
    return completed[0].arguments[0].Int();
}

TEST_CASE("drag: the events of a manual drag come in order, and a nested drag is refused") {
    DragFixture combos;
    combos.source.events.On("OLEStartDrag", [&](const EventCall& call) {
        ScriptObject(ObjectOf(call[0])).Call("SetData", {"cargo"});
        // The outer drag is already under way here. Refusing the inner one must not end it, as the
        // checks below still expect the full run of events.
        CHECK(combos.source.TryCall("OLEDrag").result == E_UNEXPECTED);
    });
    combos.target.events.On("OLEDragDrop", [&](const EventCall& call) {
        CHECK(ScriptObject(ObjectOf(call[0])).Call("GetData", {1}) == "cargo");
        call.Set("Effect", int{DROPEFFECT_COPY});
    });
    CHECK(combos.Drag().result == S_OK);
    INFO(combos.log);
    CHECK(combos.log.starts_with("StartDrag DragOver0 GiveFeedback DragOver2 GiveFeedback "));
    CHECK(combos.log.ends_with("DragDrop CompleteDrag "));
    CHECK(CompletedEffect(combos) == DROPEFFECT_COPY);
}

TEST_CASE("drag: a move takes exactly the dragged bytes from the source, and nothing else does") {
    DragFixture combos(vnlOLEDropAutomatic);
    combos.source.Put("OLEDragMode", vnlOLEDragAutomatic);
    // No text is selected yet, so the call must return without raising a single drag event.
    combos.source.Call("OLEDrag");
    CHECK(combos.log == "");
    SelectForDrag(combos.source);
    const auto check = [&](long effect, const char* left, const char* inserted) {
        CHECK(CompletedEffect(combos) == effect);
        CHECK(combos.source.Get("Text") == left);
        CHECK(combos.target.Get("Text") == inserted);
    };

    // doctest runs the case from the top for each subcase, so each gets a fresh fixture and
    // selection.
    SUBCASE("moved") {
        combos.Drag();
        check(DROPEFFECT_MOVE, "two one three", "two ");
    }
    SUBCASE("cancelled") {
        combos.Drag(DragFixture::Ending::Escape);
        check(DROPEFFECT_NONE, "two one two three", "");
    }
    SUBCASE("a locked source offers no move") {
        combos.source.Put("Locked", true);
        // With no key held the automatic target wants a move. The source does not allow one now,
        // so nothing is dropped, not even as a copy.
        combos.Drag();
        check(DROPEFFECT_NONE, "two one two three", "");
    }
    SUBCASE("the target cannot read the text") {
        combos.source.events.On("OLEStartDrag",
                                [](const EventCall& call) { ScriptObject(ObjectOf(call[0])).Call("Clear"); });
        combos.Drag();
        // Nothing reached the target, so the source must keep its text, which would otherwise be
        // lost from both.
        check(DROPEFFECT_NONE, "two one two three", "");
    }
    SUBCASE("the text has changed meanwhile") {
        combos.source.events.On("OLECompleteDrag",
                                [&](const EventCall&) { combos.source.Put("Text", "something else"); });
        combos.Drag();
        // The drop itself was a move, yet the new text must stay whole. A cut at the old offset 8
        // with length 4 would leave "somethinse".
        check(DROPEFFECT_MOVE, "something else", "two ");
    }
}

TEST_CASE("drag: a real pointer carries a text from one combo to the other") {
    DragFixture combos;
    SelectForDrag(combos.source);
    combos.target.events.On("OLEDragDrop", [&](const EventCall& call) {
        // A manual target inserts nothing by itself. The handler stores the text and reports the
        // move, on which the automatic source deletes its selection.
        combos.target.Put("Text", ScriptObject(ObjectOf(call[0])).Call("GetData", {1}));
        call.Set("Effect", int{DROPEFFECT_MOVE});
    });
    const HWND edit = FindWindowExA(combos.source.Window(), nullptr, "EDIT", nullptr);
    const auto onScreen = [&](int character) {
        const LRESULT corner = SendMessageA(edit, EM_POSFROMCHAR, character, 0);
        // EM_POSFROMCHAR packs the character's upper left corner, in client coordinates, into one
        // result. The small offsets put the point inside the character instead of on its edge.
        POINT point{GET_X_LPARAM(corner) + 1, GET_Y_LPARAM(corner) + 4};
        ClientToScreen(edit, &point);
        return point;
    };
    const auto select = [&] {
        combos.source.Put("SelStart", 8);
        combos.source.Put("SelLength", 4);
    };
    // Selecting the text has given its combo the focus, which it keeps when the text is dropped elsewhere.
    SetFocus(edit);
    select();
    // A press beside the selection edits as usual.
    PointerClick(onScreen(2));
    // Character 2 lies outside the selection 8 to 11, so the click only collapses it. That is why
    // the text is selected again before the drag starts at character 9, inside it.
    CHECK(combos.log == "");
    CHECK(combos.source.Get("SelLength") == 0);

    select();
    combos.DragWithPointer(onScreen(9));

    INFO(combos.log);
    // The pointer starts over the source, so feedback comes before the target is entered. How
    // often it comes is not fixed, hence the search for the middle part.
    CHECK(combos.log.starts_with("StartDrag GiveFeedback "));
    CHECK(combos.Logged("DragOver0 GiveFeedback DragOver2 GiveFeedback "));
    CHECK(combos.log.ends_with("DragDrop CompleteDrag "));
    CHECK(combos.target.Get("Text") == "two ");
    CHECK(CompletedEffect(combos) == DROPEFFECT_MOVE);
    CHECK(combos.source.Get("Text") == "two one three");
}

TEST_CASE("drag: a handler may close either control") {
    for (const char* event : {"OLEStartDrag", "OLEDragOver", "OLEDragDrop", "OLECompleteDrag"}) {
        CAPTURE(event);
        DragFixture combos;
        SelectForDrag(combos.source);
        for (HostedControl* combo : {&combos.source, &combos.target}) {
            // Both combos get the handler because either may raise the event. Whichever does is
            // closed in the middle of its own call.
            combo->events.On(event, [&](const EventCall&) {
                combos.source.Close();
                combos.target.Close();
            });
        }
        // By OLECompleteDrag the drag has its result, so closing then still yields S_OK. The
        // `string_view` makes this a comparison of characters, not of pointers.
        CHECK(combos.Drag().result == (event == std::string_view("OLECompleteDrag") ? S_OK : E_UNEXPECTED));
    }
}

TEST_CASE("drop: an automatic target reports only an effect that was allowed and has happened") {
    const DragFixture combos(vnlOLEDropAutomatic);
    const struct {
        DWORD keys, allowed;
        bool failsToDeliver;
        DWORD effect;
    } drops[] = {
        {0, CopyOrMove, false, DROPEFFECT_MOVE},
        {MK_CONTROL, CopyOrMove, false, DROPEFFECT_COPY},
        {0, DROPEFFECT_COPY, false, DROPEFFECT_NONE},
        {0, CopyOrMove, true, DROPEFFECT_NONE},
    };
    for (const auto& drop : drops) {
        CAPTURE(&drop - drops);
        combos.target.Put("Text", "");
        const auto data = ForeignText("abc");
        data->failsToDeliver = drop.failsToDeliver;
        // Goes in as the mask of allowed effects and comes back as what happened. A drop that is
        // merely declined, as in the third row, still succeeds, with no effect.
        DWORD effect = drop.allowed;
        CHECK(FAILED(combos.Drop(*data, drop.keys, effect)) == drop.failsToDeliver);
        CHECK(effect == drop.effect);
        CHECK(combos.target.Get("Text") == (drop.effect ? "abc" : ""));
    }
    DWORD effect = CopyOrMove;
    CHECK(combos.Drop(*ForeignFiles({"a"}), 0, effect) == E_UNEXPECTED);
    // A list of formats that never ends is given up after a few thousand, asked for in batches.
    const auto endless = ForeignFiles({"a"});
    endless->offersEndlessly = true;
    CHECK(combos.Drop(*endless, 0, effect) == E_UNEXPECTED);
    CHECK(endless->formatsHandedOut == 4096);
    CHECK(endless->formatRequests == 4096 / 64);
    // Text behind more formats than fit in a batch, or than the bound, is found, or not.
    for (const auto& [bitmaps, found] : {std::pair{1000, true}, std::pair{4095, true}, std::pair{4096, false}}) {
        CAPTURE(bitmaps);
        combos.target.Put("Text", "");
        const auto late = ForeignText("late");
        late->bitmapsFirst = bitmaps;
        effect = CopyOrMove;
        CHECK(SUCCEEDED(combos.Drop(*late, 0, effect)) == found);
        CHECK(combos.target.Get("Text") == (found ? "late" : ""));
    }
    CHECK(combos.log == "");
}

TEST_CASE("drop: a manual target reports the keys, and the point in the container's units") {
    const DragFixture combos;
    const auto receiver = DropTargetOf(combos.target);
    DWORD effect = CopyOrMove;
    REQUIRE(receiver->DragEnter(ForeignText("abc").Get(), MK_RBUTTON | MK_SHIFT | MK_ALT, combos.InTarget(96, 0),
                                &effect) == S_OK);
    receiver->DragLeave();

    std::string seen;
    for (const RecordedEvent& event : combos.target.events.Named("OLEDragOver")) {
        for (const Value& argument : std::span(event.arguments).subspan(1))
            seen += std::to_string(argument.Int()) + " ";
    }
    // Each event gives effect, button, shift, x, y and state. On entry 3 is copy and move, 2 the
    // right button, 5 shift (1) and alt (4), and 96 pixels become 1440 at 15 units each. The leave
    // reports zeros and state 1.
    CHECK(seen == "3 2 5 1440 0 0 0 0 0 0 0 1 ");
}

TEST_CASE("drop: the window is registered at run time for as long as the mode asks for it") {
    DragFixture combos;
    const auto first = DropTargetOf(combos.target);
    REQUIRE(first);
    combos.target.Put("OLEDropMode", vnlOLEDropNone);
    CHECK_FALSE(DropTargetOf(combos.target));
    DWORD effect = CopyOrMove;
    // The reference kept from before outlives the registration, and must answer with an error
    // instead of acting for a target that is switched off.
    CHECK(first->DragOver(0, {}, &effect) == E_UNEXPECTED);

    // Takes the window's only registration, so that the control's own attempt fails. The property
    // must then keep its old value.
    REQUIRE(RegisterDragDrop(combos.target.Window(), first.Get()) == S_OK);
    CHECK(combos.target.TryPut("OLEDropMode", vnlOLEDropManual).result == DRAGDROP_E_ALREADYREGISTERED);
    CHECK(combos.target.Get("OLEDropMode") == vnlOLEDropNone);
    RevokeDragDrop(combos.target.Window());

    ControlFixture designed(clsid::VtlCombo, {.designMode = true});
    designed.Open();
    designed.Put("OLEDropMode", vnlOLEDropAutomatic);
    CHECK_FALSE(DropTargetOf(designed));

    ControlFixture loaded(clsid::VtlCombo);
    // In design mode the property is stored but not acted on. The saved state carries it to a
    // run-time control, which registers once it is shown.
    Require(LoadFrom(loaded.Unknown(), SaveToBytes(designed.Unknown())), "loading");
    loaded.Site();
    loaded.Show();
    CHECK(DropTargetOf(loaded));

    // A registration belongs to one window, so the window created by the second showing needs a
    // new one.
    DestroyWindow(loaded.Window());
    loaded.DoVerb(OLEIVERB_HIDE);
    loaded.Show();
    CHECK(DropTargetOf(loaded));
}

}  // namespace
}  // namespace vtl::test
