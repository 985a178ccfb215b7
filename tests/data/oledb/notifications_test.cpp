/*
 * Checks how a cursor learns of changes made through the rowset, the shared row or the source, and
 * how it passes them to its owner. The usual order of the log is ok, about, notify, did, where the
 * first phases may still refuse and the last two report what is done. If the provider is busy
 * while it notifies, those last two wait in a queue until DrainDeferred delivers them in order.
 * Further tests cover binding again, chapters, and the destruction of the cursor inside a
 * notification.
 */
#include "data/cursor_fixture.h"

namespace vtl::test {

TEST_CASE("a foreign change of a field refreshes the window") {
    CursorFixture f;
    f.Open();
    REQUIRE(f.WindowRow() == 1);
    f.rowset->Write(1, NameField, "Theirs");
    // Row 1 is the window's current row, so its change has the code 21; changes of the rows 70 and
    // 2 below arrive as 14.
    CHECK(f.cursor.Take() == "ok 21 #1 c1, about 21 #1 c1, notify 21 #1 c1, did 21 #1 c1");
    CHECK(f.Text(NameField) == "Theirs");

    f.rowset->Write(70, PriceField, 1.0);
    CHECK(f.cursor.Take("notify") == "notify 14 #70 c2");
    CHECK(f.cursor.HasRows());
    f.rowset->AnnounceRecalculated(2, PriceField);
    CHECK(f.cursor.Take() == "ok 14 #2, about 14 #2, notify 14 #2, did 14 #2");
    // The recalculation of row 2 empties the window, whereas the change of row 70 left the fetched
    // rows in place.
    CHECK_FALSE(f.cursor.HasRows());

    CHECK(f.Write(NoteField, "Ours") == S_OK);
    f.rowset->Write(1, NameField, "Again");
    // With a write of the cursor's own pending on row 1, a foreign change of that row comes as 14
    // instead of 21.
    CHECK(f.cursor.Take("notify") == "notify 14 #1 c1");
    f.cursor.refusals = {CursorCode::FieldChanged};
    CHECK(f.rowset->Write(2, NameField, "No") == DB_E_CANCELED);
}

TEST_CASE("without literal identity a row's handles are compared by the provider") {
    CursorFixture f;
    // Two different handles may now stand for the same row, so comparing their values is not
    // enough. Taking row 1 for another row would show as a 14 instead of the 21 below.
    f.rowset->faults.noLiteralIdentity = true;
    f.Open();
    f.rowset->Write(1, NameField, "Theirs");
    CHECK(f.cursor.Take("notify") == "notify 21 #1 c1");
    f.rowset->Write(2, NameField, "Other");
    CHECK(f.cursor.Take("notify") == "notify 14 #2 c1");
}

TEST_CASE("foreign row changes arrive as their codes") {
    CursorFixture f(9);
    f.Open();
    // The cases share one fixture and build on one another, so their order counts. The insert
    // creates row 10, the move makes it current, and the undo after that removes it, which is why
    // that undo is an 18 with the row while the earlier one is a 28.
    const struct {
        std::function<void()> change;
        const char* reported;
    } cases[] = {
        {[&] { f.rowset->Delete({5}); }, "notify 28"},
        {[&] { f.rowset->UndoAll(); }, "notify 28"},
        {[&] { f.rowset->Insert({}); }, "notify 20"},
        {[&] { f.cursor.SetBatchMode(true), f.member.MoveTo(10); }, "notify 9 #10"},
        {[&] { f.rowset->UndoAll(); }, "notify 18 #10"},
        {[&] {
             // Row 2 is current and gets an 18 of its own; a 28 covers the rest of the same
             // delete.
             f.member.MoveTo(2), f.rowset->Delete({2, 3});
         },
         "notify 9 #2, notify 18 #2, notify 28"},
    };
    for (const auto& each : cases) {
        each.change();
        CHECK(f.cursor.Take("notify") == each.reported);
    }
    f.cursor.refusals = {CursorCode::RowInserting};
    // Insert returns the id of the new row, and 0 when the refusal has kept it from being made.
    CHECK(f.rowset->Insert({}) == 0);
}

TEST_CASE("a busy provider's update is asked about at once, and reported later but before any later change") {
    CursorFixture f;
    f.Open();
    f.cursor.SetBatchMode(true);
    CHECK(f.Write(NameField, "x") == S_OK);
    f.rowset->faults.busyWhileNotifying = true;
    CHECK(f.rowset->CommitAll() == S_OK);
    // The owner is asked while it can still answer, but the notify and did entries wait until the
    // provider can be called again.
    CHECK(f.cursor.Take() == "ok 12 #1, about 12 #1");

    SUBCASE("while the provider stays busy") {
        // The cursor asks to be woken after a pause, in which input is handled.
        f.rowset->faults.busy = true;
        // Queuing the report has already asked for a wake-up, so the count starts afresh before
        // ProcessDeferred runs.
        f.cursor.wakeUps = 0;
        f.cursor.ProcessDeferred();
        // Finding the provider still busy, the cursor asks for the wake-up after a pause, not for
        // an immediate one, which would come round again without end.
        CHECK((f.cursor.wakeUps == 0 && f.cursor.pausedWakeUps == 1));
        f.rowset->faults.busy = false;
        f.cursor.DrainDeferred();
        CHECK(f.cursor.Take() == "notify 12 #1, did 12 #1");
    }
    SUBCASE("with a later change") {
        f.rowset->Write(1, NameField, "y");
        f.cursor.Take();
        // An undo never keeps the provider busy, but its report must not overtake that of the commit.
        CHECK(f.rowset->UndoAll() == S_OK);
        CHECK(f.cursor.Take() == "ok 21 #1, about 21 #1");
        // The reports of the commit and of the undo are both queued; the drain below must deliver
        // them in that order.
        CHECK(f.cursor.DeferredCount() == 2);
        f.rowset->faults.busyWhileNotifying = false;
        f.cursor.DrainDeferred();
        CHECK(f.cursor.Take() == "notify 12 #1, did 12 #1, notify 21 #1, did 21 #1");
    }
    SUBCASE("dropped with the rowset") {
        f.rowset->faults.busyWhileNotifying = false;
        // Invalidate empties the queue, so no late report arrives about a rowset that the cursor
        // has given up.
        f.cursor.Invalidate(E_FAIL);
        f.cursor.DrainDeferred();
        CHECK(f.cursor.Take() == "");
    }
    CHECK(f.cursor.DeferredCount() == 0);
}

TEST_CASE("a delete by another consumer while the provider is busy can be refused, and is reported in order") {
    for (const bool canWake : {true, false}) {
        CAPTURE(canWake);
        CursorFixture f;
        f.Open();
        f.cursor.canWake = canWake;
        // Draining inside the question must neither lose the refusal nor bring reports out of
        // order.
        f.cursor.drainsBeforeOkToDo = true;
        f.rowset->faults.busyWhileNotifying = true;
        f.cursor.refusals = {CursorCode::RowDeleted};
        CHECK(f.rowset->Delete({1}) == DB_E_CANCELED);
        CHECK(f.table->Contains(1));
        // A refused delete ends with the question and leaves nothing in the queue.
        CHECK(f.cursor.Take() == "ok 18 #1");

        f.cursor.refusals.clear();
        CHECK(f.rowset->Delete({1}) == S_OK);
        CHECK(f.cursor.Take() == "ok 18 #1, about 18 #1");
        // Without a way to be woken, the report waits for the next drain rather than being lost.
        CHECK(f.cursor.DeferredCount() == 1);
        f.cursor.DrainDeferred();
        CHECK(f.cursor.Take() == "notify 18 #1, did 18 #1");
        CHECK(f.cursor.DeferredCount() == 0);
    }
}

TEST_CASE("another consumer's delete of the current row names the row, with or without an OKTODO phase") {
    for (const bool noOkToDo : {false, true}) {
        CAPTURE(noOkToDo);
        CursorFixture f(9);
        f.rowset->faults.noOkToDo = noOkToDo;
        f.Open();
        f.member.MoveTo(3);
        f.cursor.Resync();
        f.cursor.log.clear();
        CHECK(f.rowset->Delete({3}) == S_OK);
        // Without the OKTODO phase the about phase is the first that the cursor hears of the
        // delete, and the entries must name row 3 all the same.
        CHECK(f.cursor.Take() == std::string(noOkToDo ? "" : "ok 18 #3, ") + "about 18 #3, notify 18 #3, did 18 #3");
        CHECK(f.Position() == 4);
    }
}

TEST_CASE("a changed rowset or member is bound again") {
    CursorFixture f;
    f.Open();
    // Plays the owner that reconnects as soon as it hears of the change, so the cursor is bound
    // again inside the notification.
    f.cursor.onNotify = [&](CursorCode code) {
        if (code == CursorCode::RowsetChanged) f.cursor.Reconnect(false);
    };
    const auto replacement = MakeCom<MemoryRowset>(MakeNumberedTable(3));
    const MemoryMember former = f.member;
    f.source->SetMember(L"Main", replacement);

    f.rowset->AnnounceRowsetChanged();
    CHECK(f.cursor.Take() == "notify 24");
    // The source already offers the replacement, but a change announced by the rowset binds the
    // cursor to the same rowset again. It takes the source's announcement to make it fetch the
    // member anew.
    CHECK(f.cursor.Rowset() == f.rowset.Get());
    f.source->AnnounceMemberChanged(L"Other");
    CHECK(f.cursor.Take() == "");
    f.source->AnnounceMemberChanged(L"");
    CHECK(f.cursor.Take() == "notify 24");
    CHECK(f.cursor.Rowset() == replacement.Get());
    // Binding again must not leave the earlier listener behind, or later announcements would
    // arrive twice.
    CHECK(f.source->ListenerCount() == 1);
}

TEST_CASE("the cursor follows the chapter of the shared row, and ignores other chapters") {
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Item"}});
    // The rows 1 and 2 belong to chapter 1, the rows 3 and 4 to chapter 2.
    for (const HCHAPTER chapter : {1, 1, 2, 2}) table->Add({"item"}, chapter);
    CursorFixture f(table);
    f.member.MoveTo(2, 1);
    f.Open();
    REQUIRE(f.WindowRow() == 2);
    // Row 2 is the second of its chapter, so two steps back pass its beginning, which is also
    // answered with DB_S_ENDOFROWSET.
    CHECK(f.cursor.MoveTo(BookmarkCurrent, -2) == DB_S_ENDOFROWSET);
    f.rowset->Write(4, 0, "elsewhere");
    CHECK(f.cursor.Take() == "");

    // Names a chapter but no row. The cursor reports the new chapter's change first, and then its
    // first row, 3.
    f.member.MoveTo(0, 2);
    CHECK(f.cursor.Take("notify") == "notify 13, notify 9 #3");
    CHECK(f.cursor.MoveTo(BookmarkFirst, 1) == S_OK);
    CHECK(f.WindowRow() == 3);
}

TEST_CASE("a handler may destroy the cursor inside any notification") {
    const std::function<void(CursorFixture&, DataCursor&)> triggers[] = {
        [](CursorFixture& f, DataCursor&) { f.member.MoveTo(2); },
        [](CursorFixture& f, DataCursor&) { f.rowset->Write(1, NameField, "x"); },
        [](CursorFixture& f, DataCursor&) {
            f.rowset->Delete({1, 2});
        },
        [](CursorFixture& f, DataCursor&) { f.rowset->AnnounceRowsetChanged(); },
        [](CursorFixture& f, DataCursor&) { f.source->AnnounceMemberChanged(L""); },
        [](CursorFixture&, DataCursor& cursor) { static_cast<void>(cursor.DeleteRow()); },
        [](CursorFixture&, DataCursor& cursor) { cursor.Reopen(nullptr); },
        [](CursorFixture&, DataCursor& cursor) {
            CHECK(cursor.InsertRow(EditKind::NewRow) == S_OK);
            cursor.Update(EditKind::NewRow, false);
        },
    };
    for (const auto& trigger : triggers) {
        CAPTURE(&trigger - triggers);
        CursorFixture f(9);
        // Made by Create and not on the stack, because the handler ends its life with Destroy.
        auto* cursor = DataCursor::Create<RecordingCursor>();
        // Expires when the cursor is really gone. A call that is still running may keep the cursor
        // alive, but must have let go by the time the trigger returns.
        const std::weak_ptr watch = cursor->KeepAlive();
        cursor->OpenDataSource(f.source.Get(), nullptr, nullptr);
        // Done before the handler is set, so that the reports of opening do not destroy the cursor
        // ahead of the trigger.
        cursor->SyncFromRowPosition();
        cursor->onNotify = [cursor](CursorCode code) {
            // Closing is left out, so that the handler does not call Destroy again while the
            // cursor closes.
            if (code != CursorCode::Closing) cursor->Destroy();
        };
        trigger(f, *cursor);
        CHECK(watch.expired());
    }
}

}  // namespace vtl::test
