#include <doctest.h>

#include <algorithm>
#include <string_view>

#include "framework/checked/failure_report.h"
#include "grid/api/grid_messages.h"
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

TEST_CASE("failing allocation: a list whose window could not get its grid is not sited as ready") {
    const auto site = [](ListFixture& list) { return list.As<IOleObject>()->SetClientSite(list.site.Get()); };
    const auto armed = [](ListFixture& list, long allocation) {
        ServerExport<checked::FailAllocationExport>(list, "CheckedFailAllocation")(allocation);
        return ServerExport<checked::AllocationsBeforeFailureExport>(list, "CheckedAllocationsBeforeFailure");
    };
    constexpr long Unreached = 1L << 30;
    long made = 0;
    {
        ListFixture list{NotOpened};
        const auto before = armed(list, Unreached);
        REQUIRE(site(list) == S_OK);
        made = Unreached - before();
        armed(list, 0);
    }
    REQUIRE(made > 0);
    // Every allocation of making the window and its grid, or a sample of them when there are very many.
    const long step = made / 400 + 1;
    for (long allocation = 1; allocation <= made; allocation += step) {
        CAPTURE(allocation);
        ListFixture list{NotOpened};
        const auto before = armed(list, allocation);
        const HRESULT result = site(list);
        const bool met = before() == 0;
        armed(list, 0);
        if (!met) CHECK(result == S_OK);
        // A failure may come after the window was made, and leave it; but no window is without its grid.
        const HWND window = list.Window();
        if (SUCCEEDED(result)) REQUIRE(window);
        if (IsWindow(window)) CHECK(SendMessageA(window, msg::GetOwner.number, 0, 0) != 0);
    }
}

TEST_CASE(
    "failing allocation: a list that its container lets go takes its window and its cursors along, whatever fails") {
    for (long allocation = 1;; ++allocation) {
        CAPTURE(allocation);
        ListFixture list;
        list.Bind(2);
        const HWND window = list.Window();
        REQUIRE(IsWindow(window));
        REQUIRE(list.source->ListenerCount() > 0);
        ServerExport<checked::FailAllocationExport>(list, "CheckedFailAllocation")(allocation);
        const auto before =
            ServerExport<checked::AllocationsBeforeFailureExport>(list, "CheckedAllocationsBeforeFailure");
        list.Abandon();
        const bool met = before() == 0;
        ServerExport<checked::FailAllocationExport>(list, "CheckedFailAllocation")(0);
        CHECK_FALSE(IsWindow(window));
        // The cursors listen to their source until they are destroyed.
        CHECK(list.source->ListenerCount() == 0);
        if (!met) break;
    }
}

}  // namespace
}  // namespace vtl::test

#endif
