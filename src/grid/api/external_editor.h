#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// Another control that edits a column's cells in place of the grid's own editor. Each operation is passed on to that
/// control; the column and an open editor share the wrapper, and the last of them releases the control.
class ExternalEditorWrapper {
public:
    virtual ~ExternalEditorWrapper() = default;

    /// Whether the control offers the newer interface. Without it `SetValue` and `FormatValue` answer E_NOTIMPL.
    virtual bool IsExtended() const = 0;

    virtual HRESULT Create(int column, HWND* window) = 0;
    virtual HRESULT GetTextLength(short* length) = 0;
    virtual HRESULT GetText(short maxLength, BSTR* text) = 0;
    virtual HRESULT SetText(BSTR text) = 0;
    virtual HRESULT SetModified(short modified) = 0;
    virtual HRESULT SetMaxLength(short length) = 0;
    /// Takes a `SelectionMode`.
    virtual HRESULT Select(short mode) = 0;
    virtual HRESULT Show() = 0;
    virtual HRESULT Hide() = 0;
    /// Takes screen coordinates.
    virtual HRESULT Move(int left, int top, int right, int bottom) = 0;
    /// Takes an `EditorOperation`, with the option bits for `SetOptions`.
    virtual HRESULT Command(short code) = 0;
    virtual HRESULT GetModified(short* modified) = 0;
    virtual HRESULT SetValue(VARIANT value) = 0;
    virtual HRESULT FormatValue(VARIANT value, BSTR* text) = 0;
};

/// What the grid asks of an editor that it does not implement; the comments say what `EditorExchange` holds.
enum class EditorOperation {
    Create = 0,  ///< A non-zero answer means that the client has put its own window into `window`.
    Created = 1,
    GetTextLength = 2,  ///< Out: a.
    GetText = 3,        ///< a: the size of the buffer at b.
    SetText = 4,        ///< b: the text.
    SetSelection = 5,   ///< a: a `SelectionMode`.
    SetModified = 6,    ///< a: the flag.
    Hide = 7,
    Show = 8,
    BeginEdit = 9,
    EndEdit = 10,
    Destroy = 11,
    BeforeSubclass = 12,
    Move = 13,          ///< a: whether to repaint; b: the rectangle in screen coordinates.
    SetMaxLength = 14,  ///< a: the length.
    IsModified = 15,    ///< Out: a.
    SetValue = 16,      ///< b: the text.
    SetOptions = 17,    ///< a: `editor_option` bits.
    Accept = 18,        ///< Tab or Enter was pressed.
    Escape = 19,        ///< Escape was pressed outside an edit.
};

namespace editor_option {
inline constexpr int Insert = 0x100;
inline constexpr int ReadOnly = 0x200;
}  // namespace editor_option

/// The bits of `EditorExchange::styleBits`.
namespace editor_style {
inline constexpr unsigned Center = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned SingleLine = 0x80;
inline constexpr unsigned Locked = 0x2000;
}  // namespace editor_style

/// The arguments and results of an `EditorOperation`.
struct EditorExchange {
    LRESULT result = 0;  ///< The client's own; `msg::GetEditorResult` reads it.
    HWND window = nullptr;
    HWND parent = nullptr;
    bool resident = false;  ///< The editor stays on the current cell between edits.
    unsigned styleBits = 0;
    int a = 0;
    void* b = nullptr;
};

/// A panel that the owner unfolds under the current row.
class ExpandObject {
public:
    virtual void Collapse() = 0;

protected:
    ~ExpandObject() = default;
};

}  // namespace vtl
