#include "framework/graphics/palette.h"

#include <algorithm>

namespace vtl {

GdiObject<HPALETTE> MakePalette(std::span<const PALETTEENTRY> entries) {
    if (entries.empty() || entries.size() > MaxPaletteEntries) return {};
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[MaxPaletteEntries];
    } logical{PaletteVersion, static_cast<WORD>(entries.size()), {}};
    std::ranges::copy(entries, logical.entries);
    return GdiObject<HPALETTE>{CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical))};
}

std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette) {
    if (!palette) return {};
    std::vector<PALETTEENTRY> entries(MaxPaletteEntries);
    entries.resize(GetPaletteEntries(palette, 0, MaxPaletteEntries, entries.data()));
    return entries;
}

}  // namespace vtl
