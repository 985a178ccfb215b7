#pragma once

#include "framework/win32/gdi.h"

namespace vtl {

class VtlCombo;

/// Draws the edit portion's frame, the button and, at design time, the caption; and colours the edit.
class ComboPainter {
public:
    explicit ComboPainter(VtlCombo& combo) : combo_(combo) {}

    void Paint(HDC dc);
    /// For printing and metafiles, where the edit cannot draw itself.
    void PaintWithText(HDC dc);
    /// The answer to the edit's colour request.
    HBRUSH ColourEdit(HDC dc);
    /// The brushes are made again for the next colours.
    void ForgetBrushes();
    /// The dead area is made again for the container's next colour.
    void ForgetAmbientBrush();

private:
    void PaintFrame(HDC dc);
    void PaintButton(HDC dc);
    void PaintText(HDC dc, const char* text, COLORREF colour);
    HBRUSH EditBrush();
    HBRUSH FocusedBrush();
    HBRUSH DeadAreaBrush();
    /// Colours of a list-style combo that has the focus but is closed, which shows its text as selected.
    bool ShowsSelected() const;
    /// A list-style combo with the focus in its edit, open or closed.
    bool HasFocusRect() const;

    VtlCombo& combo_;
    GdiObject<HBRUSH> editBrush_;
    GdiObject<HBRUSH> focusedBrush_;
    GdiObject<HBRUSH> deadAreaBrush_;
    GdiObject<HBITMAP> arrow_;
    SIZE arrowSize_{-1, -1};
};

/// A colour of a property as a device colour.
COLORREF DeviceColour(OLE_COLOR colour);

}  // namespace vtl
