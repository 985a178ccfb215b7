#pragma once

namespace vtl {

class ControlBase;

/// Shows the control's name and version in a modal dialog, in the language of its container.
void ShowAboutBox(ControlBase& control);

}  // namespace vtl
