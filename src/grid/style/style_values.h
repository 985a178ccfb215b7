#pragma once

#include <string>

#include "grid/api/style_record.h"

namespace vtl {

/// Copies the attributes that the bits name.
void CopyStyleValues(StyleValues& to, const StyleValues& from, StyleMask bits);

/// The word in which stored forms hold both alignments.
std::uint16_t PackAlignment(const StyleValues& values);
void UnpackAlignment(StyleValues& values, unsigned word);

/// The text up to its first NUL, cut to the length of a style or face name.
std::string_view CutStyleName(std::string_view text);
/// Style and face names are equal whatever their case.
bool SameStyleName(std::string_view a, std::string_view b);
/// The same text for every name that `SameStyleName` takes as equal.
std::string StyleNameKey(std::string_view name);
/// The same number for every name that `SameStyleName` takes as equal.
std::size_t HashStyleName(std::string_view name);

}  // namespace vtl
