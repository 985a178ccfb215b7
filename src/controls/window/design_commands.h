#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class BoundControl;

/// The design-time menu of a control, which the server's design-time support provides at start-up.
class DesignCommands {
public:
    /// A right-click at a point of the control's client area, while the control is in design mode.
    virtual void ShowDesignContextMenu(BoundControl& control, POINT point) = 0;
    /// A command of that menu.
    virtual void OnDesignMenuCommand(BoundControl& control, WORD command) = 0;
    /// The menu's Clear Fields, which the designer's verb of that name also runs.
    virtual void ClearFields(BoundControl& control) = 0;

protected:
    ~DesignCommands() = default;
};

/// Null until the server installs them; a control without them has no menu.
DesignCommands* GetDesignCommands();
void SetDesignCommands(DesignCommands* commands);

}  // namespace vtl
