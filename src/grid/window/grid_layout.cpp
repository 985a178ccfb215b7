/*
 * Measures the caption and the group-by area, then has the splits lay themselves out, repeating
 * this while passes still change something. Changes mostly just set a flag through RequestLayout
 * or Hold, and the work is done when EnsureLayout or a size message comes. A new window size goes
 * through LayoutSplits, which reads the client rectangle again, while Run alone works with the
 * rectangle already stored. Flags for running, posted and pending work keep layouts from nesting
 * and messages from piling up.
 */
#include "grid/window/grid_layout.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/win32/scope_exit.h"
#include "grid/api/grid_messages.h"
#include "grid/model/column_table.h"
#include "grid/model/split_set.h"
#include "grid/paint/grid_images.h"
#include "grid/paint/grid_painter.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/layout/column_proportions.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Two scroll bars can keep bringing each other about and taking each other away.
constexpr int MaxLayoutPasses = 4;
/// The room above and below the headings in the group-by area.
constexpr int GroupAreaPadding = 12;

using Placement = std::vector<std::array<LONG, 5>>;

/// All of the splits' state that a further pass of the layout would start from.
Placement PlacementOf(const SplitSet& splits) {
    Placement placement;
    for (const Split* split : splits.All()) {
        const RECT client = split->GetClientRect();
        placement.push_back({client.left, client.top, client.right, client.bottom, split->viewport.leftColumn});
    }
    return placement;
}

int CountGroupedColumns(const ColumnTable& columns) {
    int count = 0;
    for (int index = 1; index <= columns.GetFullCount(); ++index) {
        if (columns.GetFullAt(index)->grouped) ++count;
    }
    return count;
}

}  // namespace

void GridLayout::LayoutSplits() {
    sizePending_ = false;
    // The scroll bars come first, because the client rectangle read next depends on them.
    grid_.LayoutScrollBars();
    client_ = grid_.GetClientRect();
    Run();
}

void GridLayout::RequestLayout() {
    // Only the first request invalidates the grid; the flag stays set until Run clears it.
    if (!std::exchange(requested_, true)) grid_.Invalidate();
}

void GridLayout::Hold() {
    RequestLayout();
    held_ = true;
}

void GridLayout::EnsureLayout() {
    // A request made during a layout waits, so code that reads geometry inside a pass cannot start
    // a nested one.
    if (!requested_ || running_) return;
    // A window has its new size some messages before WM_SIZE. Keeping to the old one leaves the change to `OnSize`.
    if (client_ && !sizePending_) return Run();
    LayoutSplits();
}

void GridLayout::Run() {
    if (grid_.IsGone()) return;
    const Grid::Call call(grid_);
    const ScopedValue running(running_, true);
    // Cleared before the passes, so that a request made during them survives and leads to another
    // layout.
    requested_ = false;
    held_ = false;
    // The splits place their editors and text beside buttons whose size follows the row height.
    ResetButtonImageSizes();
    for (int pass = 0; pass < MaxLayoutPasses; ++pass) {
        const Placement before = PlacementOf(grid_.Splits());
        anotherPassWanted_ = false;
        MeasureAreas();
        grid_.Splits().LayoutSplitsHorizontally();
        for (Split* split : grid_.Splits().All()) split->Layout();
        if (grid_.IsGone()) return;
        // Stops when nobody asked for another pass, or when this one left each split's rectangle
        // and left column as they were. Two bars that keep toggling would satisfy neither test, so
        // the pass limit ends the loop after the fourth.
        if (!anotherPassWanted_ || PlacementOf(grid_.Splits()) == before) break;
    }
    grid_.Invalidate();
    PostActivationIfNeeded();
}

int GridLayout::CaptionHeight(int lineHeight) const {
    constexpr int FlatFrame = 2;
    constexpr int RaisedFrame = 3;
    // A line height of 16 gives a band of 19 with the 3D look and 18 without.
    return lineHeight + (grid_.view.threeD ? RaisedFrame : FlatFrame);
}

void GridLayout::MeasureAreas() {
    GridMetrics& metrics = grid_.metrics;
    metrics.splitsArea = *client_;
    if (!grid_.captionText.empty()) metrics.splitsArea.top += CaptionHeight(metrics.captionFontHeight);
    // With group view off, this area stays equal to the splits' area, so readers must check
    // view.groupView before using it.
    metrics.groupArea = metrics.splitsArea;
    metrics.groupColumnCount = 0;
    if (!grid_.view.groupView) return;

    // Each heading in the area hangs half its height below the one before.
    Split& first = *grid_.Splits().At(0);
    first.RecalcBandHeights();
    const int heading = first.metrics.headingLineHeight - metrics.rowDividerWidth;
    metrics.groupColumnCount = CountGroupedColumns(grid_.Columns());
    const int steps = std::max(metrics.groupColumnCount - 1, 0);
    // With a heading of 19 and three grouped columns, steps is 2 and the height is 2 * 19 / 2 + 19
    // + 12 = 50. With no grouped column, steps is held at 0 and the height is 31, room for one
    // heading.
    metrics.groupArea.bottom = metrics.groupArea.top + steps * heading / 2 + heading + GroupAreaPadding;
}

void GridLayout::ResetButtonImageSizes() {
    const int height = grid_.metrics.rowHeight.GetPixels() + 1;
    grid_.Images().SetButtonHeight(height);
    const ColumnTable& columns = grid_.Columns();
    for (int index = 1; index <= columns.GetFullCount(); ++index) {
        GridColumn& column = *columns.GetFullAt(index);
        column.cellButton.SetAvailableHeight(height);
        column.filterButton.SetAvailableHeight(height);
    }
}

void GridLayout::PostActivationIfNeeded() {
    const auto holdsCurrentCell = [](const Split* split) { return split->options.holdsCurrentCell; };
    // Posts only if the current split cannot hold the current cell and another one can. The flag
    // keeps the outcome of the post, so a failed one is tried again by the next layout.
    if (activationPosted_ || holdsCurrentCell(&grid_.CurrentSplit())) return;
    if (std::ranges::none_of(grid_.Splits().All(), holdsCurrentCell)) return;
    activationPosted_ = WindowTarget(grid_.Window()).Post(msg::ActivateFocusableSplit);
}

void GridLayout::ActivateFocusableSplit() {
    activationPosted_ = false;
    for (Split* split : grid_.Splits().All()) {
        if (!split->IsGone() && split->options.holdsCurrentCell) grid_.Splits().SetCurrentSplit(*split);
    }
}

void GridLayout::PostSizeMessage() {
    // During a layout a message would come too late, so another pass is asked for. A windowless
    // grid has no message queue and falls back to a request. Otherwise one WM_SIZE is posted, and
    // further calls do nothing until OnSize has cleared the flag.
    if (running_) {
        anotherPassWanted_ = true;
    } else if (!grid_.Window()) {
        RequestLayout();
    } else if (!sizePosted_) {
        sizePosted_ = PostMessageA(grid_.Window(), WM_SIZE, 0, 0);
    }
}

void GridLayout::OnSize() {
    grid_.Painter().DropPaintBitmap();
    sizePosted_ = false;
    const auto springs = [](const Split* split) { return split->options.springMode; };
    if (!grid_.options.proportionalWidths || std::ranges::none_of(grid_.Splits().All(), springs)) {
        const RECT client = grid_.GetClientRect();
        // A layout runs at once for the first size, for a changed size, or when one is already
        // running. For an unchanged size, sizePending_ makes the held layout go through
        // LayoutSplits, scroll bars included.
        if (running_ || !client_ || !EqualRect(&*client_, &client)) return LayoutSplits();
        sizePending_ = true;
        return Hold();
    }

    // Column proportions are captured from an up-to-date layout in the old size. The next layout
    // brings in the new size, the proportions are applied to it, and the last layout places the
    // splits with the resulting widths.
    EnsureLayout();
    for (Split* split : grid_.Splits().All()) split->Proportions().CaptureColumnProportions();
    LayoutSplits();
    for (Split* split : grid_.Splits().All()) split->Proportions().ApplyColumnProportions();
    LayoutSplits();
}

void GridLayout::UpdateFontHeights(bool relayout) {
    const GridStyles& styles = grid_.Styles();
    GridMetrics& metrics = grid_.metrics;
    metrics.styleFontHeight = styles.normal.GetFontMetrics().lineHeight;
    metrics.captionFontHeight = styles.caption.GetFontMetrics().lineHeight;
    metrics.headingFontHeight = styles.heading.GetFontMetrics().lineHeight;
    metrics.footerFontHeight = styles.footer.GetFontMetrics().lineHeight;
    for (Split* split : grid_.Splits().All()) split->RefreshStyleMetrics(false);
    // The grid's constructor passes false, since a new layout object already starts out with a
    // request pending.
    if (relayout) RequestLayout();
}

void GridLayout::OnStyleChanged() { UpdateFontHeights(true); }

void GridLayout::InvalidateCaption() {
    if (grid_.captionText.empty()) return;
    RECT band = grid_.GetClientRect();
    band.bottom = grid_.metrics.splitsArea.top;
    grid_.Invalidate(&band);
}

void GridLayout::InvalidateGroupArea() {
    if (grid_.view.groupView) grid_.Invalidate(&grid_.metrics.groupArea);
}

}  // namespace vtl
