#pragma once

#include "framework/win32/platform.h"

namespace vtl {

// What the server's three registration entry points answer. Each goes through all registered classes, whatever
// fails, and then answers the first failure.

/// Registering a control again raises its "ReferenceCount", so that installations can come and go in any order.
[[nodiscard]] HRESULT RegisterServer() noexcept;
/// Registers afresh, with a count of one and with the type library, which designers need.
[[nodiscard]] HRESULT RegisterServerDesign() noexcept;
/// Lowers the count. The keys go with the last registration.
[[nodiscard]] HRESULT UnregisterServer() noexcept;

}  // namespace vtl
