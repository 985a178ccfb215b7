#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl {

class Canvas;
class Split;

/// The colours of a divider's first and second pixel, from the left or from the top.
struct DividerColors {
    std::uint32_t first;
    std::uint32_t second;
};

/// The colour of a column's divider, when that consists of plain lines.
std::optional<std::uint32_t> ColumnLineColor(const Split& split, int position);
/// Draws a column's divider beyond the far edge of `cell`, over its height.
void DrawColumnDivider(const Split& split, Canvas& canvas, int position, const RECT& cell);
/// A thick divider is two lines, with the colour of the cell between them.
void FillThickDivider(const Split& split, Canvas& canvas, int position, const RECT& cell, std::uint32_t color);

/// The divider between a split and the one before it.
void DrawSplitDivider(const Split& split, Canvas& canvas);
/// A divider of the transposed view, along the inside of a cell: for a position above 0 that column's, under the cell;
/// for 0 the row divider there; for a negative one the row divider at the cell's far edge.
void DrawTransposedDivider(const Split& split, Canvas& canvas, const RECT& cell, int position);

/// Draws the lines between the cells of a split, for the length of one paint.
class DividerPainter {
public:
    /// With `mergesCells`, the lines between rows leave out the columns that merge equal cells.
    DividerPainter(const Split& split, Canvas& canvas, bool mergesCells);

    /// The lines between all columns, and below these rows and the bands above them.
    void DrawDividers(int firstRow, int lastRow);
    /// The line below a row, across one cell.
    void DrawBelow(const RECT& cell);

private:
    struct Run {
        int from;
        int to;
    };

    /// Whether the lines between rows cross a part of a column's divider, or are crossed by it.
    enum class Layer { UnderRows, OverRows };

    std::vector<Run> FindRuns(bool acrossMerged) const;
    RECT ColumnLinesArea() const;
    void DrawColumnDividers(int firstRow, int lastRow, Layer layer);
    bool IsDrawnIn(Layer layer, int position, int pixel) const;
    std::vector<RECT> ColumnStretches(int position, int firstRow, int lastRow) const;
    void DrawRowDividers(int firstRow, int lastRow);
    void DrawInnerLines(int row, const Run& run);
    /// A run of the line below a row; `wholeLine` is all of that line, of which the run may be a piece.
    void DrawDividerLine(int y, const Run& run, DividerColors colors, const Run* wholeLine = nullptr);
    bool KeepOutOfExpandedView(RECT& stroke, const RECT& line) const;

    const Split& split_;
    Canvas& canvas_;
    bool mergesCells_;
    DividerColors rowColors_;
};

}  // namespace vtl
