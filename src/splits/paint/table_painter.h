#pragma once

#include <vector>

#include "splits/paint/cell_painter.h"
#include "splits/paint/dividers.h"

namespace vtl {

/// One paint of a split that shows a row for each record: its bands, rows and dividers, as far as a rectangle touches
/// them.
class TablePainter {
public:
    TablePainter(Split& split, Canvas& canvas, const RECT& area);

    void Paint();

private:
    bool FetchesAhead() const;
    bool IsMerging(int position) const;
    void FillBand(int top, int bottom, std::uint32_t color);
    void FillGround();
    void PaintHeaderBand(int band, int top, int bottom);
    void PaintFilterBarCells();
    void PaintBody();
    void PaintRows(int firstRow, int lastRow);
    void PaintFetchedRows(int firstRow, int lastRow);
    RowState BeginRow(int row);
    void PaintEmptyRows(int firstRow, int lastRow);
    void DrawRowFocus(int firstRow, int lastRow);

    Split& split_;
    Canvas& canvas_;
    RECT area_;
    RECT dataArea_;
    /// The visible positions that the area touches.
    std::vector<int> positions_;
    bool touchesSelectors_ = false;
    /// The rows that it touches, whether or not they exist.
    int firstRow_ = 0;
    int lastRow_ = 0;
    CellPainter cells_;
    DividerPainter dividers_;
};

}  // namespace vtl
