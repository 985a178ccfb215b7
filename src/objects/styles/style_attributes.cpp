/*
 * Describes the properties of a `Style` as a constant table: for each DISPID the mask bit that
 * stands for it, a function that reads it from a `StyleValues` and one that writes it. Small
 * templates generate most of these pairs from a mask bit or a member pointer, and their lambdas
 * capture nothing, so they fit into plain function pointers. The functions work only on the values
 * they are given and never speak to a grid. Sending a changed style on is up to the caller, who
 * has the mask bit for it.
 */
#include "objects/styles/style_attributes.h"

#include <algorithm>

#include "framework/automation/coercion.h"
#include "framework/win32/interface_ptr.h"
#include "objects/values/item_value.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"

namespace vtl {

namespace {

// One bit does both jobs: it is the mask of the property and the place where its value is kept.
template <StyleMask Bit>
constexpr StyleAttribute Flag(DISPID dispid) {
    return {dispid, Bit, [](const StyleValues& style) { return Variant(style.HasFlag(Bit)); },
            [](StyleValues& style, const Variant& value) {
                style.SetFlag(Bit, BoolOf(value));
                return S_OK;
            }};
}

/// A colour or an enumeration.
template <auto Field>
constexpr StyleAttribute Number(DISPID dispid, StyleMask mask) {
    return {dispid, mask, [](const StyleValues& style) { return Variant(static_cast<LONG>(style.*Field)); },
            [](StyleValues& style, const Variant& value) {
                // The number is cast to the field's own type with no range check, so any LONG is
                // accepted, even one that names no enumerator.
                style.*Field = static_cast<std::remove_reference_t<decltype(style.*Field)>>(LongOf(value));
                return S_OK;
            }};
}

template <std::uint8_t StyleValues::*Field, LONG Maximum>
constexpr StyleAttribute SmallNumber(DISPID dispid, StyleMask mask) {
    return {dispid, mask, [](const StyleValues& style) { return Variant(short{style.*Field}); },
            [](StyleValues& style, const Variant& value) -> HRESULT {
                const LONG number = LongOf(value);
                // The check has to come before the cast to 8 bits, which would store 256 as 0.
                if (number < 0 || number > Maximum) return CTL_E_INVALIDPROPERTYVALUE;
                style.*Field = static_cast<std::uint8_t>(number);
                return S_OK;
            }};
}

HRESULT SetPicture(CellText& picture, const Variant& value) {
    // An object that is a picture is converted and stored, and a failed conversion is returned as
    // it is.
    if (Query<IPicture>(ObjectOf(value))) return VariantToItemValue(value, picture);
    // Zero, Empty and Null remove the picture. Zero counts only as a 16-bit or 32-bit integer; the
    // text "0" is a type mismatch.
    const bool isZero = (value.vt == VT_I2 || value.vt == VT_I4) && LongOf(value) == 0;
    if (!isZero && !value.IsEmpty() && !value.IsNull()) return DISP_E_TYPEMISMATCH;
    picture.Release();
    return S_OK;
}

template <CellText StyleValues::*Field>
constexpr StyleAttribute PictureField(DISPID dispid, StyleMask mask) {
    return {dispid, mask,
            [](const StyleValues& style) {
                // No picture reads as 0, which `SetPicture` accepts, so a value that was read can
                // always be written back.
                return (style.*Field).IsPicture() ? ItemValueToVariant(style.*Field) : Variant(0);
            },
            [](StyleValues& style, const Variant& value) { return SetPicture(style.*Field, value); }};
}

Variant GetAlignment(const StyleValues& style) { return AlignmentConstantOf(style.alignment); }

HRESULT SetAlignment(StyleValues& style, const Variant& value) {
    style.alignment = CellAlignmentOf(LongOf(value));
    return S_OK;
}

Variant GetVerticalAlignment(const StyleValues& style) {
    switch (style.verticalAlignment) {
        case CellVerticalAlignment::Top: return vnlTop;
        case CellVerticalAlignment::Center: return vnlVertCenter;
        case CellVerticalAlignment::Bottom: return vnlBottom;
    }
    // Reached for a style whose vertical alignment is none of the three above.
    return vnlGeneral;
}

HRESULT SetVerticalAlignment(StyleValues& style, const Variant& value) {
    // Every constant but the two named ones is stored as Top, `vnlGeneral` included. A style set
    // to `vnlGeneral` therefore reads back as `vnlTop`.
    switch (LongOf(value)) {
        case vnlBottom: style.verticalAlignment = CellVerticalAlignment::Bottom; break;
        case vnlVertCenter: style.verticalAlignment = CellVerticalAlignment::Center; break;
        default: style.verticalAlignment = CellVerticalAlignment::Top; break;
    }
    return S_OK;
}

// The union of the side bits is the largest value that any combination of sides can have, so it
// serves as the maximum for `BorderType`.
constexpr LONG AllSides = border_side::Left | border_side::Right | border_side::Top | border_side::Bottom;

namespace id = dispid::style;

// The member and the mask bit in a row must belong together. The compiler cannot check this, and a
// wrong pair would write one attribute while marking another.
constexpr StyleAttribute Attributes[] = {
    {id::Alignment, style_mask::Alignment, GetAlignment, SetAlignment},
    {id::VerticalAlignment, style_mask::VerticalAlignment, GetVerticalAlignment, SetVerticalAlignment},
    Flag<style_mask::Locked>(StyleLockedId),
    Flag<style_mask::WrapText>(id::WrapText),
    Flag<style_mask::Ellipsis>(id::EllipsisText),
    Flag<style_mask::TransparentPictures>(id::TransparentForegroundPicture),
    Number<&StyleValues::foreColor>(id::ForeColor, style_mask::ForeColor),
    Number<&StyleValues::backColor>(id::BackColor, style_mask::BackColor),
    PictureField<&StyleValues::forePicture>(id::ForegroundPicture, style_mask::ForePicture),
    PictureField<&StyleValues::backPicture>(id::BackgroundPicture, style_mask::BackPicture),
    Number<&StyleValues::forePicturePosition>(id::ForegroundPicturePosition, style_mask::ForePicturePosition),
    Number<&StyleValues::backPictureMode>(id::BackgroundPictureDrawMode, style_mask::BackPictureMode),
    Number<&StyleValues::appearance>(id::BorderAppearance, style_mask::Appearance),
    Number<&StyleValues::borderColor>(id::BorderColor, style_mask::BorderColor),
    SmallNumber<&StyleValues::borderSize, UINT8_MAX>(id::BorderSize, style_mask::BorderSize),
    SmallNumber<&StyleValues::borderType, AllSides>(id::BorderType, style_mask::BorderType),
};

}  // namespace

// A null result is normal for a `Style` property that is not in the table. `Font` is one, so
// callers need another way to handle it.
const StyleAttribute* FindStyleAttribute(DISPID dispid) {
    const auto found = std::ranges::find(Attributes, dispid, &StyleAttribute::dispid);
    return found == std::end(Attributes) ? nullptr : found;
}

LONG AlignmentConstantOf(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Left: return vnlLeft;
        case CellAlignment::Center: return vnlCenter;
        case CellAlignment::Right: return vnlRight;
        default: return vnlGeneral;
    }
}

// Undoes `AlignmentConstantOf`. An unknown constant is not an error but becomes General, and so
// reads back as `vnlGeneral`.
CellAlignment CellAlignmentOf(LONG constant) {
    switch (constant) {
        case vnlLeft: return CellAlignment::Left;
        case vnlCenter: return CellAlignment::Center;
        case vnlRight: return CellAlignment::Right;
        default: return CellAlignment::General;
    }
}

}  // namespace vtl
