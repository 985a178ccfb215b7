#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// A control answers this with a new object of its own identity.
inline constexpr IID IID_CellStyleQuery{0x8b52d6c4, 0x1f3a, 0x4e79, {0xa6, 0x0d, 0x73, 0xc9, 0x24, 0xbe, 0x58, 0x1f}};

/// Tells how a cell would look, whether or not it is in view.
struct ICellStyleQuery : IUnknown {
    /// Chooses the cell. The split and the column's position in it count from 0. The row's parity picks the even or
    /// odd style, and the application is asked for a row's style only when split or row differ from the last call's.
    /// `bookmark` goes to the style events, and `text` is what the conditional styles are matched against.
    /// A cell that does not exist, or is hidden, has a style of zeros.
    STDMETHOD(Query)(WORD split, LONG row, LONG position, const VARIANT* bookmark, BSTR text) = 0;

    // The properties of `Style` for that cell; 0 or Empty when they cannot be read. The caller clears a VARIANT.
    STDMETHOD_(LONG, GetForeColor)() = 0;
    STDMETHOD_(LONG, GetBackColor)() = 0;
    STDMETHOD_(void, GetFont)(VARIANT* font) = 0;
    STDMETHOD_(LONG, GetAlignment)() = 0;
    STDMETHOD_(LONG, GetVerticalAlignment)() = 0;
    STDMETHOD_(BOOL, GetLocked)() = 0;
    STDMETHOD_(BOOL, GetWrapText)() = 0;
    STDMETHOD_(BOOL, GetTransparentForegroundPicture)() = 0;
    STDMETHOD_(void, GetForegroundPicture)(VARIANT* picture) = 0;
    STDMETHOD_(void, GetBackgroundPicture)(VARIANT* picture) = 0;
    STDMETHOD_(LONG, GetForegroundPicturePosition)() = 0;
    STDMETHOD_(LONG, GetBackgroundPictureDrawMode)() = 0;
};

}  // namespace vtl
