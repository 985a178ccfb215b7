/*
 * Asks Windows for its version on the first call and keeps the answer, even a failure, for all
 * later calls.
 */
#include "framework/win32/system_version.h"

namespace vtl {

const std::optional<OSVERSIONINFOA>& SystemVersion() {
    static const std::optional<OSVERSIONINFOA> asked = []() -> std::optional<OSVERSIONINFOA> {
        OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof version};
        if (!GetVersionExA(&version)) return std::nullopt;
        return version;
    }();
    return asked;
}

}  // namespace vtl
