/*
 * Points a list's LayoutUrl at a local file that cannot be read as a layout and checks that
 * exactly one Error event with code 6166 follows. A message box is shown as well, unless the
 * handler sets Response to 0. The test pumps messages until the event has been recorded.
 */
#include <doctest.h>

#include <fstream>

#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

/// Delivers what arrives for a while, also when no control is left to settle.
void Pump(DWORD milliseconds) {
    // The unsigned difference stays right even when the tick count wraps to zero during the wait.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < milliseconds; Sleep(5)) {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
    }
}

/// A file that is no layout file, deleted at the end.
struct NoLayoutFile {
    NoLayoutFile() {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "nolayout" + std::to_string(GetCurrentProcessId()) + ".lyt";
        std::ofstream(path) << "no compound file";
    }
    ~NoLayoutFile() { DeleteFileA(path.c_str()); }

    std::string Url() const { return "file:///" + path; }

    std::string path;
};

TEST_CASE("layout download: Response 0 in Error keeps the box away, which shows otherwise") {
    const NoLayoutFile file;
    ListFixture list;
    ExpectedDialogs dialogs;
    bool answered = false;
    SUBCASE("answered") {
        answered = true;
        list.events.On("Error", [](const EventCall& call) { call.Set("Response", 0); });
    }
    SUBCASE("left alone") {}
    list.Put("LayoutUrl", file.Url());
    // Gives up after 200 rounds of at least 10 ms, so an event that never comes fails the REQUIRE
    // below instead of hanging the run.
    for (int attempt = 0; attempt < 200 && list.events.Named("Error").empty(); ++attempt) {
        Pump(10);
        list.Settle();
    }
    REQUIRE(list.events.Named("Error").size() == 1);
    CHECK(list.events.Named("Error")[0].arguments[0] == 6166);
    CHECK(dialogs.shown.size() == (answered ? 0 : 1));
}

}  // namespace
}  // namespace vtl::test
