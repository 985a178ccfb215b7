/*
 * Translates between the public constants for divider lines and scroll bars and the styles,
 * colours and modes used inside. A constant that is not known gives an empty result, which leaves
 * the refusal to the caller. The way back always yields a number, even for a combination that no
 * constant describes exactly.
 */
#include "objects/line_settings.h"

#include "resources/enumerations.h"

namespace vtl {

namespace {

constexpr OLE_COLOR Black = RGB(0, 0, 0);
constexpr OLE_COLOR LightGray = RGB(0xC0, 0xC0, 0xC0);

/// What `DividerStyle::Thick` reads as. Only a saved layout can ask for it.
constexpr LONG ThickDivider = 8;

}  // namespace

// The three line constants share one style and differ only in colour. In the other looks the gray
// merely fills the field, since `DividerConstantOf` reads the colour for `Line` alone.
std::optional<DividerLook> DividerLookOf(LONG constant) {
    switch (constant) {
        case vnlNoDividers: return DividerLook{DividerStyle::None, DividerGray};
        case vnlBlackLine: return DividerLook{DividerStyle::Line, Black};
        case vnlDarkGrayLine: return DividerLook{DividerStyle::Line, DividerGray};
        case vnlLightGrayLine: return DividerLook{DividerStyle::Line, LightGray};
        case vnlRaised: return DividerLook{DividerStyle::Raised, DividerGray};
        case vnlInset: return DividerLook{DividerStyle::Inset, DividerGray};
        case vnlUseForeColor: return DividerLook{DividerStyle::ForeColor, DividerGray};
        case vnlCustomColor: return DividerLook{DividerStyle::CustomColor, DividerGray};
        default: return std::nullopt;
    }
}

LONG DividerConstantOf(DividerLook look) {
    switch (look.style) {
        case DividerStyle::None: return vnlNoDividers;
        case DividerStyle::Line:
            if (look.lineColor == DividerGray) return vnlDarkGrayLine;
            // Any colour but the two grays counts as black, so a red line would read as
            // `vnlBlackLine`.
            return look.lineColor == LightGray ? vnlLightGrayLine : vnlBlackLine;
        case DividerStyle::Raised: return vnlRaised;
        case DividerStyle::Inset: return vnlInset;
        case DividerStyle::ForeColor: return vnlUseForeColor;
        case DividerStyle::CustomColor: return vnlCustomColor;
        case DividerStyle::Thick: return ThickDivider;
    }
    // Only a style that no case names gets here, and its number is passed on unchanged.
    return static_cast<LONG>(look.style);
}

std::optional<ScrollBarModes> ScrollBarModesOf(LONG constant) {
    using enum ScrollBarMode;
    switch (constant) {
        case vnlNone: return ScrollBarModes{None, None};
        case vnlHorizontal: return ScrollBarModes{Always, None};
        case vnlVertical: return ScrollBarModes{None, Always};
        case vnlBoth: return ScrollBarModes{Always, Always};
        case vnlAutomatic: return ScrollBarModes{Automatic, Automatic};
        default: return std::nullopt;
    }
}

// The five pairs that `ScrollBarModesOf` makes come back as the constants they were made from.
// Mixed pairs are rounded: `Always` across with `Automatic` down reads as `vnlHorizontal`, and
// `Automatic` across as `vnlAutomatic` whatever the vertical mode is.
LONG ScrollBarsConstantOf(ScrollBarModes modes) {
    switch (modes.horizontal) {
        case ScrollBarMode::None: return modes.vertical == ScrollBarMode::None ? vnlNone : vnlVertical;
        case ScrollBarMode::Always: return modes.vertical == ScrollBarMode::Always ? vnlBoth : vnlHorizontal;
        case ScrollBarMode::Automatic: return vnlAutomatic;
    }
    return vnlVertical;
}

}  // namespace vtl
