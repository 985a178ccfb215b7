/*
 * Shows one recorded page in a child window and lets the user scroll and magnify it. ShowPage
 * plays the page into a metafile, and painting replays that metafile, so zooming and scrolling
 * need no paginator. The size and place of the sheet are worked out afresh from the paper, the
 * zoom, the client area and the scroll positions whenever they are needed. Keys and the wheel
 * either scroll here or go out through the command callback, which is how pages are turned and the
 * zoom is changed.
 */
#include "companions/print/preview/page_view.h"

#include "companions/print/pages/page_painter.h"
#include "companions/print/pages/paginator.h"
#include "companions/print/report_failure.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

// In pixels.
constexpr int Surround = 16;
constexpr int ShadowOffset = 3;
constexpr int ScrollStep = 40;

constexpr int FullSize = 100;
/// The page is drawn so many times too large and then shrunk, which spaces small text evenly.
constexpr int Oversampling = 2;

/// The frame, in hundredths of a millimetre, of a metafile that has one pixel for each twip of the paper.
RECT FrameOf(HDC reference, SIZE paper) {
    constexpr int PerMillimetre = 100;
    const auto cap = [&](int index) { return GetDeviceCaps(reference, index); };
    // On a screen 508 mm and 1920 pixels wide, paper of 12240 twips gives 12240 * 50800 / 1920 =
    // 323850, which is the width of 12240 such pixels.
    return {0, 0, MulDiv(paper.cx, cap(HORZSIZE) * PerMillimetre, cap(HORZRES)),
            MulDiv(paper.cy, cap(VERTSIZE) * PerMillimetre, cap(VERTRES))};
}

/// Fills `rect`, and keeps later drawing out of it.
void FillOnce(HDC dc, const RECT& rect, int systemColor) {
    FillRect(dc, &rect, GetSysColorBrush(systemColor));
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

PageView::PageView(HWND parent, std::function<void(int)> onCommand)
    : onCommand_(std::move(onCommand)),
      window_(CreateWindowExA(WS_EX_CLIENTEDGE, WC_STATICA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent,
                              nullptr, nullptr, nullptr)),
      pixelsPerInch_(GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSY)) {
    // The subclass keeps a bare pointer to this object, so the object must stay at its address for
    // as long as the window gets messages.
    Ensure(window_ && SetWindowSubclass(window_, WindowProc, 0, reinterpret_cast<DWORD_PTR>(this)),
           ReportResult::CannotInitialize);
}

void PageView::ShowPage(Paginator& pages, int page) {
    paper_ = pages.Plan().geometry.paper;
    const WindowDC screen(nullptr);
    const RECT frame = FrameOf(screen.Get(), paper_);
    const HDC recorder = CreateEnhMetaFileA(screen.Get(), nullptr, &frame, nullptr);
    Ensure(recorder != nullptr, ReportResult::MetafileFailed);
    {
        // The recording is closed even when painting the page throws, so the recorder does not
        // leak.
        const ScopeExit finish([&] { page_ = Recording(CloseEnhMetaFile(recorder)); });
        PaintPage(recorder, pages, page);
    }
    Ensure(static_cast<bool>(page_), ReportResult::MetafileFailed);
    // This also invalidates the window. Scrolling to the top would not do so when the view is
    // already there, and the former page would stay visible.
    UpdateScrollBars();
    Scroll(SB_VERT, SB_TOP);
}

void PageView::SetZoom(std::optional<int> percent) {
    zoom_ = percent;
    UpdateScrollBars();
}

int PageView::Zoom() const {
    // For a fitted page the percentage is derived from its height: 528 pixels for 15840 twips at
    // 96 pixels per inch are 528 * 144000 / (15840 * 96) = 50.
    return zoom_.value_or(MulDiv(SheetPixels().cy, FullSize * TwipsPerInch, paper_.cy * pixelsPerInch_));
}

SIZE PageView::ClientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

SIZE PageView::SheetPixels() const {
    const auto scaled = [&](int pixels, int twips) {
        return SIZE{std::max(MulDiv(paper_.cx, pixels, twips), 1), std::max(MulDiv(paper_.cy, pixels, twips), 1)};
    };
    if (zoom_) return scaled(*zoom_ * pixelsPerInch_, FullSize * TwipsPerInch);
    const SIZE client = ClientSize();
    // The height is tried first, and the width decides if the sheet would then be too wide. Letter
    // paper of 12240 by 15840 twips in a client area of 400 by 700 would be 516 pixels wide by
    // height, but 368 are free, so it becomes 368 by 476. A window smaller than its margins still
    // gives a sheet of at least one pixel.
    const SIZE byHeight = scaled(client.cy - 2 * Surround, paper_.cy);
    return byHeight.cx <= client.cx - 2 * Surround ? byHeight : scaled(client.cx - 2 * Surround, paper_.cx);
}

/// A sheet that fits is centred.
RECT PageView::SheetRect() const {
    const SIZE sheet = SheetPixels();
    const SIZE client = ClientSize();
    const auto start = [&](int bar, int room) {
        // A sheet too large to be centred starts one margin in at position 0 and moves against the
        // scroll position.
        return room >= 2 * Surround ? room / 2 : Surround - GetScrollPos(window_, bar);
    };
    const POINT corner{start(SB_HORZ, client.cx - sheet.cx), start(SB_VERT, client.cy - sheet.cy)};
    return {corner.x, corner.y, corner.x + sheet.cx, corner.y + sheet.cy};
}

void PageView::UpdateScrollBars() {
    // A bar that comes or goes resizes the window and brings us here again, so the sizes are read afresh for each.
    for (const auto& [bar, length] : {std::pair{SB_HORZ, &SIZE::cx}, {SB_VERT, &SIZE::cy}}) {
        // The range counts the sheet with both margins and is inclusive, hence the -1. A sheet of
        // 1000 pixels in a client area of 600 scrolls up to 432, which leaves 16 pixels behind its
        // end. A fitted page has the range 0, which hides the bar.
        const SCROLLINFO info{.cbSize = sizeof info,
                              .fMask = SIF_RANGE | SIF_PAGE,
                              .nMax = zoom_ ? static_cast<int>(SheetPixels().*length) + 2 * Surround - 1 : 0,
                              .nPage = static_cast<UINT>(ClientSize().*length)};
        SetScrollInfo(window_, bar, &info, TRUE);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

bool PageView::Scroll(int bar, int request) {
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_ALL};
    if (!GetScrollInfo(window_, bar, &info)) return false;
    const int former = info.nPos;
    // The left and right requests have the same values as the up and down ones, so these cases
    // serve both bars. The thumb position is read from the scroll info because the message carries
    // just 16 bits of it.
    switch (request) {
        case SB_LINEUP: info.nPos -= ScrollStep; break;
        case SB_LINEDOWN: info.nPos += ScrollStep; break;
        case SB_PAGEUP: info.nPos -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: info.nPos += static_cast<int>(info.nPage); break;
        case SB_TOP: info.nPos = 0; break;
        case SB_THUMBTRACK: info.nPos = info.nTrackPos; break;
    }
    info.fMask = SIF_POS;
    // Windows clamps the position and returns the one it has set, so an attempt to pass either end
    // counts as no move. OnWheel relies on that to turn the page.
    const bool moved = SetScrollInfo(window_, bar, &info, TRUE) != former;
    if (moved) InvalidateRect(window_, nullptr, FALSE);
    return moved;
}

void PageView::Paint() const {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    const ScopeExit end([&] { EndPaint(window_, &paint); });
    // Painting goes from front to back, and what is done is clipped out before the next layer. As
    // the background is not erased beforehand, this keeps the window from flickering.
    RECT sheet = SheetRect();
    if (RECT part; IntersectRect(&part, &sheet, &paint.rcPaint)) PaintSheet(dc, sheet, part);
    ExcludeClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    InflateRect(&sheet, 1, 1);
    FillOnce(dc, sheet, COLOR_3DDKSHADOW);
    // The shadow is the frame's rectangle moved down and right, of which just the strip outside
    // the frame is still open to drawing.
    OffsetRect(&sheet, ShadowOffset, ShadowOffset);
    FillOnce(dc, sheet, COLOR_3DDKSHADOW);
    FillOnce(dc, paint.rcPaint, COLOR_APPWORKSPACE);
}

void PageView::PaintSheet(HDC dc, const RECT& sheet, const RECT& part) const {
    const SIZE size{Width(part) * Oversampling, Height(part) * Oversampling};
    const OwnedDC canvas(CreateCompatibleDC(dc));
    // The bitmap is made for the window's context, since a new memory context holds a monochrome
    // one. It covers the part to be repainted, not the whole sheet.
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, size.cx, size.cy));
    const SelectedObject selected(canvas.Get(), bitmap.Get());
    PatBlt(canvas.Get(), 0, 0, size.cx, size.cy, WHITENESS);
    const RECT enlarged{(sheet.left - part.left) * Oversampling, (sheet.top - part.top) * Oversampling,
                        (sheet.right - part.left) * Oversampling, (sheet.bottom - part.top) * Oversampling};
    if (page_) PlayEnhMetaFile(canvas.Get(), page_.Get(), &enlarged);
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE mode requires the brush origin to be set again after it is chosen.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, part.left, part.top, Width(part), Height(part), canvas.Get(), 0, 0, size.cx, size.cy, SRCCOPY);
}

void PageView::OnKey(WPARAM key) {
    switch (key) {
        case VK_UP: Scroll(SB_VERT, SB_LINEUP); break;
        case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); break;
        case VK_LEFT: Scroll(SB_HORZ, SB_LINELEFT); break;
        case VK_RIGHT: Scroll(SB_HORZ, SB_LINERIGHT); break;
        case VK_HOME: onCommand_(vnlMenuFirstPage); break;
        case VK_PRIOR: onCommand_(vnlMenuPreviousPage); break;
        case VK_NEXT: onCommand_(vnlMenuNextPage); break;
        case VK_END: onCommand_(vnlMenuLastPage); break;
        case VK_ADD:
        case VK_OEM_PLUS: onCommand_(vnlMenuZoomIn); break;
        case VK_SUBTRACT:
        case VK_OEM_MINUS: onCommand_(vnlMenuZoomOut); break;
    }
}

/// The wheel scrolls, and at the edge of the sheet turns the page.
void PageView::OnWheel(WPARAM wParam) {
    wheelTurn_ += GET_WHEEL_DELTA_WPARAM(wParam);
    if (std::abs(wheelTurn_) < WHEEL_DELTA) return;
    // Fine wheels send fractions of a notch: three turns of 40 make one step of 120. Whatever
    // exceeds the notch is dropped with the reset.
    const bool up = std::exchange(wheelTurn_, 0) > 0;
    if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) return onCommand_(up ? vnlMenuZoomIn : vnlMenuZoomOut);
    if (!Scroll(SB_VERT, up ? SB_LINEUP : SB_LINEDOWN)) onCommand_(up ? vnlMenuPreviousPage : vnlMenuNextPage);
}

std::optional<LRESULT> PageView::OnMessage(UINT message, WPARAM wParam) {
    switch (message) {
        // Without this answer the dialog would take the arrow keys for moving the focus.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return TRUE;
        case WM_PAINT: Paint(); return 0;
        case WM_SIZE: UpdateScrollBars(); return 0;
        case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
        case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
        case WM_KEYDOWN: OnKey(wParam); return 0;
        case WM_MOUSEWHEEL: OnWheel(wParam); return 0;
        default: return std::nullopt;
    }
}

LRESULT PageView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR view) {
    // The class is only borrowed: a static control would let the mouse through, also on its scroll bars.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, WindowProc, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    const auto handled = GuardOr(std::optional<LRESULT>(0),
                                 [&] { return reinterpret_cast<PageView*>(view)->OnMessage(message, wParam); });
    return handled ? *handled : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vtl
