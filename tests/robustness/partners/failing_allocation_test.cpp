#include <doctest.h>

#include <algorithm>
#include <string_view>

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
    /// Whether a failure leaves the work undone, which a caller told of it relies on.
    bool undoneOnFailure = true;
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
    // A new split is laid out when something next depends on the layout, here the paint: the work takes that in.
    {"adding a split",
     [](ListFixture& list) {
         const HRESULT result = list.TryCall("Splits.Add", {1}).result;
         list.Settle();
         return result;
     },
     [](ListFixture& list) { return list.Get("Splits.Count") == 2; }},
    {"saving",
     [](ListFixture& list) {
         const auto stream = MakeStream();
         const HRESULT result = Query<IPersistStreamInit>(list.Unknown())->Save(stream.Get(), FALSE);
         saved = BytesOf(*stream);
         return result;
     },
     [](ListFixture& list) { return saved == SaveToBytes(list.Unknown()); }},
    {"refetching",
     [](ListFixture& list) {
         list.Click(list.Cell(1));
         const HRESULT row = list.TryCall("RefetchRow").result;
         return FAILED(row) ? row : list.TryCall("RefetchCol", {1}).result;
     },
     [](ListFixture&) { return true; }, false},
    {"painting",
     [](ListFixture& list) {
         const HRESULT result = list.TryCall("Refresh").result;
         list.Settle();
         return result;
     },
     [](ListFixture&) { return true; }, false},
};

/// Fails the server's allocation number `allocation` during the work, and answers whether the work met that failure.
/// A success means that the work was done; whatever failed, the list then adds an item, shows it and saves.
bool FailDuring(const Work& work, int allocation) {
    CAPTURE(allocation);
    ListFixture list{{"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red"}};
    const auto fail = ServerExport<checked::FailAllocationExport>(list, "CheckedFailAllocation");
    const auto before = ServerExport<checked::AllocationsBeforeFailureExport>(list, "CheckedAllocationsBeforeFailure");
    REQUIRE(static_cast<bool>(fail));
    REQUIRE(static_cast<bool>(before));

    fail(allocation);
    const HRESULT result = work.run(list);
    const bool met = before() == 0;
    fail(0);
    if (!met) CHECK(result == S_OK);
    if (SUCCEEDED(result) || work.undoneOnFailure) CHECK(work.done(list) == SUCCEEDED(result));

    list.Call("AddItem", {"Lime;80;Green", 0});
    list.Call("Refresh");
    list.Settle();
    CHECK(list.CellText(0, 0) == "Lime");
    CHECK(list.CellText(1, 0) == "Apple");
    SaveToBytes(list.Unknown());
    return met;
}

const Work& Named(std::string_view name) {
    const auto found = std::ranges::find(Works, name, &Work::name);
    REQUIRE(found != Works.end());
    return *found;
}

TEST_CASE("failing allocation: the list reports memory that runs out, and goes on working") {
    // The work makes hundreds of allocations: an ordinary run fails every sixtieth of them, a long run each one.
    const int step = Rounds(1) > 1 ? 1 : 60;
    for (const Work& work : Works) {
        CAPTURE(std::string(work.name));
        for (int allocation = 1; FailDuring(work, allocation); allocation += step) {
        }
    }
}

TEST_CASE("failing allocation: failures that a long run found") {
    struct Case {
        const char* work;
        int allocation;
    };
    const Case cases[] = {
        {"adding an item", 7},  {"adding an item", 8},  {"adding a split", 61}, {"adding a split", 71},
        {"adding a column", 4}, {"adding a column", 5}, {"adding a column", 6}, {"saving", 135},
    };
    for (const Case& found : cases) {
        CAPTURE(std::string(found.work));
        CAPTURE(found.allocation);
        CHECK(FailDuring(Named(found.work), found.allocation));
    }
}

}  // namespace
}  // namespace vtl::test

#endif
