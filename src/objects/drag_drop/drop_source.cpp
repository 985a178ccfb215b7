/*
 * Runs a drag with the control as its source: data goes into a data object, one event lets a
 * handler set the allowed effects, OLE's modal loop runs, and a second event reports the result.
 * During that loop OLE calls back into the same object to ask whether to go on and which cursor to
 * show. Handlers may detach the object meanwhile, so the control pointer is tested again before
 * the control is next used.
 */
#include "objects/drag_drop/drop_source.h"

#include "controls/window/bound_control.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "objects/drag_drop/data_object.h"
#include "objects/drag_drop/dragged_text.h"
#include "resources/events.h"

namespace vtl {

HRESULT DropSource::DoOleDrag(bool automatic) {
    if (!control_) return E_UNEXPECTED;
    BoundControl& control = *control_;
    const auto data = MakeCom<DataObjectObject>(control);
    const auto selected = automatic ? DraggedText::FromSelection(control) : std::nullopt;
    if (automatic && (!selected || FAILED(data->SetData(Variant(selected->Text().View()), Variant())))) return S_OK;

    long allowed = DROPEFFECT_COPY | (!selected || selected->MayBeMoved() ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
    const HRESULT fired = event::OLEStartDrag.Fire(control, data->Dispatch(), &allowed);
    if (!control_) return E_UNEXPECTED;
    VTL_RETURN_IF_FAILED(fired);
    if (allowed == DROPEFFECT_NONE) return S_OK;

    const DWORD done = Track(data->Wrapped(), allowed);
    if (!control_) return E_UNEXPECTED;
    // A handler may keep the text by changing the effect, but cannot have it removed when nobody has taken it.
    long effect = static_cast<long>(done);
    event::OLECompleteDrag.Fire(control, &effect);
    if (control_ && selected && done == DROPEFFECT_MOVE && effect == DROPEFFECT_MOVE)
        selected->RemoveFromSource(control.DragDrop().DroppedHere());
    return S_OK;
}

DWORD DropSource::Track(IDataObject& data, DWORD allowedEffects) {
    DWORD effect = DROPEFFECT_NONE;
    const bool dropped = DoDragDrop(&data, this, allowedEffects, &effect) == DRAGDROP_S_DROP;
    // The mask drops what a target reports beyond the offer: with only a copy (1) allowed, a
    // reported move (2) becomes 0, and the source keeps its text.
    return dropped ? effect & allowedEffects : DWORD{DROPEFFECT_NONE};
}

HRESULT DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keys) {
    if (escapePressed || !control_) return DRAGDROP_S_CANCEL;
    // The left button alone carries the drag, so letting it go is the drop, whatever other buttons
    // or keys are down.
    return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
}

HRESULT DropSource::GiveFeedback(DWORD effect) {
    if (!control_) return E_UNEXPECTED;
    return Guard([&] {
        long shown = static_cast<long>(effect);
        VARIANT_BOOL defaultCursors = VARIANT_TRUE;
        event::OLEGiveFeedback.Fire(*control_, &shown, &defaultCursors);
        return defaultCursors ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
    });
}

}  // namespace vtl
