/*
 * Answers OLE's calls while something is dragged over a control's window. Each call runs inside
 * one wrapper, which holds the target and the control alive and turns a failure into no effect. In
 * the automatic mode the Ctrl key picks the effect and a drop inserts text. In the manual mode the
 * handlers pick it, and the data object made on entry serves them until the drop or the leave.
 */
#include "objects/drag_drop/drop_target.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "controls/window/bound_control.h"
#include "framework/win32/task_memory.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "resources/events.h"

namespace vtl {
namespace {

/// The by-reference arguments that the two events of a target share.
struct DragArguments {
    /// `client` is in the control window's coordinates.
    DragArguments(BoundControl& control, DWORD keys, POINT client, DWORD allowedEffects)
        : effect(static_cast<long>(allowedEffects)),
          button(ButtonsOf(keys)),
          shift(static_cast<short>((keys & MK_SHIFT ? event_shift::Shift : 0) |
                                   (keys & MK_CONTROL ? event_shift::Control : 0) |
                                   (keys & MK_ALT ? event_shift::Alt : 0))),
          x(control.PixelsToContainerValue(client.x, Coordinate::X)),
          y(control.PixelsToContainerValue(client.y, Coordinate::Y)) {}

    long effect;
    short button;
    short shift;
    float x;
    float y;
};

POINT ToClient(const BoundControl& control, POINTL screen) {
    POINT point{screen.x, screen.y};
    ScreenToClient(control.RealWindow(), &point);
    return point;
}

/// Answers the effect that the handler has chosen.
DWORD FireDragOver(BoundControl& control, InterfacePtr<DataObjectObject> data, DragArguments drag, short state) {
    // `drag` is a copy, so a handler's changes to the button, the keys or the position go no
    // further than this call. `data` is held by value too, because a handler may cause a `Revoke`,
    // which clears `held_`.
    event::OLEDragOver.Fire(control, data ? data->Dispatch() : nullptr, &drag.effect, &drag.button, &drag.shift,
                            &drag.x, &drag.y, &state);
    return drag.effect;
}

bool IsAutomatic(const BoundControl& control) { return control.DragDrop().DropMode() == vnlOLEDropAutomatic; }

DWORD AutomaticEffect(DWORD keys, DWORD allowedEffects) {
    // Ctrl asks for a copy, anything else for a move, and neither stands in for the other. When
    // the source allows only a copy (1) and Ctrl is up, 1 & 2 gives 0 and nothing can be dropped.
    return allowedEffects & (keys & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

/// Formats are asked for in batches of this many.
constexpr ULONG FormatBatch = 64;
/// Another program's enumerator may never end. No real source offers this many formats, and asking for them costs
/// little, so one that lists more is taken to offer nothing more.
constexpr ULONG MaxOfferedFormats = 4096;

/// Whether the first offer of text in a global block is one that the data object says it can give.
bool OffersText(IDataObject& data, IEnumFORMATETC& formats) {
    std::array<FORMATETC, FormatBatch> batch{};
    std::optional<bool> answer;
    // `asked` counts the entries requested, not those received, so even an endless enumerator is
    // called at most 4096 / 64 = 64 times.
    for (ULONG asked = 0; !answer && asked < MaxOfferedFormats; asked += FormatBatch) {
        // The device pointers of the previous batch have been freed by now. If they were left
        // here, a source that overstates its count would have them freed a second time.
        batch.fill({});
        ULONG fetched = 0;
        const HRESULT result = formats.Next(FormatBatch, batch.data(), &fetched);
        if (FAILED(result)) return false;
        // The count comes from another program, and the batch holds no more.
        fetched = std::min(fetched, FormatBatch);
        // The loop goes through the whole batch even after the answer is known, since the caller
        // of `Next` has to free the target device of every entry.
        for (FORMATETC& format : std::span(batch).first(fetched)) {
            const TaskMemory<DVTARGETDEVICE> device(format.ptd);
            if (!answer && format.cfFormat == CF_TEXT && format.tymed == TYMED_HGLOBAL)
                answer = data.QueryGetData(&format) == S_OK;
        }
        // A short batch ends the list as surely as S_FALSE does. A source with exactly 64 formats
        // may answer S_OK, and then one more round fetches 0 and stops.
        if (result != S_OK || fetched < FormatBatch) break;
    }
    return answer.value_or(false);
}

HRESULT InsertText(BoundControl& control, IDataObject& data, POINTL point, DWORD& effect) {
    if (effect == DROPEFFECT_NONE) return S_OK;
    Variant text;
    VTL_RETURN_IF_FAILED(ReadTransferredText(data, text));
    const HRESULT inserted = control.InsertDroppedText({point.x, point.y}, text);
    VTL_RETURN_IF_FAILED(inserted);
    // Told of a move, the source would delete its text.
    if (inserted != S_OK) effect = DROPEFFECT_NONE;
    return S_OK;
}

}  // namespace

// The members are set only once OLE has accepted the window, so a `control_` that is not null
// means that there is a registration to undo.
HRESULT DropTarget::Register(BoundControl& control) {
    VTL_RETURN_IF_FAILED(RegisterDragDrop(control.RealWindow(), this));
    control_ = &control;
    window_ = control.RealWindow();
    return S_OK;
}

void DropTarget::Revoke() {
    // Emptying `control_` first makes a second call harmless, and a call from OLE that comes in
    // meanwhile finds no control.
    if (std::exchange(control_, nullptr)) RevokeDragDrop(window_);
    held_.Clear();
}

template <class Body>
HRESULT DropTarget::WhileActive(DWORD* effect, Body body) {
    if (!effect) return E_INVALIDARG;
    // A handler that runs in `body` may revoke this target or let go of the control. The two local
    // references keep both until the return, and `body` works with the local one because
    // `control_` can turn null under it.
    const InterfacePtr alive(this);
    const InterfacePtr control(control_);
    const HRESULT result = control ? Guard([&] { return body(*control); }) : E_UNEXPECTED;
    // On entry `*effect` holds what the source allows. Left alone after a failure, it would read
    // as if all of that had been accepted.
    if (FAILED(result)) *effect = DROPEFFECT_NONE;
    return result;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    return WhileActive(effect, [&](BoundControl& control) {
        held_.Clear();
        InterfacePtr<IEnumFORMATETC> formats;
        // In both modes a source that cannot list its formats is turned away here, before any
        // event is fired.
        VTL_RETURN_IF_FAILED(data ? data->EnumFormatEtc(DATADIR_GET, formats.Put()) : E_INVALIDARG);
        if (IsAutomatic(control)) {
            *effect = AutomaticEffect(keys, *effect);
            // The refusal has to be a failure code, as that is what makes the wrapper clear the
            // effect set above.
            return formats && OffersText(*data, *formats) ? S_OK : E_UNEXPECTED;
        }
        held_ = MakeCom<DataObjectObject>(control, *data);
        *effect = FireDragOver(control, held_, {control, keys, ToClient(control, point), *effect}, vnlDragEnter);
        return S_OK;
    });
}

HRESULT DropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    return WhileActive(effect, [&](BoundControl& control) {
        *effect = IsAutomatic(control)
                      ? AutomaticEffect(keys, *effect)
                      : FireDragOver(control, held_, {control, keys, ToClient(control, point), *effect}, vnlDragOver);
        return S_OK;
    });
}

HRESULT DropTarget::DragLeave() {
    // Taken out of the member before anything else, so the source's data is let go on return even
    // when the control is already gone.
    const auto data = std::move(held_);
    DWORD effect = DROPEFFECT_NONE;
    WhileActive(&effect, [&](BoundControl& control) {
        // The leave comes without keys or a position, so the handler sees no buttons and the
        // client origin. The effect that it answers is ignored.
        if (!IsAutomatic(control)) FireDragOver(control, data, {control, 0, {}, effect}, vnlDragLeave);
        return S_OK;
    });
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    auto dropped = std::move(held_);
    return WhileActive(effect, [&](BoundControl& control) {
        if (!data) return E_INVALIDARG;
        // Noted before the insertion or the event: if this control is also the source,
        // `DropSource` asks for it after the drag, to tell whether the text landed in its own
        // control.
        control.DragDrop().OnDroppedHere();
        if (IsAutomatic(control)) {
            *effect = AutomaticEffect(keys, *effect);
            return InsertText(control, *data, point, *effect);
        }
        // Nothing is held when the entry came in the automatic mode and the mode has changed
        // since, so the object is made now.
        if (!dropped) dropped = MakeCom<DataObjectObject>(control, *data);
        // Handlers must read from the data object that comes with the drop, which need not be the
        // one given on entry.
        dropped->SetDataObject(*data);
        DragArguments drag(control, keys, ToClient(control, point), *effect);
        const HRESULT fired = event::OLEDragDrop.Fire(control, dropped->Dispatch(), &drag.effect, &drag.button,
                                                      &drag.shift, &drag.x, &drag.y);
        *effect = drag.effect;
        return fired;
    });
}

}  // namespace vtl
