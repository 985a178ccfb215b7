#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class ExternalEditorWrapper;

/// Brings the Tab key back from a column's external editor to the control, which decides where it leads. A thread has
/// a keyboard hook for as long as one of its controls has such an editor.
class TabHook {
public:
    TabHook() = delete;

    /// Asks the editor for its window. Does nothing for a null `control`.
    static void RegisterWindow(HWND control, int column, ExternalEditorWrapper& editor);
    /// Forgets every editor of the control. Call it on the control's thread.
    static void UnregisterWindow(HWND control);
    /// For every thread, since no hook may outlast the module.
    static void UnhookAll();

private:
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM virtualKey, LPARAM keyData);
};

}  // namespace vtl
