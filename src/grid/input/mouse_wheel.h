#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Grid;

/// Turns the wheel into scrolling. The system sends it to the window that has the focus; it is passed on to the grid
/// that the pointer last moved over.
class MouseWheel {
public:
    explicit MouseWheel(Grid& grid) : grid_(grid) {}

    /// Answers 0 when it scrolled, as WM_MOUSEWHEEL does.
    LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
    void OnPointerOverGrid();
    static void OnPointerOverFrame();
    /// Takes no more of other grids' wheel messages; for when the window goes.
    void Stop();

private:
    Grid& grid_;
    /// What has been turned since the last scroll.
    int remainder_ = 0;
};

}  // namespace vtl
