#pragma once

#include <memory>

#include "framework/win32/platform.h"

namespace vtl {

class ExternalEditorWrapper;

/// Brings the Tab key back from a column's external editor to the control, which decides where it leads. A thread has
/// a keyboard hook for as long as one of its controls has such an editor.
class TabHook {
public:
    TabHook() = delete;

    /// Asks the editor for its window. Does nothing for a null `control`. The editor's window leads back to the
    /// control for as long as the grid keeps this wrapper.
    static void RegisterWindow(HWND control, int column, const std::shared_ptr<ExternalEditorWrapper>& editor);
    /// Forgets the editors whose wrappers the grid has let go, as when a column's editor is cleared or replaced.
    static void ForgetReleasedEditors();
    /// Forgets every editor of the control. Call it on the control's thread.
    static void UnregisterWindow(HWND control);
    /// For every thread, since no hook may outlast the module.
    static void UnhookAll();

private:
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM virtualKey, LPARAM keyData);
};

}  // namespace vtl
