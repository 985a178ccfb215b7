#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;

/// Keeps a split's two scroll bars in step with its rows and columns.
class SplitScrollBars {
public:
    explicit SplitScrollBars(Split& split) : split_(split) {}
    virtual ~SplitScrollBars();

    /// These two decide whether the bar is shown, and on its range.
    virtual void UpdateVScrollBar();
    virtual void UpdateHScrollBar();
    /// Sets the pages and the thumbs.
    virtual void UpdateScrollBars();
    void UpdateHorizontalThumb();
    /// Converts between the horizontal thumb's position and the left column's place among the visible ones.
    int MirrorHorizontal(int position) const;
    void HideScrollBars();
    /// Converts between rows and the scale of the bar that scrolls them; the owner may do it its own way.
    int ScaleScrollPos(ScrollMapping mode, int value, ScrollBar bar);
    /// Makes the next `UpdateHScrollBar` set the bar even if nothing seems to have changed.
    void ForgetHorizontalRange() { lastHorizontalMaximum_ = -1; }

    /// Painting sets this; while it is clear, `UpdateScrollBars` does nothing but set it.
    bool mayUpdate = false;

protected:
    /// The place and the size of the thumb, on the bar that scrolls the rows.
    int RowThumbPosition(ScrollBar bar);
    int RowThumbPage(ScrollBar bar);

    Split& split_;

private:
    int lastHorizontalMaximum_ = 0;
    int lastHorizontalRange_ = 1;
};

}  // namespace vtl
