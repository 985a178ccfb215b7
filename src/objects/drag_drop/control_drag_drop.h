#pragma once

#include <optional>

#include "framework/win32/interface_ptr.h"
#include "grid/api/options.h"
#include "resources/enumerations.h"

namespace vtl {

class BoundControl;
class DropSource;
class DropTarget;

/// A control as the source and the target of OLE drag and drop.
class ControlDragDrop {
public:
    explicit ControlDragDrop(BoundControl& control);
    ~ControlDragDrop();

    OLEDragModeConstants dragMode = vnlOLEDragManual;

    /// Returns when the drag is over. E_UNEXPECTED while another of this control's is running.
    HRESULT OLEDrag();
    bool IsDragging() const { return static_cast<bool>(source_); }
    /// Whether the running drag has ended on this control's own window.
    bool DroppedHere() const { return droppedHere_; }
    void OnDroppedHere() { droppedHere_ = IsDragging(); }
    /// Whether pressing the mouse on selected text is to start a drag.
    bool DragsAutomatically() const;

    OLEDropModeConstants DropMode() const { return dropMode_; }
    /// The mode stays as it was when OLE refuses the window.
    [[nodiscard]] HRESULT SetDropMode(OLEDropModeConstants mode);

    /// Lets a window that is about to be shown take drops, if the mode asks for it.
    void OnWindowReady();
    /// Cancels a running drag and takes no more drops, when the window or the control ends. The modes are kept.
    void Disconnect();

    // The mouse over the grid's cell editor, in client coordinates. True means that the message goes no further.

    bool OnButtonDown(POINT point);
    /// A press on the selection becomes a drag only while the button is still down: released elsewhere, it may
    /// never have come back as a release here.
    bool OnMouseMove(POINT point, bool buttonDown);
    void OnButtonUp() { pressedOnSelection_ = false; }

private:
    HRESULT RegisterTarget();
    void RevokeTarget();
    bool IsOverDraggableText(POINT point) const;

    BoundControl& control_;
    OLEDropModeConstants dropMode_ = vnlOLEDropNone;
    InterfacePtr<DropSource> source_;
    /// Null unless it is registered.
    InterfacePtr<DropTarget> target_;
    bool pressedOnSelection_ = false;
    bool droppedHere_ = false;
    /// The grid's own pointer, while the arrow stands in for it.
    std::optional<MousePointer> savedPointer_;
};

}  // namespace vtl
