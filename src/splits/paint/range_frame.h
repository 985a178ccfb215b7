#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;

/// The frame around a range of cells selected with the mouse.
class RangeFrame {
public:
    explicit RangeFrame(Split& split) : split_(split) {}

    /// Stretches the frame to a cell (row and position 0: to the last one given), and draws it; without a DC it is
    /// invalidated instead.
    void UpdateRangeFrame(int row, int position, HDC dc);

    bool exists = false;
    /// Where the frame starts; (0, 0) makes the next cell given the anchor.
    CellAddress anchor{0, 0};
    /// The cell that the frame was last drawn to, and the area that it covered.
    CellAddress framedCell{0, 0};
    RECT drawnRect{};

private:
    bool IsOutOfView() const;
    RECT FrameRect() const;

    Split& split_;
    CellAddress lastCell_{0, 0};
};

}  // namespace vtl
