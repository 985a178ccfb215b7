#pragma once

#include "framework/persistence/data_trust.h"
#include "framework/win32/platform.h"

namespace vtl {

class PropSet;

/// Adds the sections at the stream's position to a set, and leaves the stream behind them. After a failure, the
/// sections read so far stay.
[[nodiscard]] bool ReadPropertySet(IStream& stream, PropSet& set, DataTrust trust);

}  // namespace vtl
