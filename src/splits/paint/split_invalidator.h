#pragma once

#include <cstdint>

namespace vtl {

class Split;

/// Turns a change into the smallest part of a split that has to be repainted. Rows may name bands.
class SplitInvalidator {
public:
    explicit SplitInvalidator(Split& split) : split_(split) {}
    virtual ~SplitInvalidator();

    /// Without a last position and row, one cell.
    void InvalidateCellRange(int firstPosition, int firstRow, int lastPosition = 0, int lastRow = 0,
                             bool withColumnDivider = false, bool withRowDivider = false);
    void InvalidateCurrentCell();
    /// A column's heading, footer or filter cell, if that band is shown.
    void InvalidateBandCell(int position, int band);
    virtual void InvalidateRow(int row);
    /// A `last` of 0 means `first` alone.
    virtual void InvalidateColumns(int first, int last = 0);
    /// A column between the bands.
    virtual void InvalidateColumnData(int position);
    /// This column and everything beyond it.
    void InvalidateFromColumn(int position);
    virtual void InvalidateRecordSelector(int row);
    void InvalidateRecordSelectors();
    void InvalidateEmptyRows();
    virtual void InvalidateData(bool erase);
    void InvalidateCaption();
    /// `column` is a column number.
    void InvalidateFilterCell(int row, int column);
    void InvalidateCurrentFilterCell();
    /// Whatever is painted with a style that is marked as changed.
    void InvalidateChangedStyles();

protected:
    Split& split_;

private:
    /// Cells in view. The row after the last visible one is the footer.
    /// Rows are wide enough for the footer's place after a last row of INT_MAX.
    struct Block {
        int firstPosition;
        std::int64_t firstRow;
        int lastPosition;
        std::int64_t lastRow;
        bool withColumnDivider;
        bool withRowDivider;
    };

    void InvalidateBlock(const Block& block);
    void InvalidateEachCell(const Block& block);
    bool ShowsBand(int band) const;
};

}  // namespace vtl
