#pragma once

#include <span>
#include <vector>

#include "framework/win32/gdi.h"

namespace vtl {

inline constexpr WORD PaletteVersion = 0x300;
inline constexpr std::size_t MaxPaletteEntries = 256;

/// Null for no entries, or too many.
[[nodiscard]] GdiObject<HPALETTE> MakePalette(std::span<const PALETTEENTRY> entries);

/// The first 256 entries at most; none for a null or unreadable palette.
[[nodiscard]] std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette);

}  // namespace vtl
