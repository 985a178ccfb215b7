// The grid's window as the framework sees it: its creation, its border and the way of its messages.

#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_keys.h"
#include "controls/window/grid_port.h"
#include "controls/window/tab_hook.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "grid/api/editing_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/setting_messages.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "resources/events.h"

namespace vtl {
namespace {

void SetStyleBit(HWND window, int styleWord, LONG bit, bool on) {
    const LONG others = GetWindowLongA(window, styleWord) & ~bit;
    SetWindowLongA(window, styleWord, on ? others | bit : others);
}

void SetClientEdge(HWND window, bool on) {
    SetStyleBit(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE, on);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool IsThreeD(const GridPort& port) { return port.Perform(msg::GetViewOptions).threeD; }

}  // namespace

HRESULT BoundControl::CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) {
    const bool takesOver = parent && Port().IsWindowless();
    VTL_RETURN_IF_FAILED(parent ? Port().CreateGridWindow(module, parent, position)
                                : Port().CreateWindowless(position));
    window = parent ? Port().GridWindow() : WindowlessHandle;
    State().closing = false;

    if (takesOver) {
        SetBorderStyle(borderStyle_);
    } else {
        ApplyGridDefaults();
    }
    Port().Perform(msg::SetDesignMode, IsDesignTime());
    return SetReady(true);
}

void BoundControl::OnRunModeChanged() {
    if (!Port().HasGrid()) return;
    Port().Perform(msg::SetDesignMode, IsDesignTime());
    Port().Relayout();
    if (const HWND grid = Port().GridWindow()) InvalidateRect(grid, nullptr, FALSE);
}

void BoundControl::OnBeforeShow() { DragDrop().OnWindowReady(); }

void BoundControl::DisconnectWindow() {
    TabHook::UnregisterWindow(RealWindow());
    DragDrop().Disconnect();
}

void BoundControl::HideWindow(HWND window) {
    if (!window) return;
    if (!IsDesignTime()) {
        Port().Perform(msg::CommitEdit);
        Port().Perform(msg::RemoveEditor);
    }
    ControlBase::HideWindow(window);
}

void BoundControl::OnExtentChanged() {
    if (Port().IsWindowless()) Port().Perform(msg::SetWindowlessRect, RECT{0, 0, extent_.cx, extent_.cy});
}

void BoundControl::SetBorderStyle(WORD style, HWND window) {
    borderStyle_ = style;
    if (!window) window = Port().GridWindow();
    if (!window) return;
    const bool threeD = IsThreeD(Port());
    SetStyleBit(window, GWL_STYLE, WS_BORDER, style && !threeD);
    SetClientEdge(window, style && threeD);
}

SIZE BoundControl::GetBorderSize() {
    if (!borderStyle_ || !IsThreeD(Port())) return ControlBase::GetBorderSize();
    return {GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE)};
}

void BoundControl::PaintWindowToDC(HWND window, HDC dc) {
    Port().Perform(msg::PaintToDC, dc);
    if (!borderStyle_ || !IsThreeD(Port())) return;

    // The edge goes around the window that was painted, which has the size of its place (or, in a simple combo, of
    // the list under the edit), not of the extent that the container asked for.
    RECT frame{0, 0, extent_.cx, extent_.cy};
    if (RECT painted{}; window != WindowlessHandle && GetWindowRect(window, &painted)) {
        frame = {0, 0, Width(painted), Height(painted)};
    }
    const SIZE border = GetBorderSize();
    const SavedDC saved(dc);
    OffsetViewportOrgEx(dc, -border.cx, -border.cy, nullptr);
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

LRESULT BoundControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
    return Port().HasGrid() ? GridMessageHook(Port().GridWindow(), message, wParam, lParam) : NoWindow;
}

LRESULT BoundControl::SendToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    return Port().HasGrid() ? Port().ThroughControl().Deliver(message, wParam, lParam) : NoWindow;
}

LRESULT BoundControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = ControlRouter().Route(*this, message, wParam, lParam)) return *answer;

    if (message == WM_DESTROY && window == RealWindow()) DisconnectWindow();
    const LRESULT result = ControlBase::WindowProc(window, message, wParam, lParam);
    if (message == WM_PAINT && !IsDesignTime()) event::Paint.Fire(*this);
    if (message == WM_DESTROY) {
        // The grid has ended, and with it the way by which the window's last messages would find the control.
        Port().OnWindowDestroyed(window);
        ForgetWindow(window);
    }
    return result;
}

LRESULT BoundControl::DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool isGrid = window == Port().GridWindow() || window == WindowlessHandle;
    return isGrid ? GridMessageHook(window, message, wParam, lParam)
                  : ControlBase::DefWindowProc(window, message, wParam, lParam);
}

LRESULT BoundControl::GridMessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DialogCode(*this, wParam);
    if (message == WM_KEYDOWN) {
        if (const auto answer = InterceptKey(*this, static_cast<UINT>(wParam), lParam)) return *answer;
    }
    return Port().Direct().Deliver(message, wParam, lParam);
}

}  // namespace vtl
