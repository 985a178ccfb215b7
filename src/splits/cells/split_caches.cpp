/*
 * Keeps the row cache and the columns' cell caches in step with the rows on show. Entry 0 in each
 * belongs to the first visible row, so a scroll has to shift all of them alike or values would
 * appear beside the wrong rows. Stores are dropped for anything out of view, and the forget
 * methods invalidate entries, with a repaint on request. Forgetting a row or everything also drops
 * the group outline's last answer.
 */
#include "splits/cells/split_caches.h"

#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_outline.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

void Shift(CellCache& cache, int shift, int shownRows) {
    if (cache.Count() == 0) return;
    // Scrolling down by 2 from top row 10 removes entries 0 and 1, so the entry of row 12 becomes
    // entry 0. Scrolling up by 2 puts two empty entries in front instead, and the tail that no
    // longer fits is cut off.
    if (shift > 0) cache.RemoveRange(0, std::min(shift, cache.Count()));
    for (int added = 0; added < -shift; ++added) cache.InsertAt(0, {});
    if (cache.Count() > shownRows) cache.RemoveRange(shownRows, cache.Count() - shownRows);
}

}  // namespace

template <class Action>
void SplitCaches::ForEachCache(Action action) {
    action(rows);
    SplitColumnList& columns = split_.Columns();
    for (int position = 1; position <= columns.GetCount(); ++position) action(columns.Find(position)->cache);
}

// The result is meaningful only for a row in view; callers test HasRow first.
int SplitCaches::IndexOf(int row) const { return row - split_.viewport.firstVisibleRow; }

bool SplitCaches::IsCurrentCell(int position, int row) const {
    return position == split_.current.column && row == split_.OwnerGrid().currentRow;
}

void SplitCaches::StoreCellValue(int position, int row, const CellText& value) {
    const Viewport& viewport = split_.viewport;
    SplitColumn* column = split_.Columns().Find(position);
    if (!column || !viewport.HasColumn(position) || !viewport.HasRow(row)) return;
    // While the current cell is being edited its entry stays as it was, and EditedValue can still
    // take the picture from it.
    if (split_.Editing().IsEditing() && !split_.current.inFilterBar && IsCurrentCell(position, row)) return;

    column->cache.Store(IndexOf(row), value);
    // Asks the owner by a message; a column without owner insets gives none and the entry's insets
    // are not set.
    const std::optional<CellInsets> insets = split_.Columns().GetOwnerInsets(position, row);
    if (insets) column->cache.SetInsets(IndexOf(row), *insets);
}

void SplitCaches::StoreRowBookmark(int row, const CellText& bookmark) {
    if (split_.viewport.HasRow(row)) rows.Store(IndexOf(row), bookmark);
}

void SplitCaches::ForgetColumn(int position, bool repaint) {
    split_.Columns().ClearCellCache(position);
    if (repaint) split_.Invalidator().InvalidateColumns(position);
}

void SplitCaches::ForgetColumnStyles(int position, bool repaint) {
    // Drops the styles only; the cell values stay, unlike in ForgetColumn.
    if (SplitColumn* column = split_.Columns().Find(position)) column->cache.ForgetStyles();
    if (repaint) split_.Invalidator().InvalidateColumns(position);
}

void SplitCaches::ForgetRow(int row, bool repaint) {
    if (repaint) split_.Invalidator().InvalidateRow(row);
    // A check-box selector shows whether the row is selected, which may be what changed.
    if (repaint && split_.OwnerGrid().options.checkBoxSelectors) split_.Invalidator().InvalidateRecordSelector(row);
    if (split_.viewport.HasRow(row))
        ForEachCache([index = IndexOf(row)](CellCache& cache) { cache.Invalidate(index); });
    // The owner may have opened or closed the row's group by a road of its own.
    split_.Outline().ForgetLastAnswer();
}

void SplitCaches::ForgetCell(int position, int row, bool repaint) {
    if (repaint) split_.Invalidator().InvalidateCellRange(position, row);
    SplitColumn* column = split_.Columns().Find(position);
    // Only the row is tested for being in view, since a column that was scrolled aside may still
    // have entries.
    if (column && split_.viewport.HasRow(row)) column->cache.Invalidate(IndexOf(row));
    // A pending value outranks the cache, so the current cell would go on showing it if it stayed.
    if (IsCurrentCell(position, row)) split_.current.pendingValue.Release();
}

void SplitCaches::ResetAllCaches(bool repaint) {
    if (repaint) split_.Invalidator().InvalidateData(true);
    ForEachCache([](CellCache& cache) { cache.Clear(); });
    split_.Outline().ForgetLastAnswer();
}

void SplitCaches::FollowScroll(int shift) {
    const Viewport& viewport = split_.viewport;
    // With 5 visible rows, a shift of 5 or more in either direction leaves no row in common, so
    // everything is cleared.
    if (std::abs(shift) >= viewport.visibleRows) return ResetAllCaches(false);
    // The viewport must already describe the new position. With rows 12 to 16 on show this is 5; a
    // last row before the first gives 0.
    const int shownRows = std::max(IndexOf(viewport.lastVisibleRow) + 1, 0);
    ForEachCache([=](CellCache& cache) { Shift(cache, shift, shownRows); });
}

}  // namespace vtl
