/*
 * Converts a size between pixels, units and a raw form. One signed value holds it, negative for
 * units, and the getters branch on that sign. The live unit is read at each conversion, so results
 * follow its changes.
 */
#include "grid/model/extent.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr std::int64_t MaxPixelsFromUnits = 0x00FFFFFF;
constexpr auto RawCountBits = static_cast<std::uint32_t>(Extent::MaxUnits);

}  // namespace

int Extent::GetPixels() const {
    if (!IsInUnits()) return value_;
    // Widened to 64 bits first, so a large count meets the cap instead of overflowing.
    return static_cast<int>(std::min(-std::int64_t{value_} * Unit(), MaxPixelsFromUnits));
}

int Extent::GetUnits() const {
    if (IsInUnits()) return -value_;
    // With a unit of 20, 50 pixels give 60 / 20 = 3 units, and 49 give 2.
    return static_cast<int>((std::int64_t{value_} + Unit() / 2) / Unit());
}

int Extent::Get(ExtentMode mode) const {
    switch (mode) {
        case ExtentMode::Raw: return IsInUnits() ? static_cast<int>(GetUnits() | RawExtentInUnits) : value_;
        case ExtentMode::Pixels: return GetPixels();
        case ExtentMode::Units: return GetUnits();
    }
    return 0;
}

void Extent::SetRaw(int raw) {
    const auto bits = static_cast<std::uint32_t>(raw);
    value_ = (bits & ~RawCountBits) == RawExtentInUnits ? -static_cast<int>(bits & RawCountBits) : raw;
}

}  // namespace vtl
