/*
 * Drives a grid through its messages and checks what they answer, store, notify and repaint. A
 * test builds a GridFixture of its own, with a real window or, when .windowless is set, without
 * one. Send packs typed arguments for a message, while Deliver passes the raw words, which lets a
 * test try values that the typed form has no name for. The fixture also plays the owner: it
 * supplies cell texts, counts callbacks, events and notifications in calls, and vetoes the events
 * listed in cancelled. Painting waits for Pump, so counts that depend on it are read afterwards.
 * Two tests measure time, and compare ratios instead of absolute durations.
 */
#include <doctest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>

#include "framework/win32/gdi.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/variant.h"
#include "grid/api/style_messages.h"
#include "grid/model/column_table.h"
#include "grid/model/split_set.h"
#include "grid/paint/gdi_cache.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

TEST_CASE("a broadcast setter reaches every split, or the addressed one alone") {
    GridFixture grid{{.windowless = true}};
    grid.Send(msg::InsertSplit, 0);
    // Reading has a side effect: an address stays in force until the next one, so split 2 is still
    // addressed when this returns. The setters that follow the first call rely on that.
    const auto groups = [&] {
        std::vector<int> found;
        for (int split : {1, 2}) {
            grid.Send(msg::AddressSplit, split);
            found.push_back(grid.Send(msg::GetScrollGroup));
        }
        return found;
    };

    grid.Send(msg::SetScrollGroup, 5);
    // The same row, -1, is answered with Ok while the message goes to both splits and with Failed
    // once a single split is addressed, so the answer depends on the route as well as on the
    // value.
    CHECK(grid.Send(msg::SetTopRow, -1) == Status::Ok);
    CHECK(groups() == std::vector{5, 5});
    grid.Send(msg::SetScrollGroup, 6);
    CHECK(grid.Send(msg::SetTopRow, -1) == Status::Failed);
    CHECK(groups() == std::vector{5, 6});

    // The answer is the previous address, the 2 that groups() left behind, and 0 addresses no
    // split. With the broadcast off as well, a setter falls to the current split, so 7 lands in
    // split 1 and split 2 keeps its 6.
    CHECK(grid.Send(msg::AddressSplit, 0) == 2);
    grid.Send(msg::SetBroadcast, false);
    grid.Send(msg::SetCurrentSplit, 1);
    grid.Send(msg::SetScrollGroup, 7);
    CHECK(groups() == std::vector{7, 6});

    // Only bit 0 of the switch counts.
    for (const auto& [wParam, on] : {std::pair{WPARAM{3}, true}, {2, false}, {1, true}, {0x100, false}}) {
        // Each word flips the state that the one before it left, starting from off, so a word that
        // the grid simply ignored would fail the check too.
        grid.Deliver(msg::SetBroadcast.number, wParam, 0);
        CHECK(grid.Send(msg::GetBroadcast) == on);
    }
}

TEST_CASE("the wheel adds up its turns, and pages with Shift") {
    GridFixture grid{{.rows = 200, .columns = 9}};
    grid.Send(msg::SetTopRow, 10);
    // A full notch is 120. The first 60 is stored and answered with 1 while the top row stays at
    // 10; the second completes the notch, is answered with 0 and moves the top row to 9.
    CHECK(grid.Wheel(60) == 1);
    CHECK(grid.Send(msg::GetTopRow) == 10);
    CHECK(grid.Wheel(60) == 0);
    CHECK(grid.Send(msg::GetTopRow) == 9);

    grid.input.keysDown = {VK_SHIFT};
    // The page starts from row 9, so the bound below is 9 plus the visible rows less one: a page
    // may keep one row of the previous view, but no more.
    grid.Wheel(-120);
    CHECK(grid.Send(msg::GetTopRow) >= 8 + grid.Send(msg::GetFullVisibleRows));
    // Control turns the same notch sideways, from left column 1 to 2.
    grid.input.keysDown = {VK_CONTROL};
    grid.Wheel(-120);
    CHECK(grid.Send(msg::GetLeftColumn) == 2);

    // A full notch now gets the same answer, 1, as the half notch above that scrolled nothing.
    grid.Send(msg::SetWheelOff, true);
    CHECK(grid.Wheel(-120) == 1);
}

TEST_CASE("the wheel goes to the grid under the pointer for as long as that exists") {
    GridFixture focused{{.rows = 200}};
    GridFixture hovered{{.rows = 200}};
    // This move is what makes hovered the grid under the pointer. The turn below is delivered to
    // focused and carried across, so focused stays at row 1 and hovered goes to 2.
    hovered.MoveMouse({50, 50});
    focused.Wheel(-120);
    CHECK(focused.Send(msg::GetTopRow) == 1);
    CHECK(hovered.Send(msg::GetTopRow) == 2);

    // The grid under the pointer is remembered beyond a single message, so it has to be forgotten
    // when it is destroyed. The next turn then scrolls focused, which received it, from 1 to 2.
    hovered.Destroy();
    focused.Wheel(-120);
    CHECK(focused.Send(msg::GetTopRow) == 2);
}

TEST_CASE("a cancelled scroll reaches no split") {
    GridFixture grid{{.columns = 9}};
    const auto bar = reinterpret_cast<LPARAM>(grid.Send(msg::GetScrollBarInfo).horizontal);
    grid.cancelled = {GridEvent::HorizontalScroll};
    // The three codes together raise one event, not three, and with that event cancelled none of
    // them may move the left column from 1.
    for (const WPARAM code : {SB_LINERIGHT, SB_THUMBTRACK, SB_ENDSCROLL}) grid.Deliver(WM_HSCROLL, code, bar);
    CHECK(grid.calls.Count(GridEvent::HorizontalScroll) == 1);
    CHECK(grid.Send(msg::GetLeftColumn) == 1);

    grid.cancelled.clear();
    // Here the message goes to the bar's own window, with no bar in the lParam, and must still end
    // up scrolling the grid. It also shows that the earlier veto left nothing behind.
    SendMessageA(reinterpret_cast<HWND>(bar), WM_HSCROLL, SB_LINERIGHT, 0);
    CHECK(grid.Send(msg::GetLeftColumn) == 2);
}

TEST_CASE("the current row stays among the rows") {
    GridFixture grid;
    // The fixture starts with 20 rows and four columns, so row 21 and column 5 are each one past
    // the end. A refused call must not notify either, which the count of 0 confirms.
    CHECK(grid.Send(msg::SetCurrentRow, 21) == Status::Failed);
    CHECK(grid.Send(msg::SetRowCount, -1) == Status::Failed);
    CHECK(grid.Send(msg::RefreshCell, 5, 1) == Status::Failed);
    CHECK(grid.calls.Count(Notification::CurrentRowSet) == 0);

    // Going to the last row scrolls it into view. Cutting the count to 5 then has two things to
    // repair: the current row comes down from 20 to 5, and the top row returns to 1 because the
    // rows that are left fit.
    grid.Send(msg::SetCurrentRow, 20);
    CHECK(grid.calls.Count(Notification::CurrentRowSet) == 1);
    CHECK(grid.Send(msg::GetLastVisibleRow) == 20);
    grid.Send(msg::SetRowCount, 5);
    CHECK(grid.Send(msg::GetCurrentRow) == 5);
    CHECK(grid.Send(msg::GetTopRow) == 1);

    // A veto of the pending edit's commit keeps the current row where it is, yet the message still
    // answers Ok. A caller that needs to know whether the row moved has to read it back.
    grid.cancelled = {GridEvent::CommitEdit};
    CHECK(grid.Send(msg::SetCurrentRow, 2) == Status::Ok);
    CHECK(grid.Send(msg::GetCurrentRow) == 5);
}

TEST_CASE("a refresh reports the row and drops the cells only when asked to") {
    struct Case {
        RowRefresh refresh;
        int currentRow, reportedRow, notifications;
        bool refetches;
    };
    // Each case starts from a grid with 20 rows whose current and reported rows are 1. Moving to
    // row 3 with the count unchanged notifies and leaves the reported row at 1, whereas a new
    // count of 30 takes 3 over silently, unless reportRow asks for the notification. In the last
    // case row 3 lies beyond the new count of 2 and is cut to 2.
    for (const Case& expected : {
             Case{{.rowCount = 20, .currentRow = 1}, 1, 1, 0, false},
             Case{{.rowCount = 20, .currentRow = 0}, 0, 0, 0, false},
             Case{{.rowCount = 20, .currentRow = 3}, 3, 1, 1, false},
             Case{{.rowCount = 30, .currentRow = 3}, 3, 3, 0, false},
             Case{{.rowCount = 30, .currentRow = 3, .reportRow = true}, 3, -1, 1, false},
             Case{{.rowCount = 2, .currentRow = 3, .dataChanged = true}, 2, 2, 0, true},
         }) {
        CAPTURE(expected.refresh.rowCount);
        CAPTURE(expected.refresh.currentRow);
        GridFixture grid;
        // The owner's text changes after the grid has already fetched "A1". Reading "new" later
        // therefore proves that the stored cells were dropped, and reading "A1" that they were
        // kept.
        grid.cells[{1, 1}] = CellText::FromText("new");
        grid.Send(msg::RefreshRows, expected.refresh);
        CHECK(grid.Send(msg::GetCurrentRow) == expected.currentRow);
        CHECK(grid.Send(msg::GetReportedRow) == expected.reportedRow);
        CHECK(grid.calls.Count(Notification::CurrentRowSet) == expected.notifications);
        // The string is read from the current row, so row 1 has to be current again. This move can
        // notify by itself, which is why the notifications are counted before it.
        grid.Send(msg::SetCurrentRow, 1);
        CHECK(grid.Send(msg::GetCellString, 1) == (expected.refetches ? "new" : "A1"));
    }
}

TEST_CASE("rows that are added appear without a refresh") {
    GridFixture grid{{.rows = 0}};
    grid.Send(msg::SetRowCount, 5);
    grid.Pump();
    // Five rows of four columns make 20 fetches: each new cell is asked for once, and no refresh
    // message was needed to get it painted.
    CHECK(grid.calls.Count(Callback::CellText) == 5 * 4);
}

TEST_CASE("a column message grows the table, and a number that names no column changes nothing") {
    GridFixture grid{{.windowless = true}};
    // At 5000 characters the text is far longer than a usual fixed buffer, so reading it back
    // whole shows that nothing cuts it. Naming column 6 also creates columns 5 and 6 behind the
    // four that exist.
    const std::string field(5000, 'f');
    grid.Send(msg::SetColumnDataField, 6, field);
    CHECK(grid.Send(msg::GetColumnDataField, 6) == field);

    // These are the edges of the valid range and of int itself: 0 and negative numbers lie below
    // the first column, and INT_MAX must not make the table try to grow that far. The checks after
    // the loop find the count still at 6.
    for (const int column : {0, -1, INT_MIN, INT_MAX}) {
        grid.Send(msg::SetColumnCaption, column, "x");
        grid.Send(msg::SetColumnAlignLeft, column, false);
        grid.Send(msg::SetColumnMaxLength, column, 3);
        grid.Send(msg::RemoveColumn, column);
        CHECK(grid.Send(msg::SetValueItem, column, {}) == Status::Failed);
        CHECK(grid.Send(msg::GetColumnLink, column) == -1);
    }
    CHECK(grid.Send(msg::GetColumnCount) == 6);
    CHECK(grid.ColumnOrder() == "ABCD");

    grid.Send(msg::InsertColumn, 0);
    // A position past the end adds one column and does not fill the gap up to 99, so two inserts
    // take the count from 6 to 8. The first went in at the front, which moved "A" to column 2.
    grid.Send(msg::InsertColumn, 99);
    CHECK(grid.Send(msg::GetColumnCaption, 2) == "A");
    CHECK(grid.Send(msg::GetColumnCount) == 8);

    // The ordinal of a linked column is the low word of the lParam.
    REQUIRE(grid.Send(msg::SetLinkedColumns, 2, {.count = 2}));
    const int first = grid.Send(msg::GetLinkedColumn, 2, 0);
    const int second = grid.Send(msg::GetLinkedColumn, 2, 1);
    CHECK(first > 0);
    CHECK(second > first);
    // The high word is ignored: 0x10000 has low word 0 and finds the first link, 0x70001 has low
    // word 1 and finds the second. An ordinal past the last link answers 0, which is no column
    // number.
    CHECK(grid.Send(msg::GetLinkedColumn, 2, 0x10000) == first);
    CHECK(grid.Send(msg::GetLinkedColumn, 2, 0x70001) == second);
    CHECK(grid.Send(msg::GetLinkedColumn, 2, 2) == 0);
}

TEST_CASE("linked columns are found by the number in force, and answered by their full index") {
    GridFixture grid{{.windowless = true}};
    // The link goes in right after its master, so the full numbering becomes A 1, its link 2, B 3,
    // C 4, D 5. The alternate numbering skips the link and still counts A to D as 1 to 4.
    REQUIRE(grid.Send(msg::SetLinkedColumns, 1, {.count = 1}));
    grid.Send(msg::SetAlternateNumbering, true);
    // The alternate numbering's column 3 is the full numbering's 4.
    REQUIRE(grid.Send(msg::SetLinkedColumns, 3, {.count = 2}));
    // C's two links take full numbers 5 and 6 and push D to 7. The count follows the numbering in
    // force and stays at 4, while the linked columns come back as 5 and 6, numbers that the
    // alternate numbering does not use that way.
    CHECK(grid.Send(msg::GetColumnCount) == 4);
    CHECK(grid.Send(msg::GetLinkedColumn, 1, 0) == 2);
    CHECK(grid.Send(msg::GetLinkedColumn, 3, 0) == 5);
    CHECK(grid.Send(msg::GetLinkedColumn, 3, 1) == 6);
    CHECK(grid.Send(msg::GetLinkedColumn, 3, 2) == 0);

    grid.Send(msg::SetAlternateNumbering, false);
    // With the full numbering back, the same links are found under master 4. Number 3 now means B,
    // which has no links, so it answers 0.
    CHECK(grid.Send(msg::GetColumnCount) == 7);
    CHECK(grid.Send(msg::GetLinkedColumn, 4, 1) == 6);
    CHECK(grid.Send(msg::GetLinkedColumn, 3, 0) == 0);
    for (const int column : {5, 6}) {
        CAPTURE(column);
        CHECK(grid.Send(msg::GetColumnLink, column) == 4);
        CHECK(grid.Send(msg::GetColumnCaption, column) == grid.Send(msg::GetColumnCaption, 4));
    }
}

TEST_CASE("message 1589 takes the count in the low word and the base in the high word") {
    GridFixture grid{{.windowless = true}};
    const auto link = [&grid](int column, std::uint32_t word) {
        return grid.Deliver(msg::SetLinkedColumns.number, static_cast<WPARAM>(column), static_cast<LPARAM>(word));
    };
    // The first call adds two links behind column 1. Asking again for the count that already
    // stands answers 0 and leaves both in place, as the link at column 3 shows.
    CHECK(link(1, 2) == 1);
    CHECK(link(1, 2) == 0);
    CHECK(grid.Send(msg::GetLinkedColumn, 1, 1) == 3);
    // After column 1 rather than after its master, column 5.
    CHECK(link(5, 1 | 1u << 16) == 1);
    // Before this call C was column 5. Its link went in at position 2, so the master itself moved
    // to 6, and the link has to name it by the new number.
    CHECK(grid.Send(msg::GetColumnLink, 2) == 6);
    CHECK(grid.Send(msg::GetColumnCount) == 7);

    // A count of 0 removes the links, whatever the base in the high word says. That takes out two
    // columns and leaves C at 4, the master of the next call.
    CHECK(link(1, 0x7FFF'0000) == 1);
    CHECK(grid.Send(msg::GetLinkedColumn, 1, 0) == 0);
    // As many as there is room for.
    CHECK(link(4, 0xFFFF'FFFF) == 1);
    CHECK(grid.Send(msg::GetColumnCount) == MaxColumnCount);
    CHECK(link(INT_MIN, 3) == 0);
}

TEST_CASE("columns far past the end are added in time in proportion to their number, with links or without") {
    // Yields the shortest of three rounds, since other work on the machine can only lengthen a
    // round. Building the grid, its second split and the link happens before the clock starts, so
    // only the growth is timed.
    const auto fastest = [](int count, bool linked) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int round = 0; round < 3; ++round) {
            GridFixture grid{{.windowless = true}};
            grid.Send(msg::InsertSplit, 0);
            if (linked) REQUIRE(grid.Send(msg::SetLinkedColumns, 1, {.count = 1}));
            grid.Send(msg::SetAlternateNumbering, linked);
            const auto start = std::chrono::steady_clock::now();
            grid.Send(msg::EnsureColumn, count);
            best = std::min(best, std::chrono::steady_clock::now() - start);
            REQUIRE(grid.Send(msg::GetColumnCount) == count);
            // The time would mean nothing if a split had been left behind, so both splits must
            // hold all the columns and find the last one at its own position.
            for (const Split* split : grid.Engine().Splits().All()) {
                REQUIRE(split->Columns().GetCount() == count);
                REQUIRE(split->Columns().FindColumn(count) == count);
            }
        }
        // At least one tick, because the result is used as a divisor.
        return std::max(best, std::chrono::steady_clock::duration{1});
    };
    // Ten times as many take about ten times as long; with a link, one at a time made it a hundred and more.
    for (const bool linked : {false, true}) {
        CAPTURE(linked);
        // Dividing two durations gives a plain number. Ten times the columns should give about 10,
        // and growth with the square of the count about 100, so 30 separates the two with room for
        // noise.
        CHECK(fastest(16000, linked) / fastest(1600, linked) < 30);
    }
}

TEST_CASE("a load of styles keeps the width of a column that counts characters") {
    GridFixture grid{{.windowless = true}};
    // The width is set as a number of characters, so the pixels depend on the font. That is why
    // the larger font below widens the column by more than half although nobody sets a new width.
    grid.Send(msg::SetColumnWidthUnits, 1, 10);
    const int pixels = grid.Send(msg::GetColumnWidthPixels, 1);
    const GlobalMemory usual = GlobalMemory::Adopt(grid.Send(msg::SaveStyleBlock));
    StyleRecord large;
    large.id = style_id::SplitStyle;
    large.split = 1;
    large.mask = style_mask::FontSize;
    large.font.size = 2400;
    REQUIRE(grid.Send(msg::SetStyle, large) == Status::Ok);
    const int wider = grid.Send(msg::GetColumnWidthPixels, 1);
    REQUIRE(wider > pixels * 3 / 2);
    const GlobalMemory larger = GlobalMemory::Adopt(grid.Send(msg::SaveStyleBlock));

    // Ten characters of the large font make the column about as wide as before. From here on the
    // pixels are the fixed quantity: loading the small font keeps them, so more than ten
    // characters fit, and loading the large one brings the count back to about ten. A tenth of
    // tolerance absorbs the rounding between the two units.
    grid.Send(msg::SetColumnWidthUnits, 1, 10);
    REQUIRE(grid.Send(msg::LoadStyleBlock, usual.Get()) == Status::Ok);
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) == doctest::Approx(wider).epsilon(0.1));
    CHECK(grid.Send(msg::GetColumnWidthUnits, 1) > 10);
    REQUIRE(grid.Send(msg::LoadStyleBlock, larger.Get()) == Status::Ok);
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) == doctest::Approx(wider).epsilon(0.1));
    CHECK(grid.Send(msg::GetColumnWidthUnits, 1) == doctest::Approx(10).epsilon(0.1));
}

TEST_CASE("a message whose word 0 writes reads for any other word") {
    GridFixture grid{{.windowless = true}};
    grid.Send(msg::SetColumnWidthUnits, 1, 10);
    const int pixels = grid.Send(msg::GetColumnWidthPixels, 1);
    REQUIRE(pixels > 0);
    // Here the deciding word is the lParam, since the wParam names the column. For the glyph
    // colours below it is the wParam. A 7 taken for a write would have changed the width.
    CHECK(grid.Deliver(msg::GetColumnWidthPixels.number, 1, 7) == pixels);

    grid.Send(msg::SetExpandGlyphColor, RGB(1, 2, 3));
    grid.Send(msg::SetCollapseGlyphColor, RGB(4, 4, 4));
    for (const WPARAM word : {1u, 2u, 0xFFFFu}) {
        CAPTURE(word);
        CHECK(grid.Deliver(msg::GetExpandGlyphColor.number, word, 0) == RGB(1, 2, 3));
        CHECK(grid.Deliver(msg::GetCollapseGlyphColor.number, word, 0) == RGB(4, 4, 4));
    }
}

TEST_CASE("the back colour is read and written with any word but the dead area's") {
    GridFixture grid{{.windowless = true}};
    grid.Send(msg::SetDeadAreaColor, RGB(5, 5, 5));
    for (const WPARAM word : {0u, 2u, 0xFFFFu}) {
        CAPTURE(word);
        // The word goes into the blue part, so each round writes a different colour and a write
        // that was dropped would show the colour of the round before.
        const COLORREF color = RGB(9, 9, static_cast<BYTE>(word));
        grid.Deliver(msg::SetBackColor.number, word, static_cast<LPARAM>(color));
        CHECK(grid.Send(msg::GetBackColor) == color);
        CHECK(grid.Deliver(msg::GetBackColor.number, word, 0) == color);
        CHECK(grid.Send(msg::GetDeadAreaColor) == RGB(5, 5, 5));
    }
}

TEST_CASE("a value that the grid handed out can be set again") {
    GridFixture grid{{.windowless = true}};
    grid.Send(msg::SetColumnTag, 1, Variant{"tag"});
    // The source is the value reached through the pointer that the getter returned, which may be
    // the very one being replaced. The setter must therefore not give up the old value before it
    // has taken the new one.
    grid.Send(msg::SetColumnTag, 1, *grid.Send(msg::GetColumnTag, 1));
    CHECK(std::wstring_view{grid.Send(msg::GetColumnTag, 1)->bstrVal} == L"tag");

    grid.Send(msg::SetMouseIcon, LoadCursor(nullptr, IDC_CROSS));
    // Setting the icon that is already set must not destroy it; loading the custom pointer
    // afterwards proves that the handle still works.
    grid.Send(msg::SetMouseIcon, grid.Send(msg::GetMouseIcon));
    grid.Send(msg::SetMousePointer, MousePointer::Custom);
    CHECK(grid.Engine().LoadMousePointer() != nullptr);
}

namespace {

/// Counts its own destruction, which releases the control it stands for.
class CountedEditor final : public ExternalEditorWrapper {
public:
    // Keeps a reference to the caller's counter, so the counter must live until the last share of
    // the editor is gone.
    explicit CountedEditor(int& released) : released_(released) {}
    ~CountedEditor() override { ++released_; }

    // The answers from here on are fixed and do nothing, so the count made by the destructor is
    // the one thing a test can observe.
    bool IsExtended() const override { return false; }
    HRESULT Create(int, HWND*) override { return E_NOTIMPL; }
    HRESULT GetTextLength(short*) override { return E_NOTIMPL; }
    HRESULT GetText(short, BSTR*) override { return E_NOTIMPL; }
    HRESULT SetText(BSTR) override { return E_NOTIMPL; }
    HRESULT SetModified(short) override { return E_NOTIMPL; }
    HRESULT SetMaxLength(short) override { return E_NOTIMPL; }
    HRESULT Select(short) override { return E_NOTIMPL; }
    HRESULT Show() override { return E_NOTIMPL; }
    HRESULT Hide() override { return E_NOTIMPL; }
    HRESULT Move(int, int, int, int) override { return E_NOTIMPL; }
    HRESULT Command(short) override { return E_NOTIMPL; }
    HRESULT GetModified(short*) override { return E_NOTIMPL; }
    HRESULT SetValue(VARIANT) override { return E_NOTIMPL; }
    HRESULT FormatValue(VARIANT, BSTR*) override { return E_NOTIMPL; }

private:
    int& released_;
};

}  // namespace

TEST_CASE("an external editor is released once, when it is replaced or its column goes") {
    GridFixture grid{{.windowless = true}};
    int released = 0;
    grid.Send(msg::SetColumnExternalEditor, 2, std::make_shared<CountedEditor>(released));
    // Setting the editor that is already there must leave it alive. The grid's own share is what
    // keeps it so, as the test holds none after the first call.
    grid.Send(msg::SetColumnExternalEditor, 2, grid.Send(msg::GetColumnExternalEditor, 2));
    CHECK(released == 0);
    grid.Send(msg::SetColumnExternalEditor, 2, std::make_shared<CountedEditor>(released));
    CHECK(released == 1);
    // Removing the column drops the second editor while released is still in scope.
    grid.Send(msg::RemoveColumn, 2);
    CHECK(released == 2);
}

TEST_CASE("value items are checked against their list") {
    GridFixture grid{{.windowless = true}};
    const auto item = [](int index) {
        return ValueItemRecord{index, CellText::FromText("1"), CellText::FromText("one")};
    };
    // The list is empty, so index 0, one past its end, is the one that can be set: it appends.
    // Index 1 would leave a gap.
    CHECK(grid.Send(msg::SetValueItem, 1, item(1)) == Status::Failed);
    CHECK(grid.Send(msg::SetValueItem, 1, item(-1)) == Status::Failed);
    CHECK(grid.Send(msg::SetValueItem, 1, item(0)) == Status::Ok);

    ValueItemRecord record;
    CHECK(grid.Send(msg::GetValueItem, 1, record) == Status::Ok);
    CHECK(std::string_view{record.display.GetText()} == "one");
    record.index = -1;
    CHECK(grid.Send(msg::GetValueItem, 1, record) == Status::Failed);

    grid.Send(msg::SetDefaultValueItem, 1, 0);
    // Removal counts from 1, unlike setting: 0 is refused, and 1 takes out the item that was
    // stored at index 0. That item was the default, so the default falls back to -1, which stands
    // for none.
    CHECK(grid.Send(msg::RemoveValueItem, 1, 0) == Status::Failed);
    CHECK(grid.Send(msg::RemoveValueItem, 1, 1) == Status::Ok);
    CHECK(grid.Send(msg::GetDefaultValueItem, 1) == -1);
}

TEST_CASE("the value-item flags travel as the word itself, raw or typed") {
    GridFixture grid{{.windowless = true}};
    const auto raw = [&grid](LPARAM flags) {
        grid.Deliver(msg::SetValueItemFlags.number, 1, flags);
        return grid.Deliver(msg::GetValueItemFlags.number, 1, 0);
    };
    CHECK(raw(ValueItemFlags::Translate) == ValueItemFlags::Translate);
    CHECK(grid.Send(msg::GetValueItemFlags, 1).bits == ValueItemFlags::Translate);
    CHECK(raw(0) == 0);
    // The answer is compared as 32 bits because it travels in an LRESULT, whose upper half on a
    // 64-bit system depends on how the word was widened.
    CHECK(static_cast<std::uint32_t>(raw(static_cast<LPARAM>(0xFFFF'FFFFu))) == 0xFFFF'FFFFu);

    grid.Send(msg::SetValueItemFlags, 2, ValueItemFlags{.bits = ValueItemFlags::Validate | 1});
    CHECK(grid.Deliver(msg::GetValueItemFlags.number, 2, 0) == (ValueItemFlags::Validate | 1));
}

TEST_CASE("clearing the marks repaints every marked cell of a row") {
    GridFixture grid;
    const Screenshot unmarked = grid.Capture();
    // Two marked cells in the same row are needed: a clear that repainted one of them would leave
    // the other red, and the comparison of the whole picture would catch it.
    grid.Send(msg::MarkColumn, 2, RGB(255, 0, 0));
    grid.Send(msg::MarkColumn, 3, RGB(255, 0, 0));
    CHECK_FALSE(grid.Capture() == unmarked);
    grid.Send(msg::ClearColumnMarks);
    CHECK(grid.Capture() == unmarked);
}

TEST_CASE("the row height is kept in lines or in pixels") {
    GridFixture grid{{.windowless = true}};
    // With the RawExtentInUnits bit set, the 3 counts lines of text; without it, as with INT_MAX
    // further down, the number is a height in pixels. The raw form hands back bit and number
    // together.
    grid.Send(msg::SetRawRowExtent, RawExtentInUnits | 3);
    CHECK(grid.Send(msg::GetRowExtent, ExtentMode::Raw) == (RawExtentInUnits | 3));
    const int threeLines = grid.Send(msg::GetRowHeight);

    const GdiObject<HFONT> large{CreateFontA(-40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")};
    grid.Deliver(WM_SETFONT, reinterpret_cast<WPARAM>(large.Get()), 0);
    // A height kept in lines follows the font: the row grows while the line count stays at 3.
    CHECK(grid.Send(msg::GetRowHeight) > threeLines);
    CHECK(grid.Send(msg::GetRowLines) == 3);

    // Heights below two pixels are raised to 2. The other extreme, a row taller than the window,
    // must leave no fully visible row and must not overflow the sum of the heights.
    grid.Send(msg::SetRowHeight, 1);
    CHECK(grid.Send(msg::GetRowHeight) == 2);
    grid.Send(msg::SetRawRowExtent, INT_MAX);
    CHECK(grid.Send(msg::GetFullVisibleRows) == 0);
}

TEST_CASE("the grid keeps the font that it is given, and ignores none") {
    GridFixture grid{{.windowless = true}};
    const GdiObject<HFONT> large{CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")};
    grid.Deliver(WM_SETFONT, reinterpret_cast<WPARAM>(large.Get()), 0);
    const int height = grid.Send(msg::GetRowHeight);
    // This answer is compared with a later one and not with the font that was set; what the grid
    // was given is read from the engine instead.
    const LRESULT styleFont = grid.Deliver(WM_GETFONT, 0, 0);
    CHECK(grid.Engine().font == large.Get());
    grid.Deliver(WM_SETFONT, 0, 0);
    CHECK(grid.Engine().font == large.Get());
    CHECK(grid.Deliver(WM_GETFONT, 0, 0) == styleFont);
    CHECK(grid.Send(msg::GetRowHeight) == height);
}

TEST_CASE("a lookup window's setting reaches each column that shows it, linked ones too") {
    GridFixture grid;
    ColumnTable& table = grid.Engine().Columns();
    const HWND lookup = grid.Host();
    table.GetAt(1)->lookupWindow = lookup;
    // Column 2 becomes a link of column 1 and has no lookup window set here itself, so the setting
    // can reach it through its master.
    table.SetLink(2, 1);
    // The alternate numbering, which leaves the linked column out, changes nothing.
    for (const bool alternate : {false, true}) {
        grid.Send(msg::SetAlternateNumbering, alternate);
        for (const std::uint32_t flags : {LookupSetting::TranslatesValues, 0u, 0x2u}) {
            CAPTURE(alternate);
            CAPTURE(flags);
            // Laid out as a lookup window that we did not write lays it out: four words of its own, the window, its
            // flags.
            std::array<std::byte, 16 + sizeof(HWND) + sizeof(flags)> record{};
            // A non-zero filler makes a read at the wrong offset visible, since it would find 0x5A
            // bytes instead of the window or the flags. On a 64-bit system the window lies at byte
            // 16 and the flags at 24.
            record.fill(std::byte{0x5A});
            std::memcpy(&record[16], &lookup, sizeof(HWND));
            std::memcpy(&record[16 + sizeof(HWND)], &flags, sizeof(flags));
            SendMessageA(grid.Window(), msg::LookupSettingChanged.number, 5, reinterpret_cast<LPARAM>(record.data()));
            for (const int column : {1, 2}) {
                CAPTURE(column);
                // GetFullAt counts linked columns in both rounds, so column 2 is the link even
                // while the alternate numbering hides it.
                const GridColumn& shown = *table.GetFullAt(column);
                // The two results differ on purpose: a non-zero word turns the Translate flag on,
                // but the lookup translates only for exactly TranslatesValues. With 0x2 the first
                // is off and the second on; with 0, sent right after TranslatesValues, both must
                // go off again.
                CHECK(shown.translatesThroughLookup == (flags == LookupSetting::TranslatesValues));
                CHECK(shown.GetValueItemFlags().Has(ValueItemFlags::Translate) == (flags != 0));
            }
            CHECK_FALSE(table.GetFullAt(3)->translatesThroughLookup);
            CHECK_FALSE(table.GetFullAt(3)->GetValueItemFlags().Has(ValueItemFlags::Translate));
        }
    }
}

TEST_CASE("a message about the last column makes all the columns before it in time proportional to their number") {
    using Clock = std::chrono::steady_clock;
    // Static and constexpr, so that the lambdas below can use it without capturing it.
    static constexpr int Last = MaxColumnCount;
    // Each run returns its own duration, which lets it leave set-up and checks outside the
    // measured span. The shortest of three runs counts, and never less than one tick, as it
    // becomes a divisor.
    const auto fastest = [](const std::function<Clock::duration()>& once) {
        auto best = Clock::duration::max();
        for (int round = 0; round < 3; ++round) best = std::min(best, once());
        return std::max(best, Clock::duration{1});
    };
    const auto message = fastest([] {
        GridFixture grid{{.windowless = true}};
        const auto start = Clock::now();
        grid.Send(msg::SetColumnVisible, Last, true);
        const auto taken = Clock::now() - start;
        CHECK(grid.Send(msg::GetColumnCount) == Last);
        CHECK(grid.Engine().CurrentSplit().Columns().GetCount() == Last);
        return taken;
    });
    // The same number of bare column records, made one by one, is the measure of what is in proportion.
    const auto records = fastest([] {
        Extent rowHeight{15};
        bool linksNotFollowed = false;
        ColumnTable table{rowHeight, linksNotFollowed};
        const auto start = Clock::now();
        for (int column = 0; column < Last; ++column) table.InsertAt(0);
        return Clock::now() - start;
    });
    // Each column also has a record with four styles in the split, which makes it about twelve times; growing the
    // split's list of positions by one at a time made it nearly two hundred.
    CHECK(message / records < 40);
}

TEST_CASE("the 3-D look colours the headings only the first time") {
    GridFixture grid{{.windowless = true}};
    grid.ChangeView([](ViewOptions& view) { view.threeD = true; });
    CHECK(grid.Send(msg::GetFooterBackColor) == SystemColor(COLOR_BTNFACE));
    // The first switch painted the footer in the button colour. Setting a colour by hand, then
    // turning the look off and on again, must keep that colour, so the look may not apply its
    // colours a second time.
    grid.Send(msg::SetFooterBackColor, RGB(1, 2, 3));
    grid.ChangeView([](ViewOptions& view) { view.threeD = false; });
    grid.ChangeView([](ViewOptions& view) { view.threeD = true; });
    CHECK(grid.Send(msg::GetSplitFooterBackColor) == RGB(1, 2, 3));
}

TEST_CASE("without an answer from the owner, the scroll scale follows the row count") {
    GridFixture grid{{.rows = 1'000'000, .windowless = true}};
    // A million rows are spread over 10,000 positions, 100 rows to each: position 9999 maps to row
    // 999,900, and row 999,999 divides down to 9999.
    CHECK(grid.Send(msg::MapScroll, ScrollMapping::PositionToRow, {.value = 9999}) == 999'900);
    CHECK(grid.Send(msg::MapScroll, ScrollMapping::RowToPosition, {.value = 999'999}) == 9999);
    // Without rows there is nothing to divide by, and a row still has to map to position 0.
    grid.Send(msg::SetRowCount, 0);
    CHECK(grid.Send(msg::MapScroll, ScrollMapping::RowToPosition, {.value = 1}) == 0);
}

TEST_CASE("a null text clears a caption or the group area's text, as an empty one does") {
    struct Case {
        // The raw number is kept in place of a typed setter, because a null text has to be passed
        // as a bare lParam of 0.
        UINT set;
        GridMessage<std::string(Unused, Unused)> get;
        bool takesRoom;
    };
    for (const auto& [set, get, takesRoom] : {Case{1247, msg::GetCaption, true},
                                              {1422, msg::GetSplitCaption, true},
                                              {1548, msg::GetGroupAreaText, false}}) {
        CAPTURE(set);
        GridFixture grid;
        // Both captions push the first row down while they have text, the group area's text does
        // not. Clearing has to give that room back, so the top of the cell is compared with this
        // value at the end.
        const int top = grid.CellRect(1, 1).top;
        constexpr std::string_view text = "Hello";
        grid.Deliver(set, 0, reinterpret_cast<LPARAM>(&text));
        grid.Pump();
        REQUIRE(grid.Send(get) == "Hello");
        CHECK((grid.CellRect(1, 1).top > top) == takesRoom);
        CHECK(grid.Deliver(set, 0, 0) == 0);
        grid.Pump();
        CHECK(grid.Send(get).empty());
        CHECK(grid.CellRect(1, 1).top == top);
    }
}

TEST_CASE("an expand-object word other than the setter's and the getter's only repaints") {
    GridFixture grid;
    constexpr UINT ExpandObject = 1463;
    // Pump first paints what is pending, so an update region found afterwards comes from this
    // message alone. GetUpdateRect only looks at the region and does not validate it.
    const auto repaints = [&](WPARAM which) {
        grid.Pump();
        REQUIRE_FALSE(GetUpdateRect(grid.Window(), nullptr, false));
        CHECK(grid.Deliver(ExpandObject, which, 0) == 0);
        return GetUpdateRect(grid.Window(), nullptr, false) != FALSE;
    };
    CHECK_FALSE(repaints(1));
    CHECK(repaints(2));
    CHECK(repaints(0xFFFF'FFFF));
    CHECK(grid.Send(msg::GetExpandObject) == nullptr);
}
