#pragma once

#include "grid/api/cell_text.h"

namespace vtl {

class CellText;
class Grid;
class Split;
struct RowWindow;

/// Does one thing in every split. Columns are given by number; `except` is a split to leave out, or null.
class SplitBroadcast {
public:
    explicit SplitBroadcast(Grid& grid) : grid_(grid) {}

    /// These four drop cached cells and repaint them.
    void ForEachOtherSplitReset(const Split* except);
    void ForEachOtherSplitInvalidateColumn(const Split* except, int column);
    void ForEachOtherSplitInvalidateRow(const Split* except, int row);
    void ForEachOtherSplitInvalidateCell(const Split* except, int column, int row);
    /// These two share what one split has fetched from the owner.
    void ForEachOtherSplitStoreCell(const Split* except, int column, int row, const CellText& value);
    void ForEachOtherSplitSetRowCache(const Split* except, int row, const CellText& bookmark);

    void InvalidateRowInAllSplits(int row);
    /// A `last` of 0 means `first` alone.
    void InvalidateColumnsInAllSplits(int first, int last = 0);
    /// Without a last column and row, one cell.
    void InvalidateCells(int firstColumn, int firstRow, int lastColumn = 0, int lastRow = 0);
    void InvalidateRecordSelectors();
    void InvalidateFilterCell(int row, int column);
    void InvalidateOtherFilterCells(const Split* except);
    /// Takes the current cell out of the filter bar.
    void ClearOtherFilterBars(const Split* except);
    void ClearColumnSelections();

    /// Makes `row` the top row.
    void ScrollSplitsToRow(int row, const Split* except);
    /// Fits every split's rows to a new row count.
    void RefreshAllTopRows();
    /// Takes over the owner's answer to a row window request, by which it may have renumbered the rows.
    void ShiftRows(const RowWindow& answer);
    void UpdateAllScrollBars();

    /// Has the radio buttons or the check box of a column (0: of every column) prepared anew; a column that presents
    /// its items otherwise has none.
    void FreeValueItemLayouts(int column);
    void FreeCheckBoxHelpers(int column);

private:
    template <class Action>
    void ForEach(const Split* except, Action action);
    template <class Action>
    void ForEachPosition(const Split* except, int column, Action action);
    void FreePresentation(int column, ValuePresentation presentation);

    Grid& grid_;
};

}  // namespace vtl
