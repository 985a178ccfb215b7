/*
 * Carries one action out in the splits of a grid by handing a lambda to one of two private
 * templates. The first walks the splits, leaving out the excepted one and those that are gone; the
 * second builds on it and turns a column number into the position the column has in that split,
 * since caches and invalidators work by position. The public methods differ mainly in which part
 * of a split they call. No state is kept here but the grid reference. `ShiftRows` also rewrites
 * row numbers held by the grid, and does that before the splits shift theirs.
 */
#include "grid/model/split_broadcast.h"

#include <algorithm>

#include "grid/api/owner_records.h"
#include "grid/model/column_table.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {

template <class Action>
void SplitBroadcast::ForEach(const Split* except, Action action) {
    // `All` returns a list of its own, so an action that ends up adding or removing splits does
    // not disturb this loop. `IsGone` is asked only when a split's turn comes, which catches one
    // removed by an earlier action.
    for (Split* split : grid_.Splits().All()) {
        if (split != except && !split->IsGone()) action(*split);
    }
}

template <class Action>
void SplitBroadcast::ForEachPosition(const Split* except, int column, Action action) {
    ForEach(except, [&](Split& split) {
        // Position 0 means that the split does not show the column, so the action is skipped there
        // and can count on a position of 1 or more.
        if (const int position = split.Columns().FindColumn(column)) action(split, position);
    });
}

void SplitBroadcast::ForEachOtherSplitReset(const Split* except) {
    ForEach(except, [](Split& split) { split.Caches().ResetAllCaches(true); });
}

void SplitBroadcast::ForEachOtherSplitInvalidateColumn(const Split* except, int column) {
    ForEachPosition(except, column, [](Split& split, int position) { split.Caches().ForgetColumn(position, true); });
}

void SplitBroadcast::ForEachOtherSplitInvalidateRow(const Split* except, int row) {
    ForEach(except, [row](Split& split) { split.Caches().ForgetRow(row, true); });
}

void SplitBroadcast::ForEachOtherSplitInvalidateCell(const Split* except, int column, int row) {
    ForEachPosition(except, column,
                    [row](Split& split, int position) { split.Caches().ForgetCell(position, row, true); });
}

void SplitBroadcast::ForEachOtherSplitStoreCell(const Split* except, int column, int row, const CellText& value) {
    ForEachPosition(except, column,
                    [&](Split& split, int position) { split.Caches().StoreCellValue(position, row, value); });
}

void SplitBroadcast::ForEachOtherSplitSetRowCache(const Split* except, int row, const CellText& bookmark) {
    ForEach(except, [&](Split& split) { split.Caches().StoreRowBookmark(row, bookmark); });
}

void SplitBroadcast::InvalidateRowInAllSplits(int row) {
    ForEach(nullptr, [row](Split& split) { split.Invalidator().InvalidateRow(row); });
}

void SplitBroadcast::InvalidateColumnsInAllSplits(int first, int last) {
    // With `first` 4, a `last` of 0 handles column 4 alone, 6 handles columns 4 to 6, and 2
    // handles nothing.
    for (int column = first; column <= (last == 0 ? first : last); ++column) {
        ForEachPosition(nullptr, column,
                        [](Split& split, int position) { split.Invalidator().InvalidateColumns(position); });
    }
}

void SplitBroadcast::InvalidateCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    // Both must be 0 to mean a single cell: (3, 5) becomes column 3 to 3 and row 5 to 5.
    if (lastColumn == 0 && lastRow == 0) {
        lastColumn = firstColumn;
        lastRow = firstRow;
    }
    // The columns are looked up one by one because neighbours by number may stand apart in a
    // split, or be missing from it, so a range of numbers is not a range of positions. The row
    // range is passed on whole.
    for (int column = firstColumn; column <= lastColumn; ++column) {
        ForEachPosition(nullptr, column, [&](Split& split, int position) {
            split.Invalidator().InvalidateCellRange(position, firstRow, position, lastRow);
        });
    }
}

void SplitBroadcast::InvalidateRecordSelectors() {
    ForEach(nullptr, [](Split& split) { split.Invalidator().InvalidateRecordSelectors(); });
}

void SplitBroadcast::InvalidateFilterCell(int row, int column) {
    ForEach(nullptr, [&](Split& split) { split.Invalidator().InvalidateFilterCell(row, column); });
}

void SplitBroadcast::InvalidateOtherFilterCells(const Split* except) {
    ForEach(except, [](Split& split) { split.Invalidator().InvalidateCurrentFilterCell(); });
}

void SplitBroadcast::ClearOtherFilterBars(const Split* except) {
    ForEach(except, [](Split& split) { split.current.SetFilterBarCurrent(false); });
}

void SplitBroadcast::ClearColumnSelections() {
    ForEach(nullptr, [](Split& split) { split.Selection().ClearColumnSelection(true); });
}

void SplitBroadcast::ScrollSplitsToRow(int row, const Split* except) {
    // `row` is captured by reference so that the number read back from one split is the one the
    // next is given. If the first is sent to row 40 and reports 25 as its first visible row, the
    // next scrolls to 25.
    ForEach(except, [&row](Split& split) {
        split.Scroller().ScrollToTopRow(row);
        // The owner may have renumbered the rows in bringing them in.
        row = split.viewport.firstVisibleRow;
    });
}

void SplitBroadcast::RefreshAllTopRows() {
    ForEach(nullptr, [](Split& split) { split.Scroller().RefreshTopRow(); });
}

void SplitBroadcast::ShiftRows(const RowWindow& answer) {
    grid_.reported.row = answer.Shifted(grid_.reported.row);
    grid_.reported.topRow = answer.Shifted(grid_.reported.topRow);
    const ColumnTable& columns = grid_.Columns();
    // The test of `shift` stands in the loop condition, so no column is visited when the row
    // numbers have not moved. Full columns are counted from 1.
    for (int index = 1; answer.shift != 0 && index <= columns.GetFullCount(); ++index) {
        int& markRow = columns.GetFullAt(index)->markRow;
        markRow = answer.Shifted(markRow);
    }
    // This has to come before the clamp below, which needs an upper limit that is not negative. An
    // answer with a row count of -1 and a current row of 7 leaves both at 0; a count of 10 with a
    // current row of 12 gives row 10.
    grid_.rowCount = std::max(answer.rowCount, 0);
    grid_.currentRow = std::clamp(answer.currentRow, 0, grid_.rowCount);
    // The splits come last, so that whatever they read from the grid while shifting is already in
    // the new numbering.
    ForEach(nullptr, [&](Split& split) { split.Scroller().ShiftRowNumbers(answer); });
}

void SplitBroadcast::UpdateAllScrollBars() {
    ForEach(nullptr, [](Split& split) { split.ScrollBars().UpdateScrollBars(); });
}

void SplitBroadcast::FreeValueItemLayouts(int column) { FreePresentation(column, ValuePresentation::RadioButtons); }

void SplitBroadcast::FreeCheckBoxHelpers(int column) { FreePresentation(column, ValuePresentation::CheckBox); }

// Only the presentation that has such objects frees them, and only where a split shows the column: position 0 would
// stand for every column of the split.
void SplitBroadcast::FreePresentation(int column, ValuePresentation presentation) {
    const auto free = [presentation](SplitColumnList& columns, int position) {
        if (presentation == ValuePresentation::CheckBox) {
            columns.FreeCheckBoxHelpers(position);
        } else {
            columns.FreeValueItemLayouts(position);
        }
    };
    // Here position 0 is wanted, as it stands for every column. No presentation is checked,
    // because the columns of a split can differ in it.
    if (column == 0) return ForEach(nullptr, [&](Split& split) { free(split.Columns(), 0); });
    const GridColumn* shown = grid_.Columns().GetEffective(column);
    if (!shown || shown->GetValueItemFlags().Presentation() != presentation) return;
    ForEachPosition(nullptr, column, [&](Split& split, int position) { free(split.Columns(), position); });
}

}  // namespace vtl
