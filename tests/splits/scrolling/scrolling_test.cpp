/*
 * Drives a grid in a live window and checks where its rows and columns come to rest after a
 * scroll. A case builds a GridFixture, sets it up through `Send`, and moves it by a message, a key
 * or a scroll code sent to the window of a bar. Results are read back through getters, through
 * `grid.calls`, whose counts add up until they are cleared, and through handlers set with
 * `grid.owner.On`. Where an array named `steps` drives a case, its order matters, because
 * positions and counts carry over from one step to the next.
 */
#include <doctest.h>

#include <climits>

#include "framework/win32/gdi.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

// Sends the code to the window of the vertical bar, as a user's click on it would arrive.
// SendMessageA returns only after the message is handled, so a caller can read the new top row at
// once. MAKEWPARAM keeps 16 bits of `position`, which therefore cannot carry a row number as large
// as 500,000.
void ScrollRows(GridFixture& grid, int code, int position = 0) {
    const HWND bar = grid.Send(msg::GetScrollBarInfo).vertical;
    REQUIRE(bar);
    SendMessageA(bar, WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

// The horizontal counterpart, which also returns the left column that results, so that a check
// fits on one line.
int ScrollColumns(GridFixture& grid, int code, int position = 0) {
    const HWND bar = grid.Send(msg::GetScrollBarInfo).horizontal;
    REQUIRE(bar);
    SendMessageA(bar, WM_HSCROLL, MAKEWPARAM(code, position), 0);
    return grid.Send(msg::GetLeftColumn);
}

// The split stays addressed after the call, so later messages that name no split go to this one.
int TopRowOf(GridFixture& grid, int split) {
    grid.Send(msg::AddressSplit, split);
    return grid.Send(msg::GetTopRow);
}

// Two insertions make three splits. Only the third is put into another scroll group, so it has to
// stay at row 1 while the first two move together.
TEST_CASE("the top row stops at the last page, and takes its scroll group along") {
    GridFixture grid{{.rows = 100, .columns = 1}};
    grid.Send(msg::InsertSplit, 0);
    grid.Send(msg::InsertSplit, 0);
    grid.Send(msg::AddressSplit, 3);
    grid.Send(msg::SetScrollGroup, 2);
    grid.Send(msg::AddressSplit, 1);
    // The first row of the last full page: if 10 rows fit, 101 - 10 = 91, and rows 91 to 100 fill
    // the split. It is read after the splits are inserted, since it has to match their final
    // layout.
    const int lastPage = 101 - grid.Send(msg::GetFullVisibleRows);

    // Row 0 is refused, while row 100, a valid row too far down for a full page, is accepted and
    // held back to `lastPage`.
    CHECK(grid.Send(msg::SetTopRow, 0) == Status::Failed);
    grid.Send(msg::SetTopRow, 100);
    CHECK(grid.Send(msg::GetLastVisibleRow) == 100);
    CHECK(TopRowOf(grid, 1) == lastPage);
    CHECK(TopRowOf(grid, 2) == lastPage);
    CHECK(TopRowOf(grid, 3) == 1);
}

TEST_CASE("the vertical bar scrolls by lines, pages and its thumb") {
    GridFixture grid{{.rows = 1'000'000}};
    const int page = grid.Send(msg::GetFullVisibleRows);
    // A step starts at the top row that the step before it left. With a page of 20 the tops run 1,
    // 2, 22, 21, 1. Dragging the thumb then moves nothing, and releasing it at 5000 goes halfway,
    // to row 500,000. ScrollScale is the far end, where the last page stops the scroll.
    const struct {
        int code;
        int position;
        int top;
    } steps[] = {
        {SB_LINEUP, 0, 1},
        {SB_LINEDOWN, 0, 2},
        {SB_PAGEDOWN, 0, 2 + page},
        {SB_LINEUP, 0, 1 + page},
        {SB_PAGEUP, 0, 1},
        {SB_THUMBTRACK, 5000, 1},
        {SB_THUMBPOSITION, 5000, 500'000},
        {SB_THUMBPOSITION, ScrollScale, 1'000'001 - page},
    };
    for (const auto& step : steps) {
        ScrollRows(grid, step.code, step.position);
        CHECK(grid.Send(msg::GetTopRow) == step.top);
    }
    // Releasing the thumb again at the same place is not counted as another scroll: the two
    // counted are the two releases in the table.
    ScrollRows(grid, SB_THUMBPOSITION, ScrollScale);
    CHECK(grid.calls.Count(msg::ThumbScrollDone) == 2);
    // A line down from the last page cannot scroll; the owner is told that the rows have ended
    // instead.
    ScrollRows(grid, SB_LINEDOWN);
    CHECK(grid.calls.Count(Notification::PastLastRow) == 1);
}

TEST_CASE("a scroll tip tells the owner where the thumb takes the rows") {
    GridFixture grid{{.rows = 1'000}};
    grid.Send(msg::SetScrollTips, true);
    grid.Send(msg::SetCurrentCell, 1, 7);
    std::vector<ScrollTipInfo> asked;
    // Keeps a copy of what each request describes, so that the drag and the release can be
    // compared after both are over.
    grid.owner.On(msg::FetchScrollTip,
                  [&](GridFixture&, const ScrollTipRequest& request) { asked.push_back(request.target); });
    const int page = grid.Send(msg::GetFullVisibleRows);
    ScrollRows(grid, SB_THUMBTRACK, 5000);
    ScrollRows(grid, SB_THUMBPOSITION, 5000);
    REQUIRE(asked.size() == 2);
    // The drag and the release describe the same target, row 500 of 1,000, although the drag
    // itself leaves the rows where they are. Current row 7 is the second argument of
    // SetCurrentCell.
    for (const ScrollTipInfo& tip : asked) {
        CHECK(tip.rows.shift == 0);
        CHECK(tip.rows.topRow == 500);
        CHECK(tip.rows.rowCount == 1'000);
        CHECK(tip.rows.currentRow == 7);
        CHECK(tip.rows.visibleRows == page);
    }
    // Only the release comes with a bookmark for the target row; during the drag it is empty.
    CHECK(asked[0].bookmark.IsEmpty());
    CHECK_FALSE(asked[1].bookmark.IsEmpty());
}

TEST_CASE("the horizontal thumb moves the columns and shows its tip only when it scrolls") {
    GridFixture grid{{.columns = 12}};
    grid.Send(msg::SetScrollTips, true);
    int tips = 0;
    // For a horizontal scroll the row fields of the request carry columns: `topRow` is the column
    // that the thumb points at and `rowCount` the number of columns.
    grid.owner.On(msg::FetchScrollTip, [&](GridFixture&, const ScrollTipRequest& request) {
        CHECK(request.target.rows.topRow == 6);
        CHECK(request.target.rows.rowCount == 12);
        ++tips;
    });
    struct Step {
        bool liveTracking;
        int code, left, tips;
    };
    // The left column is set back to 1 in each pass, but `tips` keeps counting. A drag without
    // live tracking neither scrolls nor asks for a tip, a release does both, and a drag with live
    // tracking does both as well. The position is a column number here, not a share of a scale as
    // it is for rows.
    for (const auto& [liveTracking, code, left, shown] :
         {Step{false, SB_THUMBTRACK, 1, 0}, {false, SB_THUMBPOSITION, 6, 1}, {true, SB_THUMBTRACK, 6, 2}}) {
        CAPTURE(code);
        CAPTURE(liveTracking);
        grid.ChangeView([&](ViewOptions& view) { view.scrollTrack = liveTracking; });
        grid.Send(msg::SetLeftColumn, 1);
        CHECK(ScrollColumns(grid, code, 6) == left);
        CHECK(tips == shown);
    }
}

TEST_CASE("the most and the widest columns that a grid holds scroll, and size a split, without overflowing") {
    GridFixture grid{{.rows = 5, .columns = MaxColumnCount}};
    // A column's width in characters adds half a character of a large font to its pixels.
    const GdiObject<HFONT> large{CreateFontA(-300, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")};
    grid.Deliver(WM_SETFONT, reinterpret_cast<WPARAM>(large.Get()), 0);
    grid.Send(msg::SetSimpleColumnDivider, SimpleDivider::ThreeD);
    grid.Send(msg::SetRecordSelectors, 14, RecordSelectorMode::Show);
    // Gives the maximum number of columns the largest 16-bit width each, on top of the large font,
    // so that a sum of widths that overflowed would show as a wrong left column below.
    for (int column = 1; column <= MaxColumnCount; ++column) grid.Send(msg::SetColumnWidthUnits, column, 0xFFFF);
    grid.Pump();
    grid.Key(VK_END, {VK_CONTROL});
    grid.Pump();
    CHECK(grid.Send(msg::GetLeftColumn) == MaxColumnCount);
    grid.Key(VK_HOME, {VK_CONTROL});
    grid.Pump();
    CHECK(grid.Send(msg::GetLeftColumn) == 1);
    // Sizing the split by its column count brings the widths of all those columns together once
    // more, this time in the split's layout rather than in a scroll.
    grid.Send(msg::SetSplitSize, 1, SplitSize{SplitSizeMode::NumberOfColumns, MaxColumnCount});
    grid.Pump();
    CHECK(grid.Send(msg::GetLeftColumn) == 1);
}

TEST_CASE("an owner may renumber the rows while it brings them in") {
    GridFixture grid{{.rows = 100}};
    grid.owner.On(msg::AdjustRowWindow, [](GridFixture&, RowWindow& window) {
        // Renumbers only once. The reply raises the count to 150, so a later request is declined
        // here; otherwise another 50 would be added each time. Asked for row 5, the grid ends at
        // row 55, and current row 1 becomes 51.
        if (window.rowCount != 100) return false;
        window = {.shift = 50, .topRow = window.topRow + 50, .rowCount = 150, .currentRow = window.currentRow + 50};
        return true;
    });
    grid.Send(msg::SetTopRow, 5);
    CHECK(grid.Send(msg::GetTopRow) == 55);
    CHECK(grid.Send(msg::GetCurrentRow) == 51);
    CHECK(grid.Send(msg::GetRowCount) == 150);
}

TEST_CASE("rows that the owner answers for are shown again, however far it renumbers them") {
    GridFixture grid{{.rows = 3}};
    int shift = 0;
    grid.owner.On(msg::AdjustRowWindow, [&](GridFixture&, RowWindow& window) {
        window.shift = shift;
        return true;
    });
    // Without a shift the owner may still have changed the rows that it answers for.
    grid.cells[{1, 2}] = CellText::FromText("changed");
    grid.Send(msg::SetRowCount, 10);
    // The first capture shows what the grid drew by itself after the row count changed, the second
    // what a repaint of the whole window gives. A row still showing its old text would make them
    // differ.
    const Screenshot shown = grid.Capture();
    InvalidateRect(grid.Window(), nullptr, TRUE);
    CHECK(bool(shown == grid.Capture()));

    // Adding either extreme to a row number can leave the range of int or of the rows, yet the top
    // row has to stay between 1 and the row count. The shift returns to 0 before the checks, so
    // reading the result renumbers nothing.
    for (const int extreme : {INT_MAX, INT_MIN}) {
        CAPTURE(extreme);
        shift = extreme;
        grid.Send(msg::SetTopRow, 2);
        shift = 0;
        CHECK(grid.Send(msg::GetTopRow) >= 1);
        CHECK(grid.Send(msg::GetTopRow) <= grid.Send(msg::GetRowCount));
    }
}

TEST_CASE("a scroll of one row asks the owner for that row alone") {
    GridFixture grid{{.rows = 100}};
    // From row 1 this goes down twice and up once, so the uncovered row lies at the bottom and
    // then at the top. Clearing the calls first and pumping before the counts limits them to one
    // scroll with its painting: one bookmark and the four cell texts of one row.
    for (const int top : {2, 3, 2}) {
        grid.calls.clear();
        grid.Send(msg::SetTopRow, top);
        grid.Pump();
        CHECK(grid.calls.Count(Callback::Bookmark) == 1);
        CHECK(grid.calls.Count(Callback::CellText) == 4);
    }
}

TEST_CASE("scrolled pixels are those that a full repaint gives") {
    // Variant 1 runs right to left, variant 2 has footers and no partial right column, and both
    // show partial rows and a focus rectangle, which variant 0 lacks.
    for (const int variant : {0, 1, 2}) {
        CAPTURE(variant);
        GridFixture grid{{.rows = 40, .columns = 9}};
        grid.Send(msg::SetRightToLeft, variant == 1);
        grid.Send(msg::SetColumnFooters, variant == 2);
        grid.Send(msg::SetPartialRightColumn, variant != 2);
        grid.ChangeView([&](ViewOptions& view) { view.partialRows = view.rowFocusRect = variant != 0; });
        grid.Send(msg::SetRecordSelectors, 16, RecordSelectorMode::Show);
        grid.Send(msg::SetCurrentCell, 2, 5);
        // The first five corners change only the column, by one and by several, forwards and back;
        // the others keep column 3 and move the rows in the same ways.
        for (const POINT corner : {POINT{1, 3}, {2, 3}, {5, 3}, {9, 3}, {3, 3}, {3, 2}, {3, 24}, {3, 40}, {3, 22}}) {
            CAPTURE(corner.x);
            CAPTURE(corner.y);
            grid.Pump();
            grid.Send(msg::SetLeftColumn, corner.x);
            grid.Send(msg::SetTopRow, corner.y);
            const Screenshot scrolled = grid.Capture();
            InvalidateRect(grid.Window(), nullptr, TRUE);
            // The conversion to bool hands doctest a plain result, so it does not take the
            // comparison apart to print two screenshots.
            CHECK(bool(scrolled == grid.Capture()));
        }
    }
}

TEST_CASE("the horizontal bar scrolls as far as the last column needs") {
    GridFixture grid{{.rows = 2, .columns = 12, .columnWidth = 90}};
    // The numbers below rest on this width: four columns fit whole and a fifth shows in part. A
    // page moves by four, so 2 goes to 6, then 10 is held at 9, where columns 9 to 12 fit, and a
    // page back gives 5.
    REQUIRE(grid.Send(msg::GetLastVisibleColumn) == 5);
    CHECK(ScrollColumns(grid, SB_LINELEFT) == 1);
    CHECK(ScrollColumns(grid, SB_LINERIGHT) == 2);
    CHECK(ScrollColumns(grid, SB_PAGERIGHT) == 6);
    CHECK(ScrollColumns(grid, SB_PAGERIGHT) == 9);
    CHECK(ScrollColumns(grid, SB_PAGELEFT) == 5);
    CHECK(grid.Send(msg::GetLastVisibleColumn) == 9);
    CHECK(ScrollColumns(grid, SB_THUMBPOSITION, 3) == 3);

    // Right to left, the bar is mirrored: a line left moves on to the next column, and thumb
    // positions 1 to 9 count from the other end, so 1 gives column 9 and 9 gives column 1.
    grid.Send(msg::SetRightToLeft, true);
    CHECK(ScrollColumns(grid, SB_LINELEFT) == 4);
    CHECK(ScrollColumns(grid, SB_THUMBPOSITION, 1) == 9);
    CHECK(ScrollColumns(grid, SB_THUMBPOSITION, 9) == 1);

    // With this option off, the limit of 9 no longer holds and the last column can stand at the
    // left edge alone.
    grid.Send(msg::SetExtendRightColumn, false);
    grid.Send(msg::SetLeftColumn, 12);
    CHECK(grid.Send(msg::GetLeftColumn) == 12);
}

TEST_CASE("the left column moves over the columns shown, never stopping at a hidden one") {
    GridFixture grid{{.rows = 2, .columns = 10, .size = {200, 300}, .columnWidth = 60}};
    grid.Send(msg::AddressSplit, 1);
    grid.Send(msg::SetColumnVisible, 2, false);
    grid.Send(msg::SetColumnVisible, 3, false);
    // The columns shown are 1, 4, 5 and so on. Two steps from 1 therefore reach 5, and two single
    // steps back give 4 and then 1. A delta that leads past either end is refused whole rather
    // than shortened, even where adding it to the column would overflow.
    const struct {
        int delta;
        Status status;
        int left;
    } steps[] = {
        {2, Status::Ok, 5},
        {-1, Status::Ok, 4},
        {-1, Status::Ok, 1},
        {-1, Status::Refused, 1},
        {INT_MIN, Status::Refused, 1},
        {100, Status::Refused, 1},
        {INT_MAX, Status::Refused, 1},
    };
    for (const auto& step : steps) {
        CAPTURE(step.delta);
        CHECK(grid.Send(msg::ScrollColumns, step.delta) == step.status);
        CHECK(grid.Send(msg::GetLeftColumn) == step.left);
    }

    // Near the end the left column stops where the last columns just fit; a hidden one there gives way to the next.
    GridFixture end{{.rows = 2, .columns = 10, .size = {220, 300}, .columnWidth = 90}};
    // Two columns of 90 fit into 220, so 9 is the furthest left column and a request for 10 ends
    // there. Column 8 is hidden and gives way to 9 as well, while 7 and 3 are taken as asked.
    end.Send(msg::SetColumnVisible, 8, false);
    for (const auto& [asked, left] : {std::pair{8, 9}, {10, 9}, {7, 7}, {3, 3}}) {
        CAPTURE(asked);
        end.Send(msg::SetLeftColumn, 1);
        end.Send(msg::SetLeftColumn, asked);
        CHECK(end.Send(msg::GetLeftColumn) == left);
    }
}

TEST_CASE("with scroll tips a thumb at its last place shows its tip again, and a line or a page forgets that place") {
    GridFixture grid{{.rows = 1'000}};
    grid.Send(msg::SetScrollTips, true);
    int tips = 0;
    grid.owner.On(msg::FetchScrollTip, [&](GridFixture&, const ScrollTipRequest&) { ++tips; });
    const int lastPage = 1'001 - grid.Send(msg::GetFullVisibleRows);
    // `tips` and `scrolls` are running totals. The second release asks for a tip but does not
    // scroll; after a line or a page, the same release counts as a scroll again, although the top
    // row stays at the last page.
    const struct {
        int code;
        int tips;
        int scrolls;
    } steps[] = {
        {SB_THUMBPOSITION, 1, 1},
        {SB_THUMBPOSITION, 2, 1},
        // At the last page a line down scrolls nothing, but the same thumb release is taken again afterwards.
        {SB_LINEDOWN, 2, 1},
        {SB_THUMBPOSITION, 3, 2},
        {SB_PAGEDOWN, 3, 2},
        {SB_THUMBPOSITION, 4, 3},
    };
    for (const auto& step : steps) {
        CAPTURE(step.code);
        ScrollRows(grid, step.code, ScrollScale);
        CHECK(tips == step.tips);
        CHECK(grid.calls.Count(msg::ThumbScrollDone) == step.scrolls);
        CHECK(grid.Send(msg::GetTopRow) == lastPage);
    }
}

TEST_CASE("a bar that is always shown over a single column has a thumb that fills it") {
    GridFixture grid{{.rows = 2, .columns = 1}};
    grid.Send(msg::SetHScrollMode, ScrollBarMode::Always);
    grid.Pump();
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_RANGE | SIF_PAGE};
    // SB_HORZ reads the standard bar that belongs to the bar's window; SB_CTL would be for a
    // scroll bar control. The range 1 to 100 has 100 units, of which the thumb takes 99.
    REQUIRE(GetScrollInfo(grid.Send(msg::GetScrollBarInfo).horizontal, SB_HORZ, &info));
    CHECK(info.nMin == 1);
    CHECK(info.nMax == 100);
    CHECK(info.nPage == 99);
}

TEST_CASE("a column that is made current is scrolled just into view") {
    GridFixture grid{{.rows = 2, .columns = 12, .columnWidth = 90}};
    // Four columns fit whole, so column 7 is in view once 4 is at the left. Column 2 lies to the
    // left of that and becomes the left column itself.
    grid.Send(msg::SetCurrentColumn, 7);
    CHECK(grid.Send(msg::GetLeftColumn) == 4);
    grid.Send(msg::SetCurrentColumn, 2);
    CHECK(grid.Send(msg::GetLeftColumn) == 2);

    GridFixture narrow{{.rows = 2, .columns = 3, .columnWidth = 50}};
    // All three columns fit, so neither the request for column 3 nor making it current moves
    // anything.
    narrow.Send(msg::SetLeftColumn, 3);
    CHECK(narrow.Send(msg::GetLeftColumn) == 1);
    narrow.Send(msg::SetCurrentColumn, 3);
    CHECK(narrow.Send(msg::GetLeftColumn) == 1);
}

TEST_CASE("automatic bars come and go with the rows and columns") {
    GridFixture grid{{.rows = 2, .columns = 4, .columnWidth = 98}};
    const auto bars = [&] {
        return std::pair{grid.Send(msg::GetVScrollWidth) != 0, grid.Send(msg::GetHScrollHeight) != 0};
    };
    CHECK(bars() == std::pair{false, false});
    // The added rows need a vertical bar, whose width is taken from the columns, and these then
    // need a horizontal one. Removing the vertical bar gives the room back, and both are gone
    // without a Pump in between.
    grid.Send(msg::SetRowCount, 100);
    grid.Pump();
    CHECK(bars() == std::pair{true, true});
    grid.Send(msg::SetVScrollMode, ScrollBarMode::None);
    CHECK(bars() == std::pair{false, false});
}

TEST_CASE("a split that is sized by its number of columns keeps to it while it scrolls") {
    GridFixture grid{{.rows = 2, .columns = 6, .columnWidth = 50}};
    grid.Send(msg::SetColumnWidth, 3, 90);
    grid.Send(msg::InsertSplit, 0);
    grid.Send(msg::SetSplitSize, 1, {SplitSizeMode::NumberOfColumns, 2});
    grid.Send(msg::AddressSplit, 1);
    // Columns 3 and 4 are 90 and 50 wide where 1 and 2 took 50 each, so the split has to widen as
    // it scrolls to keep showing two.
    grid.Send(msg::SetLeftColumn, 3);
    grid.Pump();
    CHECK(grid.Send(msg::GetLastVisibleColumn) == 4);
    CHECK(grid.Send(msg::IsCellVisible, 4, 1));
    MSG waiting{};
    // No WM_SIZE may still be queued once the split has its new size. PM_NOREMOVE only looks and
    // leaves the queue as it is.
    CHECK_FALSE(PeekMessageA(&waiting, grid.Window(), WM_SIZE, WM_SIZE, PM_NOREMOVE));
}

TEST_CASE("with multiple lines the columns wrap instead of scrolling") {
    GridFixture grid{{.columns = 6, .columnWidth = 90}};
    grid.Send(msg::SetMultipleLines, true);
    grid.Send(msg::SetLeftColumn, 3);
    CHECK(grid.Send(msg::GetVisibleColumnCount) == 6);
    // Four columns fit on a line, so column 5 starts the second one, under column 1 and one row
    // pitch below column 4. The request for left column 3 has not shifted them.
    CHECK(grid.CellRect(5, 1).left == grid.CellRect(1, 1).left);
    CHECK(grid.CellRect(5, 1).top == grid.CellRect(4, 1).top + grid.Send(msg::GetLineHeights).rowPitch);
}

}  // namespace
}  // namespace vtl::test
