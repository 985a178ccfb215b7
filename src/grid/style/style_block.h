#pragma once

// The binary stored form of a grid's styles.

#include <cstdint>
#include <span>
#include <vector>

#include "grid/style/stored_styles.h"

namespace vtl {

/// Writes the current version.
std::vector<std::uint8_t> BuildStyleBlock(const StoredStyles& stored);

/// Reads any version. False, and nothing changes, when the block is cut short or holds no style.
[[nodiscard]] bool LoadStyleBlock(StyleTable& table, const StyleSlots& slots, std::span<const std::uint8_t> block);

}  // namespace vtl
