#pragma once

#include <cstdint>

#include "framework/automation/font_holder.h"
#include "grid/api/style_record.h"

namespace vtl {

/// A new OLE font that looks like a style's.
[[nodiscard]] HRESULT StyleFontToOleFont(const StyleFont& font, InterfacePtr<IFontDisp>& oleFont);

/// The face name and the size are cut to what a style can hold. This serves the fonts that reach a style as font
/// objects; one that reaches it as a font handle is measured by the grid, which brings the size within the same bound.
StyleFont StyleFontOf(const FontDescription& description);

}  // namespace vtl
