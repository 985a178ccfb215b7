#pragma once

#include "framework/win32/unique_handle.h"
#include "resources/enumerations.h"

namespace vtl {

class Automated;

/// The menu and the toolbar of the preview window, in the texts that the `PrintInfo` gives them.
class PreviewCommands {
public:
    /// Without `allowFiles` there is no command that writes a file.
    PreviewCommands(HWND window, const Automated& printInfo, bool allowFiles);

    /// Null when the identifier of a WM_COMMAND is none of ours.
    static std::optional<PrintInfo_MenuConstants> CommandOf(UINT identifier);

    HWND Toolbar() const { return toolbar_; }
    void Enable(PrintInfo_MenuConstants command, bool enabled) const;
    bool IsEnabled(PrintInfo_MenuConstants command) const;

private:
    // The window owns both.
    HMENU menu_;
    HWND toolbar_;
};

/// The identifier that a command has in WM_COMMAND.
constexpr UINT CommandIdentifier(PrintInfo_MenuConstants command) {
    constexpr UINT AboveDialogButtons = 100;
    return AboveDialogButtons + command;
}

}  // namespace vtl
