// The messages that move through a split's rows and columns, and ask where its cells are.

#include "grid/api/messages.h"
#include "grid/model/column_table.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/messages/split_routers.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The row offset that stands for the current row.
constexpr int CurrentRowOffset = -1;

/// The grid's own handling of a message, reached without its window, which the owner subclasses.
class GridHandling final : public MessageTarget {
public:
    // Keeps only a reference, so it must not outlive the grid; SetCurrentCell makes one for the
    // length of a single call.
    explicit GridHandling(Grid& grid) : grid_(grid) {}

    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const override {
        // Marks the message as the grid's own send for as long as it is being handled, so it has
        // to stay in scope until HandleMessage returns.
        const MessageOrigin::OwnSend own(message, wParam, lParam);
        return grid_.HandleMessage(message, wParam, lParam);
    }

private:
    Grid& grid_;
};

int CurrentRow(const Split& split) { return split.OwnerGrid().currentRow; }

// 0 asks for the current row. Other values, negative ones included, pass through as they are.
int RowOrCurrent(const Split& split, int row) { return row != 0 ? row : CurrentRow(split); }

// 0 asks for the current column, whose position is known already; any other value is a column
// number and has to be turned into a position.
int PositionOrCurrent(const Split& split, int column) {
    return column != 0 ? split.Columns().FindColumn(column) : split.current.column;
}

/// A sum that stays within an int, whatever the sender asked for.
int Advanced(int start, int distance) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then cut back: INT_MAX
    // plus 1 stays INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{start} + distance, INT_MIN, INT_MAX));
}

// Offsets count from the first visible row: with row 10 at the top, offset 0 is row 10 and offset
// 3 is row 13.
int RowAtOffset(const Split& split, int offset) { return Advanced(split.viewport.firstVisibleRow, offset); }

// Rows count from 1, so 0 and below fail. A row past the end is not refused but cut: 500 in a grid
// of 120 rows scrolls to 120.
Status SetTopRow(Split& split, int row) {
    if (row <= 0) return Status::Failed;
    split.Scroller().ScrollToTopRow(std::min(row, split.OwnerGrid().rowCount));
    return Status::Ok;
}

/// The visible column `steps` visible columns away from a position; 0 when the columns run out first.
int VisibleColumnAway(const SplitColumnList& columns, int position, int steps) {
    // At most one of the two loops runs, as the sign of the steps decides. With column 3 of 5
    // hidden, two steps from 2 go to 4 and then 5. Position 0 ends the walk, so that it does not
    // start over from the edge.
    for (; steps > 0 && position != 0; --steps) position = columns.NextVisible(position + 1);
    for (; steps < 0 && position != 0; ++steps) position = columns.PrevVisible(position - 1);
    return position;
}

// Moves the left column by whole visible columns, all the way or not at all: when fewer columns
// are left than were asked for, the answer is Refused and nothing moves.
Status ScrollColumns(Split& split, int delta) {
    const SplitColumnList& columns = split.Columns();
    const int left = split.viewport.leftColumn;
    // The outermost visible column in the direction of the move; a split that has it at the left
    // already has nowhere to go.
    const int edge = delta > 0 ? columns.PrevVisible(columns.GetCount()) : columns.NextVisible(1);
    const int target = VisibleColumnAway(columns, left, delta);
    if (left == edge || target == 0) return Status::Refused;
    split.Scroller().SetLeftColumn(target);
    return Status::Ok;
}

void AddScrolling(SplitRouter& router) {
    router.On(msg::GetTopRow, [](Split& split) { return split.viewport.firstVisibleRow; });
    router.On(msg::SetTopRow, SetTopRow);
    router.On(msg::GetLastVisibleRow, [](Split& split) { return split.viewport.lastVisibleRow; });
    router.On(msg::GetFullVisibleRows, [](Split& split) { return split.viewport.fullVisibleRows; });
    // The viewport holds positions while senders use column numbers, so answers go through
    // GetColumnNumber and requests through FindColumn.
    router.On(msg::GetLeftColumn,
              [](Split& split) { return split.Columns().GetColumnNumber(split.viewport.leftColumn); });
    router.On(msg::SetLeftColumn,
              [](Split& split, int column) { split.Scroller().SetLeftColumn(split.Columns().FindColumn(column)); });
    router.On(msg::GetLastVisibleColumn,
              [](Split& split) { return split.Columns().GetColumnNumber(split.viewport.lastVisibleColumn); });
    router.On(msg::GetVisibleColumnCount, [](Split& split) {
        return split.Columns().CountVisible(split.viewport.leftColumn, split.viewport.lastVisibleColumn);
    });
    router.On(msg::ScrollColumns, ScrollColumns);

    router.On(msg::GetVScrollPos, [](Split& split) { return split.GetScrollPos(ScrollBar::Vertical); });
    router.On(msg::GetScrollBarInfo, [](Split& split) { return split.GetScrollBarInfo(); });
    router.On(msg::GetVScrollBarRect, [](Split& split) { return split.Geometry().GetVScrollBarRect(); });
    router.On(msg::GetHScrollBarRect, [](Split& split) { return split.Geometry().GetHScrollBarRect(); });
}

void SetCurrentColumn(Split& split, int column) {
    // The same column is no move and so does not end an edit. If the edit cannot be committed, the
    // current column stays.
    if (split.Columns().FindColumn(column) == split.current.column || !split.Editing().CommitEdit()) return;
    // Looked up again, because committing can change the columns and the position found before it
    // may no longer hold.
    const int position = split.Columns().FindColumn(column);
    if (position == 0) return;
    // A visible split moves through the scroller; a hidden one has nothing to bring into view and
    // just notes the position.
    if (IsWindowVisible(split.Window())) return split.Scroller().SetCurrentColumn(position);
    split.current.column = position;
}

// Checks the row and hands the move to the grid as two messages. Row 0 is let through. Ok means
// that the row was in range, not that both moves were made, since their answers are not looked at.
Status SetCurrentCell(Split& split, int column, int row) {
    Grid& grid = split.OwnerGrid();
    if (row < 0 || row > grid.rowCount) return Status::Failed;
    const GridHandling handling(grid);
    handling.Send(msg::SetCurrentRow, row);
    // Handling the row can end the grid, so the column is sent only if it is still there.
    if (!grid.IsGone()) handling.Send(msg::SetCurrentColumn, column);
    return Status::Ok;
}

void ShowCurrentCell(Split& split) {
    const int row = CurrentRow(split);
    // A row out of view is brought to about the middle. With 11 full rows, row 50 gets row 45 at
    // the top, and row 3 would get -2 and is held to 1. A row that is in view does not scroll.
    if (!split.viewport.HasRow(row))
        split.Scroller().ScrollToTopRow(std::max(row - split.viewport.fullVisibleRows / 2, 1));
    split.Scroller().EnsureColumnVisible(split.current.column, false);
}

// Goes by the column and the split and takes no account of the row. Every column up to the first
// focusable one counts as first, as long as no selected split comes before this one. A grid
// without columns is at both ends at once.
bool IsAtFirstCell(Split& split) {
    const Grid& grid = split.OwnerGrid();
    if (grid.Columns().GetCount() == 0) return true;
    return split.current.column <= split.Columns().NextFocusable(1) && !grid.Splits().PrevSelectedSplit(split);
}

// The mirror of IsAtFirstCell: at or past the last focusable column, with no selected split after
// this one.
bool IsAtLastCell(Split& split) {
    const Grid& grid = split.OwnerGrid();
    if (grid.Columns().GetCount() == 0) return true;
    const int last = split.Columns().PrevFocusable(split.Columns().GetCount());
    return split.current.column >= last && !grid.Splits().NextSelectedSplit(split);
}

void AddCurrentCell(SplitRouter& router) {
    router.On(msg::GetCurrentColumn,
              [](Split& split) { return split.Columns().GetColumnNumber(split.current.column); });
    router.On(msg::SetCurrentColumn, SetCurrentColumn);
    router.On(msg::SetCurrentCell, SetCurrentCell);
    router.On(msg::ShowCurrentCell, ShowCurrentCell);
    router.On(msg::IsCellVisible, [](Split& split, int column, int row) {
        return split.Geometry().IsCellVisible(PositionOrCurrent(split, column), RowOrCurrent(split, row));
    });
    router.On(msg::IsCellOrBandVisible, [](Split& split, int column, int row) {
        // A negative row stands for a band and skips the test of the rows, so that the column
        // alone decides.
        if (row >= 0 && !split.viewport.HasRow(RowOrCurrent(split, row))) return false;
        return split.Geometry().IsColumnFullyVisible(PositionOrCurrent(split, column), true);
    });
    router.On(msg::IsAtFirstCell, IsAtFirstCell);
    router.On(msg::IsAtLastCell, IsAtLastCell);
    router.On(msg::HasCellRange, [](Split& split) { return split.Range().exists; });
}

// Cuts only the right side to the client area: a cell from 80 to 180 in a client area that ends at
// 150 comes out as 80 to 150. The other sides stay as the geometry gives them.
RECT CutCellRect(const Split& split, int position, int row) {
    RECT cell = split.Geometry().GetCellRect(position, row);
    cell.right = std::min(cell.right, split.GetClientRect().right);
    return cell;
}

void AddGeometry(SplitRouter& router) {
    router.On(msg::GetCurrentCellRect,
              [](Split& split) { return CutCellRect(split, split.current.column, CurrentRow(split)); });
    router.On(msg::GetCurrentCellTextRect, [](Split& split) {
        return split.Geometry().GetCellTextRect(split.current.column, CurrentRow(split), false);
    });
    router.On(msg::GetCurrentHeadingRect,
              [](Split& split) { return split.Geometry().GetCellRect(split.current.column, rows::Heading); });
    router.On(msg::GetCurrentHeadingTextRect, [](Split& split) {
        return split.Geometry().GetCellTextRect(split.current.column, rows::Heading, false);
    });
    router.On(msg::GetCellRect, [](Split& split, const VisibleCell& cell) {
        // The cell names its column by number and its row by an offset from the first visible row,
        // so both have to be converted first.
        return CutCellRect(split, split.Columns().FindColumn(cell.column), RowAtOffset(split, cell.rowOffset));
    });
    router.On(msg::GetCellTextRect, [](Split& split, const VisibleCell& cell) {
        const int position = split.Columns().FindColumn(cell.column);
        return split.Geometry().GetCellTextRect(position, RowAtOffset(split, cell.rowOffset), false);
    });
    router.On(msg::GetColumnRect, [](Split& split, int column) {
        // The last visible row gives the sides and the bottom, and raising the top to the client
        // area's makes the rectangle take in the bands above the rows.
        RECT rect = CutCellRect(split, split.Columns().FindColumn(column), split.viewport.lastVisibleRow);
        rect.top = split.GetClientRect().top;
        return rect;
    });
    router.On(msg::GetLineHeights, [](Split& split) {
        return LineHeights{.headingLine = split.metrics.headingLineHeight, .rowPitch = split.metrics.rowPitch};
    });
    router.On(msg::GetFooterLineHeight, [](Split& split) { return split.metrics.footerLineHeight; });
    router.On(msg::GetDataTop, [](Split& split) { return static_cast<int>(split.Geometry().GetDataArea().top); });
    router.On(msg::GetFilterBarHeight, [](Split& split) { return split.metrics.FilterBarHeight(); });
}

// An offset of -1 means the current row, which may be out of view; others count from the first
// visible row. The bookmark is put in the row caches of the grid's splits, not of this one only.
void CacheRowBookmark(Split& split, int offset, const CellText& bookmark) {
    const int row = offset == CurrentRowOffset ? CurrentRow(split) : RowAtOffset(split, offset);
    split.OwnerGrid().AllSplits().ForEachOtherSplitSetRowCache(nullptr, row, bookmark);
}

void AddBookmarks(SplitRouter& router) {
    for (const auto message : {msg::GetRowBookmark, msg::GetTypedRowBookmark}) {
        router.On(message, [](Split& split, int row) { return split.Values().GetRowBookmark(row); });
    }
    router.On(msg::CacheRowBookmark, CacheRowBookmark);
    router.On(msg::CacheRowBookmarkText, [](Split& split, int offset, std::string_view bytes) {
        // The length goes along with the pointer, as a string_view need not end in a zero.
        CacheRowBookmark(split, offset, CellText(bytes.data(), bytes.size(), CellKind::Text));
    });
    // Without a record the row's bookmark becomes empty, rather than staying what it was.
    for (const UINT message : {msg::CacheRowBookmark.number, msg::CacheRowBookmarkText.number}) {
        router.OnRaw(message, [](Split& split, WPARAM offset, LPARAM record) -> std::optional<LRESULT> {
            // A message that has a record gets no answer here and is left to the handlers above.
            if (record != 0) return std::nullopt;
            // The cast brings a negative offset back from the unsigned parameter, so that -1 still
            // means the current row.
            CacheRowBookmark(split, static_cast<int>(offset), CellText());
            return 0;
        });
    }
}

// The point comes in screen coordinates and goes back to the sender in client coordinates, also
// when the answer is false. Without an expand object it is left as it came.
bool IsOnExpandGlyph(Split& split, POINT& point) {
    if (!split.HasExpandObject()) return false;
    ScreenToClient(split.Window(), &point);
    RECT glyph = split.Geometry().GetCellRect(split.viewport.leftColumn, CurrentRow(split));
    // The glyph takes up the first GroupIndent pixels of the current row's cell in the left
    // column. PtInRect leaves out the right and bottom edges.
    glyph.right = glyph.left + SplitGeometry::GroupIndent;
    return PtInRect(&glyph, point);
}

void AddExpandObject(SplitRouter& router) {
    router.On(msg::IsOnExpandGlyph, IsOnExpandGlyph);
    // Clears the grid's open flag and repaints the left column, where the glyph is, without going
    // through the outline as CloseExpandObject does.
    router.On(msg::ForgetExpansion, [](Split& split) {
        split.OwnerGrid().expand.open = false;
        split.Invalidator().InvalidateColumns(split.viewport.leftColumn);
    });
    router.On(msg::CloseExpandObject, [](Split& split) { split.Outline().CloseExpandObject(true); });
}

}  // namespace

// Everything here reads the viewport, the geometry or the current cell, so it all waits for a
// requested layout.
void AddSplitViewportHandlers(SplitRouters& routers) {
    AddScrolling(routers.laidOut);
    AddCurrentCell(routers.laidOut);
    AddGeometry(routers.laidOut);
    AddBookmarks(routers.laidOut);
    AddExpandObject(routers.laidOut);
}

}  // namespace vtl
