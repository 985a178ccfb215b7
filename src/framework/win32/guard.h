#pragma once

#include <type_traits>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// A failure that cannot be returned as a result, such as one inside a constructor. `Guard` answers its code.
struct HResultError {
    HRESULT code;
};

/// The result that stands for the exception being handled. Call it only inside a catch block.
HRESULT ResultOfCurrentException() noexcept;

/// The exception boundary: every COM method runs its body through this, so that nothing unwinds into a caller. A body
/// without a result answers S_OK.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            std::forward<Body>(body)();
            return S_OK;
        } else {
            return std::forward<Body>(body)();
        }
    } catch (...) {
        return ResultOfCurrentException();
    }
}

/// The same boundary for window procedures and callbacks, which answer `fallback` when their body throws.
template <class Result, class Body>
Result GuardOr(Result fallback, Body&& body) noexcept {
    Guard([&] {
        fallback = std::forward<Body>(body)();
        return S_OK;
    });
    return fallback;
}

/// The same boundary for callbacks and clean-up that have nobody to report to.
template <class Body>
void GuardVoid(Body&& body) noexcept {
    Guard([&] {
        std::forward<Body>(body)();
        return S_OK;
    });
}

}  // namespace vtl

/// Returns a failed HRESULT from the enclosing function.
#define VTL_RETURN_IF_FAILED(expression)                                              \
    do {                                                                              \
        if (const HRESULT failure_ = (expression); FAILED(failure_)) return failure_; \
    } while (false)
