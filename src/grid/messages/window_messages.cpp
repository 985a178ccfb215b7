// The system's messages that the grid answers itself, and the requests to paint into a DC.

#include "framework/win32/gdi.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/grid_messages.h"
#include "grid/input/mouse_router.h"
#include "grid/input/mouse_wheel.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_set.h"
#include "grid/paint/grid_painter.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr GridMessage<void(HDC, Unused)> Paint{WM_PAINT};
constexpr GridMessage<bool(HDC, Unused)> EraseBackground{WM_ERASEBKGND};
constexpr GridMessage<void(HWND, Unused)> PaletteChanged{WM_PALETTECHANGED};

/// False when the owner destroyed the grid meanwhile.
bool LayOut(Grid& grid) {
    grid.Layout().EnsureLayout();
    return !grid.IsGone();
}

void OnPaint(Grid& grid, HDC dc) {
    if (!LayOut(grid)) return;
    if (dc) return grid.Paint(nullptr, dc);

    const HWND window = grid.Window();
    PAINTSTRUCT paint{};
    if (!window || !BeginPaint(window, &paint)) return;
    const ScopeExit endPaint{[&] { EndPaint(window, &paint); }};
    if (!grid.IsGone()) grid.Painter().PaintDoubleBuffered(paint);
}

void Print(Grid& grid, HDC dc) {
    if (!dc || !LayOut(grid)) return;
    const ScopedValue printing{grid.printDepth, grid.printDepth + 1};
    grid.PaintToDC(dc);
}

// A grid shown again, as on a tab page that comes back, has its tips again before it gets the focus.
void OnShowWindow(Grid& grid, WPARAM shown) {
    if (!shown) return grid.Tips().SuspendCellTips();
    if (!grid.CurrentSplit().Editing().IsEditing()) grid.Tips().ResumeCellTips();
    grid.Layout().OnSize();
}

void OnPaletteChanged(Grid& grid, HWND changer) {
    if (!grid.Window() || changer == grid.Window()) return;
    UpdateColors(WindowDC{grid.Window()}.Get());
    grid.Invalidate();
}

// Dragging the thumb raises one event, when it is let go.
void OnScroll(Grid& grid, UINT message, WPARAM request, LPARAM bar) {
    const bool asksOwner = LOWORD(request) != SB_THUMBTRACK && LOWORD(request) != SB_ENDSCROLL;
    const GridEvent event = message == WM_HSCROLL ? GridEvent::HorizontalScroll : GridEvent::VerticalScroll;
    if (asksOwner && grid.Owner().FireEvent(event)) return;
    grid.Splits().ForEach([&](Split& split) { split.HandleMessage(message, request, bar); });
}

void SetWindowlessRect(Grid& grid, const RECT& rect) {
    if (grid.Window()) return;
    grid.SetRect(rect);
    grid.Layout().LayoutSplits();
}

/// Adds a handler after which the message gets its default handling.
void OnThenDefault(GridRouter& router, UINT message, void (*handler)(Grid&, WPARAM)) {
    router.OnRaw(message, [message, handler](Grid& grid, WPARAM wParam, LPARAM lParam) {
        handler(grid, wParam);
        return grid.DefaultHandling(message, wParam, lParam);
    });
}

void AddMouseWheel(GridRouter& router) {
    router.OnRaw(WM_MOUSEWHEEL,
                 [](Grid& grid, WPARAM wParam, LPARAM lParam) { return grid.Wheel().OnWheel(wParam, lParam); });
    router.OnRaw(WM_MOUSEMOVE, [](Grid& grid, WPARAM, LPARAM) {
        grid.Wheel().OnPointerOverGrid();
        return std::nullopt;
    });
    router.OnRaw(WM_NCMOUSEMOVE, [](Grid&, WPARAM, LPARAM) {
        MouseWheel::OnPointerOverFrame();
        return std::nullopt;
    });
}

}  // namespace

void AddWindowMessages(GridRouter& router) {
    // Destroying the grid lets go of its window, so the default handling is asked of the window kept beforehand.
    router.OnRaw(WM_DESTROY, [](Grid& grid, WPARAM wParam, LPARAM lParam) {
        const HWND window = grid.Window();
        grid.Destroy();
        return window ? DefWindowProcA(window, WM_DESTROY, wParam, lParam) : 0;
    });
    OnThenDefault(router, WM_SIZE, [](Grid& grid, WPARAM) { grid.Layout().OnSize(); });
    OnThenDefault(router, WM_SHOWWINDOW, OnShowWindow);
    OnThenDefault(router, WM_INITMENUPOPUP, [](Grid&, WPARAM) { SetCursor(LoadCursor(nullptr, IDC_ARROW)); });
    // A gesture whose capture is taken away would wait for a release that never comes.
    router.OnRaw(WM_CAPTURECHANGED, [](Grid& grid, WPARAM, LPARAM holder) {
        grid.Mouse().OnCaptureChanged(reinterpret_cast<HWND>(holder));
        return 0;
    });
    OnThenDefault(router, WM_CANCELMODE, [](Grid& grid, WPARAM) { grid.Mouse().OnCancelMode(); });
    router.OnRaw(WM_PARENTNOTIFY, [](Grid&, WPARAM, LPARAM) { return 0; });
    router.On(msg::SetWindowlessRect, SetWindowlessRect);
    router.On(msg::GetGridClientRect, &Grid::GetClientRect);

    router.On(Paint, OnPaint);
    router.On(EraseBackground, [](Grid& grid, HDC dc) {
        // While a layout is held the whole grid is invalid, and its paint covers every pixel: windows that come and
        // go meanwhile, as when splits are added, need nothing erased.
        if (grid.Layout().IsHeld()) return true;
        return LayOut(grid) && grid.PrePaint(dc);
    });
    router.On(PaletteChanged, OnPaletteChanged);
    router.On(msg::PaintToDC, Print);
    for (const UINT message : {WM_PRINT, WM_PRINTCLIENT}) {
        OnThenDefault(router, message, [](Grid& grid, WPARAM dc) { Print(grid, reinterpret_cast<HDC>(dc)); });
    }

    for (const UINT message : {WM_HSCROLL, WM_VSCROLL}) {
        router.OnRaw(message, [message](Grid& grid, WPARAM request, LPARAM bar) {
            OnScroll(grid, message, request, bar);
            return 0;
        });
    }
    AddMouseWheel(router);
}

}  // namespace vtl
