/*
 * Checks how a cursor finds its source and member, connects to them, reads their columns, and
 * later closes or connects again. The types at the top play an owner, a source extension, a source
 * that is its own recordset, and a shared row with an undefined position; what they do not alter
 * they pass on to the memory provider. The tests open through OpenFromOwner or OpenDataSource and
 * then compare the log, the column lists and the numbers of sinks, listeners and held rows. Those
 * numbers show whether a failed, repeated or closed connection has left anything behind.
 */
#include "data/cursor/cursor_owner.h"
#include "data/cursor_fixture.h"
#include "data/oledb/source_interfaces.h"
#include "framework/win32/task_memory.h"

namespace vtl::test {
namespace {

// The ids under which the cursor asks its owner for the source and the member; a test hands them
// over through Init and memberKey.
constexpr DISPID SourceProperty = 9;
constexpr DISPID MemberProperty = 156;

struct Owner final : CursorOwner {
    HRESULT GetSourceProperty(DISPID dispid, Variant& out) override {
        // Any id other than SourceProperty is answered with the member's name.
        out = dispid == SourceProperty ? Variant(source) : Variant(member);
        return S_OK;
    }
    LCID AmbientLocale() const override { return LOCALE_USER_DEFAULT; }
    bool IsDesignMode() const override { return designing; }
    bool IsInHtmlDocument() const override { return inHtml; }

    // Holds no reference, so the test must keep the source alive as long as the cursor may ask for
    // it.
    IUnknown* source = nullptr;
    const char* member = "";
    bool designing = false;
    bool inHtml = false;
};

// Serves in two roles: with an inner source it is a delegate that leads to that source, and
// without one it contributes its read-only option.
struct Extension final : ComObject<SourceDelegateInterface, SourceOptionsInterface> {
    STDMETHODIMP GetDelegate(IUnknown** source) override { return inner.CopyTo(source); }
    STDMETHODIMP_(VARIANT_BOOL) IsReadOnly() override { return VARIANT_TRUE; }
    STDMETHODIMP Reserved1() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved2() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }

    InterfacePtr<MemorySource> inner;
};

/// A data source that is its own recordset, with a numeric bookmark and batch locking.
struct RecordsetSource final : ComExtension<MemorySource, IDispatch> {
    enum Property { Recordset = 1, Bookmark, LockType };

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Looks at the first name alone, and takes any name but "Recordset" and "Bookmark" for the
    // lock type.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
        const std::wstring_view name = *names;
        *id = name == L"Recordset" ? Recordset : name == L"Bookmark" ? Bookmark : LockType;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        // Counted before the check for rows, so that an attempt to read a missing bookmark counts
        // as well.
        ++reads;
        // A recordset without rows has no current row, and so no bookmark.
        if (id == Bookmark && empty) return DISP_E_EXCEPTION;
        *result = (id == Recordset  ? Variant(static_cast<IDispatch*>(this))
                   : id == Bookmark ? Variant(1.0)
                                    : Variant(4))
                      .Detach();
        // Detach has passed the value on to the caller, who must clear it.
        return S_OK;
    }

    int reads = 0;
    bool empty = false;
};

/// Shows a member whose shared row reports a position that OLE DB does not define.
struct StrangePosition final : ComObject<IRowPosition, IConnectionPointContainer> {
    explicit StrangePosition(InterfacePtr<RowPosition> inner) : inner(std::move(inner)) {}

    STDMETHODIMP GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) override {
        const HRESULT result = inner->GetRowPosition(chapter, row, flags);
        // DBPOSITION_EOF is the highest position that OLE DB defines, so this is one beyond. The
        // row handle is still the real one, and the cursor has to release it even though it
        // rejects the position.
        if (flags) *flags = DBPOSITION_EOF + 1;
        return result;
    }
    STDMETHODIMP ClearRowPosition() override { return inner->ClearRowPosition(); }
    STDMETHODIMP GetRowset(REFIID iid, IUnknown** rowset) override { return inner->GetRowset(iid, rowset); }
    STDMETHODIMP Initialize(IUnknown* rowset) override { return inner->Initialize(rowset); }
    STDMETHODIMP SetRowPosition(HCHAPTER chapter, HROW row, DBPOSITIONFLAGS flags) override {
        return inner->SetRowPosition(chapter, row, flags);
    }
    // The connection points are those of the real position, so the cursor can connect and opening
    // succeeds.
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override {
        return inner->EnumConnectionPoints(points);
    }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        return inner->FindConnectionPoint(iid, point);
    }

    InterfacePtr<RowPosition> inner;
};

struct StrangeSource final : ComExtension<MemorySource> {
    STDMETHODIMP getDataMember(DataMember name, REFIID iid, IUnknown** out) override {
        // Requests for anything but the shared row get the ordinary member, so the rowset itself
        // behaves normally.
        if (iid != IID_IRowPosition) return MemorySource::getDataMember(name, iid, out);
        return MakeCom<StrangePosition>(Member()->position).As<IUnknown>().CopyTo(out);
    }
};

// Puts the level behind each name: a field City at the top level becomes "City0 ".
std::string FieldNames(const ColumnList& list) {
    std::string names;
    for (const ColumnInfo& field : list) names += field.name.Text() + std::to_string(field.level) + " ";
    return names;
}

// With the index -1 it yields the names of all members; an index past the last one gives an empty
// list and still succeeds.
std::string MemberNames(DataCursor& cursor, int index) {
    CALPOLESTR list;
    CHECK(cursor.GetDataMemberNames(list, index) == S_OK);
    // The array and each string in it are separate task allocations that pass to the caller, so
    // both are wrapped to be freed.
    const TaskMemory<LPOLESTR> array(list.pElems);
    std::string names;
    for (ULONG i = 0; i < list.cElems; ++i) names += RcString::FromWide(TaskMemory<OLECHAR>(array[i]).Get()).View();
    return names;
}

std::shared_ptr<MemoryTable> TableOf(std::vector<TableColumn> columns) {
    return std::make_shared<MemoryTable>(std::move(columns));
}

}  // namespace

TEST_CASE("the cursor opens on the member that its owner names, and closes without a source") {
    CursorFixture f;
    f.source->SetMember(L"Other", TableOf({{L"City"}}));
    Owner owner;
    owner.source = f.source.Get();
    owner.member = "Other";
    owner.inHtml = true;
    // Both keys must be known before OpenFromOwner, which asks the owner by them.
    f.cursor.Init(SourceProperty);
    f.cursor.memberKey = MemberProperty;
    CHECK(f.cursor.OpenFromOwner(owner) == S_OK);
    CHECK(f.cursor.Take() == "notify 25, notify 2");
    CHECK(FieldNames(*f.cursor.GetColumnInfo()) == "City0 ");
    // This source is no recordset with a lock type, so batch mode comes from the owner being in an
    // HTML document.
    CHECK(f.cursor.IsBatchMode());
    CHECK(MemberNames(f.cursor, -1) == "MainOther");
    CHECK(MemberNames(f.cursor, 1) == "Other");
    CHECK(MemberNames(f.cursor, 2) == "");

    // An owner without a source is no error: opening succeeds and leaves the cursor closed.
    owner.source = nullptr;
    CHECK(f.cursor.OpenFromOwner(owner) == S_OK);
    CHECK(f.cursor.Take() == "notify 25, ok 27, notify 4");
    CHECK_FALSE(f.cursor.IsOpen());
}

TEST_CASE("a connection that fails half way leaves no sink advised") {
    CursorFixture f;
    // The rowset's connection point now accepts no sink, so the connection breaks off with
    // CONNECT_E_ADVISELIMIT.
    f.rowset->Point().SetLimit(0);
    CHECK(f.cursor.OpenDataSource(f.source.Get(), nullptr, nullptr) == CONNECT_E_ADVISELIMIT);
    CHECK_FALSE(f.cursor.IsOpen());
    // The shared row has a connection point of its own, and no sink may remain there once the
    // rowset has refused.
    CHECK(f.member.position->Point().SinkCount() == 0);
    CHECK(f.cursor.Take() == "notify 25");
}

TEST_CASE("reconnecting keeps one connection, and a passive cursor none") {
    CursorFixture f;
    f.Open();
    CHECK(f.cursor.Reconnect(false) == S_OK);
    // One sink after two connections: a second would deliver each change twice.
    CHECK(f.rowset->Point().SinkCount() == 1);
    CHECK(f.source->ListenerCount() == 1);
    // A passive cursor takes no sink on the rowset but can still fetch and move, as the move to
    // the last row shows.
    CHECK(f.cursor.Reconnect(true) == S_OK);
    CHECK(f.rowset->Point().SinkCount() == 0);
    CHECK(f.cursor.MoveTo(BookmarkLast, -1) == S_OK);
}

TEST_CASE("a delegate replaces its source, whose options can make it read-only") {
    CursorFixture f;
    const auto outer = MakeCom<MemorySource>();
    // Would show up as the cursor's member if the outer source were used in place of its delegate.
    outer->SetMember(L"Decoy", MakeNumberedTable(1));
    const auto delegate = MakeCom<Extension>();
    delegate->inner = f.source;
    outer->extension.Assign(delegate->Unknown());
    // This extension has no inner source, so the search ends at f.source, and its option makes the
    // cursor read-only.
    f.source->extension.Assign(MakeCom<Extension>()->Unknown());
    CHECK(f.cursor.OpenDataSource(outer.Get(), nullptr, nullptr) == S_OK);
    CHECK(f.cursor.GetDataSource() == f.source.Get());
    CHECK(f.cursor.GetSourceExtension());
    CHECK_FALSE(f.cursor.IsUpdatable());
}

TEST_CASE("a recordset is probed once for each open, and its lock type selects batch mode") {
    const auto source = MakeCom<RecordsetSource>();
    source->SetMember(L"Main", MakeNumberedTable(50));
    RecordingCursor cursor;
    cursor.OpenDataSource(source->Unknown(), nullptr, nullptr);
    for (const int row : {1, 40}) cursor.MoveTo(BookmarkFirst, row);
    // One read each for the recordset, its lock type and its bookmark. The second move, to row 40,
    // adds none.
    CHECK(source->reads == 3);
    CHECK(cursor.GetBookmarkType() == VT_I4);
    // The recordset's bookmark is the double 1.0, while the rowset's own bookmarks are VT_I4; the
    // cursor keeps the two types apart.
    CHECK(cursor.GetRecordsetBookmarkType() == VT_R8);
    CHECK(cursor.IsBatchMode());

    cursor.SetBatchMode(false);
    cursor.Reopen(nullptr);
    cursor.MoveTo(BookmarkFirst, 1);
    // Batch mode that was switched off stays off after Reopen, although the recordset's lock type
    // has not changed.
    CHECK_FALSE(cursor.IsBatchMode());
}

TEST_CASE("a recordset that has no bookmark yet is asked again at the next move") {
    const auto source = MakeCom<RecordsetSource>();
    source->SetMember(L"Main", MakeNumberedTable(5));
    source->empty = true;
    RecordingCursor cursor;
    cursor.OpenDataSource(source->Unknown(), nullptr, nullptr);
    cursor.MoveTo(BookmarkFirst, 1);
    // A bookmark that cannot be read yet leaves the type VT_EMPTY, and that must not be kept as
    // the final answer.
    CHECK(cursor.GetRecordsetBookmarkType() == VT_EMPTY);

    source->empty = false;
    cursor.MoveTo(BookmarkFirst, 2);
    CHECK(cursor.GetRecordsetBookmarkType() == VT_R8);
    const int reads = source->reads;
    cursor.MoveTo(BookmarkFirst, 3);
    // Once the type is known, further moves leave the recordset alone.
    CHECK(source->reads == reads);
}

TEST_CASE("fields carry their types and metadata, and internal or binary columns are not offered") {
    CursorFixture f(TableOf({{.name = L"Key", .type = DBTYPE_UI4, .flags = 0, .autoIncrement = true},
                             {.name = L"Version", .type = DBTYPE_I8, .flags = DBCOLUMNFLAGS_ISROWVER},
                             {.name = L"Photo", .type = DBTYPE_BYTES},
                             {.name = L"name", .size = 30, .defaultValue = "n/a"},
                             {.name = L"Name", .type = DBTYPE_DBTIMESTAMP},
                             {.name = L"Tags", .type = DBTYPE_I4 | DBTYPE_VECTOR}}),
                    {.updatability = DBPROPVAL_UP_CHANGE});
    f.Open();
    const ColumnList& fields = *f.cursor.GetColumnInfo();
    // Three of the six columns remain: the row version, the binary column and the vector are
    // dropped.
    REQUIRE(FieldNames(fields) == "Key0 name0 Name0 ");
    const ColumnInfo& key = *fields.At(0);
    // An unsigned DBTYPE_UI4 is offered as VT_I4, and without the nullable flag the field counts
    // as not nullable.
    CHECK((key.type == VT_I4 && key.autoIncrement && key.notNullable && !key.defaultValue));
    // The search ignores case but prefers an exact match. "NAME" has none and finds the first
    // candidate, "name", while "Name" below finds the date column.
    const ColumnInfo& name = *f.cursor.FindColumnByName("NAME");
    // The ordinal stays that of the rowset, counted from 1: "name" is its fourth column, though it
    // is the second field in the list.
    CHECK((name.ordinal == 4 && name.maxLength == 30 && name.defaultValue == RcString("n/a") &&
           name.baseColumnName == "name"));
    CHECK(f.cursor.FindColumnByName("Name")->type == VT_DATE);
    // The index counts the offered fields, so 0 is Key, which has no flag that allows writing, and
    // 1 is "name".
    CHECK((!f.cursor.IsColumnUpdatable(0) && f.cursor.IsColumnUpdatable(1)));
    // The provider allows changes but neither inserts nor deletes, and the three answers must not
    // be lumped together.
    CHECK((f.cursor.IsUpdatable() && !f.cursor.CanInsert() && !f.cursor.CanDelete()));
}

TEST_CASE("a rowset without a bookmark column, or with misnumbered columns, cannot be read") {
    for (const bool misnumbered : {false, true}) {
        CAPTURE(misnumbered);
        CursorFixture f(MakeNumberedTable(10, misnumbered ? BookmarkStyle::Number : BookmarkStyle::Hidden));
        f.rowset->faults.misnumberedColumns = misnumbered;
        f.Open();
        // Open itself does not report the problem; it shows in the missing column list and in the
        // failing read.
        CHECK_FALSE(f.cursor.GetColumnInfo());
        Variant value;
        CHECK(f.cursor.GetValue(0, value) == static_cast<HRESULT>(0x800A1001));
    }
}

TEST_CASE("a shared row in a position that OLE DB does not define is refused, not trusted") {
    const auto source = MakeCom<StrangeSource>();
    const MemoryMember& member = source->SetMember(L"Main", MakeNumberedTable(5));
    RecordingCursor cursor;
    REQUIRE(cursor.OpenDataSource(source->Unknown(), nullptr, nullptr) == S_OK);
    Blob position;
    CHECK(cursor.GetPosition(position, 0) == E_FAIL);
    CHECK(cursor.SetPosition(BookmarkCurrent, 1) == E_FAIL);
    CHECK_FALSE(cursor.IsAtEnd());
    // The window can still move, since it needs the rowset but not the shared row.
    CHECK(cursor.MoveTo(BookmarkFirst, 2) == S_OK);
    // Closed before the count, so that any row handle still held now was leaked, including those
    // that came with the rejected positions.
    cursor.OpenDataSource(nullptr, nullptr, nullptr);
    CHECK(member.rowset->HeldRowCount() == 0);
}

TEST_CASE("chapter columns lead to the fields of deeper levels") {
    CursorFixture f(TableOf({{L"Customer"}, ChapterColumn(L"Orders")}));
    MemoryMember& orders = f.source->SetMember(L"Orders", TableOf({ChapterColumn(L"Lines"), {L"Order"}}));
    orders.rowset->SetChild(f.source->SetMember(L"Lines", TableOf({{L"Item"}})).rowset);
    f.rowset->SetChild(orders.rowset);
    Owner designer;
    designer.designing = true;
    f.cursor.SetSourceName("Main");
    // The chapter columns Orders and Lines are followed but not listed, and the number behind a
    // field is its depth.
    std::string expected = "Customer0 Order1 Item2 ";

    // Empty on purpose: the checks after the subcases run with the setup as it stands.
    SUBCASE("through the referenced rowsets") {}
    SUBCASE("through the following members when a designer has no rowset") { f.member.position.Clear(); }
    SUBCASE("but not for ever when a chapter refers to its own rowset") {
        f.rowset->SetChild(nullptr);
        expected.clear();
        // A chapter that refers to its own rowset would never end, so the descent stops after 16
        // levels, Customer0 to Customer15.
        for (int level = 0; level < 16; ++level) expected += "Customer" + std::to_string(level) + " ";
    }
    CHECK(f.cursor.OpenDataSource(f.source.Get(), nullptr, &designer) == S_OK);
    ColumnList fields;
    CHECK(f.cursor.BindColumns(fields, true, 0, true) == S_OK);
    CHECK(FieldNames(fields) == expected);
    // The ordinal of Orders, which is the second column of the top rowset.
    CHECK(fields.chapters.front() == 2);
    CHECK(f.cursor.HasChapters());
}

TEST_CASE("after Invalidate every move, fetch and change answers the failure") {
    CursorFixture f;
    f.Open();
    REQUIRE(f.WindowRow() == 1);
    f.cursor.Invalidate(E_ABORT);
    FetchedBlock block;
    // All six calls are made, from left to right, while the list is built, before the first result
    // is checked. None of them may therefore lift the failure for the next.
    for (const HRESULT result :
         {f.cursor.MoveTo(BookmarkFirst, 1), f.cursor.SetPosition(BookmarkLast, 0), f.cursor.FetchBlock(1, block),
          f.Write(NameField, "x"), f.cursor.DeleteRow(), f.cursor.InsertRow(EditKind::NewRow)}) {
        CHECK(result == E_ABORT);
    }
    // Connecting again lifts the failure, and the cursor can move as before.
    CHECK(f.cursor.Reconnect(false) == S_OK);
    CHECK(f.cursor.MoveTo(BookmarkFirst, 1) == S_OK);
}

}  // namespace vtl::test
