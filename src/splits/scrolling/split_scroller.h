#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;
struct RowWindow;

/// Chooses a split's top row and left column, and lays its columns out from there.
class SplitScroller {
public:
    explicit SplitScroller(Split& split) : split_(split) {}
    virtual ~SplitScroller();

    /// Moves the rows, of the whole scroll group, without repainting. True when the owner answered the row window
    /// request, and so may have renumbered the rows.
    bool SetTopRow(int row, bool force);
    bool WouldChangeTopRow(int row) const;
    /// `SetTopRow`, and what is on the screen follows.
    void ScrollToTopRow(int row);
    /// Asks the owner for the rows from the present top row again, and repaints them when it answers.
    void RefreshTopRow();
    void ShiftRowNumbers(const RowWindow& answer);
    /// Scrolls a row into view and makes it current.
    void GoToRow(int row);
    /// Repaints the current row and the one that is about to be.
    void RepaintRowChange(int newRow);
    /// Handles a scroll bar's request to move the rows; `request` is the message's wParam.
    virtual void OnRowScroll(WPARAM request, HWND bar);

    /// Gives every column from `left` on its offset and line, and finds the last one shown.
    virtual void LayoutColumns(int left, bool startAtNextVisible);
    virtual void SetLeftColumn(int position);
    virtual void EnsureColumnVisible(int position, bool partialOk);
    /// Scrolls a column into view and makes it current.
    void SetCurrentColumn(int position);
    /// Has the later columns of a fixed line make up for a column's change of width.
    int RebalanceLine(int position, int previousWidth, int newWidth);
    /// Handles a scroll bar's request to move the columns.
    virtual void OnColumnScroll(WPARAM request, HWND bar);

    /// The next column layout wraps by width even though the lines are fixed.
    bool rewrapOnce = false;

protected:
    /// Moves the pixels; a positive count moves them down.
    virtual void ScrollRowsBy(int rows);
    /// Moves what is in an area, the editor included, and invalidates what that uncovers. Answers the smallest
    /// rectangle around what it invalidated.
    RECT ScrollPixels(const RECT& area, int dx, int dy);
    /// Moves the rows as a request of that bar asks.
    void ScrollRowsFromBar(WPARAM request, ScrollBar bar);

    Split& split_;

private:
    static constexpr int NoThumbPosition = -1;

    /// Without `scroll`, this only shows the scroll tip.
    void FollowThumb(int position, ScrollBar bar, bool scroll);
    /// Makes the column that the thumb names the left one, and shows its tip.
    void FollowColumnThumb(int thumb);
    /// Holds a left column back that would leave empty space beyond the last column.
    int ClampLeftColumn(int position) const;
    int LeftmostFitting(int position, int used) const;
    int SumColumnWidths(int from, int to) const;
    void ScrollColumnPixels(int oldLeft);
    void PageLeft();
    bool HasFixedLines() const;

    /// The other splits of the scroll group are following this one, and must not move it in turn.
    bool leadsGroup_ = false;
    /// Where the thumb was when it last moved the rows; none once anything else has.
    int lastThumbPosition_ = NoThumbPosition;
    int lastHorizontalCode_ = SB_ENDSCROLL;
};

}  // namespace vtl
