#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Grid;
class Split;

/// Decides which split a mouse message is for, drags the bars between splits, and runs hot tracking.
class MouseRouter {
public:
    explicit MouseRouter(Grid& grid) : grid_(grid) {}

    /// False when the message is no mouse message, or is for no split.
    bool RouteMouseMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);
    /// A split is handling a mouse message right now.
    bool IsDelivering() const { return delivering_; }
    /// Drops every reference to a split that is being removed.
    void ForgetSplit(const Split& split);
    /// Stops the hot-tracking timer and a split bar drag, before the window goes.
    void Stop();

private:
    Grid& grid_;
    bool delivering_ = false;
};

}  // namespace vtl
