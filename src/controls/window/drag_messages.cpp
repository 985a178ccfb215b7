// The mouse messages with which an automatic drag begins.

#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "framework/win32/rect.h"
#include "objects/drag_drop/control_drag_drop.h"

namespace vtl {

void AddDragMessages(ControlMessages& router) {
    const auto route = [&](UINT message, bool (ControlDragDrop::*handler)(POINT)) {
        router.OnRaw(message, [handler](BoundControl& control, WPARAM, LPARAM point) {
            const bool taken = (control.DragDrop().*handler)(PointFromLParam(point));
            return taken ? std::optional<LRESULT>(0) : std::nullopt;
        });
    };
    route(WM_LBUTTONDOWN, &ControlDragDrop::OnButtonDown);
    router.OnRaw(WM_MOUSEMOVE, [](BoundControl& control, WPARAM keys, LPARAM point) {
        const bool taken = control.DragDrop().OnMouseMove(PointFromLParam(point), (keys & MK_LBUTTON) != 0);
        return taken ? std::optional<LRESULT>(0) : std::nullopt;
    });
    router.OnRaw(WM_LBUTTONUP, [](BoundControl& control, WPARAM, LPARAM) {
        control.DragDrop().OnButtonUp();
        return std::nullopt;
    });
}

}  // namespace vtl
