/*
 * Puts two combos on a form and plays the user's or OLE's part in a drag between them. Handlers
 * set in the constructor write the log, which tests compare and which `DragWithPointer` also reads
 * to time its next input. `Drag` only simulates the button in the thread's key state, while
 * `DragWithPointer` sends real input. `Drop` and `Received` run no drag loop and call the target's
 * interface themselves.
 */
#include "drag_fixture.h"

#include "resources/guids.h"

namespace vtl::test {
namespace {

// Changes the key table of the calling thread only; 0x80 is the bit for a key that is down. The
// other keys are cleared, so no Ctrl or Shift can alter the effect.
void HoldLeftButton(bool down) {
    BYTE keys[256]{};
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

/// Input for the system's queue, which OLE's drag loop takes as it comes: nothing is dispatched here.
void QueueMouse(DWORD flags, POINT screen = {}) {
    INPUT input{.type = INPUT_MOUSE};
    if (flags & MOUSEEVENTF_MOVE) {
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        // Absolute positions run from 0 to 65535 across the primary screen. At a width of 1920,
        // pixel 1919 gives (1919 * 65535 + 960) / 1919 = 65535.
        input.mi.dx = (screen.x * 65535 + width / 2) / (width - 1);
        input.mi.dy = (screen.y * 65535 + height / 2) / (height - 1);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

}  // namespace

DragFixture::DragFixture(OLEDropModeConstants dropMode)
    : source(form, server.Create(clsid::VtlCombo), {.position = {10, 10, 210, 34}, .name = "Source"}),
      target(form, server.Create(clsid::VtlCombo), {.position = {300, 10, 500, 34}, .name = "Target"}) {
    for (HostedControl* combo : {&source, &target}) {
        combo->Open();
        // The handler keeps `this`, so the fixture must stay at its address. OLEStartDrag is
        // logged as "StartDrag " and OLEDragOver with state 2 as "DragOver2 ".
        combo->events.OnAny([this](const EventCall& call) {
            if (!call.Name().starts_with("OLE")) return;
            log += call.Name().substr(3) + (call.Name() == "OLEDragOver" ? call[6].Text() : "") + " ";
        });
    }
    target.Put("OLEDropMode", dropMode);
    Pump();
}

POINTL DragFixture::InTarget(LONG x, LONG y) const {
    POINT point{x, y};
    ClientToScreen(target.Window(), &point);
    return {point.x, point.y};
}

HRESULT DragFixture::Drop(IDataObject& data, DWORD keys, DWORD& effect) const {
    const auto receiver = DropTargetOf(target);
    // DragEnter overwrites the effect it is given. The copy keeps the full allowed mask in
    // `effect` for the drop, and leaves it untouched if entering fails.
    DWORD onEntry = effect;
    const HRESULT entered = receiver->DragEnter(&data, keys, InTarget(), &onEntry);
    return FAILED(entered) ? entered : receiver->Drop(&data, keys, InTarget(), &effect);
}

ScriptObject DragFixture::Received(IDataObject& data) {
    DWORD effect = DROPEFFECT_COPY;
    Require(Drop(data, 0, effect), "dropping");
    // Needs a manual target, since an automatic one raises no OLEDragDrop to take the object from.
    return ScriptObject(ObjectOf(target.events.Named("OLEDragDrop").back().arguments[0]));
}

ScriptObject DragFixture::Offered() {
    source.events.On("OLEStartDrag", [](const EventCall& call) { call.Set("AllowedEffects", 0); });
    source.Call("OLEDrag");
    return ScriptObject(ObjectOf(source.events.Named("OLEStartDrag").back().arguments[0]));
}

Outcome DragFixture::Drag(Ending ending) {
    SetCursorPos(InTarget().x, InTarget().y);
    Pump();
    HoldLeftButton(true);
    // The second feedback follows both DragOver0 and DragOver2, so the target has been entered and
    // crossed by then. The counter is shared so that copies of the handler count together.
    source.events.On("OLEGiveFeedback", [ending, feedbacks = std::make_shared<int>()](const EventCall&) {
        if (++*feedbacks != 2) return;
        if (ending == Ending::Drop) HoldLeftButton(false);
        if (ending == Ending::Escape) PostMessageA(GetCapture(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const Outcome outcome = source.TryCall("OLEDrag");
    // A drag ended by Escape or by a closed control leaves the button down in the key state, so it
    // is released here in every case.
    HoldLeftButton(false);
    return outcome;
}

void DragFixture::DragWithPointer(POINT start) {
    QueueMouse(MOUSEEVENTF_MOVE, start);
    Pump();
    // The drag runs inside the press; each step waits for what the one before it has brought about. A target that
    // never answers ends the drag anyway, after a while.
    enum class Step { Leaving, Arriving, Over, Released };
    struct Progress {
        Step step = Step::Leaving;
        int feedbacks = 0;
    };
    const auto progress = std::make_shared<Progress>();
    const POINT end{InTarget().x, InTarget().y};
    // The handler stays registered after this function returns, so it holds `progress` and `end`
    // by value and no reference to a local.
    source.events.On("OLEGiveFeedback", [this, progress, end](const EventCall&) {
        const bool late = ++progress->feedbacks > 200;
        switch (progress->step) {
            case Step::Leaving:
                QueueMouse(MOUSEEVENTF_MOVE, end);
                progress->step = Step::Arriving;
                break;
            case Step::Arriving:
                if (!Logged("DragOver0") && !late) break;
                QueueMouse(MOUSEEVENTF_MOVE, {end.x + 4, end.y});
                progress->step = Step::Over;
                break;
            case Step::Over:
                if (!Logged("DragOver2") && !late) break;
                QueueMouse(MOUSEEVENTF_LEFTUP);
                progress->step = Step::Released;
                break;
            case Step::Released: break;
        }
    });
    QueueMouse(MOUSEEVENTF_LEFTDOWN);
    PumpUntil([&] { return Logged("CompleteDrag"); }, 5000);
    // If the drag stopped early, the button pressed above would stay down for the whole system and
    // disturb the tests that follow.
    if (progress->step != Step::Released) QueueMouse(MOUSEEVENTF_LEFTUP);
    Pump();
}

}  // namespace vtl::test
