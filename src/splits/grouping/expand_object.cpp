#include "grid/api/external_editor.h"
#include "grid/window/grid.h"
#include "splits/grouping/group_outline.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

void GroupOutline::CloseExpandObject(bool scroll) {
    Grid& grid = split_.OwnerGrid();
    ExpandState& expand = grid.expand;
    if (!expand.object || !std::exchange(expand.open, false)) return;
    expand.object->Collapse();
    if (split_.IsGone()) return;

    expand.closedWithScroll = scroll;
    split_.Invalidator().InvalidateFromColumn(split_.viewport.leftColumn);
    grid.Invalidate(&expand.area);
    if (std::exchange(expand.scrollOnClose, false)) split_.Scroller().ScrollToTopRow(grid.currentRow);
}

}  // namespace vtl
