/*
 * Keeps a view's link to its window, its geometry, its cursor and its route to the owner. A view
 * is either a whole window, whose rectangles come from the system, or a rectangle inside one,
 * whose rectangles are stored by `SetRect`; most geometry and painting code branches on that.
 * Messages reach a view through the pointer stored in its window, while notifications and brush
 * requests climb to the top view first. The scroll bars' shown flags and thicknesses feed into the
 * drawing area, so a change to them calls for a new `SetRect`.
 */
#include "grid/window/grid_wnd.h"

#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"
#include "grid/api/owner_requests.h"
#include "grid/input/input_source.h"
#include "grid/window/window_procedures.h"

namespace vtl {
namespace {

// `LineTo` leaves out its end point, which matches the exclusive right edge of the rectangle.
void DrawHorizontalLine(HDC dc, const RECT& across, int y) {
    MoveToEx(dc, across.left, y, nullptr);
    LineTo(dc, across.right, y);
}

}  // namespace

GridWnd::GridWnd(HWND window, bool ownsWindowLong, GridWnd* parentView) : parentView_(parentView) {
    vertical_.thickness = GetSystemMetrics(SM_CXVSCROLL);
    horizontal_.thickness = GetSystemMetrics(SM_CYHSCROLL);
    SetWindow(window, ownsWindowLong);
}

// The copy shares the window but does not own its window long, so messages keep going to the
// source. Bar windows are not shared: `CopyBar` makes new ones, and the thicknesses are set before
// it because the new windows and the layout use them.
GridWnd::GridWnd(const GridWnd& source)
    : font(source.font),
      hBarLeftIndent(source.hBarLeftIndent),
      hBarRightIndent(source.hBarRightIndent),
      notifiesParent(source.notifiesParent),
      window_(source.window_),
      parentView_(source.parentView_),
      isRectangleView_(source.isRectangleView_),
      outerRect_(source.outerRect_),
      viewRect_(source.viewRect_),
      margins_(source.margins_) {
    vertical_.thickness = source.vertical_.thickness;
    horizontal_.thickness = source.horizontal_.thickness;
    CopyBar(source, ScrollBar::Horizontal);
    if (source.copiesVerticalBar) CopyBar(source, ScrollBar::Vertical);
}

GridWnd::~GridWnd() { DetachFromWindow(); }

// Each bar window loses its pointer to this view before it is destroyed, so scroll messages that
// arrive during the destruction find no view.
void GridWnd::DetachFromWindow() {
    SetWindow(nullptr, false);
    for (Bar* bar : {&horizontal_, &vertical_}) {
        bar->shown = false;
        if (bar->window) SetWindowObject(bar->window.Get(), nullptr);
        bar->window.Clear();
    }
}

void GridWnd::SetWindow(HWND window, bool ownsWindowLong) {
    // The old window must stop pointing here before it is replaced, or it would go on routing
    // messages to this view.
    if (ownsWindowLong_) SetWindowObject(window_, nullptr);
    window_ = window;
    // A null window is never owned, whatever the caller passes.
    ownsWindowLong_ = window && ownsWindowLong;
    if (!ownsWindowLong_) return;
    SetWindowObject(window_, this);
    // Owning the window makes this a window view again; the next `SetRect` turns it into a
    // rectangle view.
    isRectangleView_ = false;
}

bool GridWnd::RouteMessage(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GridWnd* const view = WindowObject<GridWnd>(window);
    if (view) result = view->HandleMessage(message, wParam, lParam);
    return view != nullptr;
}

LRESULT GridWnd::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window_ ? DefWindowProcA(window_, message, wParam, lParam) : 0;
}

GridWnd& GridWnd::TopView() { return parentView_ ? parentView_->TopView() : *this; }

RECT GridWnd::GetClientRect() const {
    RECT client = viewRect_;
    if (!isRectangleView_) ::GetClientRect(window_, &client);
    return client;
}

RECT GridWnd::GetWindowRect() const {
    RECT outer = outerRect_;
    if (!isRectangleView_) ::GetWindowRect(window_, &outer);
    return outer;
}

// Takes the shown bars off first, then the margins. With an outer rectangle of 0, 0, 200, 100,
// both bars 17 thick, left-to-right layout and a top margin of 20, the drawing area is 0, 20, 183,
// 83. The area can turn out with a negative width when the view is narrower than its bar.
void GridWnd::SetRect(const RECT& outer) {
    isRectangleView_ = true;
    viewRect_ = outerRect_ = outer;
    if (horizontal_.shown) viewRect_.bottom -= HBarHeight();
    if (vertical_.shown && IsRightToLeft()) viewRect_.left += VBarWidth();
    if (vertical_.shown && !IsRightToLeft()) viewRect_.right -= VBarWidth();
    viewRect_.left += margins_.left;
    viewRect_.top += margins_.top;
    viewRect_.right -= margins_.right;
    viewRect_.bottom -= margins_.bottom;
}

void GridWnd::SetMargins(const RECT& margins) {
    margins_ = margins;
    SetRect(GetWindowRect());
}

bool GridWnd::PtInView(int x, int y) const { return Contains(GetClientRect(), {x, y}); }

void GridWnd::Invalidate(const RECT* rect, bool erase) {
    if (!window_) return;
    // A rectangle view must not pass null on, since that would invalidate the whole window. The
    // request is cut down to the drawing area, and dropped if nothing of it remains.
    RECT area = viewRect_;
    if (!isRectangleView_) {
        InvalidateRect(window_, rect, erase);
    } else if (rect ? IntersectRect(&area, rect, &viewRect_) : !IsEmpty(area)) {
        InvalidateRect(window_, &area, erase);
    }
}

// The selected objects, the background mode and the narrowed clip region stay in the DC, so a
// caller that needs the earlier state has to save it.
void GridWnd::PrepareDC(HDC dc) {
    SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    if (const HBRUSH background = GetBackgroundBrush(dc)) SelectObject(dc, background);
    SetBkMode(dc, TRANSPARENT);
    if (isRectangleView_) IntersectClipRect(dc, viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom);
}

void GridWnd::PaintToDC(HDC dc) {
    PrePaint(dc);
    Paint(nullptr, dc);
    PrintScrollBars(dc);
}

void GridWnd::PaintSizeBox(HDC dc) {
    // With no margins and at most one bar, there is neither a band nor a corner to fill.
    if (margins_.top == 0 && margins_.bottom == 0 && !(horizontal_.shown && vertical_.shown)) return;
    const HBRUSH brush = GetSysColorBrush(COLOR_SCROLLBAR);
    const SelectedObject pen{dc, GetStockObject(BLACK_PEN)};
    const RECT& outer = outerRect_;

    if (horizontal_.shown && horizontal_.window) InvalidateRect(horizontal_.window.Get(), nullptr, FALSE);
    if (horizontal_.shown || vertical_.shown) {
        const int left = VBarLeft();
        const RECT corner{left, outer.bottom - HBarHeight(), left + VBarWidth(), outer.bottom};
        FillRect(dc, &corner, brush);
    }
    if (margins_.top != 0) {
        const RECT band{outer.left, outer.top, outer.right, outer.top + margins_.top};
        FillRect(dc, &band, brush);
        // The bottom edge is exclusive, so the line takes the band's last row. The line of the
        // lower band takes its first row, which puts both next to the drawing area.
        DrawHorizontalLine(dc, band, band.bottom - 1);
    }
    if (margins_.bottom != 0) {
        const RECT band{outer.left, outer.bottom - margins_.bottom, outer.right, outer.bottom};
        FillRect(dc, &band, brush);
        DrawHorizontalLine(dc, band, band.top);
    }
}

// The top view decides who is asked: its parent window when it notifies the parent, otherwise its
// own window. The result is null when the top view has no window, and `PrepareDC` then keeps the
// DC's brush.
HBRUSH GridWnd::GetBackgroundBrush(HDC dc) {
    const GridWnd& top = TopView();
    if (!top.window_) return nullptr;
    if (!top.notifiesParent) return WindowTarget{top.window_}.Send(msg::GetBackgroundBrush, dc, top.window_);
    constexpr GridMessage<HBRUSH(HDC, HWND)> AskParent{WM_CTLCOLORMSGBOX};
    return WindowTarget{GetParent(top.window_)}.Send(AskParent, dc, top.window_);
}

void GridWnd::NotifyOwner(Notification code) {
    const GridWnd& top = TopView();
    if (!top.window_) return;
    // The control id and the code travel in one word, as WM_COMMAND expects, and both routes carry
    // the same value.
    const WPARAM packed = PackNotification(GetDlgCtrlID(top.window_), code);
    if (!top.notifiesParent) return WindowTarget{top.window_}.Send(msg::Notify, packed, top.window_);
    constexpr GridMessage<void(WPARAM, HWND)> TellParent{WM_COMMAND};
    WindowTarget{GetParent(top.window_)}.Send(TellParent, packed, top.window_);
}

void GridWnd::SetCursor(HCURSOR cursor, CursorKind kind, bool deferred) {
    viewCursor_ = cursor;
    cursorKind_ = kind;
    if (!deferred) ::SetCursor(cursor);
}

bool GridWnd::ApplyCursor() {
    if (cursorKind_ == CursorKind::None) return false;
    ::SetCursor(viewCursor_);
    return true;
}

void GridWnd::OverrideCursor(HCURSOR cursor, CursorKind kind) {
    // The cursor is saved at the first override only. If an arrow is overridden twice in a row,
    // one `RestoreCursor` brings the arrow back.
    if (!std::exchange(cursorOverridden_, true)) savedCursor_ = GetCursor();
    SetCursor(cursor, kind, false);
}

void GridWnd::RestoreCursor() {
    if (!std::exchange(cursorOverridden_, false)) return;
    // With the kind at None, `ApplyCursor` declines until the view sets a cursor again.
    cursorKind_ = CursorKind::None;
    ::SetCursor(savedCursor_);
}

void GridWnd::UpdateCursorAtPointer() {
    const POINT pointer = Input().PointerPosition();
    const HWND window = WindowFromPoint(pointer);
    // Another thread's window, such as another program's where a drag ended, would keep this one waiting while it is
    // busy; the system gives it its cursor at the next move anyway.
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return;
    const WindowTarget target{window};
    // WM_SETCURSOR carries the hit code in its low word, so the window has to be asked for it
    // first.
    const WORD hit = LOWORD(target.Deliver(WM_NCHITTEST, 0, PointToLParam(pointer)));
    if (hit != HTNOWHERE) target.Deliver(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace vtl
