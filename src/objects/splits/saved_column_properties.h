#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "objects/columns/column_handle.h"

namespace vtl {

/// One of the values that a split saves for each column. Call its functions while the split is addressed.
struct SavedColumnProperty {
    /// In the byte form: the number of the grid message that sets the value.
    std::uint32_t identifier;
    /// In the text form, which leaves the default out.
    std::string_view name;
    std::int32_t defaultValue;
    std::int32_t (*read)(const ColumnHandle& column);
    /// Null for the width, whose unit depends on the form.
    void (*apply)(const ColumnHandle& column, std::int32_t value);
    /// Null when every value is taken. A saved value that is not taken loads as if it had not been saved.
    bool (*accepts)(std::int32_t value) = nullptr;

    bool Accepts(std::int32_t value) const { return !accepts || accepts(value); }
};

/// In the order of the text form.
std::span<const SavedColumnProperty> SavedColumnProperties();

}  // namespace vtl
