/*
 * Paints the combo's host window and answers the edit's colour request. Both ways of painting lay
 * out the geometry first and then fill from cached brushes. A brush is made on first use, from a
 * grid colour or the container's ambient colour, and kept until a Forget call drops it. Paint
 * leaves the text to the edit's own window except at design time, while PaintWithText draws the
 * text too. Focus, style and the open state decide whether the edit is coloured as selected.
 */
#include "controls/combo/combo_painter.h"

#include <olectl.h>

#include "controls/combo/combo_geometry.h"
#include "controls/combo/vtl_combo.h"
#include "controls/window/grid_port.h"
#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/api/appearance_messages.h"

namespace vtl {
namespace {

/// The system's drop-down arrow.
constexpr WORD ComboArrowBitmap = 32738;
// Used when the site gives no ambient background. The high bit marks an index of a system colour,
// not an RGB value, so it has to go through DeviceColour before a brush is made.
constexpr OLE_COLOR AmbientDefaultBack = 0x8000000F;

void FillWith(HDC dc, RECT rect, HBRUSH brush) { FillRect(dc, &rect, brush); }

}  // namespace

// A colour that cannot be translated becomes the system's window background, so callers need no
// error path.
COLORREF DeviceColour(OLE_COLOR colour) {
    COLORREF device = 0;
    return SUCCEEDED(OleTranslateColor(colour, nullptr, &device)) ? device : GetSysColor(COLOR_WINDOW);
}

// The ambient brush stays, since its colour comes from the container and not from the grid.
void ComboPainter::ForgetBrushes() {
    editBrush_ = {};
    focusedBrush_ = {};
}

void ComboPainter::ForgetAmbientBrush() { deadAreaBrush_ = {}; }

HBRUSH ComboPainter::EditBrush() {
    if (!editBrush_) {
        const OLE_COLOR back = combo_.Port().Perform(msg::GetEditorBackColor);
        editBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(DeviceColour(back)));
    }
    return editBrush_.Get();
}

HBRUSH ComboPainter::FocusedBrush() {
    if (!focusedBrush_) {
        const OLE_COLOR back = combo_.Port().Perform(msg::GetSelectedBackColor);
        focusedBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(DeviceColour(back)));
    }
    return focusedBrush_.Get();
}

// The ambient value is asked for as VT_I4, so the colour is read from lVal; if the site fails to
// answer, the default stands.
HBRUSH ComboPainter::DeadAreaBrush() {
    if (!deadAreaBrush_) {
        Variant ambient;
        OLE_COLOR back = AmbientDefaultBack;
        if (SUCCEEDED(combo_.Site().GetAmbient(DISPID_AMBIENT_BACKCOLOR, ambient, VT_I4))) {
            back = static_cast<OLE_COLOR>(ambient.lVal);
        }
        deadAreaBrush_ = GdiObject<HBRUSH>(CreateSolidBrush(DeviceColour(back)));
    }
    return deadAreaBrush_.Get();
}

// The null test matters: GetFocus answers null when this thread has no focus, which would equal a
// missing edit.
bool ComboPainter::HasFocusRect() const {
    return combo_.settings.IsList() && combo_.EditWindow() != nullptr && GetFocus() == combo_.EditWindow();
}

bool ComboPainter::ShowsSelected() const { return HasFocusRect() && !combo_.activity.open; }

// The painter keeps ownership of the returned brush, and the caller must not delete it. A disabled
// combo gets grey text, but its background still follows the selected state.
HBRUSH ComboPainter::ColourEdit(HDC dc) {
    const bool selected = ShowsSelected();
    COLORREF text = GetSysColor(COLOR_GRAYTEXT);
    if (combo_.IsEnabled()) {
        text = DeviceColour(selected ? combo_.Port().Perform(msg::GetSelectedForeColor)
                                     : combo_.Port().Perform(msg::GetEditorForeColor));
    }
    SetTextColor(dc, text);
    const HBRUSH brush = selected ? FocusedBrush() : EditBrush();
    // The colour behind the letters is read back from the brush, so it matches the fill without
    // asking the grid a second time.
    LOGBRUSH colour{};
    GetObjectA(brush, sizeof colour, &colour);
    SetBkColor(dc, colour.lbColor);
    return brush;
}

void ComboPainter::Paint(HDC dc) {
    combo_.Geometry().Layout();
    const ComboGeometry& at = combo_.Geometry();
    FillWith(dc, at.control, EditBrush());
    PaintFrame(dc);
    PaintButton(dc);
    if (combo_.settings.IsSimple()) {
        // In the simple style a strip lies between the edit portion and the list: with the portion
        // ending at 20 and a gap of 4, it covers 20 to 24.
        const RECT gap{0, at.editPortion.bottom, at.control.right, at.editPortion.bottom + at.GapHeight()};
        FillWith(dc, gap, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (HasFocusRect()) {
        // Just outside the edit rectangle, which the edit's own window covers.
        RECT focus = at.edit;
        InflateRect(&focus, 1, 1);
        DrawFocusRect(dc, &focus);
    }
    if (!combo_.IsDesignTime()) return;
    // A designer sees the control's name where the text would be.
    if (combo_.caption.IsEmpty()) combo_.caption = combo_.GetDisplayName();
    PaintText(dc, combo_.caption.Text(), DeviceColour(combo_.Port().Perform(msg::GetEditorForeColor)));
}

// At design time this draws the caption as it stands; filling in an empty one is left to Paint.
void ComboPainter::PaintWithText(HDC dc) {
    combo_.Geometry().Layout();
    FillWith(dc, combo_.Geometry().editPortion, EditBrush());
    PaintFrame(dc);
    const COLORREF colour =
        combo_.IsEnabled() ? DeviceColour(combo_.Port().Perform(msg::GetEditorForeColor)) : GetSysColor(COLOR_GRAYTEXT);
    const RcString text = combo_.IsDesignTime() ? combo_.caption : combo_.EditText();
    PaintText(dc, text.Text(), colour);
    PaintButton(dc);
}

void ComboPainter::PaintFrame(HDC dc) {
    RECT frame = combo_.Geometry().editPortion;
    // Without a border the whole portion takes the container's background, and the edit rectangle
    // gets its own colour from the edit window or from PaintText.
    if (combo_.BorderStyle() == 0) return FillWith(dc, frame, DeadAreaBrush());
    FillWith(dc, frame, EditBrush());
    if (combo_.appearance == 1) {
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        return;
    }
    // The flat border is two lines of one pixel. For a portion of 100 by 20 the black line follows
    // the outside and the second one the rectangle from 1,1 to 99,19.
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&frame, -1, -1);
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
}

void ComboPainter::PaintButton(HDC dc) {
    RECT button = combo_.Geometry().button;
    if (IsEmpty(button)) return;
    if (!combo_.IsEnabled()) {
        DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE | DFCS_ADJUSTRECT);
        return;
    }
    const bool pressed = combo_.activity.buttonPressed;
    if (combo_.appearance != 1) {
        // Growing the rectangle and then moving its left edge by 2 leaves that edge one pixel
        // further right: a left of 80 goes to 79 and then 81, while the other three sides stay one
        // pixel out.
        InflateRect(&button, 1, 1);
        button.left += 2;
    }
    const bool flat = pressed || combo_.appearance == 0;
    // BF_ADJUST shrinks the rectangle to the inside of the edge, and the fill, the centring and
    // the clipping below depend on that.
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST | (flat ? BF_FLAT : 0));
    FillWith(dc, button, GetSysColorBrush(COLOR_BTNFACE));

    // The arrow is loaded once and kept. If the load fails it is tried again at the next paint,
    // and if the size cannot be read, the -1 in arrowSize_ keeps the arrow from being drawn.
    if (!arrow_) {
        arrow_ = GdiObject<HBITMAP>(LoadBitmapA(nullptr, MAKEINTRESOURCEA(ComboArrowBitmap)));
        BITMAP info{};
        if (arrow_ && GetObjectA(arrow_.Get(), sizeof info, &info)) arrowSize_ = {info.bmWidth, info.bmHeight};
    }
    if (!arrow_ || arrowSize_.cx < 0) return;
    // A pressed button moves its arrow down and right by one pixel: an arrow 8 wide in an inside
    // of 16 starts at 4, or at 5 while pressed.
    const int shift = pressed ? 1 : 0;
    const int left = button.left + (Width(button) - arrowSize_.cx) / 2 + shift;
    const int top = button.top + (Height(button) - arrowSize_.cy) / 2 + shift;
    const BitmapDC memory(dc, arrow_.Get());
    const SavedDC saved(dc);
    // An arrow larger than the button is cut at its inside, and the saved state gives the caller
    // its own clipping back.
    IntersectClipRect(dc, button.left, button.top, button.right, button.bottom);
    BitBlt(dc, left, top, arrowSize_.cx, arrowSize_.cy, memory.Get(), 0, 0, SRCCOPY);
}

void ComboPainter::PaintText(HDC dc, const char* text, COLORREF colour) {
    RECT area = combo_.Geometry().edit;
    FillWith(dc, area, EditBrush());
    const SelectedObject font(dc, combo_.EditFont());
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    const UINT format = DT_SINGLELINE | DT_VCENTER | (combo_.settings.rightToLeft ? DT_RIGHT : 0);
    DrawTextA(dc, text, -1, &area, format);
}

}  // namespace vtl
