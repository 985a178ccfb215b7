#pragma once

#include <string_view>

#include "framework/persistence/data_trust.h"
#include "framework/win32/platform.h"

namespace vtl {

class PropSection;

struct BagSource {
    IPropertyBag& bag;
    /// Is told which property could not be read; may be null.
    IErrorLog* log;
    DataTrust trust;
};

/// Reads what the bag holds for the properties of an interface. A missing entry is no failure.
[[nodiscard]] bool ReadFromBag(const BagSource& source, ITypeInfo& type, std::string_view prefix, PropSection& section);

}  // namespace vtl
