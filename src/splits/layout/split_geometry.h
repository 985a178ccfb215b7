#pragma once

#include <cstdint>
#include <optional>

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;
struct CellInsets;

/// Where a row or record millions of rows away is put: far off the screen, yet far from overflowing a coordinate.
inline constexpr std::int64_t FarAway = 1 << 29;

/// Adds widths of columns, of which there may be enough to overflow: a sum stops at `FarAway`.
inline int AddWidth(int sum, int width) {
    const std::int64_t total = std::int64_t{sum} + width;
    return static_cast<int>(total < FarAway ? total : FarAway);
}

/// The cells that a rectangle touches. Rows are counted from 1 at the first visible row; 0 is anything above it.
struct CellSpan {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
};

/// Where a split's cells are, and what lies under a point, in the client coordinates of the grid's window. Painting
/// and hit testing both go through here. A far edge is the right one, or the left one in right-to-left.
class SplitGeometry {
public:
    explicit SplitGeometry(Split& split) : split_(split) {}
    virtual ~SplitGeometry() = default;

    /// The client rectangle without the record selectors.
    virtual RECT GetCellsRect() const;
    /// The client rectangle without the heading, filter and footer bands that are shown.
    RECT GetDataArea() const;
    /// What is left below the last row, when the grid leaves that empty or `force` is set.
    std::optional<RECT> GetEmptyRowsRect(bool force) const;
    /// What is left beyond the last column.
    std::optional<RECT> GetAreaRightOfColumns() const;
    /// The bars' windows, in screen coordinates, while they are shown.
    std::optional<RECT> GetVScrollBarRect() const;
    std::optional<RECT> GetHScrollBarRect() const;

    /// `row` may name a band.
    virtual RECT GetCellRect(int position, int row) const;
    virtual RECT GetCellTextRect(int position, int row, bool ignoreButton) const;
    /// The cell inside the border of its style. The owner may be asked for that style.
    RECT GetCellBorderRect(int position, int row) const;
    /// Where a cell's radio buttons or check box lie: its text rectangle inside the border of its style and the
    /// owner's insets. The owner may be asked for that style.
    RECT GetChoiceRect(int position, int row) const;
    /// A text rectangle less the insets that the owner has asked for.
    RECT WithinInsets(RECT rect, const CellInsets& insets) const;
    /// The far edge of a column, or of the record selectors for position 0.
    int GetColumnEdge(int position) const;
    int GetRowBottom(int row) const;
    /// Of the line, counted from 0, of a data row or of a band's row.
    int GetLineBottom(int row, int line) const;
    /// Also marks the columns as being in the paint range.
    CellSpan RowsInRect(const RECT& rect) const;

    bool IsRowVisible(int row) const;
    /// With `partialOk`, a last column that is cut counts too.
    bool IsColumnFullyVisible(int position, bool partialOk) const;
    bool IsCellVisible(int position, int row) const;
    /// There is no column left to scroll to.
    virtual bool IsLeftColumnLast() const;

    Area PointAt(int x, int y) const;
    /// A visible row, a band's row number, or `rows::Outside`.
    virtual int RowFromPoint(int x, int y) const;
    /// A position, 0 for the record selectors, or `NoColumn`.
    virtual int ColumnFromPoint(int x, int y) const;
    /// The answers that the grid gives its owner.
    virtual int RowFromPointEx(int x, int y) const { return RowFromPoint(x, y); }
    int ColumnFromPointEx(int x, int y) const { return ColumnFromPoint(x, y); }
    std::optional<CellAddress> CellFromPoint(int x, int y) const;
    /// As `ColumnFromPoint`, within the band.
    virtual int HeaderColumnFromPoint(int x, int y) const;
    int FooterColumnFromPoint(int x, int y) const;
    /// The position whose border can be dragged from this point, or 0.
    virtual int SizingColumnFromPoint(int x, int y) const;
    /// The y of the row border that can be dragged from this height, or 0.
    virtual int RowBorderFromPoint(int y) const;

    /// Rows take more than one line.
    bool WrapsRows() const;
    /// The column comes first on its line of a row: it is the first in view, or rows wrap and it opens a line.
    bool StartsLine(int position) const;
    /// 1, or -1 in right-to-left: the way that x goes from one column to the next.
    int Forward() const;
    int NearEdge(const RECT& rect) const;
    int FarEdge(const RECT& rect) const;
    /// How far past an edge `x` lies in reading order; negative before it.
    int Beyond(int x, int edge) const;
    RECT Trimmed(RECT rect, int atNearEdge, int atFarEdge) const;

    static constexpr int NoColumn = -1;
    /// Between a cell's left edge and its text.
    static constexpr int TextInset = 2;
    /// The room that a group's expand glyph takes in front of the text.
    static constexpr int GroupIndent = 20;
    /// How far from a column's border the pointer can take hold of it.
    static constexpr int ColumnBorderReach = 4;
    /// The same above and below a row's border.
    static constexpr int RowBorderReach = 2;

protected:
    /// Whether the last column in view, when it is not also the left one, shows enough to need no scroll.
    virtual bool ShowsLastColumnWhole(int position) const;
    /// A cell's rectangle less the text margins and, where it shows, the button.
    RECT TextRectOfCell(RECT cell, int position, int row, bool ignoreButton) const;

    Split& split_;

private:
    /// The lines of one row or band, each ending in a divider of the given height.
    struct Band {
        int top;
        int lineHeight;
        int divider;
    };

    Band BandOfRow(int row) const;
    int ShownHeadingHeight() const;
    bool EndsLine(int position) const;
    bool IsStretched(int position) const;
    int GetColumnStart(int position) const;
    int LineFromPoint(int y) const;
    int GetSizingBorder(int position) const;
    bool IsOnSizingLine(int position, int y) const;
    Area PointAtInRows(int x, int y) const;
};

}  // namespace vtl
