#include <doctest.h>

#include "framework/support/sample_objects.h"
#include "framework/win32/scope_exit.h"

namespace vtl::test {
namespace {

TEST_CASE("a copy to the clipboard lets go of it, whether or not the clipboard takes the data") {
    const auto object = MakeCom<Sample>();
    const HWND holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const ScopeExit destroy([&] { DestroyWindow(holder); });

    // While another window has the clipboard open, the copy fails and leaves it to that window.
    REQUIRE(OpenClipboard(holder));
    CHECK(object->CopyToClipboard() == E_FAIL);
    CHECK(CloseClipboard());

    REQUIRE(object->CopyToClipboard() == S_OK);
    CHECK_FALSE(CloseClipboard());
    CHECK(object->CanPaste());
}

}  // namespace
}  // namespace vtl::test
