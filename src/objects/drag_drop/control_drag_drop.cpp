/*
 * Runs OLE drag and drop for a control in both directions. As a source, it turns a press on
 * selected text and a following mouse move into a drag, and `source_` is set only while that drag
 * runs. As a target, it keeps the wanted mode apart from the registration, so the mode outlives
 * the window and `OnWindowReady` can register again.
 */
#include "objects/drag_drop/control_drag_drop.h"

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/setting_messages.h"
#include "objects/drag_drop/dragged_text.h"
#include "objects/drag_drop/drop_source.h"
#include "objects/drag_drop/drop_target.h"

namespace vtl {

ControlDragDrop::ControlDragDrop(BoundControl& control) : control_(control) {}

ControlDragDrop::~ControlDragDrop() = default;

HRESULT ControlDragDrop::OLEDrag() {
    if (IsDragging()) return E_UNEXPECTED;
    // Declared before `running`, and so destroyed after it: the control still exists when
    // `source_` is put back at the end of the drag.
    const auto alive = control_.KeepAlive();
    droppedHere_ = false;
    const ScopedValue running(source_, MakeCom<DropSource>(control_));
    return source_->DoOleDrag(dragMode == vnlOLEDragAutomatic);
}

bool ControlDragDrop::DragsAutomatically() const {
    return dragMode == vnlOLEDragAutomatic && !control_.IsDesignTime() && !IsDragging();
}

HRESULT ControlDragDrop::SetDropMode(OLEDropModeConstants mode) {
    if (mode == dropMode_) return S_OK;
    if (mode != vnlOLEDropNone) VTL_RETURN_IF_FAILED(RegisterTarget());
    dropMode_ = mode;
    if (mode == vnlOLEDropNone) RevokeTarget();
    return S_OK;
}

HRESULT ControlDragDrop::RegisterTarget() {
    // Success without a registration: the mode is still stored, and `OnWindowReady` tries again
    // once there is a window.
    if (target_ || !control_.RealWindow() || control_.IsDesignTime()) return S_OK;
    const auto target = MakeCom<DropTarget>();
    VTL_RETURN_IF_FAILED(target->Register(control_));
    target_ = target;
    return S_OK;
}

void ControlDragDrop::RevokeTarget() {
    // `target_` is emptied before `Revoke` runs, so a nested call finds nothing left to revoke.
    if (const auto target = std::move(target_)) target->Revoke();
}

void ControlDragDrop::OnWindowReady() {
    if (dropMode_ != vnlOLEDropNone) RegisterTarget();
}

void ControlDragDrop::Disconnect() {
    if (source_) source_->Detach();
    RevokeTarget();
}

bool ControlDragDrop::IsOverDraggableText(POINT point) const {
    return DragsAutomatically() && IsPointOverEditSelection(control_, point);
}

bool ControlDragDrop::OnButtonDown(POINT point) { return pressedOnSelection_ = IsOverDraggableText(point); }

bool ControlDragDrop::OnMouseMove(POINT point, bool buttonDown) {
    const GridPort& port = control_.Port();
    pressedOnSelection_ &= buttonDown;
    if (!IsOverDraggableText(point)) {
        if (const auto saved = std::exchange(savedPointer_, std::nullopt)) port.Perform(msg::SetMousePointer, *saved);
        return false;
    }
    // The press is used up before the drag begins, so one press starts at most one drag.
    if (std::exchange(pressedOnSelection_, false)) {
        control_.OLEDrag();
        return true;
    }
    // Saved on the first move only. A later move would save the arrow itself, and the grid's own
    // pointer could not be restored.
    if (!savedPointer_) savedPointer_ = port.Perform(msg::GetMousePointer);
    port.Perform(msg::SetMousePointer, MousePointer::Arrow);
    return false;
}

}  // namespace vtl
