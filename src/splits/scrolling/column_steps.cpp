/*
 * Supplies the decisions and follow-ups around a scroll by columns. AwaitsEditor has to be asked
 * before the viewport changes and its answer handed to FollowWithEditor afterwards, since only the
 * two moments together tell that the current column came into view. DropCachesOutOfView goes by
 * the viewport's new range, so it belongs after the layout.
 */
#include "splits/scrolling/column_steps.h"

#include "grid/api/owner_records.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {

int MirroredCode(int code) {
    switch (code) {
        case SB_LINELEFT: return SB_LINERIGHT;
        case SB_LINERIGHT: return SB_LINELEFT;
        case SB_PAGELEFT: return SB_PAGERIGHT;
        case SB_PAGERIGHT: return SB_PAGELEFT;
        // Thumb codes pass unchanged; their positions are mirrored separately.
        default: return code;
    }
}

bool CanStepRight(const Split& split) {
    if (split.Geometry().IsLeftColumnLast()) return false;
    if (split.OwnerGrid().view.groupView || split.options.sizeMode != SplitSizeMode::NumberOfColumns) return true;
    const SplitColumnList& columns = split.Columns();
    // With size 3 and five visible columns, left column 2 leaves three after it and may step; left
    // column 3 leaves two and may not.
    return columns.CountVisible(split.viewport.leftColumn + 1, columns.GetCount()) >= split.options.size;
}

bool AwaitsEditor(const Split& split) {
    const int position = split.current.column;
    return split.Columns().KeepsEditor(position) && split.Editing().editorRow != split.OwnerGrid().currentRow &&
           !split.viewport.HasColumn(position);
}

void FollowWithEditor(Split& split, bool awaited) {
    if (awaited && split.viewport.HasColumn(split.current.column)) {
        split.Editing().PlaceEditor(split.OwnerGrid().currentRow);
    } else {
        split.Editing().UpdateEditorPosition();
    }
}

void DropCachesOutOfView(Split& split) {
    SplitColumnList& columns = split.Columns();
    for (int position = 1; position <= columns.GetCount(); ++position) {
        // A hidden column loses its cache even when it lies inside the range in view.
        if (!split.viewport.HasColumn(position) || !columns.IsVisible(position)) columns.ClearCellCache(position);
    }
}

void ShowColumnScrollTip(Split& split, int ordinal, ScrollBar bar) {
    Grid& grid = split.OwnerGrid();
    if (!grid.options.scrollTips || split.IsGone()) return;
    const ScrollTipInfo tip{{.topRow = ordinal, .rowCount = split.Columns().VisibleCount()},
                            split.Values().GetRowBookmark(split.viewport.firstVisibleRow)};
    // Asked again, because fetching the bookmark can end the split.
    if (!split.IsGone()) grid.Tips().ShowScrollTip(split, ordinal, tip, bar);
}

}  // namespace vtl
