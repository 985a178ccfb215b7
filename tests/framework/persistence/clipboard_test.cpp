#include <doctest.h>

#include "framework/persistence/stored_samples.h"
#include "framework/support/sample_objects.h"
#include "framework/win32/scope_exit.h"
#include "support/container/script.h"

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

TEST_CASE("a paste from the clipboard is outside data, and makes no object of a class that it names") {
    // Any program may put data on the clipboard under the class's format.
    const StreamedObjectClass streamedClass(5);
    const auto source = MakeCom<Sample>();
    source->values[sample::Caption] = Variant("Pasted");
    source->values[sample::Size] = MakeCom<StreamedObject>(5, 0xAB)->Unknown();
    REQUIRE(source->CopyToClipboard() == S_OK);
    const auto target = MakeCom<Sample>();
    CHECK(target->PasteFromClipboard() == STG_E_READFAULT);
    CHECK(target->stored.empty());

    source->values.erase(sample::Size);
    REQUIRE(source->CopyToClipboard() == S_OK);
    CHECK(target->PasteFromClipboard() == S_OK);
    CHECK(Value(target->values[sample::Caption]) == "Pasted");
}

}  // namespace
}  // namespace vtl::test
