#include <doctest.h>

#include <functional>

#include "robustness/cycles/footprint.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

const std::vector<std::string> Items{"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red", "Damson;40;Blue"};
constexpr int BoundRows = 40;

void FillAndShowList(bool bound) {
    ListFixture list;
    if (bound) {
        list.Bind(BoundRows);
    } else {
        list.Fill(Items);
    }
    list.ScrollVertically(SB_PAGEDOWN);
    REQUIRE(!list.CellText(0, 0).empty());
}

void FillAndShowCombo(bool bound) {
    ComboFixture combo{NotOpened};
    combo.Open();
    if (bound) {
        combo.Bind(BoundRows);
        combo.Put("ListField", "Name");
    } else {
        combo.Fill(Items);
        combo.Put("ListField", "Name");
    }
    combo.Put("Text", bound ? "Row 7" : "Cherry");
    combo.Call("OpenCombo");
    combo.Settle();
    REQUIRE(combo.ListShows());
    combo.Call("CloseCombo");
    combo.Settle();
}

/// Each cycle takes about a tenth of a second: twenty in an ordinary run, a thousand when VTL_ROUNDS_FACTOR is 50.
constexpr int CycleRounds = 20;
/// Caches that live as long as the server, such as its type library and fonts, fill in the first rounds.
constexpr int WarmingRounds = 3;

void CheckControlCycles(const std::function<void()>& cycle) {
    CheckCycles(cycle, "vtll7.dll", CycleRounds, WarmingRounds);
}

TEST_CASE("cycles: a list of added items gives back its heap, handles and windows") {
    CheckControlCycles([] { FillAndShowList(false); });
    // The counts do see a control that is alive.
    const Footprint before = Footprint::Now();
    const ListFixture list;
    CHECK_FALSE(Footprint::Now() == before);
}

TEST_CASE("cycles: a bound list gives back its heap, handles and windows") {
    CheckControlCycles([] { FillAndShowList(true); });
}

TEST_CASE("cycles: a combo of added items gives back its heap, handles and windows") {
    CheckControlCycles([] { FillAndShowCombo(false); });
}

TEST_CASE("cycles: a bound combo gives back its heap, handles and windows") {
    CheckControlCycles([] { FillAndShowCombo(true); });
}

/// The index that the next thread-local slot of the process would get.
DWORD NextThreadSlot() {
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

TEST_CASE("cycles: a server that is loaded and unloaded again and again gives back its thread-local slot") {
    // A process has about a thousand slots, and a module that kept one for each loading would end the process that
    // many loadings on. The system's own libraries take theirs in the first rounds, and keep them.
    std::vector<DWORD> slots;
    for (int round = 0; round < 10; ++round) {
        FillAndShowList(round % 2 == 0);
        slots.push_back(NextThreadSlot());
    }
    CHECK(slots.back() == slots[3]);
}

}  // namespace
}  // namespace vtl::test
