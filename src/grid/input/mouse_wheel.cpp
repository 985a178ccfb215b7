/*
 * Turns wheel movement into scroll messages for the current split's bars. The grids share a record
 * of the window that the pointer was last over, and a turn that reaches another grid is passed on
 * to that window. Small deltas add up until they make a full notch.
 */
#include "grid/input/mouse_wheel.h"

#include <atomic>
#include <cstdlib>

#include "grid/input/input_source.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr LRESULT Scrolled = 0;
constexpr LRESULT NotScrolled = 1;

std::atomic<HWND> lastMouseWindow = nullptr;

WPARAM ScrollCode(int delta) {
    if (Input().IsKeyDown(VK_SHIFT)) return delta < 0 ? SB_PAGEDOWN : SB_PAGEUP;
    return delta < 0 ? SB_LINEDOWN : SB_LINEUP;
}

}  // namespace

void MouseWheel::OnPointerOverGrid() {
    remainder_ = 0;
    lastMouseWindow = grid_.Window();
}

void MouseWheel::OnPointerOverFrame() { lastMouseWindow = nullptr; }

void MouseWheel::Stop() {
    HWND own = grid_.Window();
    // Clears the shared record only if it still names this grid, so another grid's entry survives.
    lastMouseWindow.compare_exchange_strong(own, nullptr);
}

LRESULT MouseWheel::OnWheel(WPARAM wParam, LPARAM lParam) {
    const HWND other = lastMouseWindow;
    if (other && other != grid_.Window()) return SendMessageA(other, WM_MOUSEWHEEL, wParam, lParam);

    const Split& split = grid_.CurrentSplit();
    const HWND vertical = grid_.Splits().FindVScrollBarInGroup(split.options.scrollGroup);
    const HWND horizontal = split.viewport.showsHorizontalBar ? split.BarWindow(ScrollBar::Horizontal) : nullptr;
    if (grid_.options.wheelOff || (!vertical && !horizontal)) return NotScrolled;

    remainder_ += GET_WHEEL_DELTA_WPARAM(wParam);
    // A full notch is 120: with deltas of 40, the first two only add up, and the third scrolls and
    // empties the sum.
    if (std::abs(remainder_) < WHEEL_DELTA) return NotScrolled;
    const WPARAM code = ScrollCode(std::exchange(remainder_, 0));

    // Control, or the lack of a vertical bar, selects the horizontal one.
    const bool vertically = vertical && !Input().IsKeyDown(VK_CONTROL);
    const HWND bar = vertically ? vertical : horizontal;
    if (!bar) return NotScrolled;
    grid_.HandleMessage(vertically ? WM_VSCROLL : WM_HSCROLL, code, reinterpret_cast<LPARAM>(bar));
    return Scrolled;
}

}  // namespace vtl
