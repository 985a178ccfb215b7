#include <doctest.h>

#include <functional>

#include "robustness/cycles/footprint.h"
#include "robustness/rounds.h"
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

/// Runs the cycle twenty times in an ordinary run, where each takes about a tenth of a second, and a thousand times
/// when VTL_ROUNDS_FACTOR is 50.
void CheckCycles(const std::function<void()>& cycle) {
    RegisterCompanions();
    // Kept loaded for the whole loop, so that the server's counts are not those of a new copy each time.
    const ServerLibrary server{"vtll7.dll"};
    // Caches that live as long as the server, such as its type library and fonts, fill in the first rounds.
    constexpr int WarmingRounds = 3;
    for (int round = 0; round < WarmingRounds; ++round) cycle();
    const Footprint before = Footprint::Now();
#ifdef VTL_CHECKED
    REQUIRE(before.modules.contains("vtll7.dll"));
#endif
    const int rounds = Rounds(20);
    for (int round = 1; round <= rounds; ++round) {
        cycle();
        const Footprint after = Footprint::Now();
        if (after == before) continue;
        CAPTURE(round);
        CHECK(after == before);
        break;
    }
}

TEST_CASE("cycles: a list of added items gives back its heap, handles and windows") {
    CheckCycles([] { FillAndShowList(false); });
    // The counts do see a control that is alive.
    const Footprint before = Footprint::Now();
    const ListFixture list;
    CHECK_FALSE(Footprint::Now() == before);
}

TEST_CASE("cycles: a bound list gives back its heap, handles and windows") {
    CheckCycles([] { FillAndShowList(true); });
}

TEST_CASE("cycles: a combo of added items gives back its heap, handles and windows") {
    CheckCycles([] { FillAndShowCombo(false); });
}

TEST_CASE("cycles: a bound combo gives back its heap, handles and windows") {
    CheckCycles([] { FillAndShowCombo(true); });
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
