#pragma once

#include <optional>
#include <span>
#include <string>

#include "grid/api/cell_text.h"

// Between a column's values and what its value items show for them, as texts. Case matters. A picture stands as
// "<Bitmap>." followed by its value.

namespace vtl {

/// Empty when no item has the value, or the first that has it shows nothing.
std::optional<std::string> TranslateToDisplay(std::span<const ValueItem> items, std::string_view value);

/// Empty when no item shows that text.
std::optional<std::string> TranslateToValue(std::span<const ValueItem> items, std::string_view display);

}  // namespace vtl
