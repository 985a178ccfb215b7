/*
 * Exercises the list's methods through automation calls by name and checks results, error codes
 * and what is read again afterwards. Most cases bind a ListFixture to sample rows, call methods
 * and then settle the list, which lets postponed work run and events arrive. The refetch cases use
 * a column whose values a handler supplies, so that a read can be counted, answered differently or
 * interrupted by another call. The last case walks the type description and calls the methods it
 * finds there with plain arguments.
 */
#include <doctest.h>

#include "controls/binding/served_list.h"
#include "design/design_menu.h"
#include "framework/automation/type_descriptions.h"
#include "framework/control/predefined_strings.h"
#include "framework/win32/task_memory.h"
#include "objects/styles/cell_style_interface.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/script_host.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"
#include "support/harness/references.h"

namespace vtl::test {
namespace {

// Holds at 96 dots per inch: an inch is 1440 twips, and 1440 / 96 = 15.
constexpr int TwipsPerPixel = 15;

TEST_CASE("methods: positions and cells find one another") {
    ListFixture list;
    list.Bind(100);
    // Scrolls relative to the present top: five rows down from Row 1 leaves Row 6 at visible row
    // 0.
    list.Call("Scroll", {0, 5});
    CHECK(list.CellText(0, 1) == "Row 6");

    // The fixture answers in pixels while the methods take twips, so both coordinates are
    // multiplied by 15 first.
    const POINT cell = list.Cell(2, 1);
    const Variant x = cell.x * TwipsPerPixel;
    const Variant y = cell.y * TwipsPerPixel;
    CHECK(list.Call("ColContaining", {x}) == 1);
    CHECK(list.Call("RowContaining", {y}) == 2);
    // A height that lies on no data row is answered with -1, not with an error.
    CHECK(list.Call("RowContaining", {0}) == -1);
    CHECK(list.Call("SplitContaining", {x, y}) == 0);
    CHECK(list.Call("PointAt", {x, y}) == vnlAtDataArea);
    // The tolerance of one percent leaves room for rounding between pixels and twips.
    CHECK(list.Call("RowTop", {2}).Int() == doctest::Approx(list.CellRect(2, 0).top * TwipsPerPixel).epsilon(0.01));
    // Visible rows count from 0, so their number is the first index past the end and is refused.
    CHECK(list.TryCall("RowTop", {list.Get("VisibleRows")}).Error() == 6148);
    CHECK(list.TryCall("RowTop", {Variant::Null()}).Error() == DISP_E_TYPEMISMATCH);

    // The method writes through references, so the variables have the exact types it stores: a
    // LONG for the row and a short for the column.
    LONG row = 0;
    short column = 0;
    CHECK(list.Call("CellContaining", {x, y, ReferenceTo(row), ReferenceTo(column)}) == true);
    CHECK(std::pair{row, column} == std::pair{2L, short{1}});
    // A miss overwrites both variables with -1, so the 2 and the 1 of the earlier hit do not
    // linger.
    CHECK(list.Call("CellContaining", {-99, -99, ReferenceTo(row), ReferenceTo(column)}) == false);
    CHECK(std::pair{row, column} == std::pair{-1L, short{-1}});

    // A scroll far past the beginning stops at the first row instead of failing.
    list.Call("Scroll", {0, -1000});
    CHECK(list.CellText(0, 1) == "Row 1");
}

TEST_CASE("methods: a script reads the row and the column that CellContaining finds into its own variables") {
    ListFixture list;
    list.Bind(100);
    list.Call("Scroll", {0, 5});
    const POINT cell = list.Cell(2, 1);
    ScriptHost form;
    form.Add("List1", list.Dispatch());
    // In the script, row starts as the text "7" and col has never been assigned; both take on the
    // type of the result, Long and Integer. The literal zeros leave nowhere to store a result that
    // the script could read, and the call must succeed all the same.
    form.Run("x = " + std::to_string(cell.x * TwipsPerPixel) + " : y = " + std::to_string(cell.y * TwipsPerPixel) +
             "\n"
             "row = \"7\" : found = List1.CellContaining(x, y, row, col)\n"
             "missed = List1.CellContaining(-99, -99, outsideRow, outsideCol)\n"
             "literal = List1.CellContaining(x, y, 0, 0)\n"
             "kinds = TypeName(row) & \" \" & TypeName(col)\n");
    CHECK(form.Global("found") == true);
    CHECK(std::pair{form.Global("row").Int(), form.Global("col").Int()} == std::pair{2L, 1L});
    CHECK(form.Global("kinds") == "Long Integer");
    CHECK(form.Global("missed") == false);
    CHECK(std::pair{form.Global("outsideRow").Int(), form.Global("outsideCol").Int()} == std::pair{-1L, -1L});
    CHECK(form.Global("literal") == true);

    // A variable that holds what no row number can be is refused, and keeps what it held.
    CHECK_THROWS_AS(form.Run("thing = Array(1, 2) : List1.CellContaining x, y, thing, col"), ScriptError);
    CHECK(form.Global("thing").vt == (VT_ARRAY | VT_VARIANT));
}

TEST_CASE("methods: the ends of the column selection find their order, and deselect the rows") {
    ListFixture list;
    list.Bind(10);
    // A row is selected first, so that the count of 0 further down proves that selecting a column
    // deselected it.
    list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {1})});
    const auto ends = [&] { return std::pair{list.Get("SelStartCol").Int(), list.Get("SelEndCol").Int()}; };

    // With no column selected yet, setting one end sets the other as well, which gives 1 to 1.
    list.Put("SelEndCol", 1);
    CHECK(ends() == std::pair{1L, 1L});
    CHECK(list.Get("SelBookmarks.Count") == 0);
    // The new start 3 lies beyond the end 1, so the two change places and the selection reads 1 to
    // 3.
    list.Put("SelStartCol", 3);
    CHECK(ends() == std::pair{1L, 3L});
    SUBCASE("cleared by the method") { list.Call("ClearSelCols"); }
    SUBCASE("cleared by -1") { list.Put("SelStartCol", -1); }
    CHECK(ends() == std::pair{-1L, -1L});
}

/// Binds the list to five rows, with a fifth column that `UnboundColumnFetch` feeds.
void AddFedColumn(ListFixture& list) {
    // The binding supplies columns 0 to 3, so the column added at index 4 is the fifth. Holding
    // the columns before it is added lets it live through the ReBind that the callers make next.
    list.Bind(5);
    list.Call("HoldFields");
    list.Put("Columns.Add(4).Visible", true);
    // Only a column with a caption and no data field is fed by the event.
    list.Put("Columns(4).Caption", "Extra");
}

TEST_CASE("methods: refetching reads again what repainting takes from the fetched rows") {
    ListFixture list;
    AddFedColumn(list);
    std::string answer = "old";
    // The handler holds answer by reference, so a later assignment changes what the next fetch
    // delivers without a new handler.
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) { call.Set("Value", answer); });
    list.Call("ReBind");
    // Columns(4).Text gives the value of the current row, so a row has to be current before the
    // text can be compared.
    list.Put("Row", 1);
    list.Settle();
    REQUIRE(list.Get("Columns(4).Text") == "old");

    answer = "new";
    // Refreshing only paints again from the values already fetched, so the text must still be
    // "old" although the handler would now answer "new".
    list.Call("RefreshRow");
    list.Call("RefreshCol", {4});
    CHECK(list.Get("Columns(4).Text") == "old");
    SUBCASE("the data source's current row") {
        // The list has a current row of its own; without a bookmark the method takes the one of the data source.
        REQUIRE(list.source->Member()->MoveTo(2) == S_OK);
        list.Call("RefetchRow");
    }
    // Each subcase runs the whole case afresh, so each way of refetching starts from a list that
    // still holds "old".
    SUBCASE("a row") { list.Call("RefetchRow", {list.Call("RowBookmark", {1})}); }
    SUBCASE("a column") { list.Call("RefetchCol", {4}); }
    SUBCASE("everything") { list.Call("Refresh"); }
    CHECK(list.Get("Columns(4).Text") == "new");

    // The columns are numbered 0 to 4, so 5 is the first index that names none.
    CHECK(list.TryCall("RefetchCol", {5}).Error() == 6145);
    CHECK(list.TryCall("RefreshRow", {Variant::Null()}).Error() == 6149);
    // Neither the refetching nor the refused calls rebuild the columns: the fed one is still
    // there.
    CHECK(list.Get("Columns.Count") == 5);
}

TEST_CASE("methods: inside a handler that supplies values, what can only wait is refused, and the rest is checked") {
    ListFixture list;
    AddFedColumn(list);
    list.Put("LayoutFileName", "missing.lay");
    std::vector<long> answers;
    int fetches = 0;
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        call.Set("Value", "fetched " + std::to_string(++fetches));
        // Only the first fetch makes the calls below. Later fetches, including those that the
        // postponed Refresh and ReBind bring about, just supply a value, so the handler does not
        // ask without end.
        if (!answers.empty()) return;
        // The order here is the order of the codes compared below: LoadLayout, RefetchRow,
        // RefetchCell, Refresh and ReBind.
        answers = {list.TryCall("LoadLayout").Error(), list.TryCall("RefetchRow", {Variant::Null()}).Error(),
                   list.TryCall("Columns(4).RefetchCell", {Variant::Null()}).Error(), list.TryCall("Refresh").Error(),
                   list.TryCall("ReBind").Error()};
    });
    list.Call("ReBind");
    list.Put("Row", 1);
    list.Settle();
    REQUIRE(list.Get("Columns(4).Text").Text().starts_with("fetched"));
    list.Settle();
    // The layout is not loaded under the handler, and the bookmark names no row: both are told at once. The rows are
    // read again once the handler has returned.
    CHECK(answers == std::vector<long>{6162, 6149, 6149, 0, 0});
    // The fifth column has outlived both the refused layout and the postponed ReBind.
    CHECK(list.Get("Columns.Count") == 5);
    // Outside the handler, Refresh must lead to new fetches, which the rising count shows.
    const int before = fetches;
    list.Call("Refresh");
    list.Settle();
    CHECK(list.Get("Columns(4).Text").Text().starts_with("fetched"));
    CHECK(fetches > before);
}

TEST_CASE("methods: a row or a column that a handler asks to read again is read once it has returned, in place") {
    // The served rows have bookmarks of the form "#20". Row counts from the top of the display, so
    // with #20 on top, row 3 is #23.
    ServedList list(vnlUnbound, 100);
    list.Put("FirstRow", "#20");
    list.Put("Row", 3);
    list.Settle();
    const std::string top = list.Top();
    const Value current = list.Get("Bookmark");
    REQUIRE(current == "#23");

    // A bookmark of the right kind that names no row has nothing to read again, here or later.
    CHECK(list.TryCall("RefetchRow", {"#999"}).Error() == 0);
    std::vector<long> answers;
    // The handler hears all events and picks out the first UnboundReadData. Filling answers closes
    // it for later reads, so the four requests are made once, in the middle of a read.
    list.events.OnAny([&](const EventCall& call) {
        if (call.Name() != "UnboundReadData" || !answers.empty()) return;
        answers = {list.TryCall("RefetchRow", {"#23"}).Error(), list.TryCall("RefetchRow", {"#21"}).Error(),
                   list.TryCall("RefetchCol", {1}).Error(), list.TryCall("RefetchRow", {"#999"}).Error()};
    });
    // This refetch of #25 raises the read during which the handler makes its requests; 0 for each
    // of them means that it was accepted, not that it has been carried out.
    list.Call("RefetchRow", {"#25"});
    REQUIRE(answers == std::vector<long>{0, 0, 0, 0});
    // Forgets the events of the read just made, so that what is examined below comes from the
    // postponed work.
    list.events.Clear();
    list.Settle();

    // Each row is read from the one before it; the list neither moves nor begins again from the first row.
    std::vector<std::string> startsOfReads;
    // The second argument is the bookmark after which the read starts, and Null stands for a start
    // at the first row. To read #23 again the list starts from #22, and for #21 it starts from
    // #20.
    for (const RecordedEvent& read : list.events.Named("UnboundReadData")) {
        startsOfReads.push_back(read.arguments[1].IsNull() ? "the first row" : read.arguments[1].Text());
    }
    CHECK(std::ranges::count(startsOfReads, "#22") > 0);
    CHECK(std::ranges::count(startsOfReads, "#20") > 0);
    CHECK(list.events.Named("UnboundGetRelativeBookmark").size() > 0);
    CHECK(list.Top() == top);
    CHECK(list.Get("Bookmark") == current);
    CHECK(list.Get("Row") == 3);
    // The postponed request for #999, which names no row, must end without an Error event as well.
    CHECK(list.events.Named("Error").empty());
}

TEST_CASE("methods: work put off by a handler that fails later reaches the Error event") {
    ListFixture list;
    AddFedColumn(list);
    std::vector<long> errors;
    list.events.On("Error", [&](const EventCall& call) {
        // Collects the codes to count them later; a Response of 0 keeps the message box away.
        errors.push_back(call[0].Int());
        call.Set("Response", 0);
    });
    bool ask = false;
    long answer = -1;
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        call.Set("Value", "fed");
        // The exchange clears the flag before the nested call, so the handler asks only once even
        // if that call or the later work raises the event again.
        if (!std::exchange(ask, false)) return;
        answer = list.TryCall("RefetchCol", {0}).Error();
        // The next call of the data source fails: the rows of this read have been read from it already.
        list.source->failing->failingCall = list.source->failing->calls + 1;
    });
    list.Call("ReBind");
    list.Put("Row", 1);
    list.Settle();
    // Armed only after the list has settled, so the fetches of the first display pass without
    // asking or causing a failure.
    ask = true;
    // The value of the current row is read through the handler.
    list.Call("Columns(4).RefetchCell");
    list.Settle();
    // The request itself was accepted with 0. The failure strikes later, when no caller is waiting
    // for a result, so the Error event has to carry it, and only once.
    REQUIRE(answer == 0);
    CHECK(list.source->failing->failedCall == "GetRowsAt");
    CHECK(errors.size() == 1);
    // The data source's account of the failure stays on the thread for a caller, as COM has it; none is left here.
    SetErrorInfo(0, nullptr);
}

TEST_CASE("methods: what a handler asks for again while that very work runs is done once more after it") {
    ListFixture list;
    AddFedColumn(list);
    bool firstAsk = false;
    int asksAgain = 0;
    int rowTwoReads = 0;
    Value rowTwo;
    list.events.On("UnboundColumnFetch", [&](const EventCall& call) {
        call.Set("Value", "fed");
        // The first branch serves the read of the current row and asks for row two. The second
        // serves row two and asks for the same cell while it is being read. Because only the first
        // read of row two asks again, two reads are expected in all.
        if (std::exchange(firstAsk, false)) {
            CHECK(list.TryCall("Columns(4).RefetchCell", {rowTwo}).Error() == 0);
        } else if (call[0] == rowTwo && ++rowTwoReads == 1) {
            ++asksAgain;
            CHECK(list.TryCall("Columns(4).RefetchCell", {rowTwo}).Error() == 0);
        }
    });
    list.Call("ReBind");
    list.Put("Row", 1);
    list.Settle();
    // The handler compares bookmarks with this variable by reference, so it has to be filled
    // before firstAsk is set.
    rowTwo = list.Call("RowBookmark", {2});
    firstAsk = true;
    // The first ask comes from the handler of the current row's read, and is put off.
    list.Call("Columns(4).RefetchCell");
    list.Settle();
    REQUIRE_FALSE(firstAsk);
    // Leaves the second read some 300 ms to arrive and stops early once it has.
    for (int turn = 0; turn < 30 && rowTwoReads < 2; ++turn) {
        Sleep(10);
        list.Settle();
    }
    CHECK(asksAgain == 1);
    CHECK(rowTwoReads == 2);
}

TEST_CASE("methods: a cell condition takes a long pattern whole, and a style that exists") {
    ListFixture list;
    list.Bind(5);
    list.Call("Styles.Add", {"Loud"});
    list.Put("Styles(\"Loud\").ForeColor", 0x0000FF);
    const auto query = Query<ICellStyleQuery>(list.Unknown(), IID_CellStyleQuery);
    // The text is handed over with the query, so the condition can be tried on texts that no row
    // holds. The style counts as applied when the colour given to "Loud" comes back.
    const auto isLoud = [&](const char* text) {
        const Variant bookmark = list.Call("RowBookmark", {0});
        REQUIRE(query->Query(0, 1, 1, &bookmark, Bstr(text).Get()) == S_OK);
        return query->GetForeColor() == 0x0000FF;
    };
    // Longer than any text field of a style record, and all of it decides which cells match.
    const std::string lead(80, 'x');
    const std::string pattern = lead + "Row [0-9]";
    CHECK(list.TryCall("AddRegexCellStyle", {0, "Loud", pattern}).Error() == 0);
    // The full text matches, while a text without the 80 leading characters or without the final
    // digit does not, so both ends of the pattern count.
    CHECK(isLoud((lead + "Row 3").c_str()));
    CHECK_FALSE(isLoud("Row 3"));
    CHECK_FALSE(isLoud((lead + "Row").c_str()));
    CHECK(list.TryCall("ClearRegexCellStyle", {0, pattern}).Error() == 0);
    CHECK_FALSE(isLoud((lead + "Row 3").c_str()));
    CHECK(list.TryCall("AddRegexCellStyle", {0, "Loud", pattern}).Error() == 0);
    // Called without a pattern, the method removes the condition although its pattern is not
    // named.
    CHECK(list.TryCall("ClearRegexCellStyle", {0}).Error() == 0);
    CHECK_FALSE(isLoud((lead + "Row 3").c_str()));
    // A pattern that outgrows the compiled program is refused, not cut.
    CHECK(list.TryCall("AddRegexCellStyle", {0, "Loud", std::string(400, 'x')}).Error() == 6252);
    // A name of 32 characters is refused for itself, with another code than a shorter name that no
    // style has.
    CHECK(list.TryCall("AddRegexCellStyle", {0, std::string(32, 'n'), "x"}).Error() == 6284);
    CHECK(list.TryCall("AddRegexCellStyle", {0, "No such style", "x"}).Error() == 6253);
    // The number 12 is neither a style's name nor a style object, so it is a type mismatch and not
    // an unknown style.
    CHECK(list.TryCall("AddRegexCellStyle", {0, 12, "x"}).Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.TryCall("ClearRegexCellStyle", {0, 12}).Error() == DISP_E_TYPEMISMATCH);
    // An object that is no style has no record to give.
    CHECK(list.TryCall("AddRegexCellStyle", {0, list.Get("Columns(0)"), "x"}).Error() == 6249);
}

TEST_CASE("methods: HoldFields keeps the columns through a binding until ClearFields") {
    ListFixture list;
    list.Call("HoldFields");
    // The source has four fields, yet the two columns the list began with remain because they are
    // held. After ClearFields, the next ReBind makes one column for each field.
    list.Bind(3);
    CHECK(list.Get("Columns.Count") == 2);
    list.Call("ClearFields");
    list.Call("ReBind");
    CHECK(list.Get("Columns.Count") == 4);
}

TEST_CASE("methods: PostMsg 0 takes the place of the posts that are waiting") {
    ListFixture list;
    // The first 0 drops the waiting 7, the second 0 drops the first, and 8 queues behind it, which
    // leaves 0 and 8.
    for (const int id : {7, 0, 0, 8}) list.Call("PostMsg", {id});
    // Nothing is raised during the call itself; the events come when messages are delivered.
    CHECK(list.events.Named("PostEvent").empty());
    list.Settle();
    const auto posted = list.events.Named("PostEvent");
    REQUIRE(posted.size() == 2);
    CHECK(posted[0].arguments[0] == 0);
    CHECK(posted[1].arguments[0] == 8);
}

TEST_CASE("methods: CaptureImage gives a metafile") {
    const ListFixture list;
    CHECK(list.Get("CaptureImage.Type") == PICTYPE_METAFILE);
}

TEST_CASE("methods: a designer is offered four verbs, and the fields for ListField") {
    ListFixture list{{.designMode = true}};
    InterfacePtr<IEnumOLEVERB> verbs;
    REQUIRE(list.As<IOleObject>()->EnumVerbs(verbs.Put()) == S_OK);
    std::string names;
    // The enumerator allocates each name for its caller, so TaskMemory takes it over and frees it
    // once the text has been copied.
    for (OLEVERB verb; verbs->Next(1, &verb, nullptr) == S_OK;) {
        names += Bstr(TaskMemory(verb.lpszVerbName).Get()).Ansi() + ";";
    }
    CHECK(names == "Edit;P&roperties...;Retrieve Fields;Clear Fields;");

    // Clear Fields asks, as the design menu's command does, and then gives back two columns that follow the fields.
    constexpr LONG ClearFieldsVerb = 3;
    const auto clearFields = [&] {
        RECT bounds{0, 0, 100, 100};
        return list.As<IOleObject>()->DoVerb(ClearFieldsVerb, nullptr, nullptr, 0, list.Window(), &bounds);
    };
    // One column added here and one by the design command bring the two at the start to four, an
    // edited layout that Clear Fields must ask about.
    list.Object("Columns").Call("Add", {2});
    SendMessageA(list.Window(), WM_COMMAND, design_command::Append, 0);
    REQUIRE(list.Get("Columns.Count") == 4);
    {
        ExpectedDialogs dialogs(IDOK);
        CHECK(clearFields() == S_OK);
        REQUIRE(dialogs.shown.size() == 1);
        CHECK(dialogs.shown[0].text.find("Replace existing listbox layout") != std::string::npos);
    }
    CHECK(list.Get("Columns.Count") == 2);
    // Nothing is edited now, so there is nothing to ask.
    {
        ExpectedDialogs none;
        CHECK(clearFields() == S_OK);
        CHECK(none.shown.empty());
    }

    list.Bind(3);
    CHECK(list.Get("Columns.Count") == 2);
    const auto browsing = list.As<IPerPropertyBrowsing>();
    CALPOLESTR strings{};
    CADWORD cookies{};
    REQUIRE(browsing->GetPredefinedStrings(dispid::control::ListField, &strings, &cookies) == S_OK);
    // Frees the cookie array at the end of the test, so cookies.pElems can still be read below.
    const TaskMemory cookieValues(cookies.pElems);
    REQUIRE(PredefinedStrings::Adopt(strings).Count() == 4);
    Value field;
    // Cookies go by position with the strings, so the one at index 2 leads to the third field.
    CHECK(browsing->GetPredefinedValue(dispid::control::ListField, cookies.pElems[2], &field) == S_OK);
    CHECK(field == "Price");
}

/// A plain value of the type that a parameter declares: 0, an empty text, False or nothing.
Variant PlainArgument(ITypeInfo& owner, const TYPEDESC& declared) {
    switch (declared.vt) {
        case VT_BSTR: return Variant("");
        case VT_BOOL: return Variant(false);
        case VT_VARIANT: return Variant(0);
        case VT_DISPATCH: return Variant(static_cast<IDispatch*>(nullptr));
        // A pointer is answered with a plain value of the type it points to, not with a reference.
        case VT_PTR: return PlainArgument(owner, *declared.lptdesc);
        // A type handle has meaning only within the type information that declares it. An alias is
        // therefore followed with the type just looked up as the new owner.
        case VT_USERDEFINED: {
            InterfacePtr<ITypeInfo> named;
            Require(owner.GetRefTypeInfo(declared.hreftype, named.Put()), "a named type");
            const auto attributes = AttributesOf(*named);
            if (attributes->typekind == TKIND_ALIAS) return PlainArgument(*named, attributes->tdescAlias);
            if (attributes->typekind == TKIND_DISPATCH) return Variant(static_cast<IDispatch*>(nullptr));
            return Variant(0);
        }
        default: return Variant(0);
    }
}

TEST_CASE("methods: every declared method answers a call with plain arguments, and the list lives on") {
    ListFixture list{NotOpened};
    bool sited = true;
    SUBCASE("bound") {
        list.Open();
        list.Bind(50);
    }
    // In this run the list is never opened, so the methods must also answer on a control that has
    // neither a site nor a window.
    SUBCASE("without a window") { sited = false; }
    InterfacePtr<ITypeInfo> type;
    REQUIRE(list.Dispatch()->GetTypeInfo(0, 0, type.Put()) == S_OK);
    const ExpectedDialogs dialogs;
    int called = 0;
    for (UINT index = 0; index < AttributesOf(*type)->cFuncs; ++index) {
        const auto function = FunctionOf(*type, index);
        // Passes over property accessors and the members that are restricted, which scripts cannot
        // call.
        if (function->invkind != INVOKE_FUNC || (function->wFuncFlags & FUNCFLAG_FRESTRICTED)) continue;
        const std::string name = NameOf(*type, function->memid).Text();
        CAPTURE(name);
        // Printing is tested where it is built; here it would look for a printer.
        if (name.starts_with("Print") || name == "PageSetup") continue;
        std::vector<Variant> arguments;
        // Supplies just the required parameters; the optional ones stay away, so their defaults
        // are tried too. With three parameters of which one is optional, two arguments are passed.
        for (SHORT parameter = 0; parameter < function->cParams - function->cParamsOpt; ++parameter)
            arguments.push_back(PlainArgument(*type, function->lprgelemdescParam[parameter].tdesc));

        const Outcome outcome = list.TryCall(name, std::move(arguments));
        // These three codes would mean that the type description and the code that dispatches
        // calls disagree about a name or its parameters. Other failures are allowed.
        CHECK(outcome.result != DISP_E_MEMBERNOTFOUND);
        CHECK(outcome.result != DISP_E_BADPARAMCOUNT);
        CHECK(outcome.result != DISP_E_PARAMNOTOPTIONAL);
        // An error that the control raises with a number of its own must come with a text for the
        // user.
        if (FAILED(outcome.result) && HRESULT_FACILITY(outcome.result) == FACILITY_CONTROL)
            CHECK_FALSE(outcome.description.empty());
        if (sited) list.Settle();
        CHECK(list.TryGet("Columns.Count").Error() == 0);
        ++called;
    }
    // Makes sure the filters above have not skipped nearly everything, which would let the case
    // pass without testing much.
    CHECK(called > 25);
    // The type information and the list are let go before the server is asked whether it can
    // unload, since references still held could keep it in use.
    type.Clear();
    list.Close();
    CHECK(list.server.CanUnload());
}

}  // namespace
}  // namespace vtl::test
