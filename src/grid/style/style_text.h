#pragma once

// The stored form of a grid's styles as lines of text, for property bags.

#include <span>
#include <string>
#include <vector>

#include "grid/style/stored_styles.h"

namespace vtl {

std::vector<std::string> WriteStyleText(const StyleTable& table, const StyleSlots& slots);
/// Lines that make no sense are skipped.
StoredStyles ReadStyleText(std::span<const std::string> lines);

/// Writes the lines as the properties "_StyleDefs(0)" and onwards, up to the first that fails.
[[nodiscard]] bool SaveStylesAsText(const StyleTable& table, const StyleSlots& slots, IPropertyBag& bag);
/// Takes a one-dimensional array of BSTR. False, and nothing changes, for any other array or one without a style.
[[nodiscard]] bool LoadStyleText(StyleTable& table, const StyleSlots& slots, const SAFEARRAY* lines);

}  // namespace vtl
