#include "robustness/cycles/footprint.h"

#include <doctest.h>

#include <ostream>

#include "robustness/rounds.h"
#include "support/container/server_library.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

// The server, the companions that its data modes load, and the library that prints and previews.
constexpr const char* WatchedModules[] = {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll", "ruzazo7.dll"};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM count) {
    CountWindow(window, count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

/// Top-level windows with all their descendants, and the windows that only receive messages.
int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindowAndChildren, reinterpret_cast<LPARAM>(&count));
    for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr));) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) ++count;
    }
    return count;
}

}  // namespace

Footprint Footprint::Now() {
    Footprint now{.windows = ThreadWindows()};
    for (const char* name : WatchedModules) {
        const HMODULE module = GetModuleHandleA(name);
        const auto counts = module ? reinterpret_cast<checked::ModuleCountsExport*>(
                                         reinterpret_cast<void*>(GetProcAddress(module, "CheckedModuleCounts")))
                                   : nullptr;
        if (counts) counts(&now.modules[name]);
    }
    return now;
}

bool Footprint::operator==(const Footprint& other) const {
    if (windows != other.windows || modules.size() != other.modules.size()) return false;
    for (const auto& [name, counts] : modules) {
        const auto found = other.modules.find(name);
        if (found == other.modules.end() || found->second.blocks != counts.blocks ||
            found->second.bytes != counts.bytes || found->second.handles != counts.handles) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Footprint& footprint) {
    out << footprint.windows << " windows";
    for (const auto& [name, counts] : footprint.modules) {
        out << "; " << name << ": " << counts.blocks << " blocks of " << counts.bytes << " bytes, " << counts.handles
            << " handles";
    }
    return out;
}

void CheckCycles(const std::function<void()>& cycle, const char* module, int quick, int warming) {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    for (int round = 0; round < warming; ++round) cycle();
    const Footprint before = Footprint::Now();
#ifdef VTL_CHECKED
    REQUIRE(before.modules.contains(module));
#else
    (void)module;
#endif
    const int rounds = Rounds(quick);
    for (int round = 1; round <= rounds; ++round) {
        cycle();
        const Footprint after = Footprint::Now();
        if (after == before) continue;
        CAPTURE(round);
        CHECK(after == before);
        break;
    }
}

}  // namespace vtl::test
