#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Grid;
class Split;

/// The mouse capture and the cursor clip that a gesture holds.
class MouseCapture {
public:
    explicit MouseCapture(Grid& grid) : grid_(grid) {}

    /// The split that every mouse message goes to; null outside a gesture.
    Split* CaptureMode() const { return captureMode_; }
    void BeginCapture(Split& split);
    /// Gives the capture back to the window that had it before.
    void EndCapture();
    /// The system has taken the capture away, or given it to another window, which keeps it. Answers the split whose
    /// gesture held it.
    Split* LoseCapture();

    /// `area` is in screen coordinates; null frees the cursor.
    void ConfineCursor(const RECT* area);
    /// The same for an area of the grid's window.
    void HoldPointer(RECT area);
    /// Frees the cursor while the focus is elsewhere.
    void SuspendCursorClip();
    void ResumeCursorClip();

private:
    Grid& grid_;
    Split* captureMode_ = nullptr;
    HWND previousCapture_ = nullptr;
    RECT savedClip_{};
};

}  // namespace vtl
