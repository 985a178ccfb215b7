#include "grid/input/split_bar_mouse.h"

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/input/mouse_capture.h"
#include "grid/model/split_set.h"
#include "grid/paint/grid_painter.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_resources.h"
#include "resources/resource_ids.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// A split that is dragged narrower than this is removed.
constexpr int VanishingWidth = 2;

/// The narrowest a split may be sized to: room for its vertical scroll bar twice.
int LeastWidth(const Split& split) { return 2 * split.VBarWidth(); }

bool HasRoomForBoth(const Split& split, int width, int total) {
    return std::min(width, total - width) >= LeastWidth(split);
}

void Announce(Grid& grid, Notification change) {
    if (!grid.IsGone()) grid.Layout().LayoutSplits();
    if (!grid.IsGone()) grid.NotifyOwner(change);
    if (!grid.IsGone()) grid.CurrentSplit().Editing().PlaceEditor(grid.currentRow);
}

}  // namespace

bool SplitBarMouse::HandleSplitBarMouse(UINT message, POINT point, WPARAM keys) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (!barX_) return Hover(point);
            // Without the button, the release has been lost.
            (keys & MK_LBUTTON) != 0 ? MoveSplitBar(point.x) : Cancel();
            return true;
        case WM_LBUTTONDOWN:
            if (!handle_) return false;
            if (!barX_) BeginSplitSizing(point.y);
            return true;
        case WM_LBUTTONUP:
            if (!barX_) return false;
            EndSplitSizing(point.x);
            return true;
        default: return false;
    }
}

void SplitBarMouse::Cancel() {
    if (const auto x = std::exchange(barX_, std::nullopt)) {
        grid_.Capture().ConfineCursor(nullptr);
        grid_.Painter().DrawSizingLine(*x);
    }
    if (!std::exchange(handle_, std::nullopt)) return;
    grid_.RestoreCursor();
    if (GetCapture() == grid_.Window()) ReleaseCapture();
}

std::optional<SplitBarMouse::Handle> SplitBarMouse::HandleAt(POINT point) const {
    const SplitSet& splits = grid_.Splits();
    for (int index = 0; index < splits.Count(); ++index) {
        const SplitBar bar = splits.GetSplitBarRect(index);
        if (!Contains(bar.rect, point)) continue;
        if (bar.kind == SplitBarKind::Bar) return Handle{splits.At(index - 1), splits.At(index)};
        if (bar.kind == SplitBarKind::SizeBox) return Handle{splits.At(index), nullptr};
    }
    return std::nullopt;
}

bool SplitBarMouse::Hover(POINT point) {
    const std::optional<Handle> handle = HandleAt(point);
    if (!handle) {
        Cancel();
        return false;
    }
    if (std::exchange(handle_, handle)) return true;

    const HCURSOR ownersCursor = grid_.LoadMousePointer();
    const auto id = handle->neighbour ? cursor_id::SplitSize : cursor_id::SplitCreate;
    grid_.OverrideCursor(ownersCursor ? ownersCursor : Resources().Cursor(id, grid_.IsRightToLeft()),
                         CursorKind::SplitSize);
    SetCapture(grid_.Window());
    return true;
}

void SplitBarMouse::BeginSplitSizing(int y) {
    if (!grid_.CurrentSplit().Editing().CommitEdit() || !handle_) return;
    const Split& split = handle_->neighbour ? *handle_->neighbour : *handle_->sized;
    const SplitGeometry& geometry = split.Geometry();
    const int x = geometry.NearEdge(split.GetWindowRect()) - BarWidthOf(split) * geometry.Forward();

    grid_.Capture().HoldPointer(SizingLimits());
    Input().MovePointerIn(grid_.Window(), {x, y});
    barX_ = x;
    grid_.Painter().DrawSizingLine(x);
}

RECT SplitBarMouse::SizingLimits() const {
    RECT limits = grid_.metrics.splitsArea;
    const RECT sized = handle_->sized->GetWindowRect();
    if (grid_.IsRightToLeft()) {
        limits.right = sized.right;
        return limits;
    }
    limits.left = sized.left;
    const Split& last = handle_->neighbour ? *handle_->neighbour : *handle_->sized;
    if (const Split* next = grid_.Splits().At(last.Number())) {
        limits.right = next->GetWindowRect().left - BarWidthOf(*next);
    }
    return limits;
}

void SplitBarMouse::MoveSplitBar(int x) {
    grid_.Painter().DrawSizingLine(*barX_);
    barX_ = x;
    grid_.Painter().DrawSizingLine(x);
}

void SplitBarMouse::EndSplitSizing(int x) {
    const Handle handle = *handle_;
    Cancel();
    if (handle.sized->IsGone()) return;

    const SplitGeometry& geometry = handle.sized->Geometry();
    const int start = geometry.NearEdge(handle.sized->GetWindowRect());
    const int end = geometry.FarEdge((handle.neighbour ? handle.neighbour : handle.sized)->GetWindowRect());
    // The pixel under the pointer is the split's last.
    const int width = grid_.IsRightToLeft() ? start - x : x - start + 1;
    const int total = geometry.Beyond(end, start);
    handle.neighbour ? MoveBar(handle, width, total) : DivideSplit(*handle.sized, width, total);
}

void SplitBarMouse::DivideSplit(Split& split, int width, int total) {
    SplitSet& splits = grid_.Splits();
    if (!HasRoomForBoth(split, width, total) || splits.Count() >= SplitSet::MaxCount) return;
    SetShares(splits.InsertClone(splits.IndexOfSplit(split)), width - StandardBarWidth, split, total - width);
    Announce(grid_, Notification::SplitCreated);
}

void SplitBarMouse::MoveBar(const Handle& handle, int width, int total) {
    // The left split is judged first: when it is too narrow to keep but too wide to remove, the right one stays too,
    // even if it would vanish.
    const int least = LeastWidth(*handle.sized);
    const Split* removed = nullptr;
    if (width < VanishingWidth) {
        removed = handle.sized;
        width = 0;
    } else if (width < least) {
        return;
    } else if (total - width < VanishingWidth) {
        removed = handle.neighbour;
        width = total;
    } else if (total - width < least) {
        return;
    }
    SetShares(*handle.sized, width, *handle.neighbour, std::max(total - width - StandardBarWidth, 0));
    if (!removed) return Announce(grid_, Notification::SplitResized);

    SplitSet& splits = grid_.Splits();
    Split& survivor = removed == handle.sized ? *handle.neighbour : *handle.sized;
    splits.DeleteSplitAt(splits.IndexOfSplit(*removed), &survivor);
    Announce(grid_, Notification::SplitRemoved);
}

/// The shares are in pixels, so the other scalable splits get theirs in pixels too, and keep their widths.
void SplitBarMouse::SetShares(Split& first, int firstSize, Split& second, int secondSize) {
    SplitSet& splits = grid_.Splits();
    for (Split* split : splits.All()) {
        if (split->options.sizeMode == SplitSizeMode::Scalable) split->options.size = split->GetWidthForSizeMode();
    }
    splits.SetSplitSize(first, SplitSizeMode::Scalable, firstSize);
    splits.SetSplitSize(second, SplitSizeMode::Scalable, secondSize);
}

}  // namespace vtl
