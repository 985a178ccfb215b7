#include <doctest.h>

#include "robustness/rounds.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

constexpr int TableRows = 60;

MemoryRowset& RowsetOf(const ListFixture& list) { return *list.source->Member()->rowset; }

void Bind(ListFixture& list) {
    list.Put("RowSource", static_cast<IUnknown*>(list.source.Get()));
    list.Settle();
}

struct Work {
    const char* name;
    std::function<void(ListFixture&)> run;
};

const std::vector<Work> Works{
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
};

/// The list holds no row and no accessor of a rowset that it has let go; the current row of the source may stay held.
void CheckReleased(const MemoryMember& member) {
    MemoryRowset& rowset = *member.rowset;
    CHECK(rowset.HeldRowCount() == (member.CurrentId() != 0 ? 1u : 0u));
    CHECK(rowset.AccessorCount() == 0);
}

/// Fails the first call that the work makes of the rowset, then the second, and so on, until the work ends without
/// meeting its failure. Whatever failed, the list then binds to a working source and shows its rows, and lets go of
/// all that it took from the failing one.
void CheckWork(const Work& work) {
    // The work makes dozens of calls: an ordinary run fails every fortieth of them, a long run each one.
    const int step = Rounds(1) > 1 ? 1 : 40;
    for (int call = 1;; call += step) {
        CAPTURE(call);
        const ExpectedDialogs dialogs;
        ListFixture list;
        list.source->SetMember(L"", MakeNumberedTable(TableRows));
        if (std::string_view(work.name) != "binding") Bind(list);
        MemoryMember& member = *list.source->Member();
        MemoryRowset& rowset = *member.rowset;
        const InterfacePtr<MemoryRowset> kept(&rowset);
        rowset.faults.failingCall = rowset.calls + call;

        std::string failure;
        try {
            work.run(list);
        } catch (const ScriptError& error) {
            failure = error.what();
        }
        CAPTURE(rowset.failedCall);
        CAPTURE(failure);
        const bool met = rowset.calls >= rowset.faults.failingCall;
        // The checks below call the rowset too, and must not meet the failure themselves.
        rowset.faults.failingCall = 0;
        if (!met) CHECK(failure.empty());
        if (std::string_view(work.name) == "editing" && Value(rowset.Table().Get(2, 1)) != "Edited") {
            // The change did not reach the rowset, and the list must have said so.
            CHECK((!failure.empty() || !dialogs.shown.empty() || !list.events.Named("Error").empty()));
        }

        const auto working = MakeCom<MemorySource>();
        working->SetMember(L"", MakeNumberedTable(3));
        list.Put("RowSource", static_cast<IUnknown*>(working.Get()));
        list.Settle();
        CHECK(list.CellText(0, 1) == "Row 1");
        CHECK(list.CellText(2, 1) == "Row 3");
        list.Put("RowSource", static_cast<IUnknown*>(nullptr));
        CheckReleased(member);
        // No one asks for the error of a failure that the list did not report.
        SetErrorInfo(0, nullptr);
        if (!met) break;
    }
}

TEST_CASE("failing provider: each call that the list makes of a rowset may fail") {
    for (const Work& work : Works) {
        CAPTURE(std::string(work.name));
        CheckWork(work);
    }
}

}  // namespace
}  // namespace vtl::test
