/*
 * Remembers which split holds the gesture, which window had the capture before, and which clip was
 * asked for, so that each can be handed back or set again.
 */
#include "grid/input/mouse_capture.h"

#include <utility>

#include "grid/input/input_source.h"
#include "grid/window/grid.h"

namespace vtl {
namespace {

bool IsSet(const RECT& rect) { return rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0; }

}  // namespace

void MouseCapture::BeginCapture(Split& split) {
    captureMode_ = &split;
    // A second SetCapture would record the grid's own window as the previous holder.
    if (!grid_.Window() || GetCapture() == grid_.Window()) return;
    previousCapture_ = SetCapture(grid_.Window());
}

void MouseCapture::EndCapture() {
    captureMode_ = nullptr;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so both members are emptied first.
    const HWND previous = std::exchange(previousCapture_, nullptr);
    ReleaseCapture();
    if (previous) SetCapture(previous);
}

Split* MouseCapture::LoseCapture() {
    previousCapture_ = nullptr;
    return std::exchange(captureMode_, nullptr);
}

void MouseCapture::ConfineCursor(const RECT* area) {
    savedClip_ = area ? *area : RECT{};
    Input().ClipPointer(area);
}

void MouseCapture::HoldPointer(RECT area) {
    POINT origin{};
    ClientToScreen(grid_.Window(), &origin);
    OffsetRect(&area, origin.x, origin.y);
    ConfineCursor(&area);
}

void MouseCapture::SuspendCursorClip() {
    if (!IsSet(savedClip_)) return;
    const RECT clip = Input().PointerClip();
    // A clip that differs from the saved one is left alone.
    if (EqualRect(&clip, &savedClip_)) Input().ClipPointer(nullptr);
}

void MouseCapture::ResumeCursorClip() {
    if (IsSet(savedClip_)) Input().ClipPointer(&savedClip_);
}

}  // namespace vtl
