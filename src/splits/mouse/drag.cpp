/*
 * Supplies what the gestures of a split share: limits for the pointer, tests for the edges where
 * columns scroll, a pause between scrolling steps, and the report to the owner.
 */
#include "splits/mouse/drag.h"

#include "grid/input/input_source.h"
#include "grid/input/mouse_capture.h"
#include "grid/window/grid.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {

Drag::Drag(Split& split, Gesture kind) : split_(split), grid_(split.OwnerGrid()), kind_(kind) {}

// The right and bottom sides are exclusive: within 10 to 50, an x of 60 becomes 49.
POINT Drag::WithinLimits(POINT point) const {
    if (!limits_) return point;
    return {std::max(std::min(point.x, limits_->right - 1), limits_->left),
            std::max(std::min(point.y, limits_->bottom - 1), limits_->top)};
}

void Drag::ConfinePointer(const RECT& limits) {
    limits_ = limits;
    grid_.Capture().HoldPointer(limits);
}

void Drag::PlacePointer(POINT to) const { Input().MovePointerIn(split_.Window(), to); }

RECT Drag::HeadingBand() const {
    RECT band = split_.Geometry().GetCellsRect();
    band.bottom = band.top + split_.metrics.HeadingHeight();
    return band;
}

bool Drag::IsAtNearEdge(int x) const {
    const SplitGeometry& geometry = split_.Geometry();
    return geometry.Beyond(x, geometry.NearEdge(geometry.GetCellsRect())) <= EdgeReach;
}

bool Drag::IsAtFarEdge(int x) const {
    const SplitGeometry& geometry = split_.Geometry();
    return geometry.Beyond(x, geometry.FarEdge(split_.GetClientRect())) >= -EdgeReach;
}

// Before the first step nothing is paused. After a step at tick 1000, tick 1499 is still paused
// and 1500 is not.
bool Drag::IsScrollPaused() const {
    constexpr DWORD ScrollPause = 500;
    return scrolledAt_ && Input().TickCount() - *scrolledAt_ < ScrollPause;
}

void Drag::PauseScrolling() { scrolledAt_ = Input().TickCount(); }

void NotifyAboutColumn(Split& split, int column, Notification code) {
    if (split.IsGone()) return;
    // Stored before the notification, so that it is in place when the owner hears of it.
    split.OwnerGrid().movedColumn = {.column = column, .split = split.Number() - 1};
    split.NotifyOwner(code);
}

}  // namespace vtl
