/*
 * Tests the card and transposed views, in which a record runs sideways and its fields lie below
 * one another. Keys, scroll bars and mouse drags therefore act on the other axis than in the
 * normal view: up and down go through the columns, left and right through the rows. The fixture
 * fixes the widths of labels and records so that positions can be worked out as plain sums, and
 * most tests follow a change with a comparison of the screen against a fresh paint. Messages that
 * change the view need a Pump before positions or pictures are read.
 */
#include <doctest.h>

#include <functional>
#include <utility>

#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/mouse/mouse_fixture.h"
#include "splits/record_views/card_scrolling.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

// A fixed width keeps the expected positions independent of the font and the captions.
constexpr int LabelWidth = 40;
constexpr int RecordWidth = 90;

// Sets the widths before it switches the view, so the first layout as cards or as a transposed
// grid already uses them.
struct RecordViewFixture : MouseFixture {
    explicit RecordViewFixture(ViewKind kind, const GridSetup& setup = {}) : MouseFixture(setup) {
        Send(msg::SetCardLabelWidth, LabelWidth);
        Send(msg::SetCardWidth, RecordWidth);
        Show(kind);
    }

    // Writes both flags every time, so that changing from one record view to the other switches
    // the first one off, and the normal view clears both.
    void Show(ViewKind kind) {
        ChangeView([kind](ViewOptions& view) {
            view.cardView = kind == ViewKind::Card;
            view.transposedView = kind == ViewKind::Transposed;
        });
        Pump();
    }

    // Sends what a scroll bar control sends its parent: the code in the low word, the thumb
    // position in the high word and the bar's window as the sender. It acts on the current split.
    void Scroll(ScrollBar bar, int code, int thumb = 0) {
        Deliver(bar == ScrollBar::Vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, thumb),
                reinterpret_cast<LPARAM>(Engine().CurrentSplit().BarWindow(bar)));
    }

    // Takes the picture before invalidating, since it is the result of earlier scrolls and moves
    // that is on trial. A pixel that the fresh paint changes makes the two differ.
    bool IsPaintedRight() {
        const Screenshot shown = Capture();
        InvalidateRect(Window(), nullptr, TRUE);
        return Capture() == shown;
    }
};

}  // namespace

TEST_CASE("record views: widths of 0 are worked out") {
    RecordViewFixture grid(ViewKind::Card);
    grid.Send(msg::SetCardLabelWidth, 0);
    grid.Send(msg::SetCardWidth, 0);
    CHECK(grid.Send(msg::GetFullVisibleRows) == 1);
    const int label = grid.Send(msg::GetCardLabelWidth);
    CHECK(label > 0);
    // The record gets what the label and the vertical scroll bar leave of the 400 pixels, plus 1.
    // With a label of 60 and a bar of 17 that is 400 - 60 - 17 + 1 = 324.
    CHECK(grid.Send(msg::GetCardWidth) == 400 - label - GetSystemMetrics(SM_CXVSCROLL) + 1);

    // With nothing to measure in the captions, the width worked out falls back to 50, with 5
    // pixels on either side of it, so the cell starts at 60.
    for (int column = 1; column <= 4; ++column) grid.Send(msg::SetColumnCaption, column, "");
    grid.Send(msg::SetCardLabelWidth, 0);
    CHECK(grid.CellRect(1, 1).left == 5 + 50 + 5);

    // No room is left for a record here. The width reported is 0, while the cell keeps one pixel
    // and its rectangle does not turn inside out.
    grid.Resize({20, 300});
    grid.Send(msg::SetCardWidth, 0);
    CHECK(Width(grid.CellRect(1, 1)) == 1);
    CHECK(grid.Send(msg::GetCardWidth) == 0);
}

TEST_CASE("record views: where the records lie") {
    RecordViewFixture grid(ViewKind::Card);
    // The distance from one field to the next, taken from the grid itself since it depends on the
    // font.
    const int pitch = grid.CellRect(2, 1).top - grid.CellRect(1, 1).top;
    const int height = 300 - GetSystemMetrics(SM_CYHSCROLL);
    // A card of four lines and one more pixel is centred in the height above the horizontal bar.
    // With a pitch of 20 and a height of 283 it starts at (283 - 80 - 1) / 2 = 101.
    CHECK(grid.Send(msg::GetCardTop) == (height - 4 * pitch - 1) / 2);
    CHECK(grid.CellRect(1, 1).top == grid.Send(msg::GetCardTop) + 1);
    // Each card has 5 + 40 + 5 pixels before its cells. The first card's cells run from 50 to 140,
    // so those of the second start at 190.
    CHECK(grid.CellRect(1, 2).left == 2 * (5 + LabelWidth + 5) + RecordWidth);

    grid.Show(ViewKind::Transposed);
    CHECK(grid.CellRect(1, 1).left == LabelWidth + 1);
    // Transposed records share one column of labels and are parted by a line of one pixel: 40 + 1
    // + 90 + 1 = 132.
    CHECK(grid.CellRect(1, 2).left == LabelWidth + 1 + RecordWidth + 1);
    grid.Send(msg::SetRightToLeft, true);
    CHECK(grid.CellRect(1, 1).right == 400 - LabelWidth - 1);

    grid.Send(msg::SetRightToLeft, false);
    grid.Show(ViewKind::Card);
    grid.Send(msg::SetColumnHeaders, false);
    CHECK(grid.CellRect(1, 1).left == 5 + 5);

    // Going back to the normal view must bring back its own column widths, so they are compared
    // with those of a grid that was never switched.
    grid.Show(ViewKind::Normal);
    CHECK(grid.Send(msg::GetCardTop) == 0);
    CHECK(grid.ColumnOrder() == "ABCD");
    CHECK(grid.Send(msg::GetColumnWidth, 2) == GridFixture().Send(msg::GetColumnWidth, 2));
}

TEST_CASE("record views: keys, clicks and scroll bars turn with the view") {
    for (const ViewKind kind : {ViewKind::Card, ViewKind::Transposed}) {
        for (const bool rightToLeft : {false, true}) {
            CAPTURE(kind);
            CAPTURE(rightToLeft);
            // 26 fields cannot fit into 160 pixels, so the field axis has to scroll.
            RecordViewFixture grid(kind, {.columns = 26, .size = {400, 160}});
            grid.ShowSelectors();
            grid.Send(msg::SetRightToLeft, rightToLeft);
            grid.Send(msg::SetMarquee, MarqueeKind::DottedRow);
            grid.Pump();
            grid.Key(VK_DOWN);
            // Later records lie to the left in right-to-left, so the key for the next record turns
            // round. The down key before it has moved to the next field, hence column 2 and row 2.
            grid.Key(rightToLeft ? VK_LEFT : VK_RIGHT);
            CHECK(grid.Send(msg::GetCurrentColumn) == 2);
            CHECK(grid.Send(msg::GetCurrentRow) == 2);
            grid.Click(grid.CellCenter(3, 1));
            CHECK(grid.Send(msg::GetCurrentColumn) == 3);
            CHECK(grid.Send(msg::GetCurrentRow) == 1);
            CHECK(grid.IsPaintedRight());

            grid.Scroll(ScrollBar::Vertical, SB_LINEDOWN);
            CHECK(grid.Send(msg::GetLeftColumn) == 2);
            CHECK(grid.IsPaintedRight());
            grid.Scroll(ScrollBar::Horizontal, rightToLeft ? SB_LINELEFT : SB_LINERIGHT);
            CHECK(grid.Send(msg::GetTopRow) == 2);
            CHECK(grid.IsPaintedRight());

            // Pressed more often than there are pages, to end at the last field and check that
            // further presses do no harm.
            for (int page = 0; page < 12; ++page) grid.Key(VK_NEXT);
            CHECK(grid.Send(msg::GetCurrentColumn) == 26);
            CHECK(grid.Send(msg::IsColumnFullyVisible, 26));
            CHECK(grid.IsPaintedRight());
            const int lastPage = grid.Send(msg::GetLeftColumn);
            // The last page is already showing, so another page down must leave the first field
            // where it is.
            grid.Scroll(ScrollBar::Vertical, SB_PAGEDOWN);
            CHECK(grid.Send(msg::GetLeftColumn) == lastPage);
            for (int page = 0; page < 12; ++page) grid.Scroll(ScrollBar::Vertical, SB_PAGEUP);
            CHECK(grid.Send(msg::GetLeftColumn) == 1);
            CHECK(grid.IsPaintedRight());
        }
    }
}

TEST_CASE("record views: the mouse sizes labels, records and lines") {
    for (const ViewKind kind : {ViewKind::Card, ViewKind::Transposed}) {
        CAPTURE(kind);
        RecordViewFixture grid(kind);
        grid.ShowSelectors();
        const bool cards = kind == ViewKind::Card;
        // A card's label edge is caught beside a field, while in the transposed view a point near
        // the top of the split serves.
        const int y = cards ? grid.CellCenter(2, 1).y : 5;
        const POINT labelEdge{cards ? 5 + LabelWidth : LabelWidth, y};

        // First lets the owner refuse the sizing: it is asked once and the width stays as it was.
        // The same drag then succeeds.
        grid.cancelled = {GridEvent::ColumnResize};
        grid.Drag(labelEdge, Shifted(labelEdge, 12));
        CHECK(grid.calls.Count(GridEvent::ColumnResize) == 1);
        CHECK(grid.Send(msg::GetCardLabelWidth) == LabelWidth);

        grid.cancelled.clear();
        grid.Drag(labelEdge, Shifted(labelEdge, 12));
        CHECK(grid.Send(msg::GetCardLabelWidth) == LabelWidth + 12);
        // This is the record's last pixel, one short of its right edge. Moving it by 19 puts the
        // new edge at 20 less than the old one, so 90 becomes 70.
        const POINT recordEdge{grid.CellRect(1, 2).right - 1, y};
        grid.Drag(recordEdge, Shifted(recordEdge, -19));
        CHECK(grid.Send(msg::GetCardWidth) == RecordWidth - 20);
        // Two sizings went through, label and record. The refused one must not have been reported.
        CHECK(grid.calls.Count(Notification::ColumnResized) == 2);

        const RECT line = grid.CellRect(2, 1);
        // Drags the lower border of a field's line from within the labels, at x = 20. The new row
        // height comes out 2 above the distance from the top of the cell.
        grid.Drag({20, line.bottom}, {20, line.top + 30});
        CHECK(grid.Send(msg::GetRowHeight) == 30 + 2);
    }
}

TEST_CASE("record views: sizing a record over a cell's button leaves the button alone") {
    RecordViewFixture grid(ViewKind::Card);
    grid.Send(msg::SetColumnButton, 2, true);
    // Makes the cell current, so that its button is there when the edge is pressed.
    grid.Click(grid.CellCenter(2, 1));
    // The last pixel of the cell serves both as the record's sizing edge and as part of the
    // button, and sizing has to win.
    const POINT edge{grid.CellRect(2, 1).right - 1, grid.CellCenter(2, 1).y};
    grid.Press(edge);
    grid.MoveMouse(Shifted(edge, -19));
    CHECK_FALSE(grid.Engine().CurrentSplit().current.buttonPressed);
    grid.Release(Shifted(edge, -19));
    CHECK(grid.Send(msg::GetCardWidth) == RecordWidth - 20);
    CHECK(grid.calls.Count(Notification::CellButtonClicked) == 0);
    CHECK(grid.IsMouseFree());
}

TEST_CASE("record views: scrolling on to later records leaves nothing of the current record's frame behind") {
    for (const ViewKind kind : {ViewKind::Card, ViewKind::Transposed}) {
        for (const bool rightToLeft : {false, true}) {
            CAPTURE(kind);
            CAPTURE(rightToLeft);
            RecordViewFixture grid(kind);
            grid.Send(msg::SetRightToLeft, rightToLeft);
            grid.Send(msg::SetMarquee, MarqueeKind::DottedRow);
            // The current record is the last, which shows only in part: its frame is cut at the split's edge.
            const int last = grid.Send(msg::GetFullVisibleRows) + 1;
            grid.Send(msg::SetCurrentRow, last);
            // Brings the first record back to the front, in case making the last one current has
            // scrolled the view. The two requirements below confirm the starting position.
            grid.Send(msg::SetTopRow, 1);
            grid.Pump();
            REQUIRE(grid.Send(msg::GetTopRow) == 1);
            REQUIRE(grid.Send(msg::GetCurrentRow) == last);
            // Later records lie to the left in right-to-left.
            grid.Scroll(ScrollBar::Horizontal, rightToLeft ? SB_LINELEFT : SB_LINERIGHT);
            REQUIRE(grid.Send(msg::GetTopRow) == 2);
            CHECK(grid.IsPaintedRight());
        }
    }
}

TEST_CASE("record views: field lines reach the bottom of a split under a caption, and have no borders below them") {
    RecordViewFixture grid(ViewKind::Card, {.columns = 26, .size = {400, 160}});
    grid.Send(msg::SetSplitCaption, "Orders");
    grid.Pump();
    const int bottom = grid.Engine().CurrentSplit().GetClientRect().bottom;
    const int last = grid.Send(msg::GetLastVisibleColumn);
    CHECK(grid.CellRect(last, 1).top < bottom);
    // The field after the last visible one must start at or below the bottom; otherwise the
    // caption's height was not taken into account and a visible line was missed.
    CHECK(grid.CellRect(last + 1, 1).top >= bottom);

    // The cards are taller than the split, so below the one line shown lies more of the card.
    grid.Scroll(ScrollBar::Vertical, SB_THUMBPOSITION, 26);
    REQUIRE(grid.Send(msg::GetLeftColumn) == 26);
    // In line with the record's right edge, but 4 pixels below the only line shown, where a drag
    // must not find a border.
    const POINT belowLines{grid.CellRect(26, 1).right - 1, grid.CellRect(26, 1).bottom + 4};
    REQUIRE(belowLines.y < bottom);
    grid.Drag(belowLines, Shifted(belowLines, -19));
    CHECK(grid.Send(msg::GetCardWidth) == RecordWidth);
    // The owner must not even be asked, which shows that no sizing was begun and then dropped.
    CHECK(grid.calls.Count(GridEvent::ColumnResize) == 0);
}

TEST_CASE("record views: a field bar lays the splits out again only when its group gains its first or loses its last") {
    // One change to a split's field bar, and whether it must lead to a new layout of the splits.
    struct Step {
        int split;
        ScrollBarMode mode;
        bool relayout;
    };
    const auto run = [](int splitCount, std::initializer_list<Step> steps) {
        RecordViewFixture grid(ViewKind::Card);
        // Counts from 1 because the grid starts with one split.
        for (int added = 1; added < splitCount; ++added) grid.Send(msg::InsertSplit, 0);
        grid.Show(ViewKind::Card);
        const SplitSet& splits = grid.Engine().Splits();
        REQUIRE(splits.Count() == splitCount);
        const auto setBar = [&](int index, ScrollBarMode mode) {
            Split& split = *splits.At(index);
            REQUIRE(dynamic_cast<CardScrollBars*>(&split.ScrollBars()));
            // Sets the option directly and calls the update itself, so the WM_SIZE looked for
            // below can be put down to this one change.
            split.options.verticalBar = mode;
            split.ScrollBars().UpdateVScrollBar();
            MSG posted{};
            // A new layout shows as a posted WM_SIZE. It stays in the queue, so that the Pump
            // below carries it out before the next step.
            const bool relayout = PeekMessageA(&posted, grid.Window(), WM_SIZE, WM_SIZE, PM_NOREMOVE);
            grid.Pump();
            return relayout;
        };
        // Takes away the bars of all splits first, so the steps start from a group without any.
        for (int index = 0; index < splitCount; ++index) setBar(index, ScrollBarMode::None);
        for (const Step& step : steps) {
            CAPTURE(step.split);
            CAPTURE(static_cast<int>(step.mode));
            CHECK(setBar(step.split, step.mode) == step.relayout);
            CHECK((splits.At(step.split)->viewport.showsVerticalBar) == (step.mode == ScrollBarMode::Always));
        }
    };
    // The first bar needs a new layout, and asking for it again does not. A second bar changes
    // nothing, and neither does removing the first while the second remains. Only when that one
    // goes is the group without a bar, which needs a layout again.
    run(2, {{0, ScrollBarMode::Always, true},
            {0, ScrollBarMode::Always, false},
            {1, ScrollBarMode::Always, false},
            {0, ScrollBarMode::None, false},
            {1, ScrollBarMode::None, true}});
    // A single split arranges its cards for its own bar within the layout that decides it.
    run(1, {{0, ScrollBarMode::Always, false}, {0, ScrollBarMode::None, false}});
}

TEST_CASE("record views: fields stay on their lines when the card's height or the split's changes") {
    RecordViewFixture grid(ViewKind::Card, {.columns = 6, .size = {400, 300}});
    grid.ShowSelectors();
    grid.Pump();
    const Split& split = grid.Engine().CurrentSplit();
    // The changes build on one another on the same grid, so their order matters: the last resize,
    // for example, meets taller lines, a caption and no selectors.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"lower",
         [&] {
             grid.Resize({400, 200});
         }},
        {"too low for a card",
         [&] {
             grid.Resize({400, 110});
         }},
        {"higher",
         [&] {
             grid.Resize({400, 420});
         }},
        {"a field hidden", [&] { grid.Send(msg::SetColumnVisible, 2, false); }},
        {"a field shown", [&] { grid.Send(msg::SetColumnVisible, 2, true); }},
        {"taller lines", [&] { grid.Send(msg::SetRowHeight, 30); }},
        {"no selectors", [&] { grid.Send(msg::SetRecordSelectors, 0, RecordSelectorMode::NoCheckBoxes); }},
        {"a caption", [&] { grid.Send(msg::SetSplitCaption, "Orders"); }},
        {"low again",
         [&] {
             grid.Resize({400, 150});
         }},
    };
    for (const auto& [name, change] : changes) {
        CAPTURE(name);
        change();
        const int top = grid.Send(msg::GetCardTop);
        const int pitch = split.metrics.rowPitch;
        // Selectors take one line of the card above the fields, and none when they are off.
        const int selector = split.options.recordSelectors ? pitch : 0;
        const int bottom = split.GetClientRect().bottom;
        int line = 0;
        int fitting = 0;
        for (int column = 1; column <= 6; ++column) {
            // A hidden field takes no line, so the fields after it move up and the line counter
            // stays behind the column number.
            if (!grid.Send(msg::GetColumnVisible, column)) continue;
            CAPTURE(column);
            const RECT cell = grid.CellRect(column, 1);
            // With a card top of 10, a pitch of 20 and selectors on, the third visible field
            // starts at 10 + 20 + 2 * 20 + 1 = 71.
            CHECK(cell.top == top + selector + line * pitch + 1);
            ++line;
            // A field cut off at the bottom still takes its line, but it is not clicked and does
            // not count towards the page of the scroll bar.
            if (cell.bottom > bottom) continue;
            ++fitting;
            grid.Click(grid.CellCenter(column, 1));
            // A click has to hit the field that is drawn there, so this checks that mouse and
            // paint agree on the positions.
            CHECK(grid.Send(msg::GetCurrentColumn) == column);
        }
        if (split.viewport.showsVerticalBar) CHECK(split.BarPage(ScrollBar::Vertical) == fitting);
        CHECK(grid.IsPaintedRight());
    }
}

TEST_CASE("record views: a refused sizing puts back the fields that the owner moved to meanwhile") {
    for (const ViewKind kind : {ViewKind::Card, ViewKind::Transposed}) {
        CAPTURE(kind);
        RecordViewFixture grid(kind, {.columns = 26, .size = {400, 160}});
        grid.ShowSelectors();
        grid.Pump();
        const bool cards = kind == ViewKind::Card;
        const int y = cards ? grid.CellCenter(2, 1).y : 5;
        const POINT labelEdge{cards ? 5 + LabelWidth : LabelWidth, y};
        grid.Send(msg::SetCurrentCell, 2, 1);
        grid.cancelled = {GridEvent::ColumnResize};
        // While it is being asked, the owner scrolls to field 20 and makes 21 current, and the
        // drag is then refused. Afterwards the first field must be 1 and the current one 2 again,
        // as they were before the drag.
        grid.During(GridEvent::ColumnResize, [&] {
            grid.Send(msg::SetLeftColumn, 20);
            grid.Send(msg::SetCurrentCell, 21, 1);
        });
        grid.Drag(labelEdge, Shifted(labelEdge, 12));
        REQUIRE(grid.calls.Count(GridEvent::ColumnResize) == 1);
        CHECK(grid.Send(msg::GetCardLabelWidth) == LabelWidth);
        CHECK(grid.Send(msg::GetLeftColumn) == 1);
        CHECK(grid.Send(msg::GetCurrentColumn) == 2);
        CHECK(grid.IsPaintedRight());
    }
}
