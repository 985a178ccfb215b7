// The members through which a control hands its data to others, and takes theirs.

#include "controls/binding/data_outlets.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "data/row_blocks/row_block_provider.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "resources/dispids.h"

namespace vtl {

void AddTransferMembers(MemberRouter& router) {
    namespace id = dispid::control;

    // Each read calls CreateRowBlockSource again with the control's outlets; nothing is remembered
    // here between two reads.
    router.On(id::ISVServices).Get([](BoundControl& control) {
        return Variant(CreateRowBlockSource(control.Outlets()).Get());
    });
    // The drag mode is a plain field, so once the value is converted its store has nothing left
    // that could refuse it.
    router.On(id::OLEDragMode)
        .Get([](BoundControl& control) { return control.DragDrop().dragMode; })
        .Store([](BoundControl& control, const Variant& value) {
            control.DragDrop().dragMode = FromPropertyValue<OLEDragModeConstants>(value);
        });
    // The drop mode goes through SetDropMode instead, and its result is handed back so that a
    // refusal reaches whoever set the property.
    router.On(id::OLEDropMode)
        .Get([](BoundControl& control) { return control.DragDrop().DropMode(); })
        .Store([](BoundControl& control, const Variant& value) {
            return control.DragDrop().SetDropMode(FromPropertyValue<OLEDropModeConstants>(value));
        });
    router.On(id::OLEDrag).Call([](BoundControl& control) { return control.OLEDrag(); });
}

}  // namespace vtl
