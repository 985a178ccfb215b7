#pragma once

#include <cstdint>

#include "framework/automation/font_holder.h"
#include "grid/api/style_record.h"

namespace vtl {

/// A new OLE font that looks like a style's.
[[nodiscard]] HRESULT StyleFontToOleFont(const StyleFont& font, InterfacePtr<IFontDisp>& oleFont);

/// In hundredths of a point, the most that a style's font can be.
inline constexpr WORD LargestStyleFontSize = INT16_MAX;

/// The face name and the size are cut to what a style can hold.
StyleFont StyleFontOf(const FontDescription& description);

}  // namespace vtl
