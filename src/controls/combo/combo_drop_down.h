#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class VtlCombo;

/// Where a point of the edit's coordinates lies.
enum class ComboHit { Outside, Edit, Control, List, ListScrollBar };

/// Opens and closes the drop-down, places it beside the control, and tells the parts of the combo apart for the mouse.
class ComboDropDown {
public:
    explicit ComboDropDown(VtlCombo& combo) : combo_(combo) {}

    void Open();
    void Close(bool releaseCapture);
    /// Moves the list below or above the control, where it would open, without showing it.
    void Place();

    ComboHit HitTest(POINT editPoint) const;
    /// Hands a press on one of the list's scroll bars to the bar, which tracks the mouse until it is released.
    void TrackScrollBar(POINT editPoint) const;

private:
    VtlCombo& combo_;
};

}  // namespace vtl
