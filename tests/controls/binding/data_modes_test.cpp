/*
 * Drives the list control through its six data modes and checks that users and calling programs
 * see the same rows whichever way the data arrives. Most tests build a ServedList, which fills
 * itself with the same cells for the given mode and row count, then act through properties, keys
 * and scroll messages and read the view back with Top, Bottom and CellText. Tests about events
 * also read the log in `list.events` or put their own handler there. Tests that need a bare
 * control use ListFixture and call RegisterCompanions themselves, which ServedList's constructor
 * otherwise does.
 */
#include <doctest.h>

#include "framework/automation/coercion.h"
#include "grid/api/codes.h"
#include "resources/dispids.h"
#include "resources/dual_interfaces.h"
#include "resources/errors.h"
#include "served_list.h"
#include "support/desktop/screenshot.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

/// What the user sees after each of a series of actions.
std::vector<Screenshot> Tour(DataModeConstants mode) {
    ServedList list(mode, 120);
    std::vector<Screenshot> seen;
    // Each call adds one picture of the window. Callers compare tours by index, so the pictures
    // must be taken at the same steps in every mode.
    const auto look = [&] { seen.emplace_back(list.Window()); };
    CHECK(list.Top() == "Row 1");
    CHECK(list.CellText(1, 1) == "C2");
    look();
    list.ScrollVertically(SB_LINEDOWN);
    CHECK(list.Top() == "Row 2");
    list.ScrollVertically(SB_PAGEDOWN);
    // The click makes the fourth row in view the current one, so the column's Text must agree with
    // what that row displays.
    list.Click(list.Cell(3));
    CHECK(list.Get("Columns(0).Text") == list.CellText(3, 0));
    look();
    list.ScrollVertically(SB_THUMBPOSITION, ScrollScale);
    CHECK(list.Bottom() == "Row 120");
    look();
    list.ScrollVertically(SB_THUMBPOSITION, 0);
    CHECK(list.Top() == "Row 1");
    list.Click(list.Cell(0));
    // From row 1 there are 119 rows to go, so twenty presses suffice if a page moves at least six
    // rows. Presses left over must leave the last row current.
    for (int page = 0; page < 20; ++page) list.Press(VK_NEXT);
    CHECK(list.Get("Columns(1).Text") == "C120");
    look();
    return seen;
}

TEST_CASE("modes: the same rows look, scroll and select alike in all six") {
    const std::vector<Screenshot> bound = Tour(vnlBound);
    // The bound mode comes first in AllModes and is the reference here, so the loop starts at the
    // second entry.
    for (const DataModeConstants mode : std::span(AllModes).subspan(1)) {
        CAPTURE(mode);
        const std::vector<Screenshot> other = Tour(mode);
        for (size_t step = 0; step < bound.size(); ++step) CHECK_MESSAGE(other[step] == bound[step], "step ", step);
    }
}

TEST_CASE("modes: an unbound column is never given a field name that another column has taken since") {
    ServedList list(vnlUnbound, 5);
    // ServedList names columns 0 and 1 itself. This third column gets no name from the test, so
    // the control has to generate one.
    list.Call("Columns.Add", {2});
    const std::string generated = list.Get("Columns(2).DataField").Text();
    REQUIRE(generated.starts_with("Column"));
    // The name that the count would give next.
    const std::string next = "Column" + std::to_string(std::stoi(generated.substr(6)) + 1);
    // Column 1 takes the name before the next column is added. If the generated name is "Column2",
    // column 1 becomes "Column3", and a control that merely counted on would then give column 3
    // the same name.
    list.Put("Columns(1).DataField", next);
    list.Call("Columns.Add", {3});
    const std::string named = list.Get("Columns(3).DataField").Text();
    CHECK(named.starts_with("Column"));
    CHECK(named != next);
    CHECK(named != generated);
}

TEST_CASE("modes: short lists show just their rows") {
    for (const DataModeConstants mode : AllModes) {
        // Zero rows is the edge case: the storage mode then gets an array with row bounds 1 to 0,
        // and the AddItem mode gets no item at all.
        for (const int rows : {0, 1, 3}) {
            CAPTURE(mode);
            CHECK(ServedList(mode, rows).Get("VisibleRows") == rows);
        }
    }
}

TEST_CASE("modes: a bookmark leads back to its row from far away, and from there to both ends") {
    for (const DataModeConstants mode : AllModes) {
        CAPTURE(mode);
        ServedList list(mode, 100);
        const Value third = list.Call("RowBookmark", {2});
        // In the event modes the bookmark is the text that the handlers supply, "#" and the row
        // number. The other modes choose their own form, so it is not checked there.
        if (std::ranges::count(EventModes, mode)) CHECK(third == "#3");
        list.ScrollVertically(SB_THUMBPOSITION, ScrollScale);
        // RowBookmark counts from the first row in view, so the last one has the index VisibleRows
        // - 1.
        const Value last = list.Call("RowBookmark", {list.Get("VisibleRows").Int() - 1});

        list.Put("FirstRow", third);
        CHECK(list.Top() == "Row 3");
        // Two rows lie above Row 3, fewer than a page, so the scroll must stop at the first row.
        list.ScrollVertically(SB_PAGEUP);
        CHECK(list.Top() == "Row 1");
        // Row 100 cannot stand at the top without leaving the page empty below it. The view has to
        // fill up from above, which the count of more than five rows confirms.
        list.Put("FirstRow", last);
        CHECK(list.Bottom() == "Row 100");
        CHECK(list.Get("VisibleRows").Int() > 5);
    }
}

TEST_CASE("modes: the keys and the thumb reach both ends of a million rows") {
    ServedList list(vnlBound, 1'000'000);
    list.ScrollVertically(SB_THUMBPOSITION, ScrollScale);
    CHECK(list.Bottom() == "Row 1000000");

    // Starts about a hundred rows before the end, so that the keys have to cross several pages.
    // Twelve pages of nine rows would cover 108.
    list.Put("FirstRow", 999'900);
    list.Click(list.Cell(0));
    for (int page = 0; page < 12; ++page) list.Press(VK_NEXT);
    list.Press(VK_DOWN);
    CHECK(list.Get("Columns(0).Text") == "Row 1000000");
    list.ScrollVertically(SB_THUMBPOSITION, 0);
    CHECK(list.Top() == "Row 1");
}

TEST_CASE("modes: rows beyond the virtual range are reached though the application gives no count") {
    ServedList list(vnlUnboundEx, 600'000);
    // Takes back the count that ServedList's constructor has set, so the list has to find its end
    // by reading.
    list.Put("ApproxCount", 0);
    list.Put("FirstRow", "#300000");
    // Twelve leaps of 30,000 make 360,000 rows, more than the 300,000 below the start. The 24
    // leaps back make 720,000, more than the whole list, so both loops also run against an end.
    for (int leap = 0; leap < 12; ++leap) list.Call("Scroll", {0, 30'000});
    CHECK(list.Bottom() == "Row 600000");
    for (int leap = 0; leap < 24; ++leap) list.Call("Scroll", {0, -30'000});
    CHECK(list.Top() == "Row 1");
}

TEST_CASE("modes: without UnboundGetRelativeBookmark the plain mode walks, also backwards from a part-filled read") {
    ServedList list(vnlUnbound, 62);
    // This handler sets no position, so the grid gets no answer and has to find the place by
    // reading rows.
    list.events.On("UnboundGetRelativeBookmark", [](const EventCall&) {});
    // From row 50 on there are 13 rows left, so a read for more than that comes back part-filled.
    list.Put("FirstRow", "#50");
    CHECK(list.Bottom() == "Row 62");
    // At most 49 rows lie above the view, which six pages cover if each moves at least nine rows.
    for (int page = 0; page < 6; ++page) list.ScrollVertically(SB_PAGEUP);
    CHECK(list.Top() == "Row 1");
}

TEST_CASE("modes: a search asks UnboundFindData first, and its answer counts") {
    for (const DataModeConstants mode : EventModes) {
        CAPTURE(mode);
        ServedList list(mode, 20);
        list.Put("ListField", "Name");
        // Setting Text starts the search in the column that ListField names, so ListField has to
        // be set first.
        list.Put("Text", "Row 5");
        const auto finds = list.events.Named("UnboundFindData");
        REQUIRE(finds.size() == 1);
        CHECK(finds[0].arguments[3] == 0);
        CHECK(finds[0].arguments[4] == "Row 5");
        CHECK(list.Get("Text") == "Row 5");

        // Answers with row 9 although "Row 5" is sought. Text then reads "Row 9", which shows that
        // the grid takes the handler's location without looking for the text itself.
        list.events.On("UnboundFindData", [](const EventCall& call) { call.Set("NewLocation", "#9"); });
        list.Put("Text", "Row 5");
        CHECK(list.Get("Text") == "Row 9");
    }
}

TEST_CASE("modes: typed keys search alone in the standard match and as one text in the extended one") {
    // Rows 1 to 20 all begin with the same three letters, so that only the whole text can tell them apart.
    const struct {
        MatchEntryConstants match;
        const char* typed;
        // In the standard match "Row 7" ends at Row 1, since "R" finds it and no row begins with
        // the later keys, while a second "R" moves on to Row 2. In the extended match "Row 12"
        // passes through "Row 1" before the last key decides.
        const char* found;
    } cases[] = {{vnlMatchEntryStandard, "Row 7", "Row 1"},
                 {vnlMatchEntryStandard, "RR", "Row 2"},
                 {vnlMatchEntryExtended, "Row 7", "Row 7"},
                 {vnlMatchEntryExtended, "Row 12", "Row 12"}};
    for (const DataModeConstants mode : EventModes) {
        for (const auto& c : cases) {
            CAPTURE(mode);
            CAPTURE(c.typed);
            CAPTURE(c.match);
            ServedList list(mode, 20);
            list.Put("ListField", "Name");
            list.Put("MatchEntry", c.match);
            list.Focus();
            list.Type(c.typed);
            CHECK(list.Get("Text") == c.found);
            // Each key raises one event in both kinds of match: five for "Row 7", two for "RR".
            CHECK(list.events.Named("UnboundFindData").size() == std::string_view(c.typed).size());
        }
    }
}

TEST_CASE("modes: an Array that is refused keeps the one before, and Nothing lets it go") {
    ServedList list(vnlUnboundSt, 5);
    const Value array = list.Get("Array");
    // The list's own dispatch pointer is a valid object but no array, so the type of the Variant
    // alone cannot decide.
    CHECK(list.TryPut("Array", list.Dispatch()).Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.TryPut("Array", Variant::Null()).Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.TryPut("Array", "text").Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.Get("Array") == array);
    // Reads the rows anew, so that Row 5 must come from the array still held and not from what was
    // already on view.
    list.Call("ReBind");
    list.Settle();
    CHECK(list.Bottom() == "Row 5");

    // A null object pointer is what Nothing passes. It is accepted, unlike Null, and reads back as
    // an object Variant with a null pointer.
    list.Put("Array", static_cast<IDispatch*>(nullptr));
    CHECK(list.Get("Array").vt == VT_DISPATCH);
    CHECK(list.Get("Array").pdispVal == nullptr);
    list.Call("ReBind");
    list.Settle();
    // With the array gone there is no row 0, so the call fails with the number for an invalid row.
    CHECK(list.TryCall("RowBookmark", {0}).Error() == 6148);
}

TEST_CASE("modes: columns without a data field get names; an item with more fields adds columns, a wider array not") {
    RegisterCompanions();
    ListFixture list;
    list.Put("DataMode", vnlAddItem);
    list.Call("AddItem", {"a;b;c"});
    list.Settle();
    REQUIRE(list.Get("Columns.Count") == 3);
    CHECK(list.Get("Columns(0).DataField") == "Column0");
    CHECK(list.Get("Columns(2).DataField") == "Column2");
    CHECK(list.CellText(0, 2) == "c");

    // An array that a program gives the list shows in the columns that the list has.
    ListFixture stored;
    stored.Put("DataMode", vnlUnboundSt);
    const auto created = MakeArray(0, 0, 0, 2);
    const auto array = created.As<TabulonArray>();
    // Fills one row with "a", "b" and "c". The list keeps its two columns, so "c" has no place to
    // show.
    for (const long column : {0, 1, 2})
        REQUIRE(PutElement(*array, 0, column, Variant(std::string(1, 'a' + column))) == S_OK);
    stored.Put("Array", created.Get());
    stored.Call("ReBind");
    stored.Settle();
    CHECK(stored.Get("Columns.Count") == 2);
    CHECK(stored.CellText(0, 1) == "b");
}

TEST_CASE("modes: without the data server the control says so and stays bound to its rows") {
    RegisterCompanions();
    ListFixture list;
    list.Bind(3);
    const ServerLibrary server("VTOGUB7.DLL");
    REQUIRE(server.Call("DllUnregisterServer") == S_OK);
    // Has to exist before the mode is changed, because each of the two failed changes brings up a
    // dialog that it records.
    const ExpectedDialogs dialogs;
    list.TryPut("DataMode", vnlUnboundAp);
    list.TryPut("DataMode", vnlUnboundSt);
    // Registers the server again before the results are checked: a failed REQUIRE ends the test at
    // once and would leave the server unregistered for the tests after it.
    REQUIRE(server.Call("DllRegisterServer") == S_OK);
    list.Settle();
    REQUIRE(dialogs.shown.size() == 2);
    CHECK(dialogs.shown[0].text.starts_with("DLL module VTOGUB7.DLL is missing"));
    CHECK(list.Get("DataMode") == vnlBound);
    CHECK(list.CellText(2, 1) == "Row 3");
}

TEST_CASE("modes: a list that is filled inside OnInit, while the grid is asking for rows, starts at its first") {
    RegisterCompanions();
    ListFixture list(NotOpened);
    // The handler is attached while the control is still closed, since OnInit comes during Open.
    list.events.On("OnInit", [&](const EventCall&) {
        list.Put("DataMode", vnlAddItem);
        for (int item = 1; item <= 40; ++item) list.Call("AddItem", {std::to_string(item)});
    });
    list.Open();
    list.Settle();
    REQUIRE(list.events.Named("OnInit").size() == 1);
    CHECK(list.CellText(0, 0) == "1");
    list.ScrollVertically(SB_THUMBPOSITION, ScrollScale);
    CHECK(list.CellText(list.Get("VisibleRows").Int() - 1, 0) == "40");
}

TEST_CASE("modes: a list that grows at its last page fills up from above, but not beyond its first row") {
    ServedList list(vnlUnboundEx, 25);
    // Row 25 is the last, so the page starts at the end. Once the window is taller all 25 rows
    // fit, and the view must take in the 24 above without asking for a row before Row 1.
    list.Put("FirstRow", "#25");
    list.Move({10, 10, 410, 590});
    list.Settle();
    CHECK(list.Get("VisibleRows") == 25);
    CHECK(list.Top() == "Row 1");
    CHECK(list.Bottom() == "Row 25");
}

TEST_CASE("modes: rows added while events are frozen show at the thaw") {
    ServedList list(vnlAddItem, 2);
    list.As<IOleControl>()->FreezeEvents(TRUE);
    list.Call("AddItem", {"Late;L"});
    list.As<IOleControl>()->FreezeEvents(FALSE);
    list.Settle();
    CHECK(list.Get("VisibleRows") == 3);
    CHECK(list.Bottom() == "Late");
}

TEST_CASE("modes: a handler of a data event may rebind, read, change the mode or close the control") {
    // What a handler does in the middle of a read. Reading a column and changing the mode use the
    // Try calls, because the control may refuse them at that moment.
    const std::pair<const char*, std::function<void(ServedList&)>> actions[] = {
        {"ReBind", [](ServedList& list) { list.Call("ReBind"); }},
        {"Refresh", [](ServedList& list) { list.Call("Refresh"); }},
        {"read", [](ServedList& list) { list.TryGet("Columns(0).Text"); }},
        {"paint",
         [](ServedList& list) { RedrawWindow(list.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"mode", [](ServedList& list) { list.TryPut("DataMode", vnlBound); }},
        {"close", [](ServedList& list) { list.Close(); }},
    };
    for (const DataModeConstants mode : EventModes) {
        for (const auto& [name, action] : actions) {
            INFO(std::string(name), " in mode ", mode);
            ServedList list(mode, 200);
            // Limits the action to three data events. ReBind and Refresh make the grid read again,
            // which raises more such events, so an action without a limit could nest without end.
            int remaining = 3;
            list.events.OnAny([&, &action = action](const EventCall& call) {
                const bool feedsData = call.Name().starts_with("Unbound") || call.Name() == "ClassicRead";
                // Unknown is null once the control is closed, and testing it before the decrement
                // keeps later events from calling into it.
                if (feedsData && list.Unknown() && remaining-- > 0) action(list);
            });
            list.ScrollVertically(SB_THUMBPOSITION, ScrollScale / 2);
            CHECK(remaining < 3);
            // A closed list has nothing left to scroll, and one switched to the bound mode has no
            // table, since ServedList binds one just for a list created in that mode.
            if (!list.Unknown() || list.Get("DataMode") == vnlBound) continue;
            list.ScrollVertically(SB_THUMBPOSITION, 0);
            CHECK(list.Top() == "Row 1");
            list.ScrollVertically(SB_THUMBPOSITION, ScrollScale);
            CHECK(list.Bottom() == "Row 200");
        }
    }
}

TEST_CASE("modes: in every mode the control, its cursor and the data server's rowset go together") {
    for (const DataModeConstants mode : AllModes) {
        for (const bool closed : {true, false}) {
            CAPTURE(mode);
            CAPTURE(closed);
            ServedList list(mode, 30);
            list.ScrollVertically(SB_PAGEDOWN);
            // The log keeps the row buffers that the events carried.
            list.events.Clear();
            if (closed) list.Close();
            if (!closed) list.Abandon();
            CHECK(list.server.CanUnload());
        }
    }
}

TEST_CASE("modes: a cell of a row buffer that no handler filled is Null") {
    constexpr int Rows = 3;
    ServedList list(vnlUnboundEx, Rows);
    std::vector<VARTYPE> unfilled;
    // Serves the names alone.
    list.events.On("UnboundReadDataEx", [&](const EventCall& call) {
        const ScriptObject buffer(ObjectOf(call[0]));
        const long offset = call[2].Int();
        // A Null start means an end of the list: position 4 after the last row when reading
        // backwards, position 0 before the first otherwise. Offset -3 from Null thus gives row 1,
        // and offset 1 from "#2" gives row 3.
        const long from = call[1].IsNull() ? (offset < 0 ? Rows + 1 : 0) : std::stol(call[1].Text().substr(1));
        for (long index = 0, row = from + offset; index < buffer.Get("RowCount").Int() && row >= 1 && row <= Rows;
             ++index, ++row) {
            const std::string cell = "(" + std::to_string(index) + ", ";
            buffer.Put("Bookmark(" + std::to_string(index) + ")", "#" + std::to_string(row));
            buffer.Put("Value" + cell + "0)", ServedCell(row, 0));
            // Reads the second column without having written it, to record the type that an
            // untouched cell has.
            unfilled.push_back(buffer.Get("Value" + cell + "1)").vt);
        }
    });
    list.Call("ReBind");
    list.Settle();
    REQUIRE_FALSE(unfilled.empty());
    CHECK(std::ranges::count(unfilled, VARTYPE{VT_NULL}) == std::ssize(unfilled));
    CHECK(list.CellText(2, 0) == "Row 3");
    CHECK(list.CellText(2, 1) == "");
}

TEST_CASE("modes: a row buffer checks what it is given, both ways, and outlives its control") {
    ServedList list(vnlUnboundEx, 100);
    InterfacePtr<RowBuffer> kept;
    list.events.OnAny([&](const EventCall& call) {
        const auto buffer = Query<RowBuffer>(call.Name() == "UnboundReadDataEx" ? ObjectOf(call[0]) : nullptr);
        // Keeps a reference beyond the event, and just for a buffer with both columns, because the
        // checks below use column 1.
        if (buffer && ScriptObject(buffer.Get()).Get("ColumnCount") == 2) kept = buffer;
    });
    list.ScrollVertically(SB_THUMBPOSITION, ScrollScale / 2);
    REQUIRE(kept);
    const ScriptObject buffer(kept.Get());
    const long capacity = buffer.Get("RowCount").Int();
    // Through IDispatch both counts are Longs, and a cell may be called for as a method, as JScript does.
    CHECK(buffer.Get("ColumnCount").vt == VT_I4);
    CHECK(buffer.Get("RowCount").vt == VT_I4);
    kept->put_Value(0, 1, Variant("called"));
    // DISPPARAMS holds arguments last first, so this is Value(0, 1): the short 1 is the column,
    // the long 0 the row.
    Variant arguments[] = {Variant(short{1}), Variant(0L)};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    Variant called;
    CHECK(kept->Invoke(dispid::row_buffer::Value, IID_NULL, 0, DISPATCH_METHOD, &parameters, &called, nullptr,
                       nullptr) == S_OK);
    CHECK(TextOf(called) == "called");
    CHECK(kept->Invoke(dispid::row_buffer::ColumnIndex, IID_NULL, 0, DISPATCH_METHOD, &parameters, called.Put(),
                       nullptr, nullptr) == S_OK);
    CHECK(called.vt == VT_I2);

    // The same refusal is checked twice: IDispatch callers get the number 6148, callers of the
    // interface the matching HRESULT. Neither may change the count.
    CHECK(buffer.TryPut("RowCount", capacity + 1).Error() == 6148);
    CHECK(kept->put_RowCount(capacity + 1) == error::InvalidRowNumber);
    CHECK(buffer.Get("RowCount") == capacity);
    CHECK(buffer.TryGet("Value(0, 2)").Error() == 6145);
    CHECK(buffer.TryGet("Bookmark(-1)").Error() == 6148);
    CHECK(buffer.TryPut("Bookmark(0)", Variant::Null()).Error() == 6149);
    CHECK(kept->put_Bookmark(0, Variant(static_cast<IDispatch*>(nullptr))) == error::InvalidBookmark);
    const Outcome refused = buffer.TryPut("Value(0, 0)", Variant(SafeArray(VT_VARIANT, 1), VT_VARIANT));
    CHECK(refused.Error() == 4098);
    CHECK(refused.description == "Invalid setting for RowBuffer.Value property");
    CHECK(buffer.Get("ColumnName(1)") == "Code");

    // The kept reference holds the buffer alive. Its cells still take and return values, but the
    // column names can no longer be had.
    list.Close();
    CHECK(buffer.TryGet("ColumnName(1)").Error() == 6146);
    CHECK(kept->put_Value(0, 1, Variant(2.5)) == S_OK);
    CHECK(buffer.Get("Value(0, 1)") == 2.5);
}

}  // namespace
}  // namespace vtl::test
