// A view's scroll bars. Each is a child window that consists of nothing but its own standard bar, since only those can
// be made flat.

#include <algorithm>

#include "framework/win32/gdi.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "grid/api/records.h"
#include "grid/window/grid_resources.h"
#include "grid/window/grid_wnd.h"
#include "grid/window/window_procedures.h"

namespace vtl {
namespace {

// For a child window, the menu argument of `CreateWindowExA` is its id.
constexpr INT_PTR HorizontalBarId = 52505;
constexpr INT_PTR VerticalBarId = 52506;

/// The system leaves out a horizontal bar that would fill its whole window, so that window has one more row of pixels
/// on top, which its region hides.
constexpr int HiddenTopRow = 1;

int StyleProperty(ScrollBar bar) { return bar == ScrollBar::Vertical ? WSB_PROP_VSTYLE : WSB_PROP_HSTYLE; }

/// A system metric, scaled as a bar of this thickness is against the standard one.
int ScaledMetric(int metric, int thickness, int thicknessMetric) {
    // With a standard width of 17, a bar 34 wide has a ratio of 2, so an arrow metric of 17
    // becomes 34. The fraction is cut off, not rounded.
    const float ratio = static_cast<float>(thickness) / static_cast<float>(GetSystemMetrics(thicknessMetric));
    return static_cast<int>(static_cast<float>(GetSystemMetrics(metric)) * ratio);
}

// The whole window, including its non-client part, expressed in the window's own client
// coordinates.
RECT OwnWindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return MapRect(rect, nullptr, window);
}

/// Every layout places the bars, and moving one draws it even when it stays where it is.
void Place(HWND window, const RECT& rect) {
    RECT present{};
    GetWindowRect(window, &present);
    // `MoveWindow` takes a child's position in its parent's client coordinates, so the present
    // place is converted before the two are compared.
    present = MapRect(present, nullptr, GetParent(window));
    if (!EqualRect(&present, &rect)) MoveWindow(window, rect.left, rect.top, Width(rect), Height(rect), TRUE);
}

// The window draws from its own origin, so the DC's origin is moved to the place and put back on
// return. The bar belongs to the non-client area, which is why that is the part printed.
void PrintAt(HWND window, HDC dc, const RECT& place) {
    const SavedDC saved{dc};
    OffsetViewportOrgEx(dc, place.left, place.top, nullptr);
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
}

}  // namespace

// A standard bar reports to the window that it sits on, which here is the bar window itself.
// Scroll messages are passed to the top view with the bar's window as `lParam`, so that the
// receiver can tell which bar moved. All other messages, and scroll messages after the view has
// let go, get the default handling.
LRESULT CALLBACK ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GridWnd* const view = message == WM_HSCROLL || message == WM_VSCROLL ? WindowObject<GridWnd>(window) : nullptr;
    if (!view) return DefWindowProcA(window, message, wParam, lParam);
    return GuardOr<LRESULT>(
        0, [&] { return view->TopView().HandleMessage(message, wParam, reinterpret_cast<LPARAM>(window)); });
}

// Makes whichever of the two bar windows is missing, so it can be called before every use. The
// windows start hidden and are placed later by the layout. The view's pointer is stored before any
// scrolling can happen, and the flat scroll bar library is initialized before its first property
// is set.
void GridWnd::CreateScrollBars() {
    for (const ScrollBar which : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
        Bar& bar = BarOf(which);
        if (bar.window) continue;
        const bool vertical = which == ScrollBar::Vertical;
        const auto id = reinterpret_cast<HMENU>(vertical ? VerticalBarId : HorizontalBarId);
        bar.window = OwnedWindow{CreateWindowExA(0, Resources().scrollBarClass.c_str(), nullptr,
                                                 WS_CHILD | (vertical ? WS_VSCROLL : WS_HSCROLL), 0, 0, bar.thickness,
                                                 bar.thickness, window_, id, Resources().module, nullptr)};
        const HWND window = bar.window.Get();
        SetWindowObject(window, this);
        InitializeFlatSB(window);
        FlatSB_SetScrollProp(window, StyleProperty(which), BarStyle(), FALSE);
    }
}

// Both bars are made together, even if one is asked for.
HWND GridWnd::EnsureBar(ScrollBar bar) {
    if (window_) CreateScrollBars();
    return BarWindow(bar);
}

int GridWnd::BarStyle() const { return UsesFlatScrollBars() ? FlatScrollBarStyle() : FSB_REGULAR_MODE; }

// The copy's next scroll-bar update gives the bar its range.
void GridWnd::CopyBar(const GridWnd& source, ScrollBar bar) {
    // A source bar that was never used leaves the copy's bar hidden and without a window.
    if (!source.BarWindow(bar)) return;
    ShowScrollBar(bar, source.IsBarShown(bar));
    SetScrollRange(bar, 0, 0, false);
}

int GridWnd::GetScrollPos(ScrollBar bar) {
    const HWND window = EnsureBar(bar);
    return window ? FlatSB_GetScrollPos(window, static_cast<int>(bar)) : 0;
}

void GridWnd::SetScrollPos(ScrollBar bar, int position, bool redraw) {
    const HWND window = EnsureBar(bar);
    if (!window) return;
    // Every paint sets the position, and drawing a bar can take longer than painting all the cells.
    std::optional<int>& drawn = BarOf(bar).drawnPosition;
    // A thumb that has only changed its size can wait for a paint that is due, as when rows are added one by one.
    if (drawn != position && GetScrollPos(bar) == position && GetUpdateRect(window_, nullptr, FALSE)) redraw = false;
    // The position is always stored, but drawn only if it differs from the one last drawn. After
    // drawing at 5, a second call with 5 draws nothing, and a call with 7 does.
    FlatSB_SetScrollPos(window, static_cast<int>(bar), position, redraw && drawn != position);
    // A position that was set without drawing leaves nothing remembered, so the next call that
    // asks for a redraw is not skipped as a repeat.
    drawn = redraw ? std::optional{position} : std::nullopt;
}

void GridWnd::SetScrollRange(ScrollBar bar, int minimum, int maximum, bool redraw) {
    // A new range changes the thumb even at the same position, so the remembered drawing no longer
    // counts.
    BarOf(bar).drawnPosition.reset();
    if (const HWND window = EnsureBar(bar))
        FlatSB_SetScrollRange(window, static_cast<int>(bar), minimum, maximum, redraw);
}

void GridWnd::SetScrollPage(ScrollBar bar, int page, bool redraw) {
    const HWND window = EnsureBar(bar);
    if (!window) return;
    // An unchanged page keeps the remembered position, which spares the next `SetScrollPos` a
    // needless drawing.
    if (std::exchange(BarOf(bar).page, page) != page) BarOf(bar).drawnPosition.reset();
    SCROLLINFO info{.cbSize = sizeof(info), .fMask = SIF_PAGE, .nPage = static_cast<UINT>(page)};
    FlatSB_SetScrollInfo(window, static_cast<int>(bar), &info, redraw);
}

// The order matters. The flag is set before the layout, which reads it to size the drawing area
// and place both bars. A bar is hidden before the others move, and shown only once it has its
// place. A view without a window ignores the call, so its flags stay false.
void GridWnd::ShowScrollBar(ScrollBar bar, bool show) {
    if (!window_ || IsBarShown(bar) == show) return;
    const HWND window = EnsureBar(bar);
    BarOf(bar).shown = show;
    if (!show) ShowWindow(window, SW_HIDE);
    LayoutScrollBars();
    if (!show) return;

    ShowWindow(window, SW_SHOW);
    // An indented bar does not cover the whole strip at the bottom, so the window under it has to
    // repaint the ends.
    if (bar == ScrollBar::Horizontal && (hBarLeftIndent != 0 || hBarRightIndent != 0)) {
        const RECT strip{outerRect_.left, outerRect_.bottom - HBarHeight(), outerRect_.right, outerRect_.bottom};
        if (window_) InvalidateRect(window_, &strip, TRUE);
    }
}

// The width is kept even when there is no window yet, and a bar made later starts with it. The
// arrows and the thumb grow in proportion, so the bar keeps its shape. Only the last property asks
// for a redraw, which makes the three changes appear at once.
void GridWnd::SetVScrollWidth(int width) {
    width = std::clamp(width, 0, MaxBarThickness);
    vertical_.thickness = width;
    const HWND window = EnsureBar(ScrollBar::Vertical);
    if (!window) return;
    FlatSB_SetScrollProp(window, WSB_PROP_CXVSCROLL, width, FALSE);
    FlatSB_SetScrollProp(window, WSB_PROP_CYVSCROLL, ScaledMetric(SM_CYVSCROLL, width, SM_CXVSCROLL), FALSE);
    FlatSB_SetScrollProp(window, WSB_PROP_CYVTHUMB, ScaledMetric(SM_CYVTHUMB, width, SM_CXVSCROLL), TRUE);
}

// The same along the other axis: the height is the thickness, and the widths of the arrows and the
// thumb are scaled against the standard height.
void GridWnd::SetHScrollHeight(int height) {
    height = std::clamp(height, 0, MaxBarThickness);
    horizontal_.thickness = height;
    const HWND window = EnsureBar(ScrollBar::Horizontal);
    if (!window) return;
    FlatSB_SetScrollProp(window, WSB_PROP_CYHSCROLL, height, FALSE);
    FlatSB_SetScrollProp(window, WSB_PROP_CXHSCROLL, ScaledMetric(SM_CXHSCROLL, height, SM_CYHSCROLL), FALSE);
    FlatSB_SetScrollProp(window, WSB_PROP_CXHTHUMB, ScaledMetric(SM_CXHTHUMB, height, SM_CYHSCROLL), TRUE);
}

// Initializing a flat bar again drops its properties, so the style and then the sizes have to be
// set after it. The bar's window must exist already. The size setters do not lay out the bars, so
// the layout can call this without looping.
void GridWnd::ApplyBarStyle(ScrollBar bar) {
    const HWND window = BarWindow(bar);
    const bool flat = UsesFlatScrollBars();
    if (flat) {
        UninitializeFlatSB(window);
        InitializeFlatSB(window);
    }
    FlatSB_SetScrollProp(window, StyleProperty(bar), BarStyle(), TRUE);
    if (flat && bar == ScrollBar::Vertical) SetVScrollWidth(VBarWidth());
    if (flat && bar == ScrollBar::Horizontal) SetHScrollHeight(HBarHeight());
}

// A right-to-left view has its vertical bar at the left edge.
int GridWnd::VBarLeft() const { return IsRightToLeft() ? outerRect_.left : outerRect_.right - VBarWidth(); }

// With an outer rectangle of 0, 0, 200, 100, both bars 17 thick, left-to-right layout and no
// indents, the vertical bar gets 183, 0, 200, 84 and the horizontal one 0, 82, 183, 100. The
// horizontal bar's first row is the hidden one, so 83 is its first visible row.
RECT GridWnd::BarPlace(ScrollBar bar) const {
    const RECT& outer = outerRect_;
    if (bar == ScrollBar::Vertical) {
        const int bottom = horizontal_.shown ? outer.bottom - HBarHeight() + 1 : outer.bottom;
        return {VBarLeft(), outer.top, VBarLeft() + VBarWidth(), bottom};
    }
    // The vertical bar and the right indent lie at the same end, so the larger of them counts, not
    // their sum. In a right-to-left view that end is on the left.
    const int farIndent = std::max(hBarRightIndent, vertical_.shown ? VBarWidth() : 0);
    const int left = outer.left + (IsRightToLeft() ? farIndent : hBarLeftIndent);
    const int width = Width(outer) - hBarLeftIndent - farIndent;
    return {left, outer.bottom - HBarHeight() - HiddenTopRow, left + width, outer.bottom};
}

void GridWnd::LayoutScrollBars() {
    if (!isRectangleView_) return;
    // The outer rectangle is unchanged, but the drawing area has to be worked out again from the
    // bars now shown.
    SetRect(outerRect_);
    if (horizontal_.shown) {
        ApplyBarStyle(ScrollBar::Horizontal);
        const RECT place = BarPlace(ScrollBar::Horizontal);
        Place(horizontal_.window.Get(), place);
        // Region coordinates start at the window's own corner, so starting at `HiddenTopRow` cuts
        // off just the extra row.
        GdiObject<HRGN> region{CreateRectRgn(0, HiddenTopRow, Width(place), Height(place))};
        // The window owns a region that it has accepted.
        if (SetWindowRgn(horizontal_.window.Get(), region.Get(), TRUE)) std::ignore = region.Detach();
    }
    if (vertical_.shown) {
        ApplyBarStyle(ScrollBar::Vertical);
        Place(vertical_.window.Get(), BarPlace(ScrollBar::Vertical));
        // A view narrower than its vertical bar hides the bar's window, although the bar still
        // counts as shown. `ShowVScrollBarWindow` can bring it back.
        ShowWindow(vertical_.window.Get(), Width(outerRect_) < VBarWidth() ? SW_HIDE : SW_SHOW);
    }
}

void GridWnd::ShowVScrollBarWindow() {
    if (!isRectangleView_ || !vertical_.shown) return;
    if (Width(outerRect_) < VBarWidth()) {
        // The drawing area's width is the outer width less the bar and the margins, so this holds
        // when the margins alone exceed the outer width. A left-to-right view 10 wide with a bar
        // of 17 and no margins has a width of -7 and goes on: its bar is placed from the left edge
        // and sticks out by 7.
        if (Width(viewRect_) < -VBarWidth()) return;
        const int bottom = outerRect_.bottom - (horizontal_.shown ? HBarHeight() : 0);
        Place(vertical_.window.Get(), {viewRect_.left, outerRect_.top, viewRect_.left + VBarWidth(), bottom});
    }
    ShowWindow(vertical_.window.Get(), SW_SHOW);
}

void GridWnd::InvalidateHBar() {
    if (horizontal_.window) InvalidateRect(horizontal_.window.Get(), nullptr, TRUE);
}

void GridWnd::PrintScrollBars(HDC dc) const {
    for (const ScrollBar bar : {ScrollBar::Vertical, ScrollBar::Horizontal}) {
        // The place is worked out from the view's rectangle, so the bar lands in the foreign DC
        // where the view's own coordinates put it.
        if (IsBarShown(bar)) PrintAt(BarWindow(bar), dc, BarPlace(bar));
    }
}

// A bar that is not shown keeps the record's initial values.
ScrollBarInfo GridWnd::GetScrollBarInfo() const {
    ScrollBarInfo info;
    if (vertical_.shown && vertical_.window) {
        info.vertical = vertical_.window.Get();
        info.verticalRect = OwnWindowRect(info.vertical);
    }
    if (horizontal_.shown && horizontal_.window) {
        info.horizontal = horizontal_.window.Get();
        info.horizontalRect = OwnWindowRect(info.horizontal);
        // The hidden row is left out, so a window 18 high is reported as a bar of 17.
        info.horizontalRect.top += HiddenTopRow;
    }
    return info;
}

}  // namespace vtl
