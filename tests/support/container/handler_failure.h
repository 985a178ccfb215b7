#pragma once

#include <cstdio>
#include <exception>

#include "framework/win32/platform.h"

namespace vtl::test {

/// Told when code that a control called back has thrown. The test harness makes this fail the running test.
inline void (*reportHandlerFailure)(const char* what) = [](const char* what) { std::fprintf(stderr, "%s\n", what); };

/// Runs the application's side of a callback, so that no exception unwinds into the control and none goes unseen.
template <class Handler>
HRESULT RunHandler(Handler&& handler) noexcept {
    try {
        handler();
        return S_OK;
    } catch (const std::exception& error) {
        reportHandlerFailure(error.what());
    } catch (...) {
        reportHandlerFailure("a handler was aborted");
    }
    return E_FAIL;
}

}  // namespace vtl::test
