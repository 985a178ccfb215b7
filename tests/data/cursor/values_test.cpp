#include "data/cursor_fixture.h"

namespace vtl::test {
namespace {

constexpr int ExtraField = 4;

}  // namespace

TEST_CASE("values and NULLs read alike whether or not the provider gives text by reference") {
    for (const bool refused : {false, true}) {
        CursorFixture f;
        f.rowset->faults.refuseTextByReference = refused;
        f.table->Set(5, {5, "Caf\xE9", Variant::Null(), Variant::Null()});
        f.Open();
        Variant value;
        CHECK(f.cursor.GetValueByName("price", value) == S_OK);
        CHECK((value.vt == VT_R8 && value.dblVal == 0.5));
        CHECK(f.Text(IdField) == "1");
        CHECK(f.Text(99) == "<failed>");

        f.cursor.MoveTo(BookmarkFirst, 5);
        CHECK(f.Text(NameField) == "Caf\xE9");
        for (const int column : {PriceField, NoteField}) {
            DBSTATUS status = DBSTATUS_S_OK;
            CHECK(f.cursor.GetColumnStatus(column, status) == S_OK);
            CHECK(status == DBSTATUS_S_ISNULL);
            CHECK(f.cursor.GetValue(column, value) == S_OK);
            CHECK((value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0));
            CHECK(f.Text(column) == "");
        }
    }
}

TEST_CASE("a column unread through three preparations is dropped at the fourth") {
    CursorFixture f;
    f.Open();
    for (int preparation = 1; preparation <= 4; ++preparation) {
        CHECK(f.Text(NameField) == "Row 1");
        CHECK(f.cursor.IsColumnFetched(PriceField) == (preparation < 4));
        f.cursor.SetColumnFetched(NoteField, preparation % 2 == 0, false);
    }
    CHECK(f.Text(PriceField) == "<failed>");
    f.cursor.SetColumnFetched(PriceField, true, false);
    CHECK(f.Text(PriceField) == "0.5");
    f.cursor.SetColumnFetched(PriceField, false, true);
    CHECK(f.cursor.IsColumnFetched(PriceField));
}

TEST_CASE("an override hides one row's value, and RefreshRow fetches that row again in place") {
    CursorFixture f;
    f.Open();
    REQUIRE(f.WindowRow() == 1);
    CHECK(f.cursor.SetCellText(NameField, DBSTATUS_S_TRUNCATED, "Edited") == S_OK);
    CHECK(f.Text(NameField) == "Edited");
    CHECK(f.cursor.NeedsFullValue(NameField));
    f.cursor.SetCellValue(NameField, DBSTATUS_S_OK, nullptr);
    CHECK(f.Text(NameField) == "Row 1");

    f.table->Set(2, {2, "Second", 9.0, "n"});
    f.table->Set(3, {3, "Third", 9.0, "n"});
    CHECK(f.cursor.RefreshRow(f.Row(2)) == S_OK);
    CHECK(f.WindowRow() == 1);
    f.cursor.MoveTo(BookmarkCurrent, 1);
    CHECK(f.Text(NameField) == "Second");
    f.cursor.MoveTo(BookmarkCurrent, 1);
    CHECK(f.Text(NameField) == "Row 3");
}

TEST_CASE("the owner fills the unbound columns of each block") {
    CursorFixture f;
    f.cursor.fetchUnbound = [](ChunkBuffer& buffer) { return buffer.Next() ? E_UNEXPECTED : S_OK; };
    f.Open();
    CHECK(f.cursor.FindColumnIndex("Extra") == NoColumn);
    CHECK(f.cursor.GetColumnInfo()->FindUnboundByName("EXTRA") == ExtraField);

    SUBCASE("an untagged column keeps its default") { CHECK(f.Text(ExtraField) == "-"); }
    SUBCASE("a tagged column is visited in every row") {
        f.cursor.fetchUnbound = [&](ChunkBuffer& buffer) {
            buffer.TagChunk(1, ExtraField);
            buffer.TagChunk(7, ExtraField);
            while (const auto cell = buffer.Next()) cell->value = cell->tag * f.table->IdOf(cell->bookmark);
            return S_OK;
        };
        f.cursor.MoveTo(BookmarkFirst, 3);
        CHECK(f.Text(ExtraField) == "21");
        f.cursor.MoveTo(BookmarkCurrent, 9);
        CHECK(f.Text(ExtraField) == "84");
    }
    SUBCASE("a failure discards the block, and the next read tries the same rows again") {
        f.cursor.fetchUnbound = [](ChunkBuffer&) { return E_ABORT; };
        Variant value;
        CHECK(f.cursor.GetValue(NameField, value) == E_ABORT);
        CHECK_FALSE(f.cursor.HasRows());
        f.cursor.fetchUnbound = [](ChunkBuffer&) { return S_OK; };
        CHECK(f.WindowRow() == 1);
    }
    SUBCASE("a handler that reads a value starts no fetch within the fetch") {
        f.cursor.fetchUnbound = [&](ChunkBuffer&) {
            CHECK(f.Text(NameField) == "<failed>");
            return S_OK;
        };
        CHECK(f.Text(NameField) == "Row 1");
    }
    SUBCASE("a handler may close the cursor in the middle of the fetch") {
        REQUIRE(f.WindowRow() == 1);
        f.cursor.fetchUnbound = [&](ChunkBuffer& buffer) {
            buffer.TagChunk(1, ExtraField);
            f.cursor.ReleaseColumnInfo();
            while (const auto cell = buffer.Next()) cell->value = "late";
            return S_OK;
        };
        CHECK(f.cursor.MoveTo(BookmarkCurrent, 12) == E_FAIL);
        CHECK_FALSE(f.cursor.HasRows());
    }
}

}  // namespace vtl::test
