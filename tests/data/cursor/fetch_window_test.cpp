#include <algorithm>
#include <climits>
#include <random>

#include "data/cursor_fixture.h"

namespace vtl::test {

TEST_CASE("moves answer the end of the rowset off either end, where nothing can be read") {
    for (const int rows : {5, 100}) {
        CursorFixture f(rows);
        f.Open();
        const struct {
            Blob start;
            int offset;
            int reached;
        } moves[] = {{BookmarkFirst, 0, 0},           {BookmarkFirst, 1, 1},   {BookmarkCurrent, -1, 0},
                     {BookmarkCurrent, 0, 0},         {BookmarkCurrent, 2, 2}, {BookmarkFirst, 0, 0},
                     {BookmarkLast, -1, rows},        {BookmarkCurrent, 1, 0}, {BookmarkLast, 0, 0},
                     {BookmarkCurrent, -3, rows - 2}, {f.Row(3), INT_MAX, 0},  {BookmarkFirst, INT_MIN, 0}};
        for (const auto& move : moves) {
            CAPTURE(&move - moves);
            CHECK(f.cursor.MoveTo(move.start, move.offset) == (move.reached ? S_OK : DB_S_ENDOFROWSET));
            CHECK(f.WindowRow() == move.reached);
            CHECK(f.Text(NameField) == (move.reached ? "Row " + std::to_string(move.reached) : "<failed>"));
        }
    }
}

TEST_CASE("a random walk always stands on the row that arithmetic predicts") {
    constexpr int Rows = 73;
    std::minstd_rand random(7);
    // Providers that cut blocks short, or that cannot fetch backwards, and may stop at the first row.
    const RowsetFaults providers[] = {{},
                                      {.rowLimit = 3},
                                      {.unreadableRow = 40},
                                      {.cannotFetchBackwards = true},
                                      {.stopsAtFirstRow = true, .cannotFetchBackwards = true}};
    for (const BookmarkStyle style : {BookmarkStyle::Number, BookmarkStyle::VariableText})
        for (const RowsetFaults& provider : providers) {
            CAPTURE(&provider - providers);
            CursorFixture f(MakeNumberedTable(Rows, style));
            f.rowset->faults = provider;
            f.Open();
            int place = 1;
            for (int step = 0; step < 1500; ++step) {
                const int offset = static_cast<int>(random() % 51) - 25;
                place = std::clamp(place + offset, 0, Rows + 1);
                const bool onRow = place >= 1 && place <= Rows;
                REQUIRE(f.cursor.MoveTo(BookmarkCurrent, offset) == (onRow ? S_OK : DB_S_ENDOFROWSET));
                if (random() % 9 == 0) f.cursor.FlushWindow();
                if (random() % 4 != 0) REQUIRE(f.WindowRow() == (onRow ? place : 0));
            }
        }
}

TEST_CASE("a seek grows the window by one block at most") {
    CursorFixture f;
    f.Open();
    FetchWindow& window = f.cursor.Window();
    f.cursor.MoveTo(f.Row(4), 0);
    REQUIRE(f.WindowRow() == 4);

    SUBCASE("forwards") {
        for (const int step : {10, 10, 9}) REQUIRE(window.Seek(BookmarkCurrent, step) == S_OK);
        REQUIRE(window.TotalRows() == 30);
        const int calls = f.rowset->fetchCalls;
        CHECK(window.Seek(BookmarkCurrent, 15) == FetchWindow::OutOfReach);
        CHECK(f.cursor.MoveTo(BookmarkCurrent, -20) == S_OK);
        CHECK(f.Text(NameField) == "Row 13");
        CHECK(f.cursor.MoveTo(f.Row(33), 0) == S_OK);
        CHECK(f.rowset->fetchCalls == calls);

        CHECK(window.Seek(BookmarkCurrent, 5) == S_OK);
        CHECK(f.WindowRow() == 38);
        CHECK(window.TotalRows() == 30);
        CHECK_FALSE(window.FindBookmark(f.Row(13)));
        CHECK(window.FindBookmark(f.Row(14), 29));
        CHECK_FALSE(window.FindBookmark(f.Row(14), 30));
    }
    SUBCASE("backwards into a short block") {
        CHECK(window.Seek(BookmarkFirst, 1) == FetchWindow::OutOfReach);
        CHECK(window.Seek(BookmarkCurrent, -1) == S_OK);
        CHECK(window.TotalRows() == 13);
        CHECK(window.Seek(BookmarkFirst, 1) == S_OK);
        CHECK(f.WindowRow() == 1);
    }
    SUBCASE("a move that fails leaves the current row") {
        CHECK(f.cursor.MoveTo(f.Row(999), 0) == DB_E_BADBOOKMARK);
        CHECK(f.WindowRow() == 4);
    }
}

TEST_CASE("a row that cannot be read never puts the window on a wrong row") {
    CursorFixture f;
    f.rowset->faults.unreadableRow = 31;
    f.Open();
    f.cursor.MoveTo(f.Row(21), 0);
    REQUIRE(f.WindowRow() == 21);
    CHECK(f.cursor.MoveTo(BookmarkCurrent, 12) == S_OK);
    CHECK(f.WindowRow() == 33);
    CHECK(f.cursor.MoveTo(BookmarkCurrent, -1) == S_OK);
    CHECK(f.WindowRow() == 32);
    CHECK(f.cursor.MoveTo(BookmarkCurrent, -1) == S_OK);
    // It is shown as a row whose fields could not be read.
    CHECK(f.WindowRow() == 31);
    DBSTATUS status = DBSTATUS_S_OK;
    CHECK(f.cursor.GetColumnStatus(NameField, status) == S_OK);
    CHECK(status == DBSTATUS_E_UNAVAILABLE);
    CHECK(f.Text(NameField) == "");
    CHECK(f.cursor.MoveTo(BookmarkCurrent, -1) == S_OK);
    CHECK(f.WindowRow() == 30);
}

TEST_CASE("a row whose fields cannot be read, or a block cut short, is not the end of the rowset") {
    const RowsetFaults providers[] = {{.unreadableRow = 5}, {.unreadableRow = 10}, {.rowLimit = 3}};
    for (const RowsetFaults& provider : providers) {
        CAPTURE(&provider - providers);
        CursorFixture f(40);
        f.rowset->faults = provider;
        f.Open();
        for (int id = 2; id <= 40; ++id) {
            REQUIRE(f.cursor.MoveTo(BookmarkCurrent, 1) == S_OK);
            CHECK(f.WindowRow() == id);
        }
        CHECK(f.cursor.MoveTo(BookmarkCurrent, 1) == DB_S_ENDOFROWSET);
        CHECK(f.cursor.MoveTo(f.Row(2), 9) == S_OK);
        CHECK(f.WindowRow() == 11);
        CHECK(f.cursor.MoveTo(BookmarkLast, -1) == S_OK);
        CHECK(f.WindowRow() == 40);
    }
}

TEST_CASE("a hole that a delete left in a keyset is stepped over, and the rows after it stay reachable") {
    constexpr int Rows = 40;
    for (const int hole : {1, 5, 9, 10, 11, 12, 20, 21, 39, 40}) {
        for (const DBROWCOUNT limit : {0, 3}) {
            CAPTURE(hole);
            CAPTURE(limit);
            CursorFixture f(Rows);
            f.rowset->faults = {.unreadableRow = hole, .unreadableAnswer = DB_E_DELETEDROW, .rowLimit = limit};
            f.Open();
            std::vector<int> expected;
            for (int id = 1; id <= Rows; ++id) {
                if (id != hole) expected.push_back(id);
            }
            std::vector<int> forwards{f.WindowRow()};
            while (f.cursor.MoveTo(BookmarkCurrent, 1) == S_OK) forwards.push_back(f.WindowRow());
            CHECK(forwards == expected);
            CHECK(f.cursor.MoveTo(BookmarkLast, -1) == S_OK);
            std::vector<int> backwards{f.WindowRow()};
            while (f.cursor.MoveTo(BookmarkCurrent, -1) == S_OK) backwards.push_back(f.WindowRow());
            std::ranges::reverse(backwards);
            CHECK(backwards == expected);
            if (hole > 1 && hole < Rows) {
                CHECK(f.cursor.MoveTo(f.Row(hole - 1), 1) == S_OK);
                CHECK(f.WindowRow() == hole + 1);
            }
        }
    }
}

TEST_CASE("the cost of a jump does not depend on a million rows") {
    CursorFixture f(1'000'000);
    f.Open();
    f.rowset->fetchCalls = 0;
    CHECK(f.cursor.MoveTo(BookmarkLast, -1) == S_OK);
    CHECK(f.Text(NameField) == "Row 1000000");
    CHECK(f.cursor.MoveTo(BookmarkCurrent, -500'000) == S_OK);
    CHECK(f.Text(NameField) == "Row 500000");
    CHECK(f.rowset->fetchCalls < 40);
}

}  // namespace vtl::test
