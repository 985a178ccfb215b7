#pragma once

#include <optional>

#include "framework/win32/gdi.h"

namespace vtl {

inline constexpr int HimetricPerInch = 2540;
inline constexpr int PointsPerInch = 72;

/// Converts between a device's units and HIMETRIC (0.01 mm).
class ScreenDC {
public:
    enum class Scale {
        LogicalInch,  ///< By the device's pixels for each logical inch.
        MapMode,      ///< By MM_HIMETRIC, in which a point's y grows upwards.
    };

    /// A null `dc` stands for the screen.
    explicit ScreenDC(HDC dc = nullptr, Scale scale = Scale::LogicalInch);

    POINT DeviceToHimetric(POINT point) const;
    SIZE DeviceToHimetric(SIZE size) const;
    POINT HimetricToDevice(POINT point) const;
    SIZE HimetricToDevice(SIZE size) const;

private:
    void UseScreen();
    POINT Mapped(POINT point, decltype(&DPtoLP) convert) const;
    LONG Upwards(LONG height) const;

    std::optional<WindowDC> screen_;
    HDC dc_;
    Scale scale_;
    SIZE pixelsPerInch_{};
};

}  // namespace vtl
