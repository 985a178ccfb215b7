#pragma once

#include "grid/api/options.h"

namespace vtl {

/// A size given in pixels, or as a count of units that follows a live unit such as a font's line height.
class Extent {
public:
    /// The most units that the raw form can carry. A larger count is held as this one: its pixels saturate long before.
    static constexpr int MaxUnits = 0x3FFFFFFF;

    /// The unit is one pixel.
    explicit Extent(int value = 0) : value_(Bounded(value)) {}
    /// The unit must outlive the extent.
    Extent(const int* unit, int value) : unit_(unit), value_(Bounded(value)) {}

    /// Pixels when 0 or more; -n is n units.
    int Value() const { return value_; }
    void SetValue(int value) { value_ = Bounded(value); }
    bool IsInUnits() const { return value_ < 0; }
    /// At least 1.
    int Unit() const { return unit_ && *unit_ > 0 ? *unit_ : 1; }

    /// A count of units too large for any screen saturates, leaving room to add to the result.
    int GetPixels() const;
    /// Pixels are rounded to the nearest unit.
    int GetUnits() const;
    /// 0 for an unknown mode.
    int Get(ExtentMode mode) const;
    /// Takes what Get(ExtentMode::Raw) answers, or a plain value.
    void SetRaw(int raw);

private:
    static int Bounded(int value) { return value < -MaxUnits ? -MaxUnits : value; }

    const int* unit_ = nullptr;
    int value_;
};

}  // namespace vtl
