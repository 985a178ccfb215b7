#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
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

/// Rows 1 to `count`, whose bookmarks are their numbers, and whose next blocks a script may cut short or fail.
class ScriptedRows final : public BlockSource {
public:
    struct Answer {
        int rows;
        HRESULT result = S_OK;
        /// What an event handler does while the block is fetched.
        std::function<void()> during{};
    };

    explicit ScriptedRows(int count) : count_(count) {}

    static Blob Row(int id) { return {&id, sizeof id}; }
    static int IdOf(const Blob& bookmark) {
        int id = 0;
        REQUIRE(bookmark.Length() == sizeof id);
        std::memcpy(&id, bookmark.Data(), sizeof id);
        return id;
    }

    HRESULT FetchAt(const Blob& bookmark, int offset) override {
        const int start = bookmark.IsFirstBookmark()     ? 0
                          : bookmark.IsLastBookmark()    ? count_ + 1
                          : bookmark.IsCurrentBookmark() ? next_
                                                         : IdOf(bookmark);
        next_ = std::clamp(start + offset, 0, count_ + 1);
        return next_ >= 1 && next_ <= count_ ? S_OK : DB_S_ENDOFROWSET;
    }
    HRESULT FetchBlock(int count, FetchedBlock& block) override {
        Answer answer{count};
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        if (answer.during) answer.during();
        if (FAILED(answer.result)) return answer.result;
        for (; next_ <= count_ && std::ssize(block.rows) < std::min(count, answer.rows); ++next_)
            block.rows.push_back({Row(next_), {}});
        return next_ > count_ ? DB_S_ENDOFROWSET : answer.result;
    }

    std::deque<Answer> script;

private:
    int count_;
    int next_ = 1;
};

TEST_CASE("a seek that a short block leaves unfinished keeps the window's blocks and its current row") {
    // A window of three blocks of ten, over rows 1 to 30. The first block that the seek brings has 3 rows and pushes
    // rows 1 to 10 out, the current row among them in the second case; the next block brings nothing or fails.
    const struct {
        int current;
        Blob start;
        int offset;
    } seeks[] = {{21, BookmarkCurrent, 15}, {5, ScriptedRows::Row(30), 6}};
    for (const HRESULT after : {S_OK, E_UNEXPECTED}) {
        for (const auto& seek : seeks) {
            CAPTURE(after);
            CAPTURE(seek.current);
            ScriptedRows rows(100);
            FetchWindow window(rows);
            REQUIRE(window.LoadFirst() == S_OK);
            REQUIRE(window.Seek(BookmarkCurrent, 10) == S_OK);
            REQUIRE(window.Seek(BookmarkCurrent, 10) == S_OK);
            REQUIRE(window.Seek(ScriptedRows::Row(seek.current), 0) == S_OK);
            rows.script = {{3}, {0, after}};
            CHECK(window.Seek(seek.start, seek.offset) == (after == S_OK ? FetchWindow::OutOfReach : after));

            Blob current;
            REQUIRE(window.CurrentBookmark(current) == S_OK);
            CHECK(ScriptedRows::IdOf(current) == seek.current);
            CHECK(window.TotalRows() == 30);
            CHECK(window.FindBookmark(ScriptedRows::Row(1), 29));
            CHECK_FALSE(window.FindBookmark(ScriptedRows::Row(31)));
            // The window moves on from there as if the seek had never been.
            CHECK(window.Seek(BookmarkCurrent, 12) == S_OK);
            REQUIRE(window.CurrentBookmark(current) == S_OK);
            CHECK(ScriptedRows::IdOf(current) == seek.current + 12);
        }
    }

    // A handler that stands on another row of the window meanwhile keeps that row.
    ScriptedRows rows(100);
    FetchWindow window(rows);
    REQUIRE(window.LoadFirst() == S_OK);
    REQUIRE(window.Seek(BookmarkCurrent, 10) == S_OK);
    REQUIRE(window.Seek(BookmarkCurrent, 10) == S_OK);
    REQUIRE(window.Seek(ScriptedRows::Row(30), 0) == S_OK);
    rows.script = {{3}, {0, S_OK, [&] { REQUIRE(window.Seek(ScriptedRows::Row(25), 0) == S_OK); }}};
    CHECK(window.Seek(BookmarkCurrent, 5) == FetchWindow::OutOfReach);
    Blob current;
    REQUIRE(window.CurrentBookmark(current) == S_OK);
    CHECK(ScriptedRows::IdOf(current) == 25);
    CHECK(window.TotalRows() == 30);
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

TEST_CASE("a move over a hole in a keyset counts it as the rowset does, whether the window holds the rows or not") {
    constexpr int Rows = 45;
    std::minstd_rand random(11);
    for (const int hole : {1, 5, 10, 11, 20, 21, 30, 45})
        for (const DBROWCOUNT limit : {0, 3}) {
            CAPTURE(hole);
            CAPTURE(limit);
            CursorFixture warm(Rows), cold(Rows);
            for (CursorFixture* f : {&warm, &cold}) {
                f->rowset->faults = {.unreadableRow = hole, .unreadableAnswer = DB_E_DELETEDROW, .rowLimit = limit};
                f->Open();
            }
            // With the window filled from row 4 on, three rows on are the hole, row 6 and row 7.
            if (hole == 5) {
                REQUIRE(warm.cursor.MoveTo(warm.Row(4), 0) == S_OK);
                REQUIRE(warm.WindowRow() == 4);
                CHECK(warm.cursor.MoveTo(BookmarkCurrent, 3) == S_OK);
                CHECK(warm.WindowRow() == 7);
                REQUIRE(warm.cursor.MoveTo(BookmarkFirst, 1) == S_OK);
            }
            for (int step = 0; step < 400; ++step) {
                const int offset = static_cast<int>(random() % 25) - 12;
                CAPTURE(step);
                CAPTURE(offset);
                const HRESULT moved = warm.cursor.MoveTo(BookmarkCurrent, offset);
                cold.cursor.FlushWindow();
                REQUIRE(cold.cursor.MoveTo(BookmarkCurrent, offset) == moved);
                REQUIRE(warm.WindowRow() == cold.WindowRow());
                // Off either end both stand beside the rowset; come back onto it.
                if (moved != S_OK) {
                    const Blob& end = warm.WindowRow() == 0 && offset < 0 ? BookmarkFirst : BookmarkLast;
                    for (CursorFixture* f : {&warm, &cold})
                        REQUIRE(f->cursor.MoveTo(end, end == BookmarkFirst ? 1 : -1) == S_OK);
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
