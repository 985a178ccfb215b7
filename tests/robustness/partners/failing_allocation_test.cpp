#include <doctest.h>

#include "framework/checked/failure_report.h"
#include "robustness/rounds.h"
#include "support/controls/list_fixture.h"

// Only the checking allocator of the checked build can fail an allocation on request.
#ifdef VTL_CHECKED

namespace vtl::test {
namespace {

template <class Function>
Function* ServerExport(const ControlFixture& control, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(control.server.Module(), name)));
}

struct Work {
    const char* name;
    /// Answers what the control answered.
    std::function<HRESULT(ListFixture&)> run;
    /// Whether the work was done, as a success says.
    std::function<bool(ListFixture&)> done;
};

/// What the last work of saving saved.
Bytes saved;

const std::vector<Work> Works{
    {"adding an item", [](ListFixture& list) { return list.TryCall("AddItem", {"Grape;70;Green"}).result; },
     [](ListFixture& list) { return list.Get("ApproxCount") == 4; }},
    {"setting a caption", [](ListFixture& list) { return list.TryPut("Caption", "Fruit in stock").result; },
     [](ListFixture& list) { return list.Get("Caption") == "Fruit in stock"; }},
    {"adding a column", [](ListFixture& list) { return list.TryCall("Columns.Add", {0}).result; },
     [](ListFixture& list) { return list.Get("Columns.Count") == 4; }},
    {"adding a split", [](ListFixture& list) { return list.TryCall("Splits.Add", {1}).result; },
     [](ListFixture& list) { return list.Get("Splits.Count") == 2; }},
    {"saving",
     [](ListFixture& list) {
         const auto stream = MakeStream();
         const HRESULT result = Query<IPersistStreamInit>(list.Unknown())->Save(stream.Get(), FALSE);
         saved = BytesOf(*stream);
         return result;
     },
     [](ListFixture& list) { return saved == SaveToBytes(list.Unknown()); }},
    {"painting",
     [](ListFixture& list) {
         const HRESULT result = list.TryCall("Refresh").result;
         list.Settle();
         return result;
     },
     [](ListFixture&) { return true; }},
};

/// Fails the server's first allocation of the work, then its second, and so on, until the work ends without meeting
/// the failure. A success means that the work was done; whatever failed, the list then adds an
/// item, shows it and saves.
void CheckWork(const Work& work) {
    // The work makes hundreds of allocations: an ordinary run fails every sixtieth of them, a long run each one.
    const int step = Rounds(1) > 1 ? 1 : 60;
    for (int allocation = 1;; allocation += step) {
        CAPTURE(allocation);
        ListFixture list{{"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red"}};
        const auto fail = ServerExport<checked::FailAllocationExport>(list, "CheckedFailAllocation");
        const auto before =
            ServerExport<checked::AllocationsBeforeFailureExport>(list, "CheckedAllocationsBeforeFailure");
        REQUIRE(static_cast<bool>(fail));
        REQUIRE(static_cast<bool>(before));

        fail(allocation);
        const HRESULT result = work.run(list);
        const bool met = before() == 0;
        fail(0);
        if (!met) CHECK(result == S_OK);
        if (SUCCEEDED(result)) CHECK(work.done(list));

        list.Call("AddItem", {"Lime;80;Green", 0});
        list.Call("Refresh");
        list.Settle();
        CHECK(list.CellText(0, 0) == "Lime");
        CHECK(list.CellText(1, 0) == "Apple");
        SaveToBytes(list.Unknown());
        if (!met) break;
    }
}

TEST_CASE("failing allocation: the list reports memory that runs out, and goes on working") {
    for (const Work& work : Works) {
        CAPTURE(std::string(work.name));
        CheckWork(work);
    }
}

}  // namespace
}  // namespace vtl::test

#endif
