#pragma once

#include <optional>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

/// What a provider says about a failure.
struct ProviderError {
    RcString text;  ///< The description of the last error record.
    short code;     ///< That record's minor code.
    bool flagged;   ///< The first record's CustomErrorInterface marks the error.
};

/// Reads the thread's error object, and leaves it in place for the caller's caller. Nothing when there is none or
/// it has no OLE DB error records.
std::optional<ProviderError> ReadProviderError(LCID locale);

}  // namespace vtl
