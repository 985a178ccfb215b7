#include <doctest.h>

#include <random>
#include <set>

#include "robustness/rounds.h"
#include "support/controls/combo_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

constexpr int TableRows = 60;

MemoryRowset& RowsetOf(const ControlFixture& control) { return *control.source->Member()->rowset; }

void Bind(ControlFixture& control) {
    control.Put("RowSource", static_cast<IUnknown*>(control.source.Get()));
    control.Settle();
}

template <class Fixture>
struct Work {
    const char* name;
    std::function<void(Fixture&)> run;
};

const std::vector<Work<ListFixture>> ListWorks{
    {"binding", [](ListFixture& list) { Bind(list); }},
    {"fetching",
     [](ListFixture& list) {
         list.Call("Refresh");
         list.Settle();
     }},
    {"scrolling",
     [](ListFixture& list) {
         list.ScrollVertically(SB_PAGEDOWN);
         list.ScrollVertically(SB_BOTTOM);
         list.Call("Scroll", {0, -5});
         list.Settle();
     }},
    {"editing",
     [](ListFixture& list) {
         list.Click(list.Cell(1));
         list.Put("Columns(1).Value", "Edited");
         list.Click(list.Cell(2));
     }},
    {"adding",
     [](ListFixture& list) {
         RowsetOf(list).Insert({TableRows + 1, "Added", 1.5, "new"});
         list.Settle();
     }},
    {"deleting",
     [](ListFixture& list) {
         RowsetOf(list).Delete({2, 3});
         list.Settle();
     }},
    {"bookmarks",
     [](ListFixture& list) {
         const Value bookmark = list.Call("RowBookmark", {3});
         list.Put("Bookmark", bookmark);
         list.Call("GetBookmark", {2});
         list.Call("Columns(1).CellText", {bookmark});
         list.Call("SelBookmarks.Add", {bookmark});
     }},
    {"refetching",
     [](ListFixture& list) {
         list.Click(list.Cell(1));
         list.Call("RefetchRow");
         list.Call("ReBind");
         list.Settle();
     }},
    {"moving elsewhere",
     [](ListFixture& list) {
         // Another consumer of the source moves the current row, which the list follows.
         (void)list.source->Member()->MoveTo(7);
         list.Settle();
     }},
};

const std::vector<Work<ComboFixture>> ComboWorks{
    {"binding", [](ComboFixture& combo) { Bind(combo); }},
    {"fetching",
     [](ComboFixture& combo) {
         combo.Call("Refresh");
         combo.Settle();
     }},
    {"dropping down",
     [](ComboFixture& combo) {
         combo.Call("OpenCombo");
         combo.Settle();
         if (!combo.ListShows()) return;
         SendMessageA(combo.List(), WM_VSCROLL, SB_PAGEDOWN, 0);
         combo.Settle();
         POINT row = combo.ListRow(2);
         ClientToScreen(combo.List(), &row);
         PointerClick(row);
         combo.Settle();
     }},
    {"searching",
     [](ComboFixture& combo) {
         combo.Put("Text", "Row 4");
         combo.Put("BoundText", "12");
         combo.Settle();
     }},
    {"moving elsewhere",
     [](ComboFixture& combo) {
         (void)combo.source->Member()->MoveTo(9);
         combo.Settle();
     }},
};

/// Some of the ways in which providers that we did not write fall short, each drawn with a chance of one in four.
RowsetFaults DrawProviderFaults(std::minstd_rand& random, std::string& drawn) {
    const auto draw = [&](const char* name) {
        const bool chosen = random() % 4 == 0;
        if (chosen) drawn += std::string(drawn.empty() ? "" : ", ") + name;
        return chosen;
    };
    RowsetFaults faults;
    faults.cantDeny = draw("cannot be denied");
    faults.noOkToDo = draw("no OKTODO");
    faults.busyWhileNotifying = draw("not reentrant");
    if (draw("an unreadable row")) faults.unreadableRow = 1 + static_cast<int>(random() % TableRows);
    if (faults.unreadableRow != 0 && draw("a hole in a keyset")) faults.unreadableAnswer = DB_E_DELETEDROW;
    if (draw("a row limit")) faults.rowLimit = 1 + static_cast<DBROWCOUNT>(random() % 5);
    faults.noPendingBookmark = draw("no bookmark for a pending insert");
    faults.noFind = draw("no IRowsetFind");
    faults.noLiteralIdentity = draw("no literal identity");
    faults.cannotFetchBackwards = draw("cannot fetch backwards");
    return faults;
}

/// A list or combo on a source of `TableRows` rows, bound unless the work binds it itself.
template <class Fixture>
struct Subject {
    explicit Subject(const Work<Fixture>& work, const RowsetFaults& faults = {}) : control(NotOpened) {
        control.Open();
        control.source->SetMember(L"", MakeNumberedTable(TableRows));
        RowsetOf(control).faults = faults;
        if constexpr (std::is_same_v<Fixture, ComboFixture>) {
            control.Put("ListField", "Name");
            control.Put("BoundColumn", "Id");
        }
        if (std::string_view(work.name) != "binding") Bind(control);
    }

    Fixture control;
};

/// The control holds nothing of a source that it has let go: no row, accessor or connection of its rowset, no
/// connection of its row position, no place among its listeners. The current row of the source may stay held.
void CheckReleased(const MemorySource& source, const MemoryMember& member) {
    MemoryRowset& rowset = *member.rowset;
    CHECK(rowset.HeldRowCount() == (member.CurrentId() != 0 ? 1u : 0u));
    CHECK(rowset.AccessorCount() == 0);
    CHECK(rowset.Point().SinkCount() == 0);
    CHECK(member.position->Point().SinkCount() == 0);
    CHECK(source.ListenerCount() == 0);
}

bool IsPartnerCall(const std::string& name) {
    return name.starts_with("IRowPosition::") || name.starts_with("DataSource::") ||
           name.starts_with("IConnectionPoint::");
}

/// The calls to fail, counted from the first that the work makes: in a long run each one; else the first call of each
/// method of the row position, the data source and the connection points, which are few, and every fortieth call, of
/// which the rowset's are most.
template <class Fixture>
std::vector<int> CallsToFail(const Work<Fixture>& work) {
    Subject<Fixture> subject(work);
    FailingCalls& failing = *subject.control.source->failing;
    failing.log.clear();
    failing.logging = true;
    work.run(subject.control);
    failing.logging = false;
    std::vector<int> calls;
    std::set<std::string> partnerMethods;
    for (int call = 1; call <= std::ssize(failing.log); ++call) {
        const std::string& method = failing.log[call - 1];
        const bool firstOfPartner = IsPartnerCall(method) && partnerMethods.insert(method).second;
        if (Rounds(1) > 1 || call % 40 == 1 || firstOfPartner) calls.push_back(call);
    }
    // One past the last, which the work must meet without a failure.
    calls.push_back(static_cast<int>(failing.log.size()) + 1);
    return calls;
}

/// Fails one call that the work makes of the provider, for each call that `CallsToFail` names. Whatever failed,
/// the control then binds to a working source and shows its rows, and lets go of all that it took from the failing
/// one.
template <class Fixture>
void CheckWork(const Work<Fixture>& work) {
    for (const int call : CallsToFail(work)) {
        CAPTURE(call);
        std::minstd_rand random(static_cast<unsigned>(call));
        std::string drawn;
        const RowsetFaults faults = DrawProviderFaults(random, drawn);
        CAPTURE(drawn);
        const ExpectedDialogs dialogs;
        Subject<Fixture> subject(work, faults);
        Fixture& control = subject.control;
        const InterfacePtr<MemorySource> source = control.source;
        MemoryMember& member = *source->Member();
        const InterfacePtr<MemoryRowset> kept(member.rowset);
        FailingCalls& failing = *source->failing;
        failing.failingCall = failing.calls + call;

        std::string failure;
        try {
            work.run(control);
        } catch (const ScriptError& error) {
            failure = error.what();
        }
        CAPTURE(failing.failedCall);
        CAPTURE(failure);
        const bool met = failing.Met();
        // The checks below call the provider too, and must not meet the failure themselves.
        failing.failingCall = 0;
        if (!met) CHECK(failure.empty());
        if (std::string_view(work.name) == "editing" && Value(kept->Table().Get(2, 1)) != "Edited") {
            // The change did not reach the rowset, and the list must have said so.
            CHECK((!failure.empty() || !dialogs.shown.empty() || !control.events.Named("Error").empty()));
        }

        const auto working = MakeCom<MemorySource>();
        working->SetMember(L"", MakeNumberedTable(3));
        control.Put("RowSource", static_cast<IUnknown*>(working.Get()));
        control.Settle();
        // A closed drop-down keeps the height that the rows of the former source gave it, and with it the rows that
        // count as in view: the combo shows its rows open.
        if constexpr (std::is_same_v<Fixture, ComboFixture>) {
            control.Call("OpenCombo");
            control.Settle();
        }
        CHECK(control.CellText(0, 1) == "Row 1");
        CHECK(control.CellText(2, 1) == "Row 3");
        control.Put("RowSource", static_cast<IUnknown*>(nullptr));
        CheckReleased(*source, member);
        // No one asks for the error of a failure that the control did not report.
        SetErrorInfo(0, nullptr);
    }
}

TEST_CASE("failing provider: each call that the list makes of a rowset, its row position or its source may fail") {
    for (const auto& work : ListWorks) {
        CAPTURE(std::string(work.name));
        CheckWork(work);
    }
}

TEST_CASE("failing provider: each call that a bound combo makes of its provider may fail") {
    for (const auto& work : ComboWorks) {
        CAPTURE(std::string(work.name));
        CheckWork(work);
    }
}

}  // namespace
}  // namespace vtl::test
