#pragma once

#include "framework/win32/guard.h"
#include "objects/printing/report_interfaces.h"

namespace vtl {

/// Ends the operation under way, which then answers `result`.
struct ReportFailure {
    ReportResult result;
};

inline void Ensure(bool holds, ReportResult otherwise) {
    if (!holds) throw ReportFailure{otherwise};
}

/// The library's exception boundary.
template <class Operation>
ReportResult Attempt(Operation&& operation) noexcept {
    return GuardOr(ReportResult::Unspecified, [&] {
        try {
            operation();
            return ReportResult::Ok;
        } catch (const ReportFailure& failure) {
            return failure.result;
        }
    });
}

}  // namespace vtl
