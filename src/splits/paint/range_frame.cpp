/*
 * Keeps the frame around a range of cells in step with the mouse. UpdateRangeFrame notes the new
 * cell and then either draws into the DC given or, without one, invalidates the old and new areas
 * for a later paint to draw. The public drawnRect and framedCell change only when it draws, so
 * until then they still describe the frame on screen.
 */
#include "splits/paint/range_frame.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/gdi_cache.h"
#include "grid/window/grid.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int FrameWidth = 2;

}  // namespace

void RangeFrame::UpdateRangeFrame(int row, int position, HDC dc) {
    // Row and position both 0 skip the test of the gesture, so a frame can still be redrawn after
    // the drag has ended.
    if (row != 0 || position != 0) {
        if (split_.gesture != Gesture::CellRangeSelect) return;
        lastCell_ = {position, row};
        if (anchor == CellAddress{0, 0}) anchor = lastCell_;
    }
    if (IsOutOfView()) return;

    const RECT frame = FrameRect();
    RECT covered = frame;
    InflateRect(&covered, FrameWidth, FrameWidth);
    if (!dc) {
        // Takes in the area of the last drawing too, or parts of the old frame would remain when
        // the range shrinks.
        UnionRect(&covered, &covered, &drawnRect);
        return split_.Invalidate(&covered);
    }

    const SavedDC saved{dc};
    // A black pen under R2_NOTXORPEN inverts what it crosses, so the frame shows on any
    // background. The null brush keeps Rectangle from touching the cells inside.
    SelectObject(dc, split_.OwnerGrid().Gdi().GetPen(PS_SOLID, FrameWidth, Black));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_NOTXORPEN);
    if (!IsEmpty(frame)) Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    drawnRect = covered;
    framedCell = lastCell_;
}

bool RangeFrame::IsOutOfView() const {
    const Viewport& viewport = split_.viewport;
    // A drag may go up or back from the anchor, so the two corners are put in order first.
    const auto [top, bottom] = std::minmax(anchor.row, lastCell_.row);
    const auto [first, last] = std::minmax(anchor.position, lastCell_.position);
    return bottom < viewport.firstVisibleRow || top > viewport.lastVisibleRow || last < viewport.leftColumn ||
           first > viewport.lastVisibleColumn;
}

/// Around the part of the range that is in view.
RECT RangeFrame::FrameRect() const {
    const SplitGeometry& geometry = split_.Geometry();
    const Viewport& viewport = split_.viewport;
    const auto nearestInView = [&](CellAddress cell) {
        // Pulls a corner that is scrolled out back to the nearest cell in view: with rows 10 to 30
        // visible, a range over rows 5 to 12 is framed from row 10.
        return geometry.GetCellRect(std::min(std::max(cell.position, viewport.leftColumn), viewport.lastVisibleColumn),
                                    std::min(std::max(cell.row, viewport.firstVisibleRow), viewport.lastVisibleRow));
    };
    const RECT from = nearestInView(anchor);
    const RECT to = nearestInView(lastCell_);
    RECT area = geometry.Trimmed(geometry.GetDataArea(), split_.GetRecordSelectorWidth(), 0);
    if (split_.options.columnHeaders) ++area.top;

    RECT frame{};
    UnionRect(&frame, &from, &to);
    IntersectRect(&frame, &frame, &area);
    ++frame.left;
    return frame;
}

}  // namespace vtl
