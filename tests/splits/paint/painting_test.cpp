/*
 * Tests what the grid puts on the screen, mostly by comparing screenshots or looking for marker
 * colours in single pixels. The helpers rest on two ideas: whatever an incremental paint, a scroll
 * or a piecewise paint leaves on the screen must equal a repaint of the whole window, and a
 * surface filled with red beforehand gives away what a paint did not touch. Other tests record the
 * calls that the grid makes to its owner and check their number and order, so the list of calls
 * has to be cleared between the setup and the step being measured. Pump lets pending work happen
 * before anything is compared.
 */
#include <doctest.h>

#include <set>

#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/paint/content_layout.h"
#include "grid/paint/grid_bitmaps.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/paint_fixture.h"
#include "splits/paint/record_selectors.h"
#include "splits/paint/sizing_lines.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

// Marks pixels in two ways: as the fill that a paint has to cover, and as a style or picture
// colour that a test looks for. A scene that paints pure red itself would therefore be counted as
// having gaps.
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Black = RGB(0, 0, 0);

/// The pixels in which two pictures of the grid differ. The scroll bars are the system's to draw.
int Differences(const PaintFixture& grid, const Screenshot& a, const Screenshot& b) {
    // The size comes from the first picture, so the second has to be at least as large. Both must
    // be of the same window at the same size, as they are in these tests.
    int count = 0;
    for (POINT at{}; at.y < a.Size().cy; ++at.y) {
        for (at.x = 0; at.x < a.Size().cx; ++at.x) {
            // Equal pixels are skipped before the window lookup, which is by far the dearer step
            // and is needed for differing pixels only.
            if (a.At(at) == b.At(at)) continue;
            // The lookup returns the grid's own window when no visible child lies at the point, so
            // the comparison adds 1 there and 0 over a child such as a scroll bar.
            count += ChildWindowFromPointEx(grid.Window(), at, CWP_SKIPINVISIBLE) == grid.Window();
        }
    }
    return count;
}

// Counts the pixels that were wrong on the screen. The capture stands in a statement of its own
// because the order in which arguments are evaluated is not fixed, and a repaint that ran first
// would hide every stale pixel. As a side effect the window ends up freshly painted, so the next
// check measures only the step before it.
int StalePixels(PaintFixture& grid) {
    const Screenshot shown = grid.Capture();
    return Differences(grid, shown, grid.Repaint());
}

// Paints the window as a patchwork of separate small paints, to show that clipped paints fit
// together. The piece does not divide the window evenly: 460 by 260 takes 7 columns and 6 rows of
// 73 by 47, the last ones reaching over the edge, so the seams cut through cells at varying
// places. It fits only grids made with SceneSetup.
void PaintInPieces(const PaintFixture& grid) {
    constexpr SIZE Piece{73, 47};
    for (int x = 0; x < SceneSetup.size.cx; x += Piece.cx) {
        for (int y = 0; y < SceneSetup.size.cy; y += Piece.cy) {
            const RECT piece{x, y, x + Piece.cx, y + Piece.cy};
            // Updating at once makes each piece a paint of its own; otherwise the invalid areas
            // would add up to one paint of the whole window.
            RedrawWindow(grid.Window(), &piece, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
}

/// How many pixels of a red surface the grid leaves as they are.
int UnpaintedPixels(const PaintFixture& grid) {
    // The surface has the scenes' size even when the grid is smaller. For a grid of 400 by 200 the
    // rest stays red, yet it is not counted, because the window lookup below returns null for
    // points outside the grid.
    const auto [width, height] = SceneSetup.size;
    // The bitmap is made to match the screen, since one made to match a new memory context would
    // be monochrome and could not hold red.
    const BitmapDC surface{nullptr, GdiObject<HBITMAP>{CreateCompatibleBitmap(WindowDC{nullptr}.Get(), width, height)}};
    const RECT all{0, 0, width, height};
    FillRect(surface.Get(), &all, GdiObject<HBRUSH>{CreateSolidBrush(Red)}.Get());
    grid.Send(msg::PaintToDC, surface.Get());

    int count = 0;
    for (POINT at{}; at.y < height; ++at.y) {
        for (at.x = 0; at.x < width; ++at.x) {
            if (GetPixel(surface.Get(), at.x, at.y) != Red) continue;
            // Child windows are left out here too: their area is not the grid's to fill, and red
            // left under them is no gap.
            count += ChildWindowFromPointEx(grid.Window(), at, CWP_SKIPINVISIBLE) == grid.Window();
        }
    }
    return count;
}

/// The rectangles of the cells that the next paint offers to the owner.
std::vector<RECT> OfferedCells(PaintFixture& grid, int column) {
    // The handler stays registered after this function returns and later paints still call it, so
    // it shares ownership of the list instead of referring to a local variable.
    const auto cells = std::make_shared<std::vector<RECT>>();
    // Drops the handlers set earlier, so that the recording one is alone.
    grid.owner = {};
    grid.owner.On(msg::DrawCell, [cells](GridFixture&, const OwnerDrawRequest& request) {
        cells->push_back(request.cell);
        return false;
    });
    grid.Send(msg::SetColumnOwnerDraw, column, true);
    grid.Pump();
    // Returns a copy, which later paints cannot add to while the caller examines it.
    return *cells;
}

}  // namespace

// Runs one chain of steps for each scene on a single grid. Every StalePixels call repaints the
// window, so a failure belongs to the step just before it and not to an earlier one.
TEST_CASE("every look is painted without gaps, and moves and scrolls leave what a full repaint shows") {
    for (const Scene& scene : Scenes()) {
        INFO(std::string{scene.name});
        PaintFixture grid{SceneSetup};
        scene.arrange(grid);
        grid.Pump();
        // Comes first, while the scene is as arranged, because the steps below change the current
        // cell, the scroll position and the selection.
        CHECK(UnpaintedPixels(grid) == 0);

        grid.Key(VK_DOWN);
        grid.Key(VK_RIGHT);
        CHECK(StalePixels(grid) == 0);
        // After the jump to 3, going to 2 scrolls back by one row, so the second pass has to fill
        // a strip at the top and not at the bottom. The columns below do the same sideways.
        for (const int top : {3, 2}) {
            grid.Send(msg::SetTopRow, top);
            CHECK(StalePixels(grid) == 0);
        }
        for (const int left : {2, 1}) {
            grid.Send(msg::SetLeftColumn, left);
            CHECK(StalePixels(grid) == 0);
        }
        grid.Send(msg::SelectColumn, 2, true);
        CHECK(StalePixels(grid) == 0);
        PaintInPieces(grid);
        CHECK(StalePixels(grid) == 0);
    }
}

// Checks merging through the rectangles offered to an owner that draws the column, as one merged
// cell is offered once.
TEST_CASE("equal texts in a merging column are one cell, unless the owner keeps a row apart") {
    PaintFixture grid{{.rows = 4}};
    // The last text differs only in case, which is enough to end the run: rows 1 to 3 form one
    // cell and row 4 another, which gives the two rectangles required below.
    grid.SetTexts(2, {"x", "x", "x", "X"});
    grid.Send(msg::SetColumnMerge, 2, true);
    const std::vector<RECT> cells = OfferedCells(grid, 2);
    REQUIRE(cells.size() == 2);
    CHECK(cells[0].top == grid.CellRect(2, 1).top);
    CHECK(cells[0].bottom == grid.CellRect(2, 3).bottom);

    // Keeping row 2 apart splits the run completely. Row 1 has no equal neighbour left to join,
    // row 3 cannot reach across row 2 and row 4 has a different text, so four cells are drawn.
    grid.owner.On(msg::QueryRowState, [](GridFixture&, int, int row) { return row == 2 ? owner_row::Unmerged : 0U; });
    grid.ChangeView([](ViewOptions& view) { view.detailedRowState = true; });
    grid.Pump();
    // Discards the calls of the paint that the new view option caused, so that the count below
    // covers exactly one repaint.
    grid.calls.clear();
    grid.Repaint();
    CHECK(grid.calls.Count(msg::DrawCell) == 4);
}

TEST_CASE("a paint asks only about what it touches, and for nothing that it has cached") {
    // With a million rows, work that grew with the size of the data instead of the view would show
    // up in the counts.
    PaintFixture grid{{.rows = 1'000'000}};
    grid.Send(msg::SetFetchRowStyle, true);
    grid.Pump();
    grid.calls.clear();
    grid.Repaint();
    // Everything in view was fetched by the first paint, so a repaint of the same rows must take
    // texts, bookmarks and row styles from the cache.
    CHECK(grid.calls.Only({Callback::CellText, Callback::Bookmark, msg::FetchRowStyle}).empty());

    grid.calls.clear();
    grid.Send(msg::SetTopRow, 2);
    grid.Pump();
    // Scrolling by one row uncovers one row: its style is asked for once and its texts four times,
    // once for each of the grid's four columns. A larger count would mean that rows merely moved
    // on the screen were fetched again.
    CHECK(grid.calls.Count(msg::FetchRowStyle) == 1);
    CHECK(grid.calls.Count(Callback::CellText) == 4);
    CHECK(grid.calls.Count(msg::IsRowSelected) <= 2);
}

TEST_CASE("prefetching asks for every cell before any row is painted, under the hourglass when that is slow") {
    PaintFixture grid;
    grid.Send(msg::SetFetchMode, FetchMode::Prefetch);
    const HCURSOR before = GetCursor();
    HCURSOR during = nullptr;
    grid.onCall = [&](const OwnerCall& call) {
        // Each text advances the fixture's clock by 100 ticks, so fetching looks slow to the grid
        // without the test having to wait.
        if (call == Callback::CellText) grid.input.ticks += 100;
        // The question about selection marks the painting of a row, so this notes the cursor shown
        // while rows are painted. Later calls overwrite earlier ones.
        if (call == msg::IsRowSelected) during = GetCursor();
    };
    grid.Send(msg::RefreshAll);
    grid.Pump();
    const OwnerCalls calls = grid.calls.Only({Callback::CellText, msg::IsRowSelected});
    // Partitioned means that no text is asked for once the first row has asked about its
    // selection. Interleaved calls, as in fetching row by row, would fail here.
    CHECK(std::ranges::is_partitioned(calls, [](const OwnerCall& call) { return call == Callback::CellText; }));
    // Loading a system cursor gives the same shared handle each time, so handles can be compared
    // directly.
    CHECK(during == LoadCursorA(nullptr, IDC_WAIT));
    CHECK(GetCursor() == before);
}

// Moves split, cell and scroll position first and clears the calls, so that the notifications
// counted afterwards come from painting alone.
TEST_CASE("changes are reported after a paint on the screen, the split first, and not after printing") {
    PaintFixture grid{{.rows = 100, .columns = 8}};
    grid.Send(msg::InsertSplit, 1);
    grid.Pump();
    // Switches to whichever split is not current: with two splits numbered 1 and 2, 3 - 1 gives 2
    // and 3 - 2 gives 1.
    grid.Send(msg::SetCurrentSplit, 3 - grid.Send(msg::GetCurrentSplit));
    grid.Send(msg::SetCurrentCell, 7, 60);
    grid.Send(msg::SetTopRow, 55);
    grid.Send(msg::SetLeftColumn, 7);
    grid.calls.clear();

    // A tiny monochrome surface is enough, as only the side effects of printing matter here and
    // not the picture.
    const BitmapDC surface{nullptr, GdiObject<HBITMAP>{CreateBitmap(8, 8, 1, 1, nullptr)}};
    grid.Deliver(WM_PRINT, reinterpret_cast<WPARAM>(surface.Get()), PRF_CLIENT);
    CHECK(grid.calls.Only(OwnerCall::Kind::Notification).empty());
    MSG posted{};
    const UINT scrollBars = msg::UpdateScrollBars.number;
    // Looks for a posted request to update the scroll bars without removing anything from the
    // queue. Printing must not leave one behind.
    CHECK_FALSE(PeekMessageA(&posted, grid.Window(), scrollBars, scrollBars, PM_NOREMOVE));

    int rowLeft = 0;
    // Paints again from inside the last notification. The list expected below holds each
    // notification once, so the nested paint must not report the same changes a second time.
    grid.During(Notification::RowAndColumnChanged, [&] {
        // During the notification the reported row is still the one being left, row 1, although
        // the current row is already 60.
        rowLeft = grid.Send(msg::GetReportedRow);
        RedrawWindow(grid.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });
    grid.Pump();
    // The order is part of what is checked: an owner hears of the split first, so it can tell
    // which split the row and column changes concern.
    CHECK(grid.calls.Only(OwnerCall::Kind::Notification) ==
          OwnerCalls{Notification::SplitChanged, Notification::TopRowChanged, Notification::LeftColumnChanged,
                     Notification::RowAndColumnChanged});
    CHECK(rowLeft == 1);
}

TEST_CASE("the owner may do anything while it is asked during a paint") {
    // Things an owner might do in a handler that pull the ground from under a running paint: the
    // window, split, columns, rows, size or font go or change, or another paint starts inside this
    // one.
    const std::function<void(PaintFixture&)> upsets[] = {
        [](PaintFixture& grid) { grid.Destroy(); },
        [](PaintFixture& grid) { grid.Send(msg::DeleteSplit, grid.Send(msg::GetCurrentSplit)); },
        [](PaintFixture& grid) { grid.Send(msg::ResetColumns); },
        [](PaintFixture& grid) { grid.Send(msg::SetRowCount, 0); },
        [](PaintFixture& grid) {
            grid.Resize({200, 120});
        },
        [](PaintFixture& grid) { grid.Deliver(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0); },
        [](PaintFixture& grid) { RedrawWindow(grid.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); },
    };
    // Fetching ahead paints its rows by another road.
    for (const FetchMode mode : {FetchMode::WhilePainting, FetchMode::RowByRow, FetchMode::Prefetch}) {
        // Every call is combined with every upset and every fetch mode, 6 times 7 times 3, which
        // makes 126 grids. Each gets a new grid, since an upset may destroy it.
        for (const OwnerCall& call : OwnerCalls{Callback::CellText, msg::IsRowSelected, msg::FetchRowStyle,
                                                msg::FetchCellStyle, msg::DrawCell, msg::GetBackgroundBrush}) {
            for (const auto& upset : upsets) {
                INFO("fetch mode ", static_cast<int>(mode), ", call ", call.code, ", upset ", &upset - upsets);
                PaintFixture grid{{.rows = 5, .size = {300, 150}}};
                grid.Send(msg::SetFetchMode, mode);
                // This and the settings below see to it that every call in the list really occurs:
                // row styles, cell styles for column 1, and owner drawing for column 2, which
                // merges as well. The second split leaves one over when the current one is
                // deleted.
                grid.Send(msg::SetFetchRowStyle, true);
                grid.Send(msg::SetColumnFetchStyle, 1, true);
                grid.Send(msg::SetColumnOwnerDraw, 2, true);
                grid.Send(msg::SetColumnMerge, 2, true);
                grid.Send(msg::InsertSplit, 1);
                grid.Send(msg::RefreshAll);
                bool ran = false;
                // The flag is set before the upset, so it records that the call came even if the
                // upset does not return normally.
                grid.During(call, [&] { ran = true, upset(grid); });
                grid.Pump();
                // Without this check, a call that was no longer made would let its combinations
                // pass untested.
                CHECK(ran);
                // After the upset that destroys the window there is nothing left to compare;
                // surviving the paint is the test.
                if (grid.Window()) CHECK(StalePixels(grid) == 0);
            }
        }
    }
}

TEST_CASE("a picture value shows in its cell, alone or beside a text, and a damaged one shows nothing") {
    PaintFixture grid;
    const CellText picture = SolidPicture(8, Red);
    CellText pair = CellText::FromText("text");
    pair.Append(picture);
    grid.cells[{2, 2}] = picture;
    grid.cells[{2, 3}] = pair;
    // Half of the picture's bytes still claim to be a picture, so the grid must find out for
    // itself that they cannot be drawn.
    grid.cells[{2, 4}] = CellText{picture.Bytes().data(), picture.Bytes().size() / 2, CellKind::Picture};
    grid.Send(msg::RefreshColumn, 2);
    // Two whole pictures of 8 by 8 pixels give 128 red ones. A smaller count means that one was
    // clipped, scaled or left out, a larger one that the damaged picture drew something.
    CHECK(grid.Capture().CountPixels(Red) == 2 * 8 * 8);
}

// The line goes straight onto the screen, and a second call with the same arguments has to take it
// off again. Capture is used instead of Repaint, because a repaint would wipe the line and make
// the last check pass by itself.
TEST_CASE("a sizing line that is drawn twice is gone") {
    PaintFixture grid;
    const Screenshot before = grid.Capture();
    DrawColumnSizingLine(grid.Engine().CurrentSplit(), 50, 1, 1);
    CHECK(Differences(grid, before, grid.Capture()) > 0);
    DrawColumnSizingLine(grid.Engine().CurrentSplit(), 50, 1, 1);
    CHECK(Differences(grid, before, grid.Capture()) == 0);
}

TEST_CASE("a picture and a text share a cell as the picture's position says") {
    using enum PicturePosition;
    using enum SpanAlignment;
    // The area is 100 wide, the text 30 and the picture 10. What goes to the far end starts at 100
    // - width + 1, so the text at 71 and the picture at 91. Side by side they are 40 wide: centred
    // they start at (100 - 40) / 2 = 30, with the text following at 40; at the far end they start
    // at 61, with the picture following at 91.
    const struct {
        PicturePosition position;
        SpanAlignment across;
        LONG pictureLeft;
        LONG textLeft;
    } cases[] = {{Left, Far, 0, 71},
                 {Right, Near, 91, 0},
                 {LeftOfText, Center, 30, 40},
                 {RightOfText, Far, 91, 61},
                 {TopOfText, Far, 91, 71}};
    for (const auto& [position, across, pictureLeft, textLeft] : cases) {
        const ContentLayout layout = LayoutPictureAndText({0, 0, 100, 40}, position, across, Near, {30, 14}, {10, 10});
        CHECK(layout.picture.left == pictureLeft);
        CHECK(layout.text.left == textLeft);
    }
    // The area is only as high as the picture, 10 pixels. The picture comes first and uses it all,
    // so the text gets an empty rectangle and not one that reaches out of the cell.
    const ContentLayout cramped = LayoutPictureAndText({0, 0, 100, 10}, TopOfText, Near, Near, {30, 14}, {10, 10});
    CHECK(IsEmpty(cramped.text));
    CHECK_FALSE(IsEmpty(cramped.picture));
}

TEST_CASE("check-box record selectors paint in their own colour and leave the selector style's as it was") {
    PaintFixture grid;
    grid.SetBackColor(style_id::SplitRecordSelector, Red);
    grid.Send(msg::SetRecordSelectors, 19, RecordSelectorMode::CheckBoxes);
    grid.Pump();
    // Reads a pixel near the left edge of row 2's selector, clear of the box itself. It must not
    // be the red of the style.
    CHECK(grid.Capture().At({1, grid.CellCenter(1, 2).y}) == GetSysColor(COLOR_HIGHLIGHTTEXT));
    // Reads the style back after the paint. A paint that put its own colour into the shared style
    // without restoring it would be noticed here.
    StyleRecord record;
    record.id = style_id::SplitRecordSelector;
    record.split = 1;
    REQUIRE(grid.Send(msg::GetStyle, record) == Status::Ok);
    CHECK(record.backColor == Red);
}

TEST_CASE("splits narrower than the grid leave a hatched strip beyond the last one, on either side") {
    for (const bool rightToLeft : {false, true}) {
        PaintFixture grid{{.columns = 2, .size = {400, 200}}};
        grid.Send(msg::SetRightToLeft, rightToLeft);
        // An exact size of 250 in a grid of 400 leaves a strip of 150 pixels: x from 250 to 399,
        // or from 0 to 149 in right-to-left.
        grid.Send(msg::SetSplitSize, 1, {SplitSizeMode::Exact, 250});
        grid.Pump();
        const RECT split = grid.Engine().CurrentSplit().GetWindowRect();
        CHECK((rightToLeft ? split.right == 400 : split.left == 0));
        CHECK(Width(split) == 250);

        // The hatch has the two colours of window text, and nothing else.
        const Screenshot shown = grid.Capture();
        std::set<COLORREF> colors;
        // Walks along a single pixel row through the strip, which crosses the hatch lines and the
        // ground between them.
        for (POINT at{rightToLeft ? 0 : split.right, 50}; at.x < (rightToLeft ? split.left : 400); ++at.x) {
            colors.insert(shown.At(at));
        }
        // Comparing whole sets demands that both colours occur, so a strip filled plainly with
        // either one fails too.
        CHECK(colors == std::set{GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)});
    }
}

TEST_CASE("empty rows show the buttons of a column that has them on every row, as the rows above do") {
    PaintFixture grid{{.rows = 3, .columns = 3, .size = {300, 200}, .columnWidth = 80}};
    grid.Send(msg::SetColumnButton, 2, true);
    grid.Send(msg::SetColumnButtonText, 3, true);
    for (const int column : {2, 3}) grid.Send(msg::SetColumnButtonAlways, column, true);
    // Keeps the current cell in row 1, away from rows 2 and 5, so that nothing drawn for the
    // current cell disturbs the comparison.
    grid.Send(msg::SetCurrentCell, 1, 1);
    const Screenshot shown = grid.Repaint();
    const int button = grid.Engine().CurrentSplit().Columns().GetButtonBitmap(2, false).DrawnSize().cx;
    // A width of 0 would leave the loops below with nothing to compare, and the test would pass
    // without testing.
    REQUIRE(button > 0);
    for (const int column : {2, 3}) {
        CAPTURE(column);
        const RECT filled = grid.CellRect(column, 2);
        // The grid has 3 rows, so row 5 lies in the empty part of the view.
        const RECT empty = grid.CellRect(column, 5);
        REQUIRE(Height(filled) == Height(empty));
        // The right end of the cell, which holds the drop-down button, and no text in a push button.
        int differing = 0;
        for (int dy = 0; dy < Height(filled); ++dy) {
            // Counts from 1 because the right edge is not part of the cell: right - 1 is its last
            // pixel.
            for (int dx = 1; dx <= button; ++dx) {
                differing +=
                    shown.At({filled.right - dx, filled.top + dy}) != shown.At({empty.right - dx, empty.top + dy});
            }
        }
        CHECK(differing == 0);
    }
}

TEST_CASE("under hot tracking a thick divider after the last column reaches one pixel higher") {
    constexpr COLORREF Thick = RGB(1, 2, 250);
    // Builds a new grid for each setting, so the two counts differ by hot tracking alone.
    const auto paint = [&](bool hotTracking) {
        PaintFixture grid{{.rows = 5, .columns = 3, .size = {400, 200}}};
        grid.ChangeView([&](ViewOptions& view) { view.hotTracking = hotTracking; });
        // A last column stretched to the edge would have no divider, and the effect under test
        // would not appear.
        grid.Send(msg::SetExtendRightColumn, false);
        for (const int column : {2, 3}) {
            grid.Send(msg::SetColumnDividerStyle, column, DividerStyle::Thick);
            grid.Send(msg::SetColumnDividerColor, column, Thick);
        }
        return grid.Repaint().CountPixels(Thick);
    };
    // Its two lines of colour, around the gap, are one pixel longer each; the divider before it is not.
    CHECK(paint(true) == paint(false) + 2);
}

TEST_CASE("a last column stretched to the right edge has no divider, and one that stops short has") {
    constexpr COLORREF Last = RGB(250, 2, 1);
    const auto paint = [&](bool extends) {
        PaintFixture grid{{.rows = 5, .columns = 3, .size = {400, 200}}};
        grid.Send(msg::SetExtendRightColumn, extends);
        grid.Send(msg::SetColumnDividerStyle, 3, DividerStyle::Thick);
        grid.Send(msg::SetColumnDividerColor, 3, Last);
        return grid.Repaint().CountPixels(Last);
    };
    CHECK(paint(true) == 0);
    // Proves that the colour is drawn when there is a divider, without which the count of 0 above
    // would say nothing.
    CHECK(paint(false) > 0);
}

TEST_CASE("a caption of any length paints at once, and as its beginning does") {
    // A band shows one line; the whole of this text would take seconds to lay out at every paint.
    const std::string endless(300'000, 'W');
    for (const bool ofSplit : {false, true}) {
        CAPTURE(ofSplit);
        PaintFixture grid{{.size = {420, 260}}};
        // Lets the caption of the grid and that of the split run through the same steps, since
        // each has a band of its own.
        const auto setCaption = [&](const std::string& text) {
            ofSplit ? grid.Send(msg::SetSplitCaption, text) : grid.Send(msg::SetCaption, text);
        };
        // Even at little more than 2 pixels a letter, 200 letters fill a band 420 pixels wide, so
        // the short caption already runs past the end and must look like the endless one.
        setCaption(endless.substr(0, 200));
        const Screenshot shortOne = grid.Repaint();
        setCaption(endless);
        // The clock starts after the caption has been set, so only the paint is timed. The
        // unsigned subtraction below stays right even if the tick count wraps round in between.
        const DWORD start = GetTickCount();
        const Screenshot longOne = grid.Repaint();
        CHECK(GetTickCount() - start < 1000);
        CHECK(Differences(grid, shortOne, longOne) == 0);
    }
}

TEST_CASE("a wrapped text of any length paints at once, and as much of it as its cell shows does") {
    // Each beginning overflows its cell, yet is short enough to be laid out whole.
    struct Case {
        // Names the kind of text in the messages of a failed check. The unit is the piece repeated
        // to build the text; the kinds differ in where lines can break, which decides how much
        // text fits into a cell.
        std::string name;
        std::string unit;
        bool ellipsis;
    };
    const Case cases[] = {{"words", "Wide lines wrap ", false},
                          {"narrow words", "ii l ", false},
                          {"blank runs", "W              ", false},
                          {"line breaks", "ab\r\n", false},
                          {"words too long for a line", "WWWWWWWWWWWWWWWWWWWWWWWW ", true}};
    for (const Case& test : cases) {
        CAPTURE(test.name);
        PaintFixture grid{{.size = {420, 260}}};
        if (test.ellipsis) {
            // The mask says which attribute is to change and the flags carry its new value, so the
            // same constant appears twice.
            grid.SetStyle(style_id::ColumnStyle, 2, style_mask::Ellipsis,
                          [](StyleRecord& style) { style.flags = style_mask::Ellipsis; });
        }
        grid.Send(msg::SetColumnWrapText, 2, true);
        // A cell of 150 by 40 holds few lines, so 200 characters of any of these units run over
        // its end.
        grid.Send(msg::SetColumnWidth, 2, 150);
        grid.Send(msg::SetRowHeight, 40);
        const auto fill = [&](std::size_t length) {
            std::string text;
            while (text.size() < length) text += test.unit;
            // Cuts the text to the exact length, as the last unit may reach past it. Rows of 40
            // pixels in a window 260 high mean that 20 rows are more than can be seen.
            for (int row = 1; row <= 20; ++row) grid.cells[{2, row}] = CellText::FromText(text.substr(0, length));
            // Makes the grid ask for the column's texts again; otherwise it could go on showing
            // those it has cached.
            grid.Send(msg::RefreshColumn, 2);
        };
        fill(200);
        const Screenshot beginning = grid.Repaint();
        fill(100'000);
        const DWORD start = GetTickCount();
        const Screenshot whole = grid.Repaint();
        CHECK(GetTickCount() - start < 1000);
        CHECK(Differences(grid, beginning, whole) == 0);
    }
}

TEST_CASE("a flat caption, one pixel lower than a raised one, shows its letters as whole") {
    // The lowest pixel row of the text, from the band's top.
    const auto lowest = [](bool threeD) {
        PaintFixture grid{{.size = {300, 150}}};
        grid.ChangeView([&](ViewOptions& view) { view.threeD = threeD; });
        // Colours the letters so that they can be told from the band and its frame.
        grid.SetStyle(style_id::Caption, 0, style_mask::ForeColor, [](StyleRecord& style) { style.foreColor = Red; });
        grid.Send(msg::SetCaption, "Agjpqy");
        const Screenshot shown = grid.Repaint();
        int row = -1;
        // The caption band is what lies above the area of the splits. Scanning downwards, the last
        // red pixel found leaves its row in the result, and -1 remains if there is none.
        for (POINT at{0, 0}; at.y < grid.Engine().metrics.splitsArea.top; ++at.y) {
            for (at.x = 0; at.x < 300; ++at.x) {
                if (shown.At(at) == Red) row = at.y;
            }
        }
        return row;
    };
    // Were the flat band's text kept 3 pixels clear of its frame, as on a raised band, the descenders would lose a row.
    CHECK(lowest(false) > 0);
    CHECK(lowest(false) == lowest(true));
}

TEST_CASE("a raised record selector spans the row dividers around it and has a light line below") {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const DividerStyle divider : {DividerStyle::Line, DividerStyle::Raised}) {
        CAPTURE(static_cast<int>(divider));
        PaintFixture grid{{.rows = 3, .columns = 2, .size = {300, 200}}};
        grid.ChangeView([](ViewOptions& view) {
            view.threeD = true;
            // Keeps the area below row 3 free of empty rows, which would paint over the light line
            // looked for there.
            view.noEmptyRows = true;
        });
        grid.Send(msg::SetRowDividerStyle, divider);
        grid.Send(msg::SetRecordSelectors, 20, RecordSelectorMode::Show);
        const Screenshot shown = grid.Repaint();
        const Split& split = grid.Engine().CurrentSplit();
        const int width = split.GetRowDividerWidth();
        // The sums below depend on this width, so the test stops if a divider style gets another
        // one.
        REQUIRE(width == (divider == DividerStyle::Raised ? 2 : 1));

        // The light top line lies on the lower half of the divider above, the black bottom line on its upper half
        // below.
        const RECT cell = split.Geometry().GetCellRect(0, 2);
        // With a raised divider of 2 pixels this is cell.top - 1, with a line of 1 pixel it is
        // cell.top itself. The black line comes to cell.bottom in both cases: bottom + 2 - 1 - 1
        // and bottom + 1 - 0 - 1.
        CHECK(shown.At({cell.left + 3, cell.top - width / 2}) == light);
        CHECK(shown.At({cell.left + 3, cell.bottom + width - width / 2 - 1}) == Black);
        // Nothing paints below the last row, so its light line shows there.
        const RECT last = RecordSelectorRect(split, 3);
        int lit = 0;
        for (POINT at{last.left, last.bottom}; at.x < last.right - 2; ++at.x) lit += shown.At(at) == light;
        // The loop visits exactly this many pixels, so a single one that is not light fails the
        // check. The two at the right end are left out.
        CHECK(lit == Width(last) - 2);
    }
}

TEST_CASE("a hovered heading on a flat grid ends its frame in the gap of a thick divider even at the last column") {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Column 2 has a heading to its right and column 3 has none; the frame has to end alike in
    // both.
    for (const int hovered : {2, 3}) {
        CAPTURE(hovered);
        PaintFixture grid{{.rows = 5, .columns = 3, .size = {400, 200}}};
        grid.ChangeView([](ViewOptions& view) {
            view.threeD = false;
            view.hotTracking = true;
        });
        grid.Send(msg::SetExtendRightColumn, false);
        for (const int column : {2, 3}) grid.Send(msg::SetColumnDividerStyle, column, DividerStyle::Thick);
        // The mouse has to be over the heading before the repaint, since hovering is what gives
        // the flat heading a frame.
        grid.MoveMouse(grid.CellCenter(hovered, rows::Heading));
        const Screenshot shown = grid.Repaint();
        const RECT cell = grid.CellRect(hovered, rows::Heading);
        // Half-way down the heading the pixel belongs to the frame's side and not to a corner.
        const int middle = (cell.top + cell.bottom) / 2;
        // The divider's first line and its gap; its far line stays the divider's, and is painted.
        CHECK(shown.At({cell.right + 1, middle}) == shadow);
        CHECK(shown.At({cell.right + 2, middle}) != shadow);
        CHECK(UnpaintedPixels(grid) == 0);
    }
}

TEST_CASE("a heading without its divider fills one pixel more, raised or flat") {
    // One look of the heading and the two results expected of it. The right edge is not part of
    // the cell, so -1 stands for the cell's last pixel and 0 for the first pixel beyond it, where
    // the divider would be.
    struct Look {
        bool threeD;
        bool hovered;
        /// Where the heading's colour ends, from the cell's right edge, with its divider and without.
        int withDivider;
        int without;
    };
    // The last column, so that no heading to its right paints over the pixel it gains. A raised frame without hot
    // tracking draws no lines on a side that has no divider.
    for (const Look look :
         {Look{false, false, -1, 0}, Look{true, false, -2, 1}, Look{false, true, -1, 0}, Look{true, true, -1, 0}}) {
        for (const bool divider : {true, false}) {
            CAPTURE(look.threeD);
            CAPTURE(look.hovered);
            CAPTURE(divider);
            PaintFixture grid{{.rows = 5, .columns = 3, .size = {400, 200}}};
            grid.ChangeView([&](ViewOptions& view) {
                view.threeD = look.threeD;
                view.hotTracking = look.hovered;
            });
            grid.Send(msg::SetExtendRightColumn, false);
            grid.SetBackColor(style_id::Heading, Red);
            grid.Send(msg::SetColumnHeadDivider, 3, divider);
            // Without hovering the mouse still has to be somewhere known, so it goes to row 2 of
            // the same column.
            grid.MoveMouse(grid.CellCenter(3, look.hovered ? rows::Heading : 2));
            const Screenshot shown = grid.Repaint();
            const RECT cell = grid.CellRect(3, rows::Heading);
            // Starts 4 pixels beyond the cell, farther than any expected result, and goes left to
            // the first red pixel. If there is none it stops at the cell's left edge, which
            // matches no expected value.
            POINT at{cell.right + 4, (cell.top + cell.bottom) / 2};
            while (at.x > cell.left && shown.At(at) != Red) --at.x;
            CHECK(at.x - cell.right == (divider ? look.withDivider : look.without));
        }
    }
}

TEST_CASE("erasing a view with room for more rows ends the selector column in the face colour") {
    for (const bool rightToLeft : {false, true}) {
        CAPTURE(rightToLeft);
        PaintFixture grid{{.rows = 3, .columns = 2, .size = {300, 200}}};
        // The erasing under test takes place only if the view does not suppress it.
        grid.ChangeView([](ViewOptions& view) { view.noErase = false; });
        grid.Send(msg::SetRightToLeft, rightToLeft);
        grid.Send(msg::SetRecordSelectors, 19, RecordSelectorMode::Show);
        grid.Pump();
        const Split& split = grid.Engine().CurrentSplit();
        // All three rows are in view and there is room below them; only then does the selector
        // column have an end to be drawn.
        REQUIRE(split.viewport.lastVisibleRow == 3);
        REQUIRE(split.viewport.visibleRows > 3);

        const BitmapDC surface{nullptr, GdiObject<HBITMAP>{CreateCompatibleBitmap(WindowDC{nullptr}.Get(), 300, 200)}};
        const RECT all{0, 0, 300, 200};
        FillRect(surface.Get(), &all, GdiObject<HBRUSH>{CreateSolidBrush(Red)}.Get());
        // Delivers the erase message alone, with a red surface as its target. Whatever stays red
        // was not erased, and no paint follows to cover it.
        grid.Deliver(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Get()), 0);
        const Screenshot erased{surface.Get(), {300, 200}};

        const RECT last = split.Geometry().GetCellRect(0, 3);
        // The first pixel beyond the selector on the side of the cells: to the right normally, to
        // the left in right-to-left, where it is left - 1 because the left edge belongs to the
        // selector.
        const int inner = rightToLeft ? last.left - 1 : last.right;
        for (const POINT at : {POINT{last.left + 1, last.top + 1}, POINT{last.right - 2, last.bottom - 2},
                               POINT{inner, (last.top + last.bottom) / 2}}) {
            CHECK(erased.At(at) == GetSysColor(COLOR_BTNFACE));
        }
        // The rows above are left to the paint.
        const RECT first = split.Geometry().GetCellRect(0, 1);
        CHECK(erased.At({(first.left + first.right) / 2, (first.top + first.bottom) / 2}) == Red);
    }
}

TEST_CASE("fetching ahead asks for every cell in view but the one being edited") {
    // These two modes fetch before they paint. Fetching while painting is left out, as it does not
    // fetch ahead.
    for (const FetchMode mode : {FetchMode::RowByRow, FetchMode::Prefetch}) {
        CAPTURE(static_cast<int>(mode));
        PaintFixture grid{{.rows = 5, .columns = 2}};
        grid.Send(msg::SetFetchMode, mode);
        grid.Send(msg::SetEditingAllowed, true);
        grid.Pump();
        // Typing opens the editor in the current cell, column 1 of row 1, whose text then belongs
        // to the editor.
        grid.Type("x");
        REQUIRE(grid.Send(msg::GetEditorWindow) != nullptr);
        grid.calls.clear();
        grid.Send(msg::RefreshAll);
        grid.Pump();
        // The editor must have outlived the refresh. Had it closed, the check that its cell was
        // not asked for would test something else.
        REQUIRE(grid.Send(msg::GetEditorWindow) != nullptr);
        const auto asked = [&](int column, int row) {
            return std::ranges::count_if(grid.calls, [&](const OwnerCall& call) {
                return call == Callback::CellText && call.a == column && call.b == row;
            });
        };
        CHECK(asked(1, 1) == 0);
        // Takes the neighbours in the same row and the same column and the last cell of the grid.
        // Exactly one call also shows that the paint used the fetched text and did not ask again.
        for (const auto& [column, row] : {std::pair{2, 1}, {1, 2}, {2, 5}}) CHECK(asked(column, row) == 1);
    }
}
