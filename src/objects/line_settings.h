#pragma once

#include <optional>

#include "framework/win32/platform.h"
#include "grid/api/options.h"

// The `DividerStyle` and `ScrollBars` properties, each of which stands for two settings of the grid.

namespace vtl {

/// The dark gray of `vnlDarkGrayLine`, which a new control's dividers and a column's saved colours start with.
inline constexpr OLE_COLOR DividerGray = RGB(0x80, 0x80, 0x80);

struct DividerLook {
    DividerStyle style;
    OLE_COLOR lineColor;
};

/// Empty for a value that is none of `DividerStyleConstants`.
std::optional<DividerLook> DividerLookOf(LONG constant);
LONG DividerConstantOf(DividerLook look);

struct ScrollBarModes {
    ScrollBarMode horizontal;
    ScrollBarMode vertical;
};

/// Empty for a value that is none of `ScrollBarsConstants`.
std::optional<ScrollBarModes> ScrollBarModesOf(LONG constant);
LONG ScrollBarsConstantOf(ScrollBarModes modes);

}  // namespace vtl
