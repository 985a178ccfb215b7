#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

class Grid;
class Split;

/// The mouse on the handles beside the horizontal scroll bars, by which splits are sized, made and removed.
class SplitBarMouse {
public:
    explicit SplitBarMouse(Grid& grid) : grid_(grid) {}

    /// False when the message has nothing to do with a handle.
    bool HandleSplitBarMouse(UINT message, POINT point, WPARAM keys);
    /// Lets go of the handle without a change.
    void Cancel();

private:
    /// The splits that a handle sizes.
    struct Handle {
        Split* sized = nullptr;
        /// Beyond the bar; null for a size box, which divides `sized` in two.
        Split* neighbour = nullptr;
    };

    std::optional<Handle> HandleAt(POINT point) const;
    bool Hover(POINT point);
    void BeginSplitSizing(int y);
    RECT SizingLimits() const;
    void MoveSplitBar(int x);
    void EndSplitSizing(int x);
    void DivideSplit(Split& split, int width, int total);
    void MoveBar(const Handle& handle, int width, int total);
    void SetShares(Split& first, int firstSize, Split& second, int secondSize);

    Grid& grid_;
    /// The handle under the pointer. The window holds the capture meanwhile, to see the pointer leave.
    std::optional<Handle> handle_;
    /// Where the dragged bar is drawn.
    std::optional<int> barX_;
};

}  // namespace vtl
