#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;

/// The mouse in a split: the cursor's shape, clicks, and the gestures that a press starts.
class SplitMouse {
public:
    explicit SplitMouse(Split& split) : split_(split) {}
    virtual ~SplitMouse();

    virtual void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);
    void OnDoubleClick(int x, int y);
    void OnMouseMove(int x, int y, WPARAM keys);
    /// Chooses the cursor for where the pointer is; a deferred one is not shown yet.
    virtual void SetCursorForPoint(bool deferred);
    /// Abandons the gesture under way without a word to the owner, giving up its capture, clip and sprites.
    void CancelGesture();

    /// The point is on the current cell's button.
    bool IsOnCellButton(int x, int y) const;
    /// Makes a column as wide as the widest text on show in it, if the owner agrees.
    void AutoFitColumn(int position);
    /// Draws the marker of a column drag again, after a paint may have covered it.
    void RedrawDropMarker();

    /// The left button went down in this split and has not come up.
    bool buttonDown = false;
    /// The positions of the heading and the footer that are drawn pressed; -1 for none.
    int sunkenHeading = -1;
    int sunkenFooter = -1;
    /// The cell whose button is held down.
    CellAddress pressedCell;
    /// The position that a live move carries, or that a drag would drop at.
    int movedPosition = 0;
    /// Where the pointer was last seen without a press.
    POINT hoverPoint{};

protected:
    Split& split_;
};

}  // namespace vtl
