#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

/// The version of the running system, asked for once; nothing when the system would not tell it.
const std::optional<OSVERSIONINFOA>& SystemVersion();

}  // namespace vtl
