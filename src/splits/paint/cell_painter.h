#pragma once

#include <cstdint>
#include <optional>

#include "grid/style/grid_style.h"
#include "grid/window/grid_wnd.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column.h"

namespace vtl {

class Canvas;

/// A data cell, or a run of equal cells merged into one.
struct PaintedCell {
    int position = 0;
    /// Of merged cells, the last.
    int row = 0;
    RowState state{};
    RECT rect{};
    RECT textRect{};
    CellText value{};
    /// Of `outline`.
    unsigned outlineFlags = 0;
    bool underEditor = false;
    /// The first row of merged cells; 0 for a cell that stands alone.
    int firstMergedRow = 0;
    bool anyRowSelected = false;

    bool IsMerged() const { return firstMergedRow != 0; }
};

/// Paints the data cells of a split, for the length of one paint. Any operation may call the owner.
class CellPainter {
public:
    CellPainter(Split& split, Canvas& canvas) : split_(split), canvas_(canvas) {}

    /// Finds a cell's place and value, and loads the editor if that lies over a cell whose value has changed.
    PaintedCell Describe(int position, int row, RowState state);
    void PaintCell(const PaintedCell& cell);
    /// A cell below the last row.
    void PaintEmptyRowCell(int position, int row);
    bool IsEditorCell(int position, int row) const;

    /// The colour that the cells' area has been filled with; cells of that colour are not filled again.
    std::optional<std::uint32_t> groundColor;

private:
    /// How the cell being painted stands to the current cell and the selection.
    struct Standing {
        ColumnFlags column;
        bool inCurrentColumn = false;
        bool inCurrentRow = false;
        bool spansCurrentRow = false;
        bool pressed = false;

        bool IsCurrent() const { return inCurrentColumn && inCurrentRow; }
        bool HoldsCurrent() const { return inCurrentColumn && (inCurrentRow || spansCurrentRow); }
    };

    Standing StandingOf(const PaintedCell& cell) const;
    void ComposeStyle(const PaintedCell& cell, const Standing& standing);
    bool RequestOwnerDraw(const PaintedCell& cell);
    bool ShowsRowMarker(const PaintedCell& cell) const;
    void PaintBlankCell(const PaintedCell& cell, const Standing& standing);
    void FillCell(int position, const RECT& rect, bool always);
    void DrawButtons(const PaintedCell& cell, const Standing& standing, const RECT& inner);
    bool IsLeftToEditor(const PaintedCell& cell, const Standing& standing) const;
    RECT DrawGroupGlyph(const PaintedCell& cell, const RECT& inner);
    bool IsExpandedViewOpen() const;
    bool IsUnderExpandedView(const PaintedCell& cell) const;
    void DrawExpandConnector(const RECT& rect);
    bool DrawChoices(const PaintedCell& cell, const Standing& standing, const RECT& inner, RECT textRect);
    void DrawValue(const PaintedCell& cell, const Standing& standing, const RECT& inner, RECT textRect);
    void MarkCurrentCell(const PaintedCell& cell, const Standing& standing, const RECT& inner, bool graphic);
    void DrawCellFocus(const PaintedCell& cell, const RECT& rect, MarqueeKind marquee);

    Split& split_;
    Canvas& canvas_;
    /// The style of the cell being painted.
    GridStyle style_;
};

/// The solid or raised frame around the current cell, just inside the rectangle.
void DrawMarkerFrame(Canvas& canvas, const RECT& rect, MarqueeKind marquee, const GridStyle& style);

}  // namespace vtl
