#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "objects/splits/split_settings.h"

// A split's `_ColumnProps`: how it shows each column, as bytes for a stream and as lines for a property bag. The
// readers make the grid's columns anew when their number differs, and skip whatever they cannot understand.

namespace vtl {

inline constexpr char ColumnPropsName[] = "_ColumnProps";

/// No bytes when there are no columns.
std::vector<std::uint8_t> GetColumnBlock(const SplitHandle& split);
void SetColumnBlock(const SplitHandle& split, std::span<const std::uint8_t> bytes);

/// The line "Columns.Count=2", and one such as "Column(1).Visible=0" for each value that is not the default.
[[nodiscard]] HRESULT WriteColumnText(const SplitHandle& split, IPropertyBag& bag, std::string_view prefix);
/// Takes an array of BSTR, which may be null.
void ReadColumnText(const SplitHandle& split, const SAFEARRAY* lines);

}  // namespace vtl
