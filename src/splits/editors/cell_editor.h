#pragma once

#include <string>

#include "framework/win32/platform.h"
#include "grid/api/options.h"

namespace vtl {

class ExternalEditorWrapper;

/// The text editor that sits over the current cell. It stays valid, doing nothing, for the rest of a call during which
/// the grid releases it.
class CellEditor {
public:
    virtual ~CellEditor() = default;

    /// Null once the editor has been released.
    HWND Window() const { return window_; }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return window_ ? SendMessageA(window_, message, wParam, lParam) : 0;
    }

    virtual std::string GetText() = 0;
    virtual void SetText(const char* text) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetSelection(SelectionMode selection) = 0;
    virtual void Hide() = 0;

    /// The rest only mean something to an editor that the owner supplies.
    virtual void SetValue(const char* /*text*/) {}
    virtual void SetMaxLength(int /*length*/) {}
    virtual LRESULT GetResult() const { return 0; }
    virtual ExternalEditorWrapper* GetExternalEditor() const { return nullptr; }

protected:
    HWND window_ = nullptr;
};

}  // namespace vtl
