#include "grid/paint/gdi_cache.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr std::uint32_t RgbBits = 0x00FFFFFF;

/// Brings the key's entry to the front; when there is none, the last one is reused for it.
template <typename Entries, typename Key, typename Create>
auto Lookup(Entries& entries, const Key& key, Create create) {
    auto entry = std::ranges::find_if(entries, [&](const auto& held) { return held.object && held.key == key; });
    if (entry == entries.end()) *--entry = {key, decltype(entry->object){create()}};
    std::rotate(entries.begin(), entry, entry + 1);
    return entries.front().object.Get();
}

}  // namespace

COLORREF ResolveColor(std::uint32_t color) {
    return color & SystemColorFlag ? GetSysColor(LOWORD(color)) : color & RgbBits;
}

HPEN GdiCache::GetPen(int style, int width, std::uint32_t color) {
    const PenKey key{style, width, ResolveColor(color)};
    return Lookup(pens_, key, [&] { return CreatePen(style, width, key.color); });
}

HBRUSH GdiCache::GetBrush(std::uint32_t color) {
    const COLORREF rgb = ResolveColor(color);
    return Lookup(brushes_, rgb, [&] { return CreateSolidBrush(rgb); });
}

}  // namespace vtl
