#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/win32/global_memory.h"

namespace vtl {

/// The packed DIB in the bytes of a bitmap file, whose file header is optional and whose info header may be the
/// 12-byte core header. Pixel rows that the file lacks are zero. Empty when the file is damaged in any other way.
[[nodiscard]] std::vector<std::uint8_t> ParseBitmapFile(std::span<const std::uint8_t> file);

/// The same from a path; also null when the file cannot be read.
[[nodiscard]] GlobalMemory LoadBitmapFile(const char* path);

}  // namespace vtl
