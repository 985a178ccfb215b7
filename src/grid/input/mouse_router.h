#pragma once

#include "framework/win32/platform.h"
#include "grid/input/split_bar_mouse.h"

namespace vtl {

class Grid;
class Split;

/// Decides which split a mouse message is for, drags the bars between splits, and runs hot tracking.
class MouseRouter {
public:
    explicit MouseRouter(Grid& grid) : grid_(grid), bars_(grid) {}

    /// False when the message is no mouse message, or is for no split.
    bool RouteMouseMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);
    /// A split is handling a mouse message right now.
    bool IsDelivering() const { return delivering_; }

    /// The capture has gone to `holder`, or to no window: the gesture that held it ends, without a drop, and so does
    /// the sizing of a split.
    void OnCaptureChanged(HWND holder);
    /// The system cancels what the mouse is doing, as it does when a dialog box comes up.
    void OnCancelMode();

    /// Posts the mouse move that keeps a gesture going while the pointer rests. A posted message leaves the queue
    /// before any paint or timer, so while one of those waits on the thread the move waits for a timer of its own.
    void RepeatMove(HWND target, WPARAM keys, POINT at);
    /// Forgets a move that waits for its timer, once the gesture is over.
    void CancelRepeatedMove();

    /// Drops every reference to a split that is being removed.
    void ForgetSplit(const Split& split);
    /// Stops the hot-tracking timer and a split bar drag, before the window goes.
    void Stop();

private:
    static void CALLBACK HotTrackTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);
    static void CALLBACK RepeatMoveTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);
    void PostRepeatedMove();

    bool SwallowsAfterDoubleClick(UINT message);
    POINT PointOf(UINT message, LPARAM lParam) const;
    Split* SplitAt(POINT point) const;
    void NoteDestination(const Split& split, POINT point);

    void AbandonGesture(Split& split);

    void HotTrack(POINT point);
    void OnHotTrackTimer();
    void StopHotTrackTimer();

    Grid& grid_;
    SplitBarMouse bars_;
    /// The split that the pointer was last over, while the grid hot-tracks.
    Split* hotItem_ = nullptr;
    bool hotTrackTimerRuns_ = false;
    /// The move that waits for the thread's paints and timers; no target when none does.
    struct RepeatedMove {
        HWND target = nullptr;
        WPARAM keys = 0;
        POINT at{};
    } repeatedMove_;
    bool doubleClickSeen_ = false;
    bool delivering_ = false;
    /// The split whose gesture lost the capture while it handled a mouse message; it ends once that is done.
    Split* abandoning_ = nullptr;
};

}  // namespace vtl
