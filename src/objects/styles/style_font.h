#pragma once

#include "framework/automation/font_holder.h"
#include "grid/api/style_record.h"

namespace vtl {

/// A new OLE font that looks like a style's.
[[nodiscard]] HRESULT StyleFontToOleFont(const StyleFont& font, InterfacePtr<IFontDisp>& oleFont);

/// The face name is cut to what a style can hold.
StyleFont StyleFontOf(const FontDescription& description);

}  // namespace vtl
