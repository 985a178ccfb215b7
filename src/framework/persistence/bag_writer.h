#pragma once

#include <string_view>

#include "framework/win32/platform.h"

namespace vtl {

class AutoObject;
class PropSection;

/// Writes a section that was filled from `object`. After a failure, the entries written so far stay.
[[nodiscard]] bool WriteToBag(IPropertyBag& bag, const PropSection& section, AutoObject& object,
                              std::string_view prefix);

}  // namespace vtl
