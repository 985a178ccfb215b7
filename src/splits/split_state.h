#pragma once

#include "framework/win32/platform.h"
#include "grid/api/cell_text.h"
#include "grid/api/options.h"

namespace vtl {

/// What the owner sets for one split. A copy of the split takes all of it but `springMode`.
struct SplitOptions {
    static constexpr COLORREF WindowFrameColor = 0x80000000 | COLOR_WINDOWFRAME;

    bool columnHeaders = true;
    bool columnFooters = false;
    bool filterBar = false;
    bool recordSelectors = false;
    int recordSelectorWidth = 0;
    /// A strip of `recordSelectorMargin` pixels beside the record selectors selects rows too.
    bool rowSelectionMargin = false;
    int recordSelectorMargin = 6;
    MarqueeKind marquee = MarqueeKind::DottedCell;
    bool fetchRowStyle = false;
    bool alternatingRowStyle = false;

    /// The split may be current: it takes the current cell from clicks and from Tab.
    bool holdsCurrentCell = true;
    bool allowEditing = true;
    bool allowColumnSizing = true;
    bool allowColSelect = true;
    bool allowColMove = true;
    /// Rows can be sized in the record selectors.
    bool allowRowSizing = true;
    /// Rows can be sized at the near edge of a split that has no record selectors.
    bool allowRowSizingAtEdge = false;

    SplitSizeMode sizeMode = SplitSizeMode::Scalable;
    /// A share, pixels or a number of columns, as `sizeMode` says.
    int size = 1;
    /// The user cannot drag the split's bar, which is then drawn as a fixed line. The AllowSizing property of a split
    /// is the opposite of this switch, and a new split starts without it.
    bool sizingLocked = false;
    /// Splits of one group scroll their rows together.
    int scrollGroup = 1;
    ScrollBarMode horizontalBar = ScrollBarMode::Automatic;
    ScrollBarMode verticalBar = ScrollBarMode::Automatic;
    bool extendRightColumn = true;
    /// A column that the right edge cuts counts as shown.
    bool partialRightColumn = true;
    /// Scrolling stops when the last column reaches the right edge.
    bool anchorRightColumn = false;
    /// The columns' widths follow the split's.
    bool springMode = false;

    COLORREF rowDividerColor = WindowFrameColor;
    DividerStyle columnDividerStyle = DividerStyle::Line;
    COLORREF columnDividerColor = WindowFrameColor;
    /// The split draws the divider described below in place of the grid's bar.
    bool ownDivider = false;
    DividerStyle dividerStyle = DividerStyle::None;
    int dividerWidth = 0;
    COLORREF dividerColor = 0;
    COLORREF customDividerColor = GetSysColor(COLOR_BTNFACE);

    /// Kept for the owner.
    LPARAM ownerValue = 0;

    bool MarksWholeRow() const {
        return marquee == MarqueeKind::HighlightRow || marquee == MarqueeKind::RaisedRow ||
               marquee == MarqueeKind::DottedRow;
    }
    /// Any column can become the left one, even if that leaves empty space beyond the last.
    bool ScrollsPastLastColumn() const { return partialRightColumn && !extendRightColumn && !anchorRightColumn; }
};

/// The sizes, in pixels, that a split's fonts and layout come to.
struct SplitMetrics {
    /// The strip between the filter bar and the rows.
    static constexpr int FilterBarGap = 5;

    /// The unit of column widths.
    int averageCharWidth = 0;
    int normalLineHeight = 0;
    int captionLineHeight = 0;
    int headingFontHeight = 0;
    int footerFontHeight = 0;

    /// One line of each band.
    int headingLineHeight = 0;
    int footerLineHeight = 0;
    /// One line of a row, without and with its divider. The pitch is never 0.
    int baseRowHeight = 0;
    int rowPitch = 1;
    /// The lines that a row takes beyond its first, when its columns wrap.
    int extraLines = 0;
    /// The split's rectangle below its caption.
    RECT belowCaption{};

    int LinesPerRow() const { return extraLines + 1; }
    /// These four are whole bands, whether or not the split shows them.
    int RowHeight() const { return LinesPerRow() * rowPitch; }
    int HeadingHeight() const { return LinesPerRow() * headingLineHeight; }
    int FilterBarHeight() const { return RowHeight() + FilterBarGap; }
    int FooterHeight() const { return LinesPerRow() * footerLineHeight + 1; }
};

/// The rows and column positions that a split shows.
struct Viewport {
    int firstVisibleRow = 1;
    int lastVisibleRow = 0;
    /// The rows that there is room for, with a cut one when the grid shows partial rows; and the whole ones.
    int visibleRows = 0;
    int fullVisibleRows = 0;

    int leftColumn = 1;
    int lastVisibleColumn = 0;
    bool hasVisibleColumns = false;

    /// What the owner was last told.
    int reportedTopRow = 1;
    int reportedLeftColumn = 1;

    /// Whether the split has decided to show each scroll bar. Without a window it has no bar to show.
    bool showsVerticalBar = false;
    bool showsHorizontalBar = false;

    bool HasRow(int row) const { return row >= firstVisibleRow && row <= lastVisibleRow; }
    bool HasColumn(int position) const { return position >= leftColumn && position <= lastVisibleColumn; }
};

/// The split's side of the current cell; the row is the grid's.
struct CurrentCell {
    /// A position; 0 when there is none.
    int column = 0;
    bool inFilterBar = false;
    bool wasInFilterBar = false;
    /// Its push button is drawn pressed.
    bool buttonPressed = false;
    /// Its style was locked when it was last painted.
    bool locked = false;
    /// A value chosen in a radio-button or check-box cell, shown until the current cell moves.
    CellText pendingValue;

    void SetFilterBarCurrent(bool current) {
        wasInFilterBar = inFilterBar;
        inFilterBar = current;
    }
    bool FilterBarCurrentChanged() const { return inFilterBar != wasInFilterBar; }
};

/// The drag that the mouse is making in a split; there is one at a time.
enum class Gesture { None, ColumnSizing, RowSizing, ColumnSelect, LiveColumnMove, ColumnDrag, CellRangeSelect };

}  // namespace vtl
