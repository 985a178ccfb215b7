#pragma once

#include <array>
#include <cstdint>

#include "framework/win32/gdi.h"

namespace vtl {

/// Marks a colour value as the index of a system colour.
inline constexpr std::uint32_t SystemColorFlag = 0x80000000;

/// The colour value that stands for a COLOR_ index.
constexpr std::uint32_t SystemColor(int index) { return SystemColorFlag | static_cast<std::uint32_t>(index); }

/// The RGB value that a colour value stands for at this moment.
COLORREF ResolveColor(std::uint32_t color);

/// The pens and solid brushes that a grid painted with last. They are the cache's: never delete one, and deselect it
/// before asking for many others.
class GdiCache {
public:
    HPEN GetPen(int style, int width, std::uint32_t color);
    /// Solid, and one pixel wide.
    HPEN GetPen(std::uint32_t color) { return GetPen(PS_SOLID, 1, color); }
    HBRUSH GetBrush(std::uint32_t color);

private:
    static constexpr std::size_t Capacity = 8;

    struct PenKey {
        int style = 0;
        int width = 0;
        COLORREF color = 0;
        bool operator==(const PenKey&) const = default;
    };

    template <typename Key, typename Handle>
    struct Entry {
        Key key{};
        GdiObject<Handle> object;
    };

    // Most recently used first.
    std::array<Entry<PenKey, HPEN>, Capacity> pens_;
    std::array<Entry<COLORREF, HBRUSH>, Capacity> brushes_;
};

}  // namespace vtl
