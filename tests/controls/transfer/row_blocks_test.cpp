/*
 * Reads lists through the row block provider, as an outside reader would, and checks the blocks,
 * positions and result codes that come back. Most cases bind a `ListFixture` and go through
 * `Reader`, which hands the same block back on each call until `Next` drops it. Position matters
 * throughout: a fetch goes on where the last fetch or seek of that provider ended. The later cases
 * cover the description of columns, which goes on from the block's own last bookmark, and then
 * change notifications and the evaluation of property paths.
 */
#include <doctest.h>

#include "controls/binding/served_list.h"
#include "data/row_blocks/row_block_interfaces.h"
#include "framework/win32/text.h"

namespace vtl::test {
namespace {

// As the start of a seek, 1 stands for the reader's present position, 2 for the place before the
// first row and 3 for the end. In a block, a bookmark of 3 marks the row after the last one.
Variant Marker(int value) {
    Variant marker;
    marker.vt = VT_UI1;
    marker.bVal = static_cast<BYTE>(value);
    return marker;
}

/// Reads a control through one provider, always into the same block.
struct Reader {
    explicit Reader(const HostedControl& control) : provider(control.As<RowBlockProviderInterface>()) {
        REQUIRE(provider);
    }

    HRESULT Seek(Variant where, LONG offset) const { return provider->Seek(&where, offset); }
    HRESULT Fetch() { return Fill(&RowBlockProviderInterface::FetchBlock); }
    HRESULT Describe() { return Fill(&RowBlockProviderInterface::GetColumnBlock); }
    // The row must lie inside the block, as the pointer is dereferenced unchecked. The same holds
    // for row and column in `At`.
    Value Bookmark(LONG row) const { return Variant(*block->GetBookmarkPtr(row)); }
    Value At(LONG row, short column) const { return Variant(*block->GetValuePtr(row, column)); }
    bool IsEndMarker(LONG row) const { return Bookmark(row).vt == VT_UI1 && Bookmark(row).bVal == 3; }
    /// The first value of a new block.
    std::string Next() {
        // Without a block the provider has to make a new one, so the size and contents of the last
        // block cannot show through. The codes for start and end are success codes and pass the
        // check.
        block.Clear();
        REQUIRE(SUCCEEDED(Fetch()));
        return IsEndMarker(0) ? "end" : At(0, 0).Text();
    }

    // The block is passed in and out. Detaching gives the reference to the call, and whatever
    // comes back is adopted without counting it again, be it the same block, a new one or null.
    HRESULT Fill(decltype(&RowBlockProviderInterface::FetchBlock) method) {
        RowBlockInterface* inOut = block.Detach();
        const HRESULT result = (provider.Get()->*method)(&inOut);
        block = InterfacePtr<RowBlockInterface>::Adopt(inOut);
        return result;
    }

    InterfacePtr<RowBlockProviderInterface> provider;
    InterfacePtr<RowBlockInterface> block;
};

class Sink : public ComObject<RowBlockSink> {
public:
    STDMETHODIMP OnRowsChanged(RowsChange change, VARIANT* bookmark) override {
        // Writes the number of the change, with a "b" if its bookmark is an array of bytes, as in
        // "1 4b ". The action runs afterwards, still inside the notification, so that a test can
        // unadvise or drop the provider from there.
        heard += std::to_string(static_cast<int>(change)) + (bookmark->vt == (VT_ARRAY | VT_UI1) ? "b " : " ");
        if (action) action();
        return S_OK;
    }

    std::string heard;
    std::function<void()> action;
};

/// A reader's own block, which holds `held` columns and may claim other counts.
class OwnBlock : public ComObject<RowBlockInterface> {
public:
    OwnBlock(LONG rows, LONG held, LONG claimed, short first)
        : held_(held), claimed_(claimed), first_(first), cells_(rows * (held + 1), Variant(99)) {}

    STDMETHODIMP Lock() override { return S_OK; }
    STDMETHODIMP Unlock() override { return S_OK; }
    STDMETHODIMP_(LONG) GetRowCount() override { return static_cast<LONG>(cells_.size()) / (held_ + 1); }
    STDMETHODIMP_(LONG) GetColumnCount() override { return claimed_; }
    STDMETHODIMP_(short) GetFirstColumn() override { return first_; }
    STDMETHODIMP_(VARIANT*) GetBookmarkPtr(LONG row) override { return Cell(row, 0); }
    STDMETHODIMP_(VARIANT*) GetValuePtr(LONG row, short column) override {
        // Bounded by the columns really held, not by the count claimed, so a caller that believes
        // the claim meets null instead of a foreign cell.
        return column < 0 || column >= held_ ? nullptr : Cell(row, column + 1);
    }
    STDMETHODIMP Resize(LONG rows) override {
        cells_.resize(rows * (held_ + 1));
        return S_OK;
    }

private:
    VARIANT* Cell(LONG row, LONG index) {
        return row < 0 || row >= GetRowCount() ? nullptr : &cells_[row * (held_ + 1) + index];
    }

    const LONG held_;
    const LONG claimed_;
    const short first_;
    std::vector<Variant> cells_;
};

TEST_CASE("row blocks: every row comes once, in any data mode, and the last block ends in the marker") {
    for (const DataModeConstants mode : AllModes) {
        for (const int rows : {0, 3, 20, 25}) {
            CAPTURE(mode);
            CAPTURE(rows);
            if (rows == 0 && mode == vnlUnboundSt) continue;
            const ServedList list(mode, rows);
            Reader reader(list);
            int read = 0;
            for (HRESULT result = S_OK; result == S_OK;) {
                result = reader.Fetch();
                // `read` still counts the rows before this block. Of 25 rows the third fetch finds
                // 5 left and reports the end; of 20 it finds none and delivers the marker alone.
                REQUIRE(result == (rows - read < 10 ? HRESULT{0x00040002} : S_OK));
                for (LONG row = 0; row < 10 && !reader.IsEndMarker(row); ++row) {
                    REQUIRE(reader.At(row, 0) == "Row " + std::to_string(++read));
                    CHECK(reader.At(row, 1) == "C" + std::to_string(read));
                }
            }
            CHECK(read == rows);
            // The block in use shrinks to the remaining rows and the marker: 25 rows leave 6 and
            // 20 leave 1.
            REQUIRE(reader.block->GetRowCount() == rows % 10 + 1);
            CHECK(reader.At(rows % 10, 0).IsEmpty());
            CHECK(reader.Next() == "end");
        }
    }
}

TEST_CASE("row blocks: a seek names the row before the next block, and leaves the control where it is") {
    ListFixture list;
    Reader reader(list);
    // Nothing is bound yet, so there is neither a block to make nor a place to seek from.
    CHECK(reader.Fetch() == E_FAIL);
    CHECK_FALSE(reader.block);
    CHECK(reader.Seek(Marker(2), 1) == E_FAIL);

    list.Bind(MakeNumberedTable(30, BookmarkStyle::VariableText));
    const int current = list.source->Member()->CurrentId();
    REQUIRE(reader.Next() == "1");
    const Value third = reader.Bookmark(2);
    const struct {
        Variant where;
        LONG offset;
        HRESULT result;
        const char* next;
    } seeks[] = {
        {Marker(1), 2, S_OK, "13"},           {Marker(2), 0, 0x00040001, "1"}, {Marker(2), 1, S_OK, "2"},
        {Marker(9), 0, E_FAIL, "12"},         {third, 0, S_OK, "4"},           {third, -5, RowBlockAtStart, "1"},
        {third, 100, RowBlockAtEnd, "end"},   {Marker(1), -2, S_OK, "30"},     {Marker(3), 0, RowBlockAtEnd, "end"},
        {Marker(1), 0, RowBlockAtEnd, "end"}, {Variant(), 0, E_FAIL, "end"},
    };
    // The order of the cases counts, since each starts where the one before stopped. The first
    // block ends at row 10, so 2 further is row 12 and the next block begins with 13. The failed
    // seek moves nothing: rows 2 to 11 have been read, so 12 follows. The end counts as row 31,
    // from which -2 gives 29 and then row 30.
    for (const auto& seek : seeks) {
        CAPTURE(&seek - seeks);
        CHECK(reader.Seek(seek.where, seek.offset) == seek.result);
        CHECK(reader.Next() == seek.next);
    }
    // The reader keeps a position of its own, so the data source's current row has not moved.
    CHECK(list.source->Member()->CurrentId() == current);

    // Writing the clone into `reader.provider` may drop the reference held there, so this copy
    // keeps the provider alive during its own call. The clone starts before the first row although
    // the original stands at the end.
    const auto original = reader.provider;
    REQUIRE(original->Clone(reader.provider.Put()) == S_OK);
    // Staying where one is, before the first row, is no bad start.
    CHECK(reader.Seek(Marker(1), 0) == RowBlockAtStart);
    CHECK(reader.Next() == "1");
}

TEST_CASE("row blocks: after a seek by a bookmark the reader's own, the bookmarks come as that one came") {
    ListFixture list;
    list.Bind(30);
    list.Put("BookmarkType", static_cast<short>(ByteArrayType));
    const Value given = list.Call("RowBookmark", {2});
    REQUIRE(given.vt == ByteArrayType);
    Reader reader(list);
    // An offset of -5 goes past the start, so that block begins with the first row of all.
    for (const LONG offset : {1, -5}) {
        CAPTURE(offset);
        reader.Seek(given, offset);
        reader.block.Clear();
        REQUIRE(SUCCEEDED(reader.Fetch()));
        CHECK(reader.Bookmark(0).vt == ByteArrayType);
        // A bookmark taken from a block must also work as a place to seek to.
        CHECK(reader.Seek(reader.Bookmark(0), 0) == S_OK);
    }
    // The first row of all stands where the second block began.
    CHECK(reader.Next() == "2");
}

TEST_CASE("row blocks: a control that shows one chapter hands out that chapter's rows") {
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Name", DBTYPE_WSTR, 10}});
    for (const auto& [name, chapter] : {std::pair{"a1", 1}, {"b1", 2}, {"b2", 2}, {"a2", 1}})
        table->Add({Variant(name)}, chapter);
    ListFixture list;
    list.Bind(table);
    // Moves the data source into chapter 2, and the list has to settle on it before it is read.
    // The row "a2" was added last and belongs to chapter 1, so it must not turn up after "b2".
    REQUIRE(list.source->Member()->MoveTo(2, 2) == S_OK);
    list.Settle();

    Reader reader(list);
    CHECK(reader.Fetch() == RowBlockAtEnd);
    CHECK(reader.At(0, 0) == "b1");
    CHECK(reader.At(1, 0) == "b2");
    CHECK(reader.IsEndMarker(2));
    CHECK(reader.Seek(reader.Bookmark(0), 1) == S_OK);
    CHECK(reader.Next() == "end");
}

TEST_CASE("row blocks: a provider that ends its rows without a word still ends the last block in the marker") {
    ListFixture list;
    list.Bind(13);
    list.source->Member()->rowset->faults.silentEnd = true;
    Reader reader(list);
    REQUIRE(reader.Fetch() == S_OK);
    REQUIRE(reader.Fetch() == RowBlockAtEnd);
    // Ten of the 13 rows went into the first block, which leaves 3 and the marker.
    REQUIRE(reader.block->GetRowCount() == 4);
    CHECK(reader.At(2, 0) == 13);
    CHECK(reader.IsEndMarker(3));
    CHECK(reader.Next() == "end");
}

TEST_CASE("row blocks: a block of the reader's own is filled as far as both it and the grid reach") {
    ListFixture list;
    list.Bind(30);
    const auto provider = list.As<RowBlockProviderInterface>();
    // In the expected rows `<>` is a cell that was emptied and 99 one that was left alone. The
    // grid has 4 columns, so with `first` at 2 only 0.5 and "Note 1" remain and the rest is
    // emptied. A claim of 2 columns stops after two cells, and an invalid request touches none.
    const struct {
        LONG claimed;
        short first;
        HRESULT result;
        const char* row;  ///< The values of the first row.
    } cases[] = {
        {6, 0, S_OK, "1 Row 1 0.5 Note 1 <> <>"},   {0x7FFFFFFF, 0, S_OK, "1 Row 1 0.5 Note 1 <> <>"},
        {6, 2, S_OK, "0.5 Note 1 <> <> <> <>"},     {2, 1, S_OK, "Row 1 0.5 99 99 99 99"},
        {6, 9, S_OK, "<> <> <> <> <> <>"},          {6, -1, E_INVALIDARG, "99 99 99 99 99 99"},
        {-5, 0, E_INVALIDARG, "99 99 99 99 99 99"},
    };
    for (const auto& [claimed, first, result, row] : cases) {
        CAPTURE(claimed);
        CAPTURE(first);
        const auto block = MakeCom<OwnBlock>(3, 6, claimed, first);
        Variant start = Marker(2);
        // All cases share one provider, so each has to go back to the start before it fetches.
        REQUIRE(provider->Seek(&start, 0) == RowBlockAtStart);
        // Lends the block without giving up a reference, unlike `Reader::Fill`, so `block` still
        // owns it after the call.
        RowBlockInterface* inOut = block.Get();
        CHECK(provider->FetchBlock(&inOut) == result);
        std::string values;
        for (short column = 0; column < 6; ++column) {
            const Value value = Variant(*block->GetValuePtr(0, column));
            values += (column ? " " : "") + (value.IsNull() ? "<null>" : value.IsEmpty() ? "<>" : value.Text());
        }
        CHECK(values == row);
    }
}

TEST_CASE("row blocks: a block that the reader has enlarged is filled, and is safe outside its bounds") {
    ListFixture list;
    list.Bind(30);
    Reader reader(list);
    reader.Next();
    CHECK(reader.At(3, 2).vt == VT_R8);
    CHECK(reader.At(4, 3).IsNull());
    CHECK_FALSE(reader.block->GetValuePtr(0, -1));
    CHECK_FALSE(reader.block->GetValuePtr(0, 4));
    CHECK_FALSE(reader.block->GetBookmarkPtr(10));
    // A block comes locked from the provider and refuses a new size until it is unlocked.
    CHECK(FAILED(reader.block->Resize(15)));

    reader.block->Unlock();
    REQUIRE(reader.block->Resize(15) == S_OK);
    REQUIRE(reader.Fetch() == S_OK);
    // The first block took rows 1 to 10, so the 15 rows of the enlarged one end with 25. The block
    // is kept for this fetch, as `Next` would drop it along with its new size.
    CHECK(reader.At(14, 0) == 25);
}

TEST_CASE("row blocks: unbound columns come from the event, and a value that does not convert comes empty") {
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Level", DBTYPE_UI1}});
    table->Add({Marker(200)});
    table->Add({Marker(100)});
    ListFixture list;
    list.Put("Columns(0).DataField", "Level");
    list.Put("Columns(1).Caption", "Extra");
    list.Call("HoldFields");
    list.events.On("UnboundColumnFetch", [](const EventCall& call) { call.Set(2, "column " + call[1].Text()); });
    list.Bind(table);

    Reader reader(list);
    // The field's type is read as VT_I1, in which 200 would wrap around.
    CHECK(reader.Next() == "");
    // 200 would turn into -56 in a signed byte, so the cell is left empty, while 100 fits and
    // keeps its type.
    CHECK(reader.At(0, 0).vt == VT_EMPTY);
    CHECK(reader.At(1, 0).vt == VT_I1);
    CHECK(reader.At(1, 0) == "100");
    CHECK(reader.At(0, 1) == "column 1");

    // Closes the control in the middle of a fetch, which then has to fail instead of going on with
    // the next row.
    list.events.On("UnboundColumnFetch", [&](const EventCall&) { list.Close(); });
    reader.Seek(Marker(2), 0);
    CHECK(FAILED(reader.Fetch()));
}

TEST_CASE("row blocks: a row that cannot be read comes with null values, and the rows after it still come") {
    for (const HRESULT answer : {E_FAIL, DB_E_DELETEDROW}) {
        CAPTURE(answer);
        ListFixture list;
        list.Bind(25);
        list.source->Member()->rowset->faults.unreadableRow = 5;
        list.source->Member()->rowset->faults.unreadableAnswer = answer;
        Reader reader(list);
        REQUIRE(reader.Fetch() == S_OK);
        for (LONG row = 0; row < 10; ++row) {
            CAPTURE(row);
            if (row != 4) CHECK(reader.At(row, 1) == "Row " + std::to_string(row + 1));
        }
        // The fifth row has index 4 in the block. It keeps its place, with null values, so that
        // the rows behind it do not move up.
        CHECK(reader.At(4, 1).vt == VT_NULL);
        // A hole that a delete left in a keyset has no bookmark to give.
        CHECK((reader.Bookmark(4).vt == VT_EMPTY) == (answer == DB_E_DELETEDROW));
        // The bad row counts as read, so the second block begins with row 11 under either answer.
        CHECK(reader.Next() == "11");
    }
}

TEST_CASE("row blocks: the columns are described after the control, in as many blocks as it takes") {
    std::vector<TableColumn> fields{{L"Id", DBTYPE_UI2}};
    while (fields.size() < 52) fields.push_back({L"F" + std::to_wstring(fields.size()), DBTYPE_WSTR, 30});
    ListFixture list;
    list.Put("Caption", "Stock");
    list.Bind(std::make_shared<MemoryTable>(fields));

    Reader reader(list);
    REQUIRE(reader.Describe() == S_OK);
    // The control (-2), its caption (-1) and 52 columns make 54 descriptions. The first block
    // holds -2 to 47, and the second 48 to 51 and the marker.
    REQUIRE(reader.block->GetRowCount() == 50);
    const auto row = [&](LONG index) {
        return reader.Bookmark(index).Text() + " " + reader.At(index, 0).Text() + " " + reader.At(index, 1).Text();
    };
    // Each line shows the code in the bookmark, then name and type; 8 is VT_BSTR and 2 is VT_I2.
    // The third value is the field's size, 30 for the text fields.
    CHECK(row(0) == "-2 Control1 8");
    CHECK(row(1) == "-1 Stock 8");
    CHECK(row(2) == "0 Id 2");
    CHECK(reader.At(3, 2) == 30);

    REQUIRE(reader.Describe() == RowBlockAtEnd);
    REQUIRE(reader.block->GetRowCount() == 5);
    CHECK(row(3) == "51 F51 8");
    CHECK(reader.IsEndMarker(4));
    // The block now ends in the marker, which is no code to go on from.
    CHECK(reader.Describe() == E_FAIL);
}

TEST_CASE("row blocks: a control that is not bound describes itself and its columns, which have no fields") {
    ListFixture list;
    list.Put("Caption", "Stock");
    list.Put("Columns(1).Caption", "Price");
    Reader reader(list);
    REQUIRE(reader.Describe() == RowBlockAtEnd);
    REQUIRE(reader.block->GetRowCount() == 5);
    CHECK(reader.At(1, 0) == "Stock");
    CHECK(reader.Bookmark(3) == short{1});
    CHECK(reader.At(3, 0) == "Price");
    // Without a field there is no type and no size to report, yet the column still gets its row.
    CHECK(reader.At(3, 1) == short{VT_EMPTY});
    CHECK(reader.At(3, 2) == 0);
    CHECK(reader.IsEndMarker(4));

    // A code that no description has is no place to go on from.
    for (const short code : {-7, -3}) {
        CAPTURE(code);
        *reader.block->GetBookmarkPtr(4) = Variant(code).Detach();
        // A refused call must leave the block as it is, since the next round writes to row 4
        // again.
        CHECK(reader.Describe() == E_FAIL);
    }
    *reader.block->GetBookmarkPtr(4) = Variant(short{-1}).Detach();
    CHECK(reader.Describe() == RowBlockAtEnd);
    // The last row now says -1, so the description goes on with column 0, then 1, and then the
    // marker.
    CHECK(reader.Bookmark(0) == short{0});
    CHECK(reader.IsEndMarker(2));
}

TEST_CASE("row blocks: sinks hear of changes until they are unadvised, or their provider goes") {
    ListFixture list;
    Reader reader(list);
    const auto first = MakeCom<Sink>();
    const auto second = MakeCom<Sink>();
    LONG cookie = -1;
    REQUIRE(reader.provider->Advise(first.Get(), &cookie) == S_OK);
    REQUIRE(reader.provider->Advise(second.Get(), &cookie) == S_OK);
    // Cookies count up from 0, so the first sink has 0 and the second has 1.
    CHECK(cookie == 1);

    list.Bind(5);
    // The rowset exists only once the list is bound, so the reference is taken after `Bind`.
    MemoryRowset& rowset = *list.source->Member()->rowset;
    // Only the deletion of the data source's current row is passed on as such; others make the list read again.
    REQUIRE(list.source->Member()->MoveTo(4) == S_OK);
    rowset.Delete({4});
    list.Settle();
    CHECK(std::exchange(second->heard, "") == "1 4b ");

    // The first sink removes the second while the change is being passed on. The second must then
    // not hear of this very change, although it was registered when the change began.
    first->action = [&] { CHECK(reader.provider->Unadvise(1) == S_OK); };
    list.Put("RowSource", static_cast<IUnknown*>(nullptr));
    CHECK(first->heard == "1 4b 0 ");
    CHECK(second->heard == "");
    // None of these is in use: -1 and 2 were never given out, and 1 has just been removed.
    for (const LONG unknown : {-1, 1, 2}) CHECK(reader.provider->Unadvise(unknown) == E_FAIL);

    // Lets go of the provider from inside its own notification. The first `Bind` is still heard as
    // "1 ", the second no more.
    first->action = [&] { reader.provider.Clear(); };
    list.Bind(5);
    list.Bind(6);
    CHECK(first->heard == "1 4b 0 1 ");
}

TEST_CASE("row blocks: paths are evaluated on the control, or else on its extender") {
    ListFixture list;
    list.Bind(3);
    const auto evaluator = Query<PathEvaluatorInterface>(ObjectOf(list.Get("ISVServices")));
    REQUIRE(evaluator);
    // The interfaces must lead on from the evaluator to a row block provider, so a reader can
    // start from either.
    CHECK(evaluator.As<RowBlockSourceInterface>().As<RowBlockProviderInterface>());

    Value value;
    Bstr error;
    const auto evaluate = [&](const wchar_t* path) { return evaluator->Evaluate(path, value.Put(), error.Put()); };
    // A path that ends on a column gives the column's value, so `Columns.Item(1)` reads "Row 1".
    // `Name` comes from the extender.
    const std::pair<const wchar_t*, const char*> found[] = {
        {L"Columns(1).Caption", "Name"},   {L"Splits(0).Columns(\"Price\").ColIndex", "2"},
        {L"Columns.Item(1)", "Row 1"},     {L"Name", "Control1"},
        {L"ColContaining(99999.5)", "-1"},
    };
    for (const auto& [path, text] : found) {
        CAPTURE(ToAnsi(path));
        CHECK(evaluate(path) == S_OK);
        CHECK(value == text);
    }
    for (const wchar_t* path : {L"", L"Nonsense", L"Columns( 1).Caption", L"Columns(1", L"Columns(\"a\"b)", L"Columns.",
                                L"Columns(1,)", L"Columns(99999999999)", L"Caption.Length"}) {
        CAPTURE(ToAnsi(path));
        // The code is DISP_E_UNKNOWNNAME, the same for a path that cannot be parsed, a number
        // beyond 32 bits and a member that does not exist. The value must be emptied, or the
        // result of the path before would still stand in it.
        CHECK(evaluate(path) == HRESULT(0x80020006));
        CHECK(value.IsEmpty());
    }
    CHECK(evaluate(nullptr) == DISP_E_UNKNOWNNAME);
    // Inside quotes the dot, the blank and the brackets belong to the key, so the path itself is
    // good. The control then refuses the key with an error of its own and a text to go with it.
    CHECK(HRESULT_FACILITY(evaluate(L"Columns(\"No.such (one)\")")) == FACILITY_CONTROL);
    CHECK_FALSE(error.IsEmpty());
}

}  // namespace
}  // namespace vtl::test
