#include "controls/window/grid_port.h"

#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_callbacks.h"
#include "framework/win32/rect.h"
#include "grid/api/grid_messages.h"
#include "grid/api/setting_messages.h"
#include "grid/api/split_messages.h"
#include "objects/line_settings.h"

namespace vtl {

void GridPort::ApplyCellTips() const {
    const CellTipSettings& tips = control_.State().cellTips;
    if (tips.mode != CellTipMode::None) Perform(msg::EnableCellTips, tips);
}

void GridPort::ApplyListSplitDefaults() const {
    Perform(msg::SetAllowColMove, false);
    Perform(msg::SetMarquee, MarqueeKind::HighlightRow);
    Perform(msg::SetExtendRightColumn, true);
    Perform(msg::SetRowLineColor, DividerGray);
    Perform(msg::SetColumnLineColor, DividerGray);
    Perform(msg::SetSelectionMargin, true);
    Perform(msg::SetSizingLocked, true);
}

HBRUSH GridPort::BackgroundBrush(COLORREF color) {
    if (!brush_ || color != brushColor_) {
        brush_ = GdiObject<HBRUSH>(CreateSolidBrush(color));
        brushColor_ = color;
    }
    return brush_.Get();
}

HRESULT GridPort::CreateWindowless(const RECT& position) {
    DestroyWindowless();
    windowless_ = CreateWindowlessGrid(position);
    if (!windowless_) return E_OUTOFMEMORY;
    Perform(msg::SetOwner, &control_);
    return S_OK;
}

HRESULT GridPort::CreateGridWindow(HINSTANCE module, HWND parent, const RECT& position) {
    GridCreateData takeOver{.grid = windowless_};
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_.GetControlId()));
    const HWND window = CreateWindowExA(WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW, GridClassName, nullptr,
                                        control_.GetWindowStyle(), position.left, position.top, Width(position),
                                        Height(position), parent, id, module, windowless_ ? &takeOver : nullptr);
    if (!window) {
        // The news of memory that ran out while the window was being made is answered here.
        (void)TakeGridOutOfMemory();
        return E_FAIL;
    }
    window_ = window;
    windowless_ = nullptr;
    Perform(msg::SetOwner, &control_);
    ConnectGridWindow(window);
    return S_OK;
}

void GridPort::DestroyWindowless() { GridTarget(std::exchange(windowless_, nullptr)).Deliver(WM_DESTROY, 0, 0); }

void GridPort::OnWindowDestroyed(HWND window) {
    if (window == window_) window_ = nullptr;
}

AllSplitsScope::AllSplitsScope(const GridPort& port, bool on) : port_(port), former_(port.Perform(msg::GetBroadcast)) {
    port_.Perform(msg::SetBroadcast, on);
}

AllSplitsScope::~AllSplitsScope() { port_.PerformInCleanup(msg::SetBroadcast, former_); }

AddressedSplit::AddressedSplit(const GridPort& port, int split)
    : port_(port), former_(port.Perform(msg::AddressSplit, split)) {}

AddressedSplit::~AddressedSplit() { port_.PerformInCleanup(msg::AddressSplit, former_); }

}  // namespace vtl
