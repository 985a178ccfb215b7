#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// Registers the server's window classes and describes its COM classes. A failure leaves nothing behind.
[[nodiscard]] bool AttachProcess(HINSTANCE module) noexcept;
/// Undoes as much as `AttachProcess` has done.
void DetachProcess(HINSTANCE module) noexcept;

}  // namespace vtl
