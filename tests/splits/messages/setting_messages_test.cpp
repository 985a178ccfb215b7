/*
 * Changes the settings of splits and columns by message and checks what reads back, what is kept
 * within limits and what moves on screen. Most cases use Send, which takes typed arguments;
 * Deliver passes raw wParam and lParam values, for words that other senders may give. Results come
 * from the matching query message, from cell positions, or from the Split and its engine directly.
 * A message addressed to one split returns that split's answer, while a broadcast answers 0, so
 * cases that check a setter's result call AddressSplit first.
 */
#include <doctest.h>

#include <climits>
#include <string>
#include <tuple>
#include <utility>

#include "grid/window/grid.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("each split switch has its default, and changes no other switch") {
    struct Switch {
        GridMessage<bool(Unused, Unused)> get;
        GridMessage<void(bool, Unused)> set;
        bool initial;
    };
    // Each row pairs a getter with the setter of the same switch and gives the value a new grid
    // has. The test covers a further switch once it has a row here.
    const Switch switches[] = {
        {msg::GetColumnHeaders, msg::SetColumnHeaders, true},
        {msg::GetColumnFooters, msg::SetColumnFooters, false},
        {msg::GetAllowRowSizing, msg::SetAllowRowSizing, true},
        {msg::GetSplitEditable, msg::SetSplitEditable, true},
        {msg::GetSplitHoldsCurrentCell, msg::SetSplitHoldsCurrentCell, true},
        {msg::GetSelectionMargin, msg::SetSelectionMargin, false},
        {msg::GetSizingLocked, msg::SetSizingLocked, false},
        {msg::GetExtendRightColumn, msg::SetExtendRightColumn, true},
        {msg::GetPartialRightColumn, msg::SetPartialRightColumn, true},
        {msg::GetAnchorRightColumn, msg::SetAnchorRightColumn, false},
        {msg::GetAllowColSelect, msg::SetAllowColSelect, true},
        {msg::GetAllowColMove, msg::SetAllowColMove, true},
        {msg::GetFetchRowStyle, msg::SetFetchRowStyle, false},
        {msg::GetAlternatingRowStyle, msg::SetAlternatingRowStyle, false},
    };
    GridFixture grid;
    for (const Switch& changed : switches) {
        CAPTURE(changed.set.number);
        grid.Send(changed.set, !changed.initial);
        // The inequality flips the expected value for the changed switch alone. With the footers
        // changed, their getter must answer false != true, so true, while the headers must still
        // answer true != false, also true.
        for (const Switch& read : switches) CHECK(grid.Send(read.get) == (read.initial != (&read == &changed)));
        // Put back to its default, so that the next round again differs from a new grid in one
        // switch only.
        grid.Send(changed.set, changed.initial);
    }
}

TEST_CASE("a scroll bar's thickness stays between none and the largest length") {
    GridFixture grid{{.rows = 200, .columns = 9}};
    const Split& split = grid.Engine().CurrentSplit();
    // Read before anything is changed. The check below lets one number stand for the normal size
    // of both bars.
    const int standard = split.VBarWidth();
    REQUIRE(split.HBarHeight() == standard);
    // Sizes are clamped to 0 to 0xFFFF rather than refused: -50 becomes 0 and INT_MAX becomes
    // 0xFFFF. The last pair restores the normal size, which the checks after the loop rely on.
    for (const auto& [asked, kept] : {std::pair{-50, 0}, {INT_MIN, 0}, {INT_MAX, 0xFFFF}, {standard, standard}}) {
        CAPTURE(asked);
        grid.Send(msg::SetVScrollWidth, asked);
        grid.Send(msg::SetHScrollHeight, asked);
        grid.Pump();
        CHECK(split.VBarWidth() == kept);
        CHECK(split.HBarHeight() == kept);
    }
    // Back at its standard size, each bar shows again.
    CHECK(grid.Send(msg::GetVScrollWidth) == standard);
    CHECK(grid.Send(msg::GetHScrollHeight) == standard);
}

TEST_CASE("a record selector is between none and the widest a column may be") {
    GridFixture grid{{.rows = 200, .columns = 9}};
    grid.Send(msg::SetRecordSelectors, 0, RecordSelectorMode::Show);
    // Measured with selectors of width 0, so this is where the cells start before any selector
    // pushes them right.
    const int edge = grid.Send(msg::GetCurrentCellRect).left;
    constexpr UINT RecordSelectors = 1245;
    constexpr UINT SavedRecordSelectorWidth = 1550;
    for (const auto& [asked, kept] : {std::pair{-100, 0}, {INT_MIN, 0}, {INT_MAX, 0xFFFF}, {14, 14}}) {
        CAPTURE(asked);
        // Shared check boxes, then none and hidden, then shown at the split's own width.
        for (const auto& [mode, shown] : {std::pair{LPARAM{0x0003'0003}, true}, {0x0001'0003, false}, {2, true}}) {
            CAPTURE(mode);
            // The cast keeps the sign bits of a negative width. Since -100 must end as 0 and not
            // as 0xFFFF, the receiver has to read the value as signed before it clamps it.
            grid.Deliver(RecordSelectors, static_cast<WPARAM>(asked), mode);
            grid.Pump();
            CHECK(grid.Send(msg::GetRecordSelectorWidth) == kept);
            // Hiding does not forget the width. After 14 with the hiding mode, the message still
            // answers 14 while the split itself takes up 0 pixels.
            const int width = shown ? kept : 0;
            CHECK(grid.Engine().CurrentSplit().GetRecordSelectorWidth() == width);
            // Skipped for a shown width of 0xFFFF; in the other rounds the cell must sit exactly 0
            // or 14 pixels right of the edge.
            if (width < 400) CHECK(grid.Send(msg::GetCurrentCellRect).left == edge + width);
        }
        grid.Deliver(SavedRecordSelectorWidth, static_cast<WPARAM>(asked), 0);
        CHECK(grid.Send(msg::GetSavedRecordSelectorWidth) == kept);
    }
}

TEST_CASE("bands and record selectors move the cells") {
    GridFixture grid;
    const int top = grid.Send(msg::GetDataTop);
    grid.Send(msg::SetColumnHeaders, false);
    // Taking the headings away lifts the data by exactly one heading line. With them gone, the
    // filter bar is the only band left above the data, so its height alone is the next expected
    // top.
    CHECK(grid.Send(msg::GetDataTop) == top - grid.Send(msg::GetLineHeights).headingLine);
    grid.Send(msg::SetFilterBar, true);
    CHECK(grid.Send(msg::GetDataTop) == grid.Send(msg::GetFilterBarHeight));

    // Hiding the bar while it is current must hand the current cell back to the data, where column
    // 0 then reads as A1.
    grid.Send(msg::SetFilterBarCurrent, true);
    grid.Send(msg::SetFilterBar, false);
    CHECK(grid.Send(msg::GetCellString, 0) == "A1");
    grid.Send(msg::SetSplitCaption, "Fruit");
    CHECK(grid.Send(msg::GetDataTop) > 0);
    grid.Send(msg::SetSplitCaption, "");
    CHECK(grid.Send(msg::GetDataTop) == 0);

    const auto indentWith = [&](int width, RecordSelectorMode mode) {
        grid.Send(msg::SetRecordSelectors, width, mode);
        return grid.Send(msg::GetCurrentCellRect).left;
    };
    // This mode stores the width without showing the selectors, so the result is the bare edge.
    // Had the 10 pixels been shown, the next line would find edge + 2 instead of edge + 12.
    const int edge = indentWith(10, RecordSelectorMode::WidthOnly);
    CHECK(indentWith(12, RecordSelectorMode::Show) == edge + 12);
    CHECK(indentWith(16, RecordSelectorMode::CheckBoxes) == edge + 16);
    CHECK(indentWith(16, RecordSelectorMode::NoCheckBoxes) == edge);

    // Other senders give flag words, of which only the low word and whether it is 0 count.
    struct Case {
        LPARAM flags;
        bool shown, checkBoxes;
    };
    constexpr UINT RecordSelectors = 1245;
    grid.Send(msg::AddressSplit, 1);
    // With a low word of 3, a high word of 0 or 1 hides the selectors, while a high word of 3
    // shows them with check boxes. Low words of 2 and 0 end with plain selectors.
    for (const auto& [flags, shown, checkBoxes] : {Case{2, true, false},
                                                   {0x0001'0003, false, false},
                                                   {0x0003'0003, true, true},
                                                   {0x0003'0000, true, false},
                                                   {3, false, false}}) {
        CAPTURE(flags);
        // The two calls bring the split back to shown selectors without check boxes, at width 0.
        // Otherwise the check boxes set by one row could still be on in the next, and the width of
        // 14 could be left over from the row before.
        grid.Send(msg::SetRecordSelectors, 0, RecordSelectorMode::NoCheckBoxes);
        grid.Send(msg::SetRecordSelectors, 0, RecordSelectorMode::Show);
        grid.Deliver(RecordSelectors, 14, flags);
        CHECK(grid.Send(msg::GetShowRecordSelectors) == shown);
        CHECK(grid.Engine().options.checkBoxSelectors == checkBoxes);
        CHECK(grid.Send(msg::GetRecordSelectorWidth) == 14);
    }
}

TEST_CASE("spring mode answers its state to every call, and the filter bar takes the low bit of its value") {
    GridFixture grid;
    // The setter reaches every split, and then the grid answers 0, as for any broadcast.
    grid.Send(msg::AddressSplit, 1);
    constexpr UINT SpringMode = 1535;
    CHECK(grid.Deliver(SpringMode, 0, 1) == 1);
    // A wParam other than 0 only asks: the lParam of 0 is ignored and the mode stays on. The next
    // call, with wParam 0, is the one that turns it off.
    CHECK(grid.Deliver(SpringMode, 7, 0) == 1);
    CHECK(grid.Deliver(SpringMode, 0, 0) == 0);

    constexpr UINT FilterBar = 1573;
    // 2 is not zero but has a clear low bit, so the bar stays off; 3 has the bit set and turns it
    // on.
    grid.Deliver(FilterBar, 0, 2);
    CHECK_FALSE(grid.Send(msg::GetFilterBar));
    grid.Deliver(FilterBar, 0, 3);
    CHECK(grid.Send(msg::GetFilterBar));
    // Any other wParam keeps the bar, and takes the editor away.
    grid.Send(msg::SetEditingAllowed, true);
    grid.Type("x");
    REQUIRE(grid.Send(msg::IsEditing));
    CHECK(grid.Deliver(FilterBar, 2, 0) == 0);
    CHECK_FALSE(grid.Send(msg::IsEditing));
    CHECK(grid.Send(msg::GetFilterBar));
}

TEST_CASE("a column shows the split's colour until it has its own") {
    GridFixture grid;
    // Set before the split's colour, so the checks show that a later change to the split does not
    // overwrite a column's own colour. Column 1 has none of its own and follows the split.
    grid.Send(msg::SetColumnHeadingBackColor, 2, RGB(1, 2, 3));
    grid.Send(msg::SetSplitHeadingBackColor, RGB(4, 5, 6));
    CHECK(grid.Send(msg::GetColumnHeadingBackColor, 1) == RGB(4, 5, 6));
    CHECK(grid.Send(msg::GetColumnHeadingBackColor, 2) == RGB(1, 2, 3));
    CHECK(grid.Send(msg::GetColumnBackColor, 2) == grid.Send(msg::GetBackColor));

    // Column 0 does not stand for the split here, so the split's heading colour must stay as it
    // was.
    grid.Send(msg::SetColumnHeadingBackColor, 0, RGB(7, 8, 9));
    CHECK(grid.Send(msg::GetSplitHeadingBackColor) == RGB(4, 5, 6));
}

TEST_CASE("no font given to a split or a column style is the font of dialogs") {
    GridFixture grid;
    // Compares face, height and weight instead of handles, because two different handles can
    // describe the same font.
    const auto described = [](HFONT font) {
        LOGFONTA logical{};
        REQUIRE(GetObjectA(font, sizeof logical, &logical) == sizeof logical);
        return std::tuple{std::string{logical.lfFaceName}, logical.lfHeight, logical.lfWeight};
    };
    const auto stock = [](int object) { return static_cast<HFONT>(GetStockObject(object)); };
    grid.Send(msg::SetColumnFont, 2, stock(DEFAULT_GUI_FONT));
    const auto dialogs = described(grid.Send(msg::GetColumnFont, 2));
    // A font that differs from the dialog font is needed first. Without it, a null font that was
    // simply ignored would leave the dialog font in place and the check below would pass for
    // nothing.
    grid.Send(msg::SetColumnFont, 2, stock(SYSTEM_FONT));
    REQUIRE(described(grid.Send(msg::GetColumnFont, 2)) != dialogs);

    grid.Send(msg::SetColumnFont, 2, nullptr);
    CHECK(described(grid.Send(msg::GetColumnFont, 2)) == dialogs);
    grid.Send(msg::SetColumnHeadingFont, 3, nullptr);
    CHECK(described(grid.Send(msg::GetColumnHeadingFont, 3)) == dialogs);
    grid.Send(msg::SetSplitFont, nullptr);
    CHECK(described(grid.Send(msg::GetSplitFont)) == dialogs);
    grid.Send(msg::SetSplitFooterFont, nullptr);
    CHECK(described(grid.Send(msg::GetSplitFooterFont)) == dialogs);
}

TEST_CASE("the packed style word reads back, field by field") {
    GridFixture grid;
    for (const std::uint32_t word : {0x32221u, 0x10112u, 0x00004u}) {
        grid.Send(msg::SetColumnStyleWord, 2, word);
        CHECK(grid.Send(msg::GetColumnStyleWord, 2) == word);
    }
    // A field with a code of no alignment keeps what it had; the other fields are set.
    for (const std::uint32_t undefined : {0x3u, 0x5u, 0x7u, 0x30u, 0x70u}) {
        CAPTURE(undefined);
        // Gives both alignment fields a value other than 0, so that a field that was kept can be
        // told from one that was cleared.
        grid.Send(msg::SetColumnStyleWord, 2, 0x00112u);
        const std::uint32_t field = undefined < 0x10 ? 0x7u : 0x70u;
        // For 0x3 the word sent is 0x22203, and it reads back as 0x22202, as the low field keeps
        // its 2. For 0x30 the word is 0x22230, and 0x22210 comes back.
        grid.Send(msg::SetColumnStyleWord, 2, (0x22200u & ~field) | undefined);
        CHECK(grid.Send(msg::GetColumnStyleWord, 2) == ((0x22200u & ~field) | (0x00112u & field)));
    }
}

TEST_CASE("a column message adds missing columns, unless it is one that never does") {
    GridFixture grid{{.columns = 10}};
    // Columns 12, -99 and 0 do not exist in this grid of 10, and none of these three messages may
    // create one.
    grid.Send(msg::SetColumnFetchStyle, 12, true);
    grid.Send(msg::SelectColumn, -99, true);
    grid.Send(msg::SetColumnButton, 0, true);
    // Numbers that once set colours no column has answer 0 and touch nothing.
    for (const UINT unused : {1150u, 1151u, 1161u, 1162u, 1451u, 1452u}) {
        CHECK(grid.Deliver(unused, 12, RGB(1, 2, 3)) == 0);
    }
    CHECK(grid.Send(msg::GetColumnCount) == 10);
    CHECK(grid.Send(msg::GetFirstSelectedPosition) == 0);
    CHECK_FALSE(grid.Send(msg::GetColumnButton, 0));

    // This setter does add columns: naming column 12 makes 11 as well, so the count goes from 10
    // to 12.
    grid.Send(msg::SetColumnButton, 12, true);
    CHECK(grid.Send(msg::GetColumnCount) == 12);
    CHECK(grid.Send(msg::GetColumnButton, 12));
}

TEST_CASE("a column moves with the selected block that it is in") {
    const struct {
        int column;
        int target;
        const char* order;
        Status status = Status::Ok;
    } cases[] = {
        {2, 4, "ADEBC"},
        {2, 1, "BCADE"},
        {2, 3, "ACBDE"},
        {2, 5, "ABCDE"},
        {3, 1, "ABCDE"},
        {1, 3, "BCADE"},
        {1, 2, "ABCDE"},
        {5, 2, "AEBCD"},
        {1, 6, "BCDEA"},
        {1, 7, "ABCDE", Status::Failed},
        {1, 0, "ABCDE", Status::Failed},
        {0, 1, "ABCDE", Status::Failed},
    };
    for (const auto& move : cases) {
        CAPTURE(move.column);
        CAPTURE(move.target);
        // A new grid for each move, because both the order and the selection left by one move
        // would change the meaning of the next.
        GridFixture grid{{.columns = 5}};
        grid.Send(msg::SelectColumn, -2, true);
        grid.Send(msg::SelectColumn, -3, true);
        grid.Send(msg::AddressSplit, 1);
        CHECK(grid.Send(msg::MoveColumn, move.column, move.target) == move.status);
        CHECK(grid.ColumnOrder() == move.order);
        // Columns keep their numbers when they move, so the current one is still 1 even where A
        // has gone to the end.
        CHECK(grid.Send(msg::GetCurrentColumn) == 1);
    }
}

TEST_CASE("a column message that reads the low word leaves the high word to the sender") {
    const struct {
        UINT set;
        GridMessage<bool(int, Unused)> get;
    } flags[] = {
        {msg::SetColumnVisible.number, msg::GetColumnVisible},
        {msg::SelectColumn.number, msg::IsColumnSelected},
        {msg::SetColumnWrapText.number, msg::GetColumnWrapText},
        {msg::SetColumnEditAlways.number, msg::GetColumnEditAlways},
        {msg::SetColumnFetchStyle.number, msg::GetColumnFetchStyle},
        {msg::SetColumnOwnerInsets.number, msg::GetColumnOwnerInsets},
    };
    GridFixture grid;
    for (const auto& flag : flags) {
        CAPTURE(flag.set);
        // The low word is 1, so the flag is set. The 0x10000 below is not zero as a whole, but its
        // low word is, so it must clear the flag; a test of the full lParam would leave it set.
        grid.Deliver(flag.set, 2, 0x10001);
        CHECK(grid.Send(flag.get, 2));
        grid.Deliver(flag.set, 2, 0x10000);
        CHECK_FALSE(grid.Send(flag.get, 2));
    }

    grid.Send(msg::AddressSplit, 1);
    grid.Deliver(msg::MoveColumn.number, 1, 0x10003);
    CHECK(grid.ColumnOrder() == "BCAD");
    // The 3 is a column's number, not its place. In BCAD column 3 is C, in second place, and it
    // changes places with B in the first. The target 0x10001 is read as 1.
    grid.Deliver(msg::SwapColumnPosition.number, 3, 0x10001);
    CHECK(grid.ColumnOrder() == "CBAD");
    // A position past the low word is refused, not wrapped round to a small one.
    grid.Send(msg::MoveColumn, 4, 0x10001);
    CHECK(grid.ColumnOrder() == "CBAD");

    // The low word of 0x10032 is 0x32, which is 50 pixels.
    grid.Deliver(msg::SetColumnWidthPixels.number, 1, 0x10032);
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) == 50);
    grid.Deliver(msg::SetColumnWidthUnits.number, 1, 0x10003);
    CHECK(grid.Send(msg::GetColumnWidthUnits, 1) == 3);
}

TEST_CASE("an edit mode is one of the three, read from the low word") {
    GridFixture grid;
    grid.Deliver(msg::SetColumnEditMode.number, 1, 0x10001);
    CHECK(grid.Send(msg::GetColumnEditMode, 1) == EditMode::ScrollBar);
    // An unknown mode is ignored, not replaced by a default, so the mode set above stays. The
    // change to Grow afterwards shows that the column still accepts a valid one.
    for (const LPARAM unknown : {3, 7, -1, 0x7FFF}) {
        grid.Deliver(msg::SetColumnEditMode.number, 1, unknown);
        CHECK(grid.Send(msg::GetColumnEditMode, 1) == EditMode::ScrollBar);
    }
    grid.Send(msg::SetColumnEditMode, 1, EditMode::Grow);
    CHECK(grid.Send(msg::GetColumnEditMode, 1) == EditMode::Grow);
}

TEST_CASE("swapping exchanges two positions and refuses any other") {
    GridFixture grid;
    grid.Send(msg::AddressSplit, 1);
    CHECK(grid.Send(msg::SwapColumnPosition, 1, 3) == Status::Ok);
    // The failed swap must leave the order made by the first one, with A and C exchanged.
    CHECK(grid.Send(msg::SwapColumnPosition, 1, 99) == Status::Failed);
    CHECK(grid.ColumnOrder() == "CBAD");
}

TEST_CASE("the columns after a widened or hidden one follow") {
    GridFixture grid;
    const auto leftOfThird = [&] { return grid.Send(msg::GetCellRect, {3, 0}).left; };
    grid.Send(msg::SetColumnWidthPixels, 1, 50);
    const int before = leftOfThird();
    grid.Send(msg::SetColumnWidthPixels, 1, 70);
    CHECK(leftOfThird() == before + 20);
    grid.Send(msg::SetColumnVisible, 2, false);
    // The width is asked for after the column is hidden, so the sum relies on the message still
    // answering the width the column has when shown.
    CHECK(leftOfThird() == before + 20 - grid.Send(msg::GetColumnWidth, 2));
}

TEST_CASE("the current cell leaves a column that stops taking the focus") {
    GridFixture grid{{.columns = 3}};
    grid.Send(msg::SetCurrentColumn, 2);
    grid.Send(msg::SetColumnAllowFocus, 2, false);
    // The cell goes to the next column on the right first. Once 3 refuses the focus too, nothing
    // is left on that side and it goes back to 1, which then counts as the last cell.
    CHECK(grid.Send(msg::GetCurrentColumn) == 3);
    grid.Send(msg::SetColumnAllowFocus, 3, false);
    CHECK(grid.Send(msg::GetCurrentColumn) == 1);
    CHECK(grid.Send(msg::IsAtLastCell));
}

}  // namespace
}  // namespace vtl::test
