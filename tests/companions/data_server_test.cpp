/*
 * Runs the data server with an OLE DB cursor on one side and `LoneCursor`, in place of a control's
 * unbound cursor, on the other. The kind given to `Attach` decides where the rows come from: an
 * array, runs of rows that the lone cursor fills, or an upstream rowset. All of these are prepared
 * with the same hundred rows, so one set of checks serves for each. The tests move and read
 * through the OLE DB cursor, which keeps its position from one call to the next.
 */
#include <doctest.h>

#include "data/oledb/oledb_cursor.h"
#include "data/unbound/array_interface.h"
#include "data/unbound/companion_interfaces.h"
#include "framework/win32/com_text.h"
#include "support/container/script.h"
#include "support/container/server_library.h"
#include "support/provider/memory_source.h"

namespace vtl::test {
namespace {

constexpr int RowCount = 100;
constexpr int NameColumn = 0;
constexpr int CodeColumn = 1;

std::string NameOf(int row) { return "Row " + std::to_string(row); }
// The prefix has three letters, which `SeekRelative` skips to get the number back: "key42" gives
// 42.
std::string KeyOf(int row) { return "key" + std::to_string(row); }

/// Consecutive rows from 1 to `RowCount`, which have texts for bookmarks.
struct RowRun : ComObject<RowBuffer> {
    STDMETHODIMP get_RowCount(long* result) override { return Answer(result, count); }
    STDMETHODIMP get_ColumnCount(short* result) override { return Answer(result, columns.size()); }
    STDMETHODIMP get_ColumnIndex(long, short cell, short* result) override { return Answer(result, columns[cell]); }
    // `Detach` hands the string over to the caller. Without it the temporary would free the text
    // on return and leave the caller a dead pointer.
    STDMETHODIMP get_Bookmark(long row, VARIANT* result) override {
        return Answer(result, Variant(KeyOf(first + row)).Detach());
    }
    STDMETHODIMP get_Value(long row, short cell, VARIANT* result) override {
        return Answer(result,
                      (columns[cell] == NameColumn ? Variant(NameOf(first + row)) : Variant(first + row)).Detach());
    }

    // A run is filled by `LoneCursor` itself, through its fields, so the setters and the
    // late-bound calls have nothing to do here.
    STDMETHODIMP put_RowCount(long) override { return E_NOTIMPL; }
    STDMETHODIMP put_Bookmark(long, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP put_Value(long, short, VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_ColumnName(short, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // Casts to whatever width the interface asks for, and does not test the pointer, so the caller
    // must pass a real one.
    template <class Result, class Given>
    static HRESULT Answer(Result* result, Given value) {
        *result = static_cast<Result>(value);
        return S_OK;
    }

    long first = 0;
    long count = 0;
    // The column that each cell of a row holds, in the order of the cells.
    std::vector<LONG> columns;
};

/// An unbound cursor without a control. It has the columns "Name" and "Code", of which only the first is in use.
struct LoneCursor : ComObject<UnboundCursorInterface> {
    STDMETHODIMP GetColumnCount(ULONG* count) override { return RowRun::Answer(count, 2); }
    STDMETHODIMP GetColumnType(UnboundColumnType*, ULONG) override { return S_OK; }
    STDMETHODIMP GetColumnName(LPWSTR* name, ULONG column) override {
        return RowRun::Answer(name, TaskMemDupW(column == NameColumn ? L"Name" : L"Code"));
    }
    STDMETHODIMP GetApproxRowCount(ULONG* count) override { return RowRun::Answer(count, RowCount); }
    STDMETHODIMP GetStorageObject(IUnknown** out) override { return array.CopyTo(out); }

    // The columns asked for come first, then those that the flags add. With `all`, Code is put
    // before Name, so a cell's place does not tell its column; `get_ColumnIndex` does.
    STDMETHODIMP ReadRows(RowBuffer** buffer, IDispatch** dispatch, ULONG rows, BOOL all, BOOL inUse, ULONG count,
                          const LONG* columns) override {
        const auto run = MakeCom<RowRun>();
        // For now this is the room in the run. `SeekRelative` cuts it to the rows that exist.
        run->count = rows;
        run->columns.assign(columns, columns + count);
        if (all) run->columns.push_back(CodeColumn);
        if (all || inUse) run->columns.push_back(NameColumn);
        run.CopyTo(dispatch);
        return run.CopyTo(buffer);
    }

    // A text bookmark counts from its own row; without one, a negative offset counts back from row
    // 101 and another counts on from row 0. So "key42" with -1 starts at row 41, no bookmark with
    // -1 at row 100, and no bookmark with 1 at row 1.
    STDMETHODIMP SeekRelative(RowBuffer* buffer, void*, VARIANT* start, LONG offset, LONG* position) override {
        // The cast holds because the buffer is one that `ReadRows` made.
        auto& run = static_cast<RowRun&>(*buffer);
        run.first = offset + (start->vt == VT_BSTR ? _wtoi(start->bstrVal + 3) : offset < 0 ? RowCount + 1 : 0);
        // Starting at row 98 with room for 10 gives 3 rows. A start before row 1 or after row 100
        // gives none, which is still a success.
        run.count = run.first < 1 ? 0 : std::clamp(RowCount - run.first + 1, 0L, run.count);
        // Zero-based, unlike the row numbers.
        if (position) *position = run.first - 1;
        return S_OK;
    }

    // The search itself is ignored; the test decides the answer beforehand.
    STDMETHODIMP FindData(VARIANT*, BOOL, short, VARIANT*, short, VARIANT* found) override {
        return CopyVariant(*found, findAnswer);
    }

    /// Upstream, "Name" is the second field and "Code" is unbound.
    STDMETHODIMP GetUpstreamInterface(REFIID iid, void** out) override { return upstream->QueryInterface(iid, out); }
    STDMETHODIMP GetColumnField(ULONG column, ULONG* ordinal) override {
        return RowRun::Answer(ordinal, column == NameColumn ? 2 : 0);
    }
    // The bookmark serves as the value. Code is unbound upstream, so this is how row 75 comes to
    // answer 75 there.
    STDMETHODIMP FetchColumnValue(VARIANT* bookmark, ULONG, VARIANT* value) override {
        return CopyVariant(*value, *bookmark);
    }

    STDMETHODIMP GetFlags(ULONG*) override { return S_OK; }
    STDMETHODIMP UpdateRow(RowBuffer*, void*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteRow(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP AddRow(RowBuffer*, void*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP_(UnboundKind) GetKind() override { return {}; }

    InterfacePtr<TabulonArray> array;
    InterfacePtr<IUnknown> upstream;
    Variant findAnswer;
};

struct ServerFixture {
    // Every source is set on the lone cursor before `Attach`, and the cursor is opened after it.
    explicit ServerFixture(UnboundKind kind) {
        lone->array = arrayLibrary.Create(ArrayClassId).As<TabulonArray>();
        // The array's columns start at 5, so the server has to count from the lower bound: Name is
        // column 5 and Code is column 6.
        REQUIRE(ReDimArray(*lone->array, 1, RowCount, 5, 6) == S_OK);
        for (int row = 1; row <= RowCount; ++row) {
            REQUIRE(PutElement(*lone->array, row, 5, Variant(NameOf(row))) == S_OK);
            REQUIRE(PutElement(*lone->array, row, 6, Variant(row)) == S_OK);
        }
        lone->upstream = MakeCom<MemorySource>()->SetMember(L"", MakeNumberedTable(RowCount)).rowset.As<IUnknown>();
        REQUIRE(server->Attach(kind, lone.Get()) == S_OK);
        Open();
    }
    // Runs before the members are destroyed, so the cursor is gone before the server and the
    // libraries.
    ~ServerFixture() { cursor->Destroy(); }

    // Tests call this again after changing the array, to have the cursor take up its new shape.
    void Open() {
        REQUIRE(cursor->OpenDataSource(server.Get(), nullptr, nullptr) == S_OK);
        REQUIRE(cursor->GetColumnInfo());
        // Only Name is fetched with the rows; Code has to be read in another way.
        cursor->SetColumnFetched(NameColumn, true, false);
        cursor->SyncFromRowPosition();
    }

    // Any failure to move or to read comes out as "none". A successful call leaves the cursor on
    // the row, and a later `BookmarkCurrent` counts from there.
    std::string NameAt(const Blob& start, int offset) {
        Value name;
        if (cursor->MoveTo(start, offset) != S_OK || FAILED(cursor->GetValue(NameColumn, name))) return "none";
        return name.Text();
    }

    Blob Bookmark() {
        Blob bookmark;
        REQUIRE(cursor->GetBookmark(bookmark) == S_OK);
        return bookmark;
    }

    std::string Find(const char* column, const char* text) {
        Blob found = BookmarkFirst;
        return cursor->FindText(found, column, text, false, false) == S_OK ? NameAt(found, 0) : "none";
    }

    // The libraries are declared before the objects made from them, so they are destroyed after
    // those objects.
    ServerLibrary arrayLibrary{"tabulon.dll"};
    ServerLibrary serverLibrary{"VTOGUB7.DLL"};
    InterfacePtr<LoneCursor> lone = MakeCom<LoneCursor>();
    InterfacePtr<CompanionServer> server = serverLibrary.Create(CompanionClassId).As<CompanionServer>();
    OleDbCursor* cursor = DataCursor::Create<OleDbCursor>();
};

}  // namespace

TEST_CASE("the data server gives the same rows from an array, from events and from another rowset") {
    for (const UnboundKind kind : {UnboundKind::Storage, UnboundKind::Extended, UnboundKind::Rowset}) {
        CAPTURE(static_cast<int>(kind));
        ServerFixture rows(kind);
        // The order of these moves matters. From the first bookmark, offset 1 is row 1; one back
        // from there is nothing. From the last, -1 is row 100, and 25 back from that is row 75,
        // which the checks below rely on.
        CHECK(rows.NameAt(BookmarkFirst, 1) == "Row 1");
        CHECK(rows.NameAt(BookmarkCurrent, -1) == "none");
        CHECK(rows.NameAt(BookmarkFirst, RowCount + 1) == "none");
        CHECK(rows.NameAt(BookmarkLast, -1) == "Row 100");
        CHECK(rows.NameAt(BookmarkCurrent, -25) == "Row 75");

        int position = 0;
        int count = 0;
        CHECK(rows.cursor->GetApproximatePosition(rows.Bookmark(), position, count) == S_OK);
        // Positions count from 0, so row 75 is at 74.
        CHECK(position == 74);
        CHECK(count == RowCount);

        Value unused;
        // This call numbers columns from 1, hence the added one.
        CHECK(rows.cursor->GetValueDirect(CodeColumn + 1, rows.Bookmark(), unused) == S_OK);
        CHECK(unused == 75);

        // The search ignores case, and the next one matches a number by its text.
        CHECK(rows.Find("Name", "rOW 42") == "Row 42");
        CHECK(rows.Find("Code", "99") == "Row 99");
        CHECK(rows.Find("Name", "Column") == "none");
        CHECK(rows.cursor->IsUpdatable() == (kind == UnboundKind::Storage));
    }
}

TEST_CASE("an application's bookmark makes the round trip through the rowset's") {
    // An array's rows are known by their index, which an application may give as any number.
    const struct {
        UnboundKind kind;
        Variant known;
        Variant given;
    } trips[] = {{UnboundKind::Plain, "key7", "key7"}, {UnboundKind::Storage, 7, 7.0}};
    for (const auto& trip : trips) {
        CAPTURE(static_cast<int>(trip.kind));
        ServerFixture rows(trip.kind);
        const auto bookmarks = rows.server.As<CompanionBookmarks>();
        // Puts the cursor on row 7, which `Bookmark` then reports.
        rows.NameAt(BookmarkFirst, 7);
        Value bookmark;
        rows.Bookmark().ToVariant(&bookmark, rows.cursor->GetBookmarkType());
        bookmarks->ToApplication(&bookmark, &bookmark);
        // The type is compared as well as the value: the array's index must come out as the
        // integer 7. Given back as 7.0, it must still lead to the same rowset bookmark.
        CHECK((bookmark.vt == trip.known.vt && bookmark == Value(trip.known)));
        bookmark = Value(trip.given);
        bookmarks->FromApplication(&bookmark, &bookmark);
        CHECK(Blob(bookmark, 1) == rows.Bookmark());
    }

    ServerFixture rows(UnboundKind::Plain);
    const auto bookmarks = rows.server.As<CompanionBookmarks>();

    // None of these is the key of a row, yet each must survive both conversions, done in place.
    const std::pair<Variant, Variant> values[] = {
        {short{5}, 5}, {2.5, 2.5}, {"", ""}, {Variant::Null(), Variant::Null()}};
    for (const auto& [given, expected] : values) {
        Value value = given;
        bookmarks->FromApplication(&value, &value);
        bookmarks->ToApplication(&value, &value);
        CHECK(value == Value(expected));
    }
}

TEST_CASE("an application that answers a search is believed") {
    ServerFixture rows(UnboundKind::Application);
    rows.lone->findAnswer = "key60";
    // The answer wins even though it does not match the text sought, and Null means not found even
    // though a "Row 3" exists.
    CHECK(rows.Find("Name", "Row 3") == "Row 60");
    rows.lone->findAnswer = Variant::Null();
    CHECK(rows.Find("Name", "Row 3") == "none");
}

TEST_CASE("the data server follows the array as it is written to, shrinks and goes") {
    ServerFixture rows(UnboundKind::Storage);
    // The value set next goes to the current row, so the cursor must stand on row 100 first.
    REQUIRE(rows.cursor->SetPosition(BookmarkLast, -1) == S_OK);
    Variant name("Changed");
    CHECK(rows.cursor->SetValue(NameColumn, name) == S_OK);
    CHECK(ScriptObject(rows.lone->array.Get()).Get("Value(100, 5)") == "Changed");

    // Removes the row that the cursor stands on. After reopening, the current position is row 1.
    rows.lone->array->Delete(RowDimension, RowCount);
    rows.Open();
    Blob current;
    CHECK(rows.cursor->GetPosition(current, 0) == S_OK);
    CHECK(rows.NameAt(current, 0) == "Row 1");

    // The lone cursor now has no array to hand out. Opening must still succeed, with no rows.
    rows.lone->array.Clear();
    rows.Open();
    CHECK(rows.NameAt(BookmarkFirst, 1) == "none");
}

}  // namespace vtl::test
