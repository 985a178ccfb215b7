#include "grid/tips/tip_window.h"

#include "framework/graphics/wrapped_text.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/owner_requests.h"
#include "grid/input/input_source.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "grid/window/owner_link.h"
#include "grid/window/popup_animation.h"
#include "grid/window/window_procedures.h"

namespace vtl {

LRESULT CALLBACK CellTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TipWindow::Route(window, message, wParam, lParam);
}

LRESULT CALLBACK ScrollTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TipWindow::Route(window, message, wParam, lParam);
}

LRESULT TipWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardOr<LRESULT>(0, [&] {
        TipWindow* const tip = WindowObject<TipWindow>(window);
        if (!tip) return DefWindowProcA(window, message, wParam, lParam);
        const Grid::Call call{tip->grid_};
        return tip->HandleMessage(window, message, wParam, lParam);
    });
}

LRESULT TipWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: OnTimer(); return 0;
        case WM_ERASEBKGND: Erase(reinterpret_cast<HDC>(wParam)); return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            const ScopeExit end{[&] { EndPaint(window, &paint); }};
            Paint(dc);
            return 0;
        }
        // The default handling of WM_PRINT comes here too.
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); break;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: OnButtonDown(message, wParam, PointFromLParam(lParam)); return 0;
        // The window goes with its owner, which a grid that has been given another parent outlives.
        case WM_NCDESTROY: std::ignore = window_.Detach(); break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void TipWindow::Erase(HDC dc) const {
    RECT client{};
    GetClientRect(Window(), &client);
    FillRect(dc, &client, grid_.Gdi().GetBrush(style_.GetBackColor()));
}

bool TipWindow::EnsureWindow() {
    if (!window_ && !destroyed_ && grid_.Window()) {
        window_ = OwnedWindow{CreateWindowExA(WS_EX_TOOLWINDOW, className_.c_str(), nullptr, WS_POPUP | WS_BORDER, 0, 0,
                                              0, 0, grid_.Window(), nullptr, Resources().module, nullptr)};
        if (window_) SetWindowObject(Window(), this);
    }
    return Window() != nullptr;
}

void TipWindow::Destroy() {
    destroyed_ = true;
    if (window_) SetWindowObject(Window(), nullptr);
    window_.Clear();
}

void TipWindow::SetContent(const GridStyle& style, std::string text) {
    style_.Assign(style);
    text_ = std::move(text);
}

void TipWindow::ShowAt(const RECT& place) {
    const AnimationSettings animation = grid_.OwnWindow().Send(msg::GetAnimation);
    if (!window_) return;
    // A tip that follows the thumb only moves.
    const AnimationSettings applied = IsWindowVisible(Window()) ? AnimationSettings{} : animation;
    ShowPopup(Window(), HWND_TOPMOST, place, applied, DirectionOf(animation));
    if (window_) RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TipWindow::HideWindow() {
    if (!window_) return;
    KillTimer(Window(), timerId_);
    if (!IsWindowVisible(Window())) return;
    const AnimationSettings animation = grid_.OwnWindow().Send(msg::GetAnimation);
    if (window_) HidePopup(Window(), animation, DirectionOf(animation));
}

void TipWindow::StartTimer(UINT period) {
    if (window_) SetTimer(Window(), timerId_, period, nullptr);
}

void SetTipColors(GridStyle& style) {
    constexpr COLORREF PaleYellow = RGB(0xFF, 0xFF, 0xE1);
    const bool system = PlatformHasInfoColors();
    style.SetForeColor(system ? GetSysColor(COLOR_INFOTEXT) : Black);
    style.SetBackColor(system ? GetSysColor(COLOR_INFOBK) : PaleYellow);
}

RECT ScreenUnderPointer() {
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    GetMonitorInfoA(MonitorFromPoint(Input().PointerPosition(), MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcMonitor;
}

TipMeasure::TipMeasure(const GridStyle& style, const std::string& text)
    : text_(text),
      wraps_(style.GetFlag(style_mask::WrapText)),
      font_(style.Resolved().font),
      selected_(dc_.Get(), style.GetFont()) {
    GetTextMetricsA(dc_.Get(), &metrics_);
}

int TipMeasure::Width() const {
    constexpr int BordersAndMargin = 3;
    const int text = Extent(0, DT_NOPREFIX | (wraps_ ? 0 : DT_SINGLELINE), 0).cx;
    return text + BordersAndMargin * GetSystemMetrics(SM_CXBORDER) + metrics_.tmOverhang;
}

int TipMeasure::LineHeight() const {
    return metrics_.tmHeight + metrics_.tmExternalLeading + 2 * GetSystemMetrics(SM_CYBORDER);
}

SIZE TipMeasure::Extent(int width, UINT drawFlags, int shownHeight) const {
    RECT bounds{0, 0, width, 0};
    if (text_.empty()) return {};
    const std::string_view text =
        drawFlags & DT_WORDBREAK ? VisibleBeginning(dc_.Get(), text_, {0, 0, width, shownHeight}) : text_;
    DrawTextA(dc_.Get(), text.data(), static_cast<int>(text.size()), &bounds, drawFlags | DT_CALCRECT);
    return {vtl::Width(bounds), Height(bounds)};
}

}  // namespace vtl
