/*
 * Drives edits through a RecordingCursor into a MemoryRowset and checks what the provider is asked
 * to do and what the owner hears of it. A test opens a CursorFixture, writes, inserts, deletes or
 * commits, and compares the cursor's log, the rowset's changeCalls and the table. Since Take
 * empties the log, an expectation covers what happened after the previous Take, so the order of
 * the steps matters. Faults on the rowset and refusals on the cursor are set between steps to
 * reach the failure paths. With subcases, doctest runs the test again from its first line, so each
 * gets a fresh fixture.
 */
#include "data/cursor_fixture.h"
#include "data/oledb/source_interfaces.h"

namespace vtl::test {

TEST_CASE("two writes and a move commit the row once") {
    CursorFixture f;
    f.Open();
    CHECK(f.Write(NameField, "Pear") == S_OK);
    CHECK(f.Write(PriceField, "7") == S_OK);
    // The cursor's own writes to a buffering rowset are silent; the questions and reports come
    // with the commit.
    CHECK(f.cursor.Take() == "");

    SUBCASE("immediately") {
        CHECK(f.cursor.SetPosition(BookmarkCurrent, 1) == S_OK);
        // Two SetData but one Update: the move commits both fields together.
        CHECK(f.rowset->changeCalls == Log{"SetData", "SetData", "Update"});
        // The move is asked about first (ok 27). Then the commit of row 1 runs through its four
        // phases, and after that comes the arrival on row 2. A commit reported after the arrival
        // would name a row that is no longer current.
        CHECK(f.cursor.Take() == "ok 27, ok 12 #1, about 12 #1, notify 12 #1, did 12 #1, notify 9 #2, did 9 #2");
        CHECK(f.Text(NameField) == "Pear");
    }
    // In batch mode Update still tells the owner, but no "Update" reaches the rowset, not even at
    // the move that follows. Both writes stay pending for the source to commit.
    SUBCASE("or leave that to the source in batch mode") {
        f.cursor.SetBatchMode(true);
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == S_OK);
        CHECK(f.cursor.Take() == "notify 12 #1");
        CHECK(f.cursor.SetPosition(BookmarkCurrent, 1) == S_OK);
        CHECK(f.rowset->changeCalls == Log{"SetData", "SetData"});
    }
    SUBCASE("unless the owner refuses, which vetoes no later change") {
        f.cursor.refusals = {CursorCode::RowCommitted};
        CHECK(f.cursor.SetPosition(BookmarkCurrent, 1) == DB_E_CANCELED);
        // Row 50 is deleted while the refusal of commits is still set. The call would fail if the
        // veto of row 1's commit had been remembered for the next change.
        CHECK(f.rowset->Delete({50}) == S_OK);
        // The refused commit left the written name pending, so it can still be undone, and the
        // field reads "Row 1" again.
        CHECK(f.cursor.UndoRowChanges() == S_OK);
        CHECK(f.Text(NameField) == "Row 1");
    }
}

TEST_CASE("a written text becomes the column's type without losing digits") {
    const auto table =
        std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Small", DBTYPE_I4}, {L"Big", DBTYPE_I8}});
    table->Add({});
    CursorFixture f(table);
    f.Open();
    Variant value = "12";
    CHECK(f.cursor.SetValueByName("Small", value) == S_OK);
    // SetValueByName takes the variant by reference and leaves the converted value in it: the text
    // "12" comes back as a VT_I4.
    CHECK(value.vt == VT_I4);
    // The number is 2^53 + 1, the first whole number that a double cannot hold. A conversion by
    // way of double would store 9007199254740992.
    CHECK(f.Write(1, "9007199254740993") == S_OK);
    CHECK(table->Get(1, 1).llVal == 9007199254740993);
    CHECK(f.Write(0, "twelve") == DB_E_ERRORSOCCURRED);
    // The table has the columns 0 and 1, so 2 is just past the end.
    CHECK(f.Write(2, 1) == E_FAIL);
    // Offsets count from outside the rows: BookmarkFirst with 1 is the first row and BookmarkLast
    // with -1 the last. BookmarkLast with 0 therefore lies past the end, where there is no row to
    // write to.
    f.cursor.SetPosition(BookmarkLast, 0);
    CHECK(f.Write(0, 1) == E_FAIL);
}

TEST_CASE("rowsets that cannot buffer or cannot change") {
    CursorFixture direct(9, {.updateMode = UpdateMode::WriteThrough, .sortColumn = NameField});
    direct.Open();
    CHECK(direct.cursor.IsWriteThrough());
    // Sorted by name, "Row 55" belongs between "Row 5" and "Row 6", so the write takes row 1 away
    // from its place. The log has a 28 for that, ahead of the 12 that belongs to the Update.
    CHECK(direct.Write(NameField, "Row 55") == S_OK);
    CHECK(direct.cursor.Update(EditKind::CurrentRow, false) == S_OK);
    CHECK(direct.cursor.Take() == "notify 28, notify 12 #1");

    CursorFixture readOnly(9, {.updateMode = UpdateMode::ReadOnly});
    readOnly.Open();
    CHECK_FALSE(readOnly.cursor.IsUpdatable());
    // Without the provider's interface for changes, both a write and a delete answer
    // E_NOINTERFACE.
    CHECK(readOnly.Write(NameField, "x") == E_NOINTERFACE);
    CHECK(readOnly.cursor.DeleteRow() == E_NOINTERFACE);
}

TEST_CASE("a new row is out of reach until it is committed, and then the old row is current again") {
    // The sort order decides where the committed row lands: "Zebra" goes behind "Row 9", and "Row
    // 55" between "Row 5" and "Row 6".
    CursorFixture f(9, {.sortColumn = NameField});
    f.Open();
    // The shared row goes to 3 while the window stays on 1, so the checks below can tell the two
    // positions apart.
    f.member.MoveTo(3);
    f.cursor.log.clear();
    CHECK(f.cursor.InsertRow(EditKind::NewRow) == S_OK);
    // Ordinals count from 1, so the values are those of IdField and NoteField. The table holds the
    // ids 1 to 9, and the new row gets 10.
    CHECK(f.cursor.Take() == "ok 19, value 1=10, value 4=none");
    // A second new row is refused as long as the first is pending.
    CHECK(f.cursor.InsertRow(EditKind::NewRow) == E_FAIL);
    CHECK(f.member.CurrentId() == 10);
    // The shared position is already on the pending row 10, but the cursor goes on answering 3,
    // the row to which it will return.
    CHECK(f.Position() == 3);
    CHECK(f.WindowRow() == 1);
    CHECK(f.cursor.Window().TotalRows() == 9);
    CHECK(f.cursor.FetchAt(f.Row(9), 1) == DB_S_ENDOFROWSET);

    SUBCASE("it lands last") {
        CHECK(f.Write(NameField, "Zebra") == S_OK);
        CHECK(f.cursor.Update(EditKind::NewRow, false) == S_OK);
        CHECK(f.cursor.Take() == "ok 20, notify 20, did 20 #10");
    }
    SUBCASE("it is sorted into the middle") {
        CHECK(f.Write(NameField, "Row 55") == S_OK);
        CHECK(f.cursor.Update(EditKind::NewRow, false) == S_OK);
        // Landing in the middle shifts the rows behind it, so a 28 follows the 20. The row that
        // landed last needed no such report.
        CHECK(f.cursor.Take("notify") == "notify 20, notify 28");
    }
    SUBCASE("it is cancelled, also after a reconnection") {
        // The pending insert must outlive the reconnection, or CancelUpdate would find nothing to
        // cancel and row 10 would stay in the table. The second CancelUpdate answers false because
        // the first one ended the insert.
        f.cursor.Reconnect(false);
        CHECK(f.cursor.CancelUpdate());
        CHECK(f.cursor.Take("notify") == "notify 25");
        CHECK_FALSE(f.table->Contains(10));
        CHECK_FALSE(f.cursor.CancelUpdate());
    }
    // Checked after each subcase: whether the insert is committed or cancelled, the shared
    // position goes back to row 3.
    CHECK(f.member.CurrentId() == 3);
}

TEST_CASE("a new row stays out of reach with providers that give it no bookmark or no literal identity") {
    const RowsetFaults providers[] = {{.noPendingBookmark = true}, {.noLiteralIdentity = true}};
    for (const RowsetFaults& provider : providers) {
        // The difference of the pointers is the index of the case, which doctest prints when a
        // check fails.
        CAPTURE(&provider - providers);
        CursorFixture f(9);
        // Set before Open, so that the cursor meets the provider's shortcomings from the start.
        f.rowset->faults = provider;
        f.Open();
        REQUIRE(f.cursor.InsertRow(EditKind::NewRow) == S_OK);
        CHECK(f.cursor.FetchAt(f.Row(9), 1) == DB_S_ENDOFROWSET);
        // Nor does it slip into a block that the window fetches.
        f.cursor.FlushWindow();
        // The window was emptied while row 10 is pending, so the steps from 8 to 9 and on to the
        // end read newly fetched blocks. Had row 10 got into one, the last step would succeed.
        CHECK(f.cursor.MoveTo(f.Row(8), 0) == S_OK);
        CHECK(f.cursor.MoveTo(BookmarkCurrent, 1) == S_OK);
        CHECK(f.cursor.MoveTo(BookmarkCurrent, 1) == DB_S_ENDOFROWSET);
        CHECK(f.Write(NameField, "Zebra") == S_OK);
        CHECK(f.cursor.Update(EditKind::NewRow, false) == S_OK);
        // The same step from row 9 answered the end of the rowset before the commit; now it
        // reaches row 10.
        CHECK(f.cursor.FetchAt(f.Row(9), 1) == S_OK);
        CHECK(TextOf(f.table->Get(10, NameField)) == "Zebra");
    }
}

TEST_CASE("an insert is taken back when another consumer keeps the current row") {
    // Leaves out DBPROPVAL_UP_DELETE, so a record that was written through at once cannot be
    // removed again.
    constexpr LONG NoDelete = DBPROPVAL_UP_CHANGE | DBPROPVAL_UP_INSERT;
    const struct {
        RowsetOptions options;
        // The rows expected in the table afterwards: 9 when the insert was taken back, 10 when the
        // blank record remains.
        size_t rows;
    } cases[] = {
        {{.updateMode = UpdateMode::Buffered}, 9},
        {{.updateMode = UpdateMode::WriteThrough}, 9},
        // A blank record that cannot be taken back is shown all the same.
        {{.updateMode = UpdateMode::WriteThrough, .updatability = NoDelete}, 10},
    };
    for (const auto& each : cases) {
        CAPTURE(&each - cases);
        CursorFixture f(9, each.options);
        f.Open();
        RecordingCursor other;
        other.OpenDataSource(f.source.Get(), nullptr, nullptr);
        // The second cursor shares the current row through the same source. Its refusal keeps the
        // shared position from moving to the new row, so the insert has to be given up after it
        // has begun.
        other.refusals = {CursorCode::LeavingRow};
        CHECK(f.cursor.InsertRow(EditKind::NewRow) == DB_E_CANCELED);
        CHECK(f.table->Rows().size() == each.rows);
        CHECK(f.cursor.Take("notify") == "notify 28");
        other.OpenDataSource(nullptr, nullptr, nullptr);
    }
}

TEST_CASE("after a delete its neighbours stand in for the row") {
    // For a deleted row: the shared current row afterwards, the window's row, and the row one step
    // before the deleted one's bookmark. Deleting 5 makes 6 current and leaves the window on 4.
    // After 9 nothing follows, so both are 8. Before 1 there is nothing, so both are 2, and the
    // step back finds no row, which is 0.
    const struct { int deleted, current, window, before; } cases[] = {{5, 6, 4, 4}, {9, 8, 8, 8}, {1, 2, 2, 0}};
    // The outcome must be the same whether the cursor deletes the row or another consumer does.
    for (const bool own : {true, false}) {
        for (const auto& expected : cases) {
            CAPTURE(own);
            CAPTURE(expected.deleted);
            CursorFixture f(9);
            f.Open();
            f.member.MoveTo(expected.deleted);
            // Brings the window to the shared row; without it the window would still be on the row
            // that Open left.
            f.cursor.Resync();
            REQUIRE(f.WindowRow() == expected.deleted);
            f.cursor.log.clear();
            CHECK((own ? f.cursor.DeleteRow() : f.rowset->Delete({expected.deleted})) == S_OK);
            CHECK(f.cursor.Take("notify") == "notify 18 #" + std::to_string(expected.deleted));
            CHECK(f.Position() == expected.current);
            CHECK(f.WindowRow() == expected.window);
            // The bookmark of a deleted row still serves as a starting point: one back from 5 is
            // 4. The result is not checked, since the step back from 1 finds no row.
            f.cursor.MoveTo(f.Row(expected.deleted), -1);
            CHECK(f.WindowRow() == expected.before);
        }
    }
}

TEST_CASE("a delete that is refused or cannot be committed leaves the row") {
    CursorFixture f;
    f.Open();
    RcString text;
    short code = 0;
    CHECK(f.cursor.GetErrorInfo(text, code) == E_FAIL);

    SUBCASE("refused") {
        f.cursor.refusals = {CursorCode::RowDeleted};
        CHECK(f.cursor.DeleteRow() == E_FAIL);
    }
    SUBCASE("not committed") {
        // Of the two records the cursor's account is the last, with the text "The row has orders"
        // and the code 547.
        f.rowset->faults.updateErrors = {{L"Update failed", 1}, {L"The row has orders", 547}};
        CHECK(f.cursor.DeleteRow() == DB_E_ERRORSOCCURRED);
        // A delete that cannot be committed is undone at once, which is why the row is still
        // current at the end of the test.
        CHECK(f.rowset->changeCalls == Log{"DeleteRows", "Update", "Undo"});
        CHECK(f.cursor.GetErrorInfo(text, code) == S_OK);
        CHECK((text == "The row has orders" && code == 547));
        // A change that succeeds discards the account of the earlier failure.
        CHECK(f.Write(NameField, "x") == S_OK);
        CHECK(f.cursor.GetErrorInfo(text, code) == E_FAIL);
    }
    CHECK(f.Position() == 1);
    // No notify entry since Open: the owner must not be told of a delete that did not take place.
    CHECK(f.cursor.Take("notify") == "");
}

/// The pending status of a row of the rowset.
DBPENDINGSTATUS PendingStatusOf(MemoryRowset& rowset, int id) {
    const HROW row = rowset.Acquire(id);
    // Starts as a status that no test expects, so a call that fills in nothing cannot pass for a
    // result.
    DBPENDINGSTATUS status = DBPENDINGSTATUS_INVALIDROW;
    CHECK(SUCCEEDED(rowset.GetRowStatus(DB_NULL_HCHAPTER, 1, &row, &status)));
    // Acquire hands out a row handle, and the fixture demands at its end that the provider has got
    // back all of them.
    rowset.ReleaseRows(1, &row, nullptr, nullptr, nullptr);
    return status;
}

TEST_CASE("a change that the owner refused never reaches the provider, whether or not it asks") {
    // The first provider asks and accepts a refusal, the second asks but cannot be denied, the
    // third has no OKTODO phase. With the last two, the cursor has to ask its owner before it
    // calls the provider.
    const RowsetFaults providers[] = {{}, {.cantDeny = true}, {.noOkToDo = true}};
    for (const RowsetFaults& provider : providers) {
        CAPTURE(&provider - providers);
        CursorFixture f(9);
        f.rowset->faults = provider;
        f.Open();
        f.cursor.refusals = {CursorCode::RowDeleted, CursorCode::RowCommitted, CursorCode::RowInserted};
        CHECK(f.cursor.DeleteRow() == E_FAIL);
        CHECK(f.Write(NameField, "Refused") == S_OK);
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == E_FAIL);
        // Neither DeleteRows nor Update was called, so the refusals were heeded before the
        // provider was involved.
        CHECK(f.rowset->changeCalls == Log{"SetData"});
        CHECK(f.table->Contains(1));
        CHECK(PendingStatusOf(*f.rowset, 1) == DBPENDINGSTATUS_CHANGED);
        CHECK(f.cursor.Take("notify") == "");

        // Another consumer moves on, which cannot be refused: the change stays pending, and the user hears of it.
        f.member.position->Point().manner.cantDeny = true;
        CHECK(f.member.MoveTo(2) == S_OK);
        CHECK(f.cursor.Take("lost") == "lost change");
        // A later commit of another row leaves it behind.
        f.cursor.refusals.clear();
        CHECK(f.Write(NameField, "Accepted") == S_OK);
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == S_OK);
        // Row 1 stays pending although nothing is refused any more, because this commit is for row
        // 2, the current one.
        CHECK(PendingStatusOf(*f.rowset, 1) == DBPENDINGSTATUS_CHANGED);
        CHECK(PendingStatusOf(*f.rowset, 2) == DBPENDINGSTATUS_UNCHANGED);
    }
}

TEST_CASE("a commit without a current row leaves out the rows whose commit the owner refused") {
    const RowsetFaults providers[] = {{}, {.cantDeny = true}, {.noOkToDo = true}, {.noLiteralIdentity = true}};
    for (const RowsetFaults& provider : providers) {
        CAPTURE(&provider - providers);
        CursorFixture f(9);
        f.rowset->faults = provider;
        f.Open();
        f.cursor.refusals = {CursorCode::RowCommitted};
        CHECK(f.Write(NameField, "Refused") == S_OK);
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == E_FAIL);
        // Another consumer leaves the row for none, which cannot be refused, and changes another row.
        f.member.position->Point().manner.cantDeny = true;
        CHECK(f.member.MoveTo(0) == S_OK);
        CHECK(f.cursor.Take("lost") == "lost change");
        f.cursor.refusals.clear();
        // Written through the rowset, so this change did not pass through the cursor, and its
        // owner has refused nothing about row 2.
        CHECK(f.rowset->Write(2, NameField, Variant("Other")) == S_OK);
        CHECK(PendingStatusOf(*f.rowset, 2) == DBPENDINGSTATUS_CHANGED);

        // With no current row, Update turns to the pending rows of the rowset. Row 2 is stored,
        // while row 1 is passed over because its commit was refused earlier.
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == S_OK);
        CHECK(PendingStatusOf(*f.rowset, 1) == DBPENDINGSTATUS_CHANGED);
        CHECK(PendingStatusOf(*f.rowset, 2) == DBPENDINGSTATUS_UNCHANGED);
        // Once the owner lets it go, the row's change is stored too.
        CHECK(f.member.MoveTo(1) == S_OK);
        CHECK(f.cursor.Update(EditKind::CurrentRow, false) == S_OK);
        CHECK(PendingStatusOf(*f.rowset, 1) == DBPENDINGSTATUS_UNCHANGED);
        CHECK(TextOf(f.table->Get(1, NameField)) == "Refused");
    }
}

TEST_CASE("a delete whose commit fails and cannot be undone is shown gone, and reported as failed") {
    // A trial run that finds out which call to the provider is the Undo. Logging begins after
    // Open, so the number is the calls made before it, plus the entry's index, plus 1. With 40
    // earlier calls and "Undo" as the third entry that is 40 + 2 + 1 = 43.
    const auto undoCall = [] {
        CursorFixture f;
        f.Open();
        f.rowset->faults.updateErrors = {{L"Update failed", 1}};
        f.rowset->failing->logging = true;
        const int before = f.rowset->failing->calls;
        CHECK(f.cursor.DeleteRow() == DB_E_ERRORSOCCURRED);
        const auto& log = f.rowset->failing->log;
        return before + static_cast<int>(std::ranges::find(log, std::string("Undo")) - log.begin()) + 1;
    }();
    // This run must repeat the trial's setup exactly, or the counted call would be some other than
    // Undo.
    CursorFixture f;
    f.Open();
    f.rowset->faults.updateErrors = {{L"Update failed", 1}};
    f.rowset->failing->failingCall = undoCall;
    CHECK(f.cursor.DeleteRow() == DB_E_ERRORSOCCURRED);
    CHECK(f.rowset->failing->failedCall == "Undo");
    // Neither committed nor undone, the delete stays pending at the provider. The cursor therefore
    // treats the row as gone and reports it, though DeleteRow itself returns the failure.
    CHECK(PendingStatusOf(*f.rowset, 1) == DBPENDINGSTATUS_DELETED);
    CHECK(f.cursor.Take("notify") == "notify 18 #1");
}

TEST_CASE("the account of a failure is never that of an earlier one") {
    CursorFixture f;
    f.Open();
    f.rowset->faults.updateErrors = {{L"The row has orders", 547}};
    CHECK(f.Write(NameField, "x") == S_OK);
    CHECK(f.cursor.Update(EditKind::CurrentRow, false) == DB_E_ERRORSOCCURRED);
    RcString text;
    short code = 0;
    CHECK(f.cursor.GetErrorInfo(text, code) == S_OK);
    CHECK(text == "The row has orders");
    // The provider refuses the text without an account of its own.
    CHECK(FAILED(f.Write(PriceField, "not a number")));
    // A new failure without an account must clear the old one, or this would still answer "The row
    // has orders".
    CHECK(f.cursor.GetErrorInfo(text, code) == E_FAIL);
}

TEST_CASE("a source can mark an error as its own, and the error object stays for the caller") {
    // Attached to an error record, it lets a source flag the error as its own by answering 1.
    struct Mark final : ComObject<CustomErrorInterface> {
        STDMETHODIMP GetFlag(LONG* flag) override {
            *flag = 1;
            return S_OK;
        }
    };
    CursorFixture f;
    f.Open();
    RaiseProviderError(E_FAIL, {{L"Cancelled by the application", 0, MakeCom<Mark>()}});
    RcString text;
    short code = 0;
    // S_FALSE instead of S_OK is how the caller learns that the error carries the mark.
    CHECK(f.cursor.GetErrorInfo(text, code) == S_FALSE);
    InterfacePtr<IErrorInfo> error;
    // This is the system's function, which hands over the thread's error object. S_OK shows that
    // the object is still there after the cursor has read it.
    CHECK(GetErrorInfo(0, error.Put()) == S_OK);
}

}  // namespace vtl::test
