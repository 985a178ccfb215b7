#include "data/cursor_fixture.h"
#include "framework/util/blob_set.h"

namespace vtl::test {

TEST_CASE("the shared current row moves apart from the window") {
    CursorFixture f;
    f.Open();
    CHECK(f.member.CurrentId() == 1);
    CHECK(f.cursor.SetPosition(BookmarkCurrent, 49) == S_OK);
    CHECK(f.cursor.Take() == "ok 27, notify 9 #50, did 9 #50");
    CHECK(f.Position(-2) == 48);
    CHECK(f.WindowRow() == 1);

    CHECK(f.cursor.SetPosition(BookmarkCurrent, 51) == DB_S_ENDOFROWSET);
    CHECK(f.cursor.Take("notify") == "notify 11");
    CHECK(f.cursor.IsAtEnd());
    f.cursor.Resync();
    CHECK(f.WindowRow() == 100);
    CHECK(f.cursor.SetPosition(BookmarkFirst, 0) == DB_S_ENDOFROWSET);
    CHECK(f.cursor.Take("notify") == "notify 10");
    f.cursor.Resync();
    CHECK(f.WindowRow() == 1);
}

TEST_CASE("a move that fails, is refused or finds the provider busy leaves the shared row") {
    CursorFixture f;
    f.Open();
    CHECK(f.cursor.SetPosition(f.Row(999), 0) == DB_E_BADBOOKMARK);
    f.rowset->faults.busy = true;
    Blob next;
    CHECK(f.cursor.GetPosition(next, 1) == DB_E_NOTREENTRANT);
    CHECK(f.cursor.SetPosition(f.Row(5), 0) == DB_E_NOTREENTRANT);
    CHECK(f.cursor.MoveTo(f.Row(5), 2) == S_OK);
    CHECK(f.cursor.MoveTo(BookmarkCurrent, 3) == S_OK);
    f.rowset->faults.busy = false;
    CHECK(f.WindowRow() == 10);
    f.cursor.refusals = {CursorCode::LeavingRow};
    CHECK(f.cursor.SetPosition(f.Row(5), 0) == DB_E_CANCELED);
    CHECK(f.member.CurrentId() == 1);
}

TEST_CASE("a provider that stops at its first row does not hide the start of the rowset") {
    CursorFixture f;
    f.rowset->faults.stopsAtFirstRow = true;
    f.Open();
    CHECK(f.cursor.LocateRow(f.Row(3), -2) == S_OK);
    CHECK(f.cursor.LocateRow(f.Row(3), -3) == DB_S_ENDOFROWSET);
    CHECK(f.cursor.LocateRow(BookmarkFirst, 0) == DB_S_ENDOFROWSET);
}

TEST_CASE("a provider that cannot fetch backwards still moves back from the end and stops at the start") {
    for (const bool stopsAtFirstRow : {false, true}) {
        CAPTURE(stopsAtFirstRow);
        CursorFixture f;
        f.rowset->faults = {.stopsAtFirstRow = stopsAtFirstRow, .cannotFetchBackwards = true};
        f.Open();
        CHECK(f.cursor.MoveTo(BookmarkLast, -3) == S_OK);
        CHECK(f.WindowRow() == 98);
        CHECK(f.cursor.MoveTo(f.Row(2), -5) == DB_S_ENDOFROWSET);
        CHECK(f.cursor.MoveTo(f.Row(7), -5) == S_OK);
        CHECK(f.WindowRow() == 2);
    }
}

TEST_CASE("approximate positions are 0-based, and the count says whether it is final") {
    CursorFixture f(100, {.populating = true});
    f.Open();
    int position = -1;
    int rows = 0;
    bool complete = true;
    CHECK(f.cursor.GetCurrentPosition(position, rows) == S_OK);
    CHECK((position == 0 && rows == 100));
    CHECK(f.cursor.GetApproximateCount(rows, complete) == S_OK);
    CHECK_FALSE(complete);
    f.cursor.FlushWindow();
    CHECK(f.cursor.MoveToRatio(1, 4) == S_OK);
    CHECK(f.WindowRow() == 26);
}

TEST_CASE("direct reads give text, and like CheckRow leave the fetch position") {
    CursorFixture f;
    f.Open();
    f.member.MoveTo(8);
    const struct {
        int field;
        Blob row;
        const char* text;
    } reads[] = {{PriceField, f.Row(60), "30"},
                 {NoteField, f.Row(60), "<null>"},
                 {NameField, {}, "Row 8"},
                 {IdField, BookmarkCurrent, "8"}};
    for (const auto& read : reads) {
        Variant value;
        CHECK(f.cursor.GetValueDirect(read.field + 1, read.row, value) == S_OK);
        CHECK((value.vt == VT_BSTR || value.IsNull()));
        CHECK(TextOf(value) == read.text);
    }
    CHECK(f.cursor.CheckRow(f.Row(99), 1) == S_OK);
    CHECK(f.cursor.CheckRow(f.Row(99), 2) == DB_S_ENDOFROWSET);
    CHECK(f.cursor.CheckRow(f.Row(999), 0) == DB_E_BADBOOKMARK);
    CHECK(f.WindowRow() == 1);
}

TEST_CASE("finding gives the same answers by the provider and by a scan") {
    enum Finder { ByProvider, RefusingComparisons, WithoutIRowsetFind };
    for (const Finder finder : {ByProvider, RefusingComparisons, WithoutIRowsetFind}) {
        CAPTURE(finder);
        const bool scan = finder != ByProvider;
        CursorFixture f(300);
        f.rowset->faults.refuseComparisons = finder == RefusingComparisons;
        f.rowset->faults.noFind = finder == WithoutIRowsetFind;
        f.Open();
        Blob row = BookmarkFirst;
        f.rowset->farthestOffset = 0;
        CHECK(f.cursor.FindText(row, "Name", "Row 250", true, false) == S_OK);
        CHECK(row == f.Row(250));
        // A scan goes on from the row that it reached, and never asks the provider to walk to a far offset.
        CHECK(f.rowset->farthestOffset <= 1);
        CHECK(f.cursor.FindText(row, "Name", "Row 25", false, false) == S_OK);
        CHECK(row == f.Row(250));
        CHECK(f.cursor.FindRow(row, "Note", "e 2", vnlSeekIncludeEQ, true) == S_OK);
        CHECK(row == f.Row(251));
        CHECK(f.cursor.FindText(row, "Name", "Row 25", true, true) == DB_S_ENDOFROWSET);
        CHECK(f.cursor.FindText(row, "Name", "Row 25", true, false) == E_FAIL);
        CHECK(f.cursor.FindText(row, "Nothing", "Row", false, false) == E_FAIL);
        CHECK(row == f.Row(251));

        CHECK(f.cursor.FindText(row, "Name", "ROW 251", true, false) == (scan ? E_FAIL : S_OK));
        const HRESULT noComparison = finder == WithoutIRowsetFind ? E_NOINTERFACE : DB_E_BADCOMPAREOP;
        CHECK(f.cursor.FindRow(row, "Price", "140", vnlSeekGT, false) == (scan ? noComparison : S_OK));
        CHECK(row == f.Row(scan ? 251 : 281));
    }
}

TEST_CASE("a scan goes on over a hole that a delete left in a keyset") {
    CursorFixture f(300);
    // The last row of the scan's first batch.
    f.rowset->faults = {.unreadableRow = 100, .unreadableAnswer = DB_E_DELETEDROW, .noFind = true};
    f.Open();
    Blob row = BookmarkFirst;
    CHECK(f.cursor.FindText(row, "Name", "Row 250", true, false) == S_OK);
    CHECK(row == f.Row(250));
    CHECK(f.cursor.FindText(row, "Name", "Row 100", true, true) == DB_S_ENDOFROWSET);
}

TEST_CASE("a range of bookmarks ends at its last row or at the end of the rowset, not at a short batch or a hole") {
    constexpr int Hole = 10;
    const RowsetFaults providers[] = {
        {}, {.rowLimit = 3}, {.unreadableRow = Hole, .unreadableAnswer = DB_E_DELETEDROW}};
    for (const RowsetFaults& provider : providers) {
        CAPTURE(&provider - providers);
        CursorFixture f;
        f.rowset->faults = provider;
        f.Open();
        for (const auto& [from, to, rows] : {std::tuple(5, 34, 30), {7, 7, 1}, {91, 2, 10}}) {
            const bool holed = provider.unreadableRow == Hole && from <= Hole && Hole < from + rows;
            const int count = rows - (holed ? 1 : 0);
            BlobSet range;
            CHECK(f.cursor.CollectBookmarkRange(f.Row(from), f.Row(to), range) == S_OK);
            CHECK(range.Count() == count);
            CHECK(range[count - 1] == f.Row(from + rows - 1));
        }
    }
}

}  // namespace vtl::test
