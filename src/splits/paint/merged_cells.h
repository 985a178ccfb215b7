#pragma once

#include <vector>

#include "splits/paint/cell_painter.h"

namespace vtl {

class DividerPainter;

/// Paints the columns that show a run of equal cells as one, for the length of one paint.
class MergedCellPainter {
public:
    MergedCellPainter(Split& split, CellPainter& cells, DividerPainter& dividers)
        : split_(split), cells_(cells), dividers_(dividers) {}

    /// Saves asking the owner again for the state of a row that the paint has dealt with.
    void NoteRowState(int row, RowState state);
    /// Paints every run that has a cell in these rows, whole.
    void PaintColumn(int position, int firstRow, int lastRow);

private:
    struct KnownState {
        int row;
        RowState state;
    };

    RowState StateOf(int row);
    int EndOfEqualCells(int position, int row, int step);
    PaintedCell Describe(int position, int row);
    bool Continues(const PaintedCell& run, const PaintedCell& cell) const;
    void PaintRun(PaintedCell run, int firstRow);

    Split& split_;
    CellPainter& cells_;
    DividerPainter& dividers_;
    std::vector<KnownState> states_;
};

}  // namespace vtl
