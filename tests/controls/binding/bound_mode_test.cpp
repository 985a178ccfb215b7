/*
 * Binds a list control to an OLE DB source held in memory and checks what reaches the screen, the
 * rowset and the owner's events when one side changes. Most steps go through `ListFixture` as a
 * program or a user would take them; some cases reach the control's C++ objects to watch the
 * binding and the cursor. Several cases act inside UnboundColumnFetch, which fires while rows are
 * being read, when changes to the data are refused with a message box. The list does part of its
 * work on posted messages, so many checks must wait for `Settle` or `Pump`. Visible rows count
 * from 0 and Ids from 1.
 */
#include <doctest.h>

#include "controls/binding/data_binding.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/binding/event_guards.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/automation/auto_object.h"
#include "grid/api/codes.h"
#include "grid/api/grid_messages.h"
#include "grid/api/owner_requests.h"
#include "resources/events.h"
#include "served_list.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

MemoryRowset& RowsetOf(const ListFixture& list) { return *list.source->Member()->rowset; }

// Shows the first column of each visible row, with a space after each: "1 2 " for two rows and an
// empty string for none.
std::string RowsInView(const ListFixture& list) {
    std::string ids;
    for (int row = 0; row < list.Get("VisibleRows").Int(); ++row) ids += list.CellText(row, 0) + " ";
    return ids;
}

/// The first column shows the Id, and the second is unbound.
void AddUnboundColumn(const ListFixture& list) {
    list.Put("Columns(0).DataField", "Id");
    list.Put("Columns(1).Caption", "Twice");
    // Keeps this layout through the binding that follows. Otherwise binding would make the columns
    // from the fields.
    list.Call("HoldFields");
}

TEST_CASE("bound: an event of a data operation is fired inside its guard, which refuses what the handler tries") {
    ListFixture list;
    // Holds the object while the plain pointer taken from it below is in use.
    const auto object = AutoObject::From(list.As<IDispatch>().Get());
    auto* const control = dynamic_cast<BoundControl*>(object.Get());
    REQUIRE(control);
    short cancel = 0;
    // Without a cursor there is nothing to guard.
    CHECK(control->FireCursorEvent(change_event::BeforeColumnUpdate, {&cancel}) == S_OK);

    list.Bind(5);
    list.Settle();
    const MemoryMember& member = *list.source->Member();
    std::vector<std::string> tried;
    // The handler tries to move the shared row position, which the guard must refuse while the
    // event is running.
    list.events.On("UnboundColumnFetch",
                   [&](const EventCall&) { tried.push_back(member.MoveTo(3) == S_OK ? "moved" : "move refused"); });
    {
        // Collects the message boxes of this block, so that the refusal can be counted and its
        // text read.
        const ExpectedDialogs dialogs;
        Variant row(1);
        Variant value;
        CHECK(control->FireCursorEvent(event::UnboundColumnFetch.dispid, {&row, short{0}, &value}) == S_OK);
        REQUIRE(dialogs.shown.size() == 1);
        CHECK(dialogs.shown[0].text.starts_with("Operation is invalid within the event Control1_UnboundColumnFetch"));
    }
    // One entry shows that the handler ran once. The same move succeeds right after, since the
    // guard ends with the event.
    CHECK(tried == std::vector<std::string>{"move refused"});
    CHECK(member.MoveTo(3) == S_OK);

    // The check of a cell's new text passes its guard and reaches the events, which declare no such member; an
    // event without a guard is not fired at all.
    CHECK(control->FireCursorEvent(change_event::BeforeColumnUpdate, {&cancel}) == DISP_E_MEMBERNOTFOUND);
    CHECK(control->FireCursorEvent(9) == E_FAIL);
}

TEST_CASE("bound: the cursor's row-change state is set and read, and a rebind clears it") {
    ListFixture list;
    const auto object = AutoObject::From(list.As<IDispatch>().Get());
    auto* const control = dynamic_cast<BoundControl*>(object.Get());
    REQUIRE(control);
    DataBinding& binding = control->Binding();
    constexpr std::int8_t Query = DataBinding::QueryRowChangeState;
    std::uint32_t whileFiring = 0;
    list.events.On("RowSourceChanged", [&](const EventCall&) { whileFiring = binding.ExchangeFlag23(Query); });
    // A call returns the state from before it. Setting 7 therefore returns 0, and the queries
    // after it return 1, because the state is kept as a switch and not as the number given. Two
    // queries in a row show that asking changes nothing, and the call with 0 still returns the old
    // 1.
    CHECK(binding.ExchangeFlag23(Query) == 0);
    CHECK(binding.ExchangeFlag23(7) == 0);
    CHECK(binding.ExchangeFlag23(Query) == 1);
    CHECK(binding.ExchangeFlag23(Query) == 1);
    CHECK(binding.ExchangeFlag23(0) == 1);
    CHECK(binding.ExchangeFlag23(-1) == 0);
    list.Bind(5);
    // While RowSourceChanged is being fired, the answer carries this further bit.
    CHECK((whileFiring & 0x100) != 0);
    CHECK(binding.ExchangeFlag23(Query) == 0);
}

TEST_CASE("bound: columns are made from the fields, and formatted by their types") {
    const auto table = std::make_shared<MemoryTable>(
        std::vector<TableColumn>{{L"Cost", DBTYPE_CY}, {L"Paid", DBTYPE_BOOL}, {L"Text"}, {L"N", DBTYPE_I2}});
    // A CY counts ten-thousandths, so 12'500 is 1.25.
    table->Add({Variant(CY{.int64 = 12'500}), true, "abc", short{7}});
    ListFixture list;
    // No layout is held here, so the four fields become four columns.
    list.Bind(table);
    REQUIRE(list.Get("Columns.Count") == 4);
    CHECK(list.events.Named("RowSourceChanged").size() == 1);
    CHECK(list.Get("Columns(0).Caption") == "Cost");
    CHECK(list.Get("Columns(0).NumberFormat") == "Currency");
    CHECK(list.CellText(0, 1) == "Yes");
    // Both are held to twenty characters.
    CHECK(list.Get("Columns(0).Width") == list.Get("Columns(2).Width"));
    // A two-byte integer needs few digits, so its column comes out less than half as wide.
    CHECK(list.Get("Columns(3).Width").Number() < list.Get("Columns(0).Width").Number() / 2);

    // Taking the source away must also release the accessors that the list made on the rowset; one
    // left over would show in the count.
    list.Put("RowSource", static_cast<IUnknown*>(nullptr));
    CHECK(list.Get("VisibleRows") == 0);
    CHECK(RowsetOf(list).AccessorCount() == 0);
}

TEST_CASE("bound: a number format needs the container's service, or a FormatText handler") {
    // Without the container's service, a named format leaves the plain text: row 1 shows its Id,
    // 2.
    ListFixture list({.hasFormatService = false});
    list.Bind(3);
    list.Put("Columns(0).NumberFormat", "Percent");
    CHECK(list.CellText(1, 0) == "2");
    list.Put("Columns(0).NumberFormat", "External Editor");
    CHECK(list.CellText(1, 0) == "2");

    // The name of the format is matched without regard to case. Until a handler is attached, the
    // plain text still shows.
    list.Put("Columns(0).NumberFormat", "formattext EVENT");
    CHECK(list.CellText(1, 0) == "2");
    // The arguments used are the column, the value and the row's bookmark. Row 2 of column 0 gives
    // "0:3@3"; the Empty in row 0 of column 1 gives "1:@1", with nothing between the colon and the
    // sign.
    list.events.On("FormatText", [](const EventCall& call) {
        call.Set("Value", call[0].Text() + ":" + call[1].Text() + "@" + call[2].Text());
    });
    CHECK(list.CellText(2, 0) == "0:3@3");
    // A pending Empty is the application's to format too.
    list.Put("Columns(1).NumberFormat", "FormatText Event");
    list.Put("Row", 0);
    list.Put("Columns(1).Value", Variant());
    CHECK(list.CellText(0, 1) == "1:@1");
}

TEST_CASE("bound: the container formats a pending Empty as it formats any other value") {
    ListFixture list;
    list.Bind(3);
    // The four sections are for positive numbers, negative numbers, zero and no value. Empty must
    // take the fourth and not be turned into 0, which would take the third.
    list.Put("Columns(1).NumberFormat", "0.00;-0.00;\"zero\";\"none\"");
    list.Put("Row", 0);
    list.Put("Columns(1).Value", Variant());
    CHECK(list.CellText(0, 1) == "none");
    list.Put("Columns(1).Value", Variant(0));
    CHECK(list.CellText(0, 1) == "zero");
}

TEST_CASE("bound: the list follows the changes of another consumer") {
    ListFixture list;
    list.Bind(MakeNumberedTable(4), {.updateMode = UpdateMode::WriteThrough});
    MemoryRowset& rowset = RowsetOf(list);
    // Settles before it compares, because the list may take up a notification later than the call
    // that caused it.
    const auto expect = [&](HRESULT change, const std::string& rows) {
        CHECK(change == S_OK);
        list.Settle();
        CHECK(RowsInView(list) == rows);
    };
    for (const int id : {1, 3}) {
        expect(rowset.Write(id, 1, "Changed"), "1 2 3 4 ");
        CHECK(list.CellText(id - 1, 1) == "Changed");
    }
    // `Insert` returns the new row's number, so the comparison turns it into a result that
    // `expect` can check.
    expect(rowset.Insert({5, "Row 5", 2.5, ""}) == 5 ? S_OK : E_FAIL, "1 2 3 4 5 ");
    expect(rowset.Delete({2}), "1 3 4 5 ");
    // Makes row 4 current first, so that the deletion takes away the row that the position stands
    // on. The same is then done with the first row. After that the list is emptied and must still
    // take a new row.
    list.source->Member()->MoveTo(4);
    expect(rowset.Delete({4}), "1 3 5 ");
    list.source->Member()->MoveTo(1);
    expect(rowset.Delete({1}), "3 5 ");
    expect(rowset.Delete({3, 5}), "");
    expect(rowset.Insert({6, "Row 6", 3.0, ""}) == 6 ? S_OK : E_FAIL, "6 ");

    // From here on `rowset` is no longer the list's: the source has a new member, and the list
    // reads it on the announcement.
    list.source->SetMember(L"", MakeNumberedTable(2));
    list.source->AnnounceMemberChanged(L"");
    expect(S_OK, "1 2 ");
}

TEST_CASE("bound: a delete that waits for a busy provider lets input through, and reaches the list afterwards") {
    ListFixture list;
    list.Bind(9);
    MemoryRowset& rowset = RowsetOf(list);
    // The deleted row is to be the current one.
    list.source->Member()->MoveTo(2);
    list.Settle();
    rowset.faults.busyWhileNotifying = true;
    REQUIRE(rowset.Delete({2}) == S_OK);
    // The provider stays busy, as inside a call of its own that runs a message box's loop: the queue must empty
    // all the same, so that the box can be answered.
    rowset.faults.busy = true;
    int dispatched = 0;
    // The bound of 1000 catches a list that posts itself a new message each time the provider is
    // busy: its queue would never run empty, and an unbounded loop would hang.
    for (MSG message; dispatched < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++dispatched) {
        DispatchMessageA(&message);
    }
    CHECK(dispatched < 1000);

    rowset.faults.busy = false;
    // The list may try again after a delay, so this waits in steps of 10 ms, at most 100 of them,
    // and stops as soon as the rows are right.
    for (int wait = 0; wait < 100 && RowsInView(list) != "1 3 4 5 6 7 8 9 "; ++wait) {
        Sleep(10);
        list.Settle();
    }
    CHECK(RowsInView(list) == "1 3 4 5 6 7 8 9 ");
}

TEST_CASE("bound: the list follows a change of order that comes after one that it was closed for") {
    ListFixture list;
    list.Bind(9);
    MemoryRowset& rowset = RowsetOf(list);
    // Two rows deleted at once may change the order, which the list takes up after the message it posts itself.
    REQUIRE(rowset.Delete({4, 5}) == S_OK);
    // The source goes before `Settle`, so the message posted for the first deletion arrives when
    // the list is closed.
    list.Put("RowSource", static_cast<IUnknown*>(nullptr));
    list.Settle();
    list.Put("RowSource", static_cast<IUnknown*>(list.source.Get()));
    list.Settle();
    REQUIRE(RowsInView(list) == "1 2 3 6 7 8 9 ");
    // A mark left over from the first message, saying that one is still on its way, would keep the
    // list from taking up this second change.
    CHECK(rowset.Delete({6, 7}) == S_OK);
    list.Settle();
    CHECK(RowsInView(list) == "1 2 3 8 9 ");
}

TEST_CASE("bound: an unbound column is fed by UnboundColumnFetch, whose handler may read the bound ones") {
    ListFixture list;
    AddUnboundColumn(list);
    // The first argument is the row's bookmark and the second is the column. The handler reads the
    // bound Id of the same row in the middle of the fetch, so row 2 with Id 3 shows "6".
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        CHECK(call[1] == 1);
        call.Set("Value", 2 * list.Call("Columns(0).CellValue", {call[0]}).Int());
    });
    // Binding already reads rows, so the handler has to be in place before it.
    list.Bind(100);
    CHECK(list.CellText(2, 1) == "6");
    CHECK(list.Call("Columns(1).CellText", {90}) == "180");
}

TEST_CASE("bound: a change inside UnboundColumnFetch is refused with one box, and the rows come back") {
    ListFixture list;
    AddUnboundColumn(list);
    int attempts = 0;
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        // The counter lives outside the handler, so the first fetch makes both attempts and later
        // ones make none. Both are refused, yet one box covers them.
        for (; attempts < 2; ++attempts) CHECK(FAILED(RowsetOf(list).Write(1, 1, "changed")));
        call.Set("Value", "fed");
    });
    // Must exist before `Bind`, during which the box may come up.
    const ExpectedDialogs dialogs;
    list.Bind(5);
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].text.starts_with("Operation is invalid within the event Control1_UnboundColumnFetch"));
    CHECK(RowsInView(list) == "1 2 3 4 5 ");
    CHECK(list.CellText(4, 1) == "fed");
}

TEST_CASE("bound: a handler of UnboundColumnFetch that changes the data each time is told once, and the list settles") {
    ListFixture list;
    AddUnboundColumn(list);
    int fetches = 0;
    bool changing = true;
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        ++fetches;
        // Every fetch tries again. If a refusal led to another refresh and that to another box,
        // this would go round without end.
        if (changing) CHECK(FAILED(RowsetOf(list).Write(1, 1, "changed")));
        call.Set("Value", "fed");
    });
    const ExpectedDialogs dialogs;
    list.Bind(5);
    // Bounded, so that a box and a refresh that came back each time would show here rather than hang the test.
    for (int round = 0; round < 10; ++round) Pump(50);
    CHECK(dialogs.shown.size() == 1);
    // The count of fetches must stand still while messages are pumped; a list that kept refreshing
    // without a box would be caught here.
    const int settled = fetches;
    Pump(50);
    CHECK(fetches == settled);
    CHECK(RowsInView(list) == "1 2 3 4 5 ");
    CHECK(list.CellText(4, 1) == "fed");

    // Once a fetch has passed without a change, the next change is told again.
    changing = false;
    // This pass over the rows changes nothing, which makes the next refusal count as a new one:
    // hence two boxes in all.
    list.Call("ReBind");
    list.Settle();
    changing = true;
    list.Call("ReBind");
    for (int round = 0; round < 10; ++round) Pump(50);
    CHECK(dialogs.shown.size() == 2);
}

TEST_CASE("bound: a handler of UnboundColumnFetch may bind the list to other data") {
    ListFixture list;
    AddUnboundColumn(list);
    const auto other = MakeCom<MemorySource>();
    other->SetMember(L"", MakeNumberedTable(2));
    bool rebound = false;
    list.events.On("UnboundColumnFetch", [&](const EventCall&) {
        // The exchange lets just the first call rebind. Otherwise the fetch of the new rows would
        // bind again, and so on.
        if (!std::exchange(rebound, true)) list.Put("RowSource", static_cast<IUnknown*>(other.Get()));
    });
    list.Bind(50);
    // `Bind(50)` is still running when the handler changes the source. The rows of the later
    // source must win, not the fifty that were being read.
    CHECK(RowsInView(list) == "1 2 ");
}

TEST_CASE("bound: a leave that cannot be refused inside UnboundColumnFetch is told once, and the change stays") {
    ListFixture list;
    AddUnboundColumn(list);
    // A third column, bound to Name, gives the edit a field to go to; the unbound column cannot
    // hold one in the rowset.
    list.Call("Columns.Add", {2});
    list.Put("Columns(2).DataField", "Name");
    list.Bind(100);
    list.Click(list.Cell(0));
    // The edit stays pending on row 1, which is what makes leaving the row ask for a commit.
    list.Put("Columns(2).Value", "Edited");
    const MemoryMember& member = *list.source->Member();
    bool left = false;
    // Attached after the first rows are read, so it runs on the rows that the page down brings
    // into view.
    list.events.On("UnboundColumnFetch", [&](const EventCall&) {
        if (std::exchange(left, true)) return;
        // Another consumer leaves the row, which cannot be refused; the commit that it asks for is refused.
        member.position->Point().manner.cantDeny = true;
        CHECK(member.MoveTo(0) == S_OK);
    });
    const ExpectedDialogs dialogs;
    list.ScrollVertically(SB_PAGEDOWN);
    list.Settle();
    REQUIRE(left);
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].text.starts_with("Operation is invalid within the event Control1_UnboundColumnFetch"));
    MemoryRowset& rowset = RowsetOf(list);
    // `Acquire` takes a reference to the row, which is given back as soon as its status has been
    // read.
    const HROW row = rowset.Acquire(1);
    // Starts from a value that the check would reject, so a call that did not fill it in could not
    // pass.
    DBPENDINGSTATUS status = DBPENDINGSTATUS_INVALIDROW;
    CHECK(rowset.GetRowStatus(DB_NULL_HCHAPTER, 1, &row, &status) == S_OK);
    rowset.ReleaseRows(1, &row, nullptr, nullptr, nullptr);
    // The edit is still pending: neither sent nor undone. The list of calls confirms it, with the
    // one SetData that made the edit and nothing after it.
    CHECK(status == DBPENDINGSTATUS_CHANGED);
    CHECK(rowset.changeCalls == std::vector<std::string>{"SetData"});
    CHECK(list.events.Named("Error").empty());
}

TEST_CASE("bound: the thumb stays on its bar when the rowset places the top row beyond its count") {
    ListFixture list;
    list.Bind(100);
    list.ScrollVertically(SB_PAGEDOWN);
    RowsetOf(list).faults.positionPastCount = true;
    const int thumb = WindowTarget(list.Window()).Send(msg::MapScroll, ScrollMapping::RowToPosition, {});
    // The position that the rowset gives would map beyond the end of the bar, so the thumb is held
    // at the scale's end. Paging from that state must still work.
    CHECK(thumb == ScrollScale);
    list.ScrollVertically(SB_PAGEDOWN);
    CHECK(list.CellText(0, 0) != "1");
}

TEST_CASE("bound: a value given to a column is shown at once, and reaches a rowset that writes through at once") {
    ListFixture list;
    list.Bind(MakeNumberedTable(3), {.updateMode = UpdateMode::WriteThrough});
    list.Click(list.Cell(0));
    list.Put("Columns(1).Value", "Edited");
    CHECK(list.CellText(0, 1) == "Edited");
    // Read before the row is left: in this mode the value must already be in the table, not just
    // on the screen.
    CHECK(Value(RowsetOf(list).Table().Get(1, 1)) == "Edited");
    // Leaving the row writes the pending value again, to the same row.
    list.Click(list.Cell(1));
    CHECK(Value(RowsetOf(list).Table().Get(1, 1)) == "Edited");
    // The second write happens as the current row changes, so it must not land on the row that is
    // clicked.
    CHECK(Value(RowsetOf(list).Table().Get(2, 1)) == "Row 2");
    CHECK(list.CellText(0, 1) == "Edited");
}

TEST_CASE("bound: a value given to a column lands on the list's current row, not on the first") {
    for (const UpdateMode mode : {UpdateMode::Buffered, UpdateMode::WriteThrough}) {
        for (const bool byKeys : {false, true}) {
            CAPTURE(static_cast<int>(mode));
            CAPTURE(byKeys);
            ListFixture list;
            list.Bind(MakeNumberedTable(6), {.updateMode = mode});
            // Both ways lead to visible row 3, which has Id 4: a click on it, or a click on row 0
            // and three presses of the Down key. The keys move the current row without a click on
            // the target.
            list.Click(list.Cell(byKeys ? 0 : 3));
            if (byKeys)
                for (int step = 0; step < 3; ++step) list.Press(VK_DOWN);
            list.Put("Columns(1).Value", "Edited");
            CHECK(list.CellText(3, 1) == "Edited");
            // Leaving the row sends the pending value in the buffered mode, so the table can be
            // compared after this in both modes.
            list.Click(list.Cell(1));
            for (int row = 1; row <= 5; ++row) {
                CAPTURE(row);
                // The other rows are checked too, so a value that went to the first row or to the
                // one clicked last would show.
                const std::string expected = row == 4 ? "Edited" : "Row " + std::to_string(row);
                CHECK(Value(RowsetOf(list).Table().Get(row, 1)) == expected);
            }
            CHECK(list.CellText(3, 1) == "Edited");
            CHECK(list.CellText(0, 1) == "Row 1");
        }
    }
}

TEST_CASE("bound: bookmarks come in the type that is asked for, and are taken back in it") {
    ListFixture list;
    list.Bind(50);
    // The bookmark of visible row 3 must have the type asked for and, given back in that same
    // type, lead to "Row 4" again.
    for (const VARTYPE type : {VARTYPE{VT_R8}, VARTYPE{VT_BSTR}, ByteArrayType}) {
        list.Put("BookmarkType", static_cast<short>(type));
        const Value bookmark = list.Call("RowBookmark", {3});
        CHECK(bookmark.vt == type);
        CHECK(list.Call("Columns(1).CellText", {bookmark}) == "Row 4");
    }
}

// The object it looks the control up through is let go on return. The reference therefore depends
// on `list`, which must outlive it.
BoundControl& ControlOf(const ListFixture& list) {
    auto* const control = dynamic_cast<BoundControl*>(AutoObject::From(list.As<IDispatch>().Get()).Get());
    REQUIRE(control);
    return *control;
}

TEST_CASE("bound: an edit of the last row, when no new row follows it, begins without reading the cell") {
    ListFixture list;
    list.Bind(5);
    list.Settle();
    BoundControl& control = ControlOf(list);
    const auto cursor = control.Binding().Cursor();
    REQUIRE(cursor);
    // Reading a cell moves the cursor to its row.
    Blob top;
    // Display rows count from 1 here, unlike the rows of the list's properties.
    REQUIRE(control.Rows().GetRowBookmark(1, top));
    for (const int row : {4, 5}) {
        CAPTURE(row);
        REQUIRE(control.Port().Perform(msg::SetCurrentRow, row) == Status::Ok);
        // Set after the current row, so that the cursor stands away from the row to be edited.
        // Where it is afterwards tells whether the edit read the cell.
        REQUIRE(cursor->MoveToDisplayRow(1) == S_OK);
        CHECK(control.Edits().BeginCellEdit(2) == S_OK);
        Blob at;
        REQUIRE(cursor->GetBookmark(at) == S_OK);
        // For row 4 the cursor must have left the top, and for row 5, the last, it must still be
        // there.
        CHECK((at == top) == (row == 5));
        // Drops what the edit kept, so that the next pass begins a new one.
        control.Edits().ClearSnapshot();
    }
}

TEST_CASE("bound: the fields of columns are fetched as they show, and a field that no column shows is left alone") {
    ListFixture list;
    list.Bind(5);
    list.Settle();
    DataBinding& binding = ControlOf(list).Binding();
    const auto cursor = binding.Cursor();
    REQUIRE(cursor);
    // These calls count columns from 1, while `Columns.Remove` counts from 0: its 3 is the fourth
    // column. The index is taken first, since no column leads to the field once its column is
    // gone.
    const int unshown = binding.FieldIndexOfColumn(4);
    const int price = binding.FieldIndexOfColumn(3);
    const int name = binding.FieldIndexOfColumn(2);
    list.Call("Columns.Remove", {3});
    REQUIRE(unshown >= 0);

    // Three fetches in which the field is not read make it the cursor's to drop at the next one.
    cursor->SetColumnFetched(unshown, true, false);
    for (int fetch = 0; fetch < 3; ++fetch) {
        // Switching another field off, on and off makes each read of the name a new fetch. It also
        // leaves the price unfetched, though its column still shows.
        cursor->SetColumnFetched(price, fetch % 2 != 0, false);
        Variant value;
        REQUIRE(cursor->GetValue(name, value) == S_OK);
    }
    // With false, the field of a shown column is added and the unused one stays. With true, the
    // unused one is dropped as well.
    binding.UpdateFetchedFields(0, false);
    CHECK(cursor->IsColumnFetched(unshown));
    CHECK(cursor->IsColumnFetched(price));
    binding.UpdateFetchedFields(0, true);
    CHECK_FALSE(cursor->IsColumnFetched(unshown));
    CHECK(cursor->IsColumnFetched(price));
}

TEST_CASE("bound: the edit of a row that is left ends before the next row's, and a refused value goes nowhere") {
    // The edits run in both update modes and with both ways of moving, because a refused value may
    // be reported at different moments but must end the same.
    const struct {
        const char* column;
        const char* value;
        bool refused;
    } edits[] = {
        {"Columns(1).Value", "first", false},
        // Price is a number. The text stays pending on its row, for the program to mend, until the row is left.
        {"Columns(2).Value", "abc", true},
    };
    for (const auto& [column, value, refused] : edits) {
        for (const UpdateMode mode : {UpdateMode::Buffered, UpdateMode::WriteThrough}) {
            for (const bool byClick : {false, true}) {
                CAPTURE(std::string(value));
                CAPTURE(static_cast<int>(mode));
                CAPTURE(byClick);
                ListFixture list;
                list.Bind(MakeNumberedTable(5), {.updateMode = mode});
                // Setting the Row property moves as a program does, a click as the user does.
                const auto moveTo = [&](int row) {
                    if (byClick) {
                        list.Click(list.Cell(row));
                    } else {
                        list.Put("Row", row);
                    }
                };
                const ExpectedDialogs dialogs;
                moveTo(0);
                CHECK(list.TryPut(column, value).Error() == (refused ? 6156 : 0));
                // Even a refused value is shown at first, as it stays pending on its row.
                CHECK(list.CellText(0, refused ? 2 : 1) == value);
                moveTo(1);
                // A rowset that writes through is given the row's values as the user leaves it.
                const bool reportedAtMove = refused && byClick && mode == UpdateMode::WriteThrough;
                CHECK(list.events.Named("Error").size() == (reportedAtMove ? 1 : 0));
                // Once the refusal has been reported, the cell goes back to the stored 0.5. Until
                // then the row that was left still shows "abc".
                const std::string shownPrice = refused && !reportedAtMove ? value : "0.5";
                CHECK(list.CellText(0, 2) == shownPrice);
                // Written to row 2 while the first row's refused value may still be waiting. It
                // must neither carry that value along nor be lost with it.
                list.Put("Columns(1).Value", "second");
                // Leaving the second row ends whatever is outstanding, so from here the results no
                // longer depend on the mode or the way of moving.
                moveTo(2);
                list.Settle();

                const MemoryTable& table = RowsetOf(list).Table();
                // The refused edit was to the price, so the name of row 1 stays as it was.
                const std::string firstName = refused ? "Row 1" : value;
                CHECK(Value(table.Get(1, 1)) == firstName);
                CHECK(Value(table.Get(1, 2)) == 0.5);
                CHECK(Value(table.Get(2, 1)) == "second");
                CHECK(Value(table.Get(3, 1)) == "Row 3");
                CHECK(list.CellText(0, 1) == firstName);
                CHECK(list.CellText(0, 2) == "0.5");
                CHECK(list.CellText(1, 1) == "second");
                const auto errors = list.events.Named("Error");
                // One report for a refused value and none for an accepted one, with a box for
                // each. Two would mean that the same value was tried and reported again.
                REQUIRE(errors.size() == (refused ? 1 : 0));
                REQUIRE(dialogs.shown.size() == errors.size());
                if (!refused) continue;
                // The rowset's answer to the value, reported when the row is left.
                CHECK(errors[0].arguments[0] == LOWORD(DB_E_ERRORSOCCURRED));
                CHECK(dialogs.shown[0].text == "Data type mismatch during field update");
            }
        }
    }
}

}  // namespace
}  // namespace vtl::test
