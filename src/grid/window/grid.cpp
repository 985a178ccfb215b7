/*
 * Builds the engine of one grid, ties it to a window or to none, and decides when it and its parts
 * are freed. Running calls are counted by depth: Destroy and Retire only mark or queue, and the
 * outermost Call then empties the queue and deletes a grid marked as gone. A change of the current
 * row moves the splits first and tells the owner last.
 */
#include "grid/window/grid.h"

#include "framework/win32/scope_exit.h"
#include "grid/input/mouse_capture.h"
#include "grid/input/mouse_router.h"
#include "grid/input/mouse_wheel.h"
#include "grid/model/column_table.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_images.h"
#include "grid/paint/grid_painter.h"
#include "grid/style/built_in_styles.h"
#include "grid/style/style_table.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "grid/window/window_procedures.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/editor_host.h"
#include "splits/grouping/group_area.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

Grid::Call::Call(Grid& grid) : grid_(grid) { ++grid_.callDepth_; }

// The call still counts while things are freed, since a destructor may enter the engine again.
Grid::Call::~Call() {
    // Depth 1 means the outermost call. The queue is swapped out before it is cleared, so a
    // destructor that retires something else appends to a new list and the loop goes round again.
    // A nested call ends at depth 2 or more and skips this block.
    if (grid_.callDepth_ == 1) {
        while (!grid_.retired_.empty()) std::exchange(grid_.retired_, {}).clear();
        if (grid_.gone_) {
            // The counter is part of the grid, so the decrement below must not run after this.
            delete &grid_;
            return;
        }
    }
    --grid_.callDepth_;
}

Grid::Grid(HWND window)
    : GridWnd(window, true, nullptr),
      owner_(std::make_unique<OwnerLink>(*this)),
      styleTable_(std::make_unique<StyleTable>()),
      styles_(std::make_unique<GridStyles>(*styleTable_)),
      gdi_(std::make_unique<GdiCache>()),
      images_(std::make_unique<GridImages>()),
      columns_(std::make_unique<ColumnTable>(metrics.rowHeight, options.linksNotFollowed)),
      layout_(std::make_unique<GridLayout>(*this)),
      painter_(std::make_unique<GridPainter>(*this)),
      capture_(std::make_unique<MouseCapture>(*this)),
      mouse_(std::make_unique<MouseRouter>(*this)),
      wheel_(std::make_unique<MouseWheel>(*this)),
      editors_(std::make_unique<EditorHost>(*this)),
      tips_(std::make_unique<GridTips>(*this)),
      grouping_(std::make_unique<GroupArea>(*this)),
      allSplits_(std::make_unique<SplitBroadcast>(*this)),
      splits_(std::make_unique<SplitSet>(*this)) {
    layout_->UpdateFontHeights(false);
    splits_->AddSplit();
}

Grid::~Grid() = default;

Grid* Grid::Create(HWND window) { return new Grid(window); }

Grid* Grid::FromWindow(HWND window) { return static_cast<Grid*>(WindowObject<GridWnd>(window)); }

void Grid::Destroy() {
    // With no outer call running, the end of this scope deletes the grid; a caller must not use it
    // after Destroy.
    const Call call{*this};
    if (std::exchange(gone_, true)) return;
    owner_->ForgetCallbacks();
    mouse_->Stop();
    wheel_->Stop();
    tips_->DestroyWindows();
    capture_->SuspendCursorClip();
    // The splits' windows go after this, so that the focus changes which that causes reach nobody.
    DetachFromWindow();
    for (Split* split : splits_->All()) split->Disconnect();
}

void Grid::Retire(std::shared_ptr<void> object) {
    // Without a running call the object is not queued, and the reference passed in is released on
    // return.
    if (callDepth_ > 0) retired_.push_back(std::move(object));
}

void Grid::ForgetSplit(const Split& split) {
    // Capture and cursor confinement end only if this split holds them, so removing one split
    // leaves a drag in another alone.
    if (capture_->CaptureMode() == &split) {
        capture_->ConfineCursor(nullptr);
        capture_->EndCapture();
    }
    mouse_->ForgetSplit(split);
    tips_->ForgetSplit(split);
    for (const Split** reference : {&reported.split, &rangeSelectSplit, &expand.split}) {
        if (*reference == &split) *reference = nullptr;
    }
}

void Grid::AttachWindow(HWND window, bool ownsWindowLong) {
    SetWindow(window, ownsWindowLong);
    for (Split* split : splits_->All()) split->SetWindow(window, false);
    layout_->RequestLayout();
}

void Grid::Paint(const PAINTSTRUCT* paint, HDC dc) {
    if (!gone_) painter_->Paint(paint, dc);
}

bool Grid::PrePaint(HDC dc) {
    splits_->ForEach([dc](Split& split) { split.PrePaint(dc); });
    return true;
}

// Painting the grid has painted the splits, which leaves their scroll bars.
void Grid::PaintToDC(HDC dc) {
    GridWnd::PaintToDC(dc);
    splits_->ForEach([dc](const Split& split) { split.PrintScrollBars(dc); });
}

Split& Grid::CurrentSplit() const { return splits_->Current(); }

int Grid::GetCurrentColumn() const { return CurrentSplit().Columns().GetColumnNumber(CurrentSplit().current.column); }

void Grid::SetCurrentRow(int row, const Split* except) {
    if (changingCurrentRow_ || row == currentRow) return;
    {
        const ScopedValue changing{changingCurrentRow_, true};
        splits_->ForEach([&](Split& split) {
            if (&split != except) split.Scroller().GoToRow(row);
            split.Scroller().RepaintRowChange(row);
        });
    }
    // Until here currentRow still held the old row. The new one is capped: with 10 rows, a request
    // for 11 stores 10. The flag is already cleared, so the owner may set another row from inside
    // the notification.
    currentRow = std::min(row, rowCount);
    NotifyOwner(Notification::CurrentRowSet);
}

}  // namespace vtl
