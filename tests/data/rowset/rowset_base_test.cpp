#include "companions/rowset/binding_transfer.h"
#include "data/cursor_fixture.h"

namespace vtl::test {
namespace {

std::vector<int> IdsOf(MemoryRowset& rowset, const RowBatch& batch) {
    std::vector<int> ids;
    for (const HeldRow& row : batch.rows) ids.push_back(rowset.IdOf(row.Get()));
    return ids;
}

struct Buffer {
    char value[8];
    DBLENGTH length;
    DBSTATUS status;
};

DBBINDING BindingOf(DBTYPE type) {
    return {.iOrdinal = 1,
            .obLength = offsetof(Buffer, length),
            .obStatus = offsetof(Buffer, status),
            .dwPart = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS,
            .cbMaxLen = sizeof Buffer::value,
            .wType = type};
}

}  // namespace

TEST_CASE("the rowset fetches in both directions, with one handle for each row") {
    const auto rowset = MakeCom<MemoryRowset>(MakeNumberedTable(5));
    const auto at = [&](const Blob& start, int offset, int count) {
        return TakeRows(rowset.Get(), std::abs(count), [&](DBCOUNTITEM* obtained, HROW** rows) {
            return rowset->GetRowsAt(0, DB_NULL_HCHAPTER, start.Length(), start.Data(), offset, count, obtained, rows);
        });
    };
    const auto next = [&](int offset, int count) {
        return IdsOf(*rowset, TakeRows(rowset.Get(), std::abs(count), [&](DBCOUNTITEM* obtained, HROW** rows) {
            return rowset->GetNextRows(DB_NULL_HCHAPTER, offset, count, obtained, rows);
        }));
    };
    const RowBatch backwards = at(BookmarkLast, -2, -4);
    CHECK(backwards.result == DB_S_ENDOFROWSET);
    CHECK(IdsOf(*rowset, backwards) == std::vector{3, 2, 1});
    CHECK(at(BookmarkFirst, 2, 1).rows.at(0).Get() == backwards.rows.at(0).Get());
    CHECK(at(BookmarkCurrent, 0, 1).result == DB_E_BADBOOKMARK);

    CHECK(next(1, 2) == std::vector{2, 3});
    CHECK(next(0, -2) == std::vector{3, 2});
    rowset->RestartPosition(DB_NULL_HCHAPTER);
    CHECK(next(0, -1) == std::vector{5});
    CHECK(rowset->HeldRowCount() == 3);
}

TEST_CASE("a value is converted to its binding, and never overruns it") {
    const struct {
        Variant value;
        DBTYPE type;
        DBSTATUS status;
        DBLENGTH length;
        const char* readBack;
    } cases[] = {{"short", DBTYPE_STR, DBSTATUS_S_OK, 5, "short"},
                 {"far too long", DBTYPE_STR, DBSTATUS_S_TRUNCATED, 12, nullptr},
                 {123, DBTYPE_WSTR, DBSTATUS_S_OK, 6, "123"},
                 {1234, DBTYPE_WSTR, DBSTATUS_S_TRUNCATED, 8, nullptr},
                 {"42", DBTYPE_I2, DBSTATUS_S_OK, 2, "42"},
                 {70000, DBTYPE_I2, DBSTATUS_E_DATAOVERFLOW, 0, nullptr},
                 {"many", DBTYPE_R8, DBSTATUS_E_CANTCONVERTVALUE, 0, nullptr},
                 {Variant(), DBTYPE_BSTR, DBSTATUS_S_ISNULL, 0, "<null>"}};
    for (const auto& each : cases) {
        CAPTURE(&each - cases);
        Buffer buffer{};
        WriteValue(BindingOf(each.type), &buffer, each.value);
        CHECK(buffer.status == each.status);
        CHECK(buffer.length == each.length);
        CHECK(buffer.value[7] == 0);
        Variant value;
        CHECK(IsTransferred(ReadValue(BindingOf(each.type), &buffer, value)) == (each.readBack != nullptr));
        if (each.readBack) CHECK(TextOf(value) == each.readBack);
    }
}

}  // namespace vtl::test
