#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "framework/win32/unique_handle.h"
#include "grid/api/external_editor.h"
#include "grid/api/options.h"
#include "grid/style/font_cache.h"

namespace vtl {

class GridStyle;

/// What every kind of editor is made from.
struct EditorSetup {
    HWND gridWindow;
    const GridStyle& style;
    /// The editor stays on the current cell between edits.
    bool resident;
    bool rightToLeft;
    /// The column's edit mode can call for a scroll bar. An edit window that has one may show it unasked.
    bool mayScroll;

    /// Of `editor_style`.
    unsigned StyleBits() const;
};

/// A run of bytes in an editor's text.
struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;

    bool IsEmpty() const { return start == end; }
    TextRange Within(std::size_t length) const { return {std::min({start, end, length}), std::min(end, length)}; }
};

/// The text editor that sits over the current cell. It stays valid, doing nothing, for the rest of a call during which
/// the grid releases it. Unless it is the plain kind, any operation may reach the owner.
class CellEditor {
public:
    /// The text as it was typed, which an editor that formats its value does not give back.
    struct Snapshot {
        std::string text;
        TextRange selection;
    };

    virtual ~CellEditor() = default;

    /// The editor that has subclassed a window; null when none has.
    static CellEditor* FromWindow(HWND window);
    /// Null once the editor has been released.
    HWND Window() const { return window_; }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return window_ ? SendMessageA(window_, message, wParam, lParam) : 0;
    }
    /// Has the window's own procedure handle a message.
    LRESULT CallSavedProc(UINT message, WPARAM wParam, LPARAM lParam) const;
    /// Gives the window its own procedure back, and forgets it.
    void Detach();
    /// Ends the editor's work. A window that it made goes with the object, since its procedure may be running.
    virtual void Destroy() { Detach(); }

    virtual int GetTextLength() = 0;
    virtual std::string GetText() = 0;
    virtual void SetText(const char* text) = 0;
    virtual bool IsModified() { return Send(EM_GETMODIFY, 0, 0) != 0; }
    virtual void SetModified(bool modified) = 0;
    virtual void SetSelection(SelectionMode selection) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    /// Takes client coordinates of the grid's window.
    virtual void Move(const RECT& rect, bool repaint);

    TextRange SelectedRange() const;
    void SelectRange(TextRange range) const;
    void PlaceCaret(std::size_t offset) const;
    /// The editor keeps the font alive.
    void SetFont(SharedFont font, bool redraw);
    HFONT Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT, 0, 0)); }

    /// The rest only mean something to an editor that the owner supplies.
    virtual void BeginEditNotify() {}
    virtual void EndEditNotify() {}
    virtual void SetValue(const char* /*text*/) {}
    virtual void SetMaxLength(int /*length*/) {}
    virtual void SetOptions(bool /*insert*/, bool /*readOnly*/) {}
    virtual void SendCode(EditorOperation /*operation*/) {}
    /// The focus does not return to the grid by itself when the editor hides.
    virtual bool NeedsFocusBack() const { return false; }
    virtual LRESULT GetResult() const { return 0; }
    virtual ExternalEditorWrapper* GetExternalEditor() const { return nullptr; }

    std::optional<Snapshot> snapshot;

protected:
    /// Makes an "edit" window that the editor owns.
    HWND CreateEditWindow(const EditorSetup& setup);
    /// Subclasses the window.
    void Attach(HWND window, HWND gridWindow);

private:
    HWND window_ = nullptr;
    WNDPROC savedProcedure_ = nullptr;
    // The font comes before the window, so as to outlast it.
    SharedFont font_;
    OwnedWindow ownWindow_;
    OwnedWindow hostWindow_;
};

/// An "edit" window inside the grid's.
class EditCellEditor final : public CellEditor {
public:
    explicit EditCellEditor(const EditorSetup& setup) { Attach(CreateEditWindow(setup), setup.gridWindow); }

    int GetTextLength() override { return static_cast<int>(Send(WM_GETTEXTLENGTH, 0, 0)); }
    std::string GetText() override;
    void SetText(const char* text) override { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    void SetModified(bool modified) override { Send(EM_SETMODIFY, modified, 0); }
    void SetSelection(SelectionMode selection) override;
    void Hide() override { ShowWindow(Window(), SW_HIDE); }
    void Show() override { ShowWindow(Window(), SW_SHOW); }
};

/// The window of the grid that an editor's window works for.
HWND FindEditorHost(HWND editorWindow);

/// Routes an editor window's keys, characters, mouse and clipboard between the editor, the split and the owner.
LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vtl
