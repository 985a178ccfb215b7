#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class PropSet;

/// Writes a set at the stream's position. After a failure, what was written so far stays.
[[nodiscard]] bool WritePropertySet(IStream& stream, const PropSet& set);

}  // namespace vtl
