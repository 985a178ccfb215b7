/*
 * Drags a line along the lower border of a row and turns its distance from the row's top into the
 * height of all rows. Drawing the line a second time at the same place removes it, so lineY_ must
 * hold the place last drawn.
 */
#include "splits/mouse/row_sizing.h"

#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/sizing_lines.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int MinRowHeight = 2;

}  // namespace

void RowSizing::Begin(POINT at) {
    rowTop_ = split_.Geometry().RowBorderFromPoint(at.y) - split_.metrics.RowHeight() + 1;
    ConfinePointer({track_.left, rowTop_ + MinRowHeight, track_.right, track_.bottom});
    PlacePointer(at);
    lineY_ = at.y;
    DrawRowSizingLine(split_, lineY_);
}

void RowSizing::Track(POINT at) {
    Erase();
    lineY_ = at.y;
    DrawRowSizingLine(split_, lineY_);
}

void RowSizing::Erase() { DrawRowSizingLine(split_, lineY_); }

void RowSizing::End(POINT at) {
    Extent& rowHeight = grid_.metrics.rowHeight;
    // With the row's top at 100, two lines per row and the pointer at 160, the height becomes 30.
    const int height = std::max<int>((at.y - rowTop_) / split_.metrics.LinesPerRow(), MinRowHeight);
    if (height == rowHeight.GetPixels()) return;

    const int oldValue = rowHeight.Value();
    // The new height is in place while the owner is asked; a refusal puts the old value back.
    rowHeight.SetValue(height);
    const bool cancelled = grid_.Owner().FireEvent(GridEvent::RowResize);
    if (grid_.IsGone()) return;
    if (cancelled) {
        rowHeight.SetValue(oldValue);
        return grid_.Layout().RequestLayout();
    }
    grid_.Layout().LayoutSplits();
    grid_.NotifyOwner(Notification::RowsResized);
}

}  // namespace vtl
