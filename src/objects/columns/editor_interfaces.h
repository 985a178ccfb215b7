#pragma once

#include "framework/win32/platform.h"

// What a control offers so that it can edit the cells of a column. `ExternalEditorWrapper` describes the operations.

namespace vtl {

/// The older version, which the editor controls of other components have.
struct CellEditorInterface : IUnknown {
    /// `window` brings the window that the editor is to report to, and takes the one in which the user types.
    STDMETHOD(Create)(short column, HWND* window) = 0;
    STDMETHOD(GetTextLength)(short* length) = 0;
    STDMETHOD(GetText)(short maxLength, BSTR* text) = 0;
    STDMETHOD(SetText)(BSTR text) = 0;
    STDMETHOD(SetModified)(short modified) = 0;
    STDMETHOD(SetMaxLength)(short length) = 0;
    STDMETHOD(Select)(short mode) = 0;
    STDMETHOD(Show)() = 0;
    STDMETHOD(Hide)() = 0;
    STDMETHOD(Move)(LONG left, LONG top, LONG right, LONG bottom) = 0;
    STDMETHOD(Command)(short code) = 0;
    STDMETHOD(GetModified)(short* modified) = 0;
};

/// The newer version, which the combo has. Its editor can hold a value apart from the text that it shows.
struct ComboEditLinkInterface : CellEditorInterface {
    STDMETHOD(GetValue)(VARIANT* value) = 0;
    STDMETHOD(SetValue)(VARIANT value) = 0;
    STDMETHOD(FormatValue)(VARIANT value, BSTR* text) = 0;
};

}  // namespace vtl

__CRT_UUID_DECL(vtl::CellEditorInterface, 0x2f94c7a0, 0x6e1b, 0x4a38, 0x85, 0xd2, 0x0b, 0x47, 0xe9, 0x6c, 0xf1, 0x3a)
__CRT_UUID_DECL(vtl::ComboEditLinkInterface, 0x2f94c7a1, 0x6e1b, 0x4a38, 0x85, 0xd2, 0x0b, 0x47, 0xe9, 0x6c, 0xf1, 0x3a)
