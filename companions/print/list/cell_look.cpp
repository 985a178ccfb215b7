/*
 * Reads how something is to be printed into a CellLook, either from a style object or from a query
 * about a cell. Both ways share ReadFont, TranslateColor and Picture::From. The result holds plain
 * values and copied pixels instead of the control's objects, so later changes to a style do not
 * reach it.
 */
#include "companions/print/list/cell_look.h"

#include "companions/print/list/automated.h"
#include "objects/styles/cell_style_interface.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

constexpr float TwipsPerPoint = 20;
constexpr float GreatestPointSize = 2160;

}  // namespace

COLORREF TranslateColor(LONG oleColor) {
    // Remains black when the value cannot be translated. System colours become the RGB values that
    // they have at this moment.
    COLORREF color = Ink;
    OleTranslateColor(static_cast<OLE_COLOR>(oleColor), nullptr, &color);
    return color;
}

FontLook ReadFont(const VARIANT& font) {
    // Without a font object the look keeps an empty face and a height of 0. A font that was read
    // has at least 20 twips.
    if (!ObjectOf(font)) return {};
    const Automated object(ObjectOf(font));
    // The size is limited before it is multiplied: 8.25 points give 165 twips, 0 gives 20 and 5000
    // gives 43200.
    return {
        .face = object.Text(DISPID_FONT_NAME),
        .height = static_cast<int>(std::clamp(object.Float(DISPID_FONT_SIZE), 1.F, GreatestPointSize) * TwipsPerPoint),
        .bold = object.Bool(DISPID_FONT_BOLD),
        .italic = object.Bool(DISPID_FONT_ITALIC),
        .underline = object.Bool(DISPID_FONT_UNDER),
        .strikethrough = object.Bool(DISPID_FONT_STRIKE),
        .charset = object.Int(DISPID_FONT_CHARSET)};
}

CellLook ReadLook(const Automated& style) {
    namespace id = dispid::style;
    return {.font = ReadFont(style.Get(id::Font)),
            .foreColor = TranslateColor(style.Int(id::ForeColor)),
            .backColor = TranslateColor(style.Int(id::BackColor)),
            .alignment = AlignmentConstants(style.Int(id::Alignment)),
            .verticalAlignment = VerticalAlignmentConstants(style.Int(id::VerticalAlignment)),
            .wrapText = style.Bool(id::WrapText),
            .foregroundPicture = Picture::From(style.Get(id::ForegroundPicture)),
            .picturePosition = ForegroundPicturePositionConstants(style.Int(id::ForegroundPicturePosition)),
            .transparentPicture = style.Bool(id::TransparentForegroundPicture),
            .backgroundPicture = Picture::From(style.Get(id::BackgroundPicture)),
            .backgroundMode = BackgroundPictureDrawModeConstants(style.Int(id::BackgroundPictureDrawMode))};
}

// The query must already have been asked about the cell, since nothing here names one. The
// variants hold the font and the pictures until these have been read.
CellLook ReadLook(ICellStyleQuery& query) {
    Variant font, foreground, background;
    query.GetFont(&font);
    query.GetForegroundPicture(&foreground);
    query.GetBackgroundPicture(&background);
    return {.font = ReadFont(font),
            .foreColor = TranslateColor(query.GetForeColor()),
            .backColor = TranslateColor(query.GetBackColor()),
            .alignment = AlignmentConstants(query.GetAlignment()),
            .verticalAlignment = VerticalAlignmentConstants(query.GetVerticalAlignment()),
            .wrapText = query.GetWrapText() != FALSE,
            .foregroundPicture = Picture::From(foreground),
            .picturePosition = ForegroundPicturePositionConstants(query.GetForegroundPicturePosition()),
            .transparentPicture = query.GetTransparentForegroundPicture() != FALSE,
            .backgroundPicture = Picture::From(background),
            .backgroundMode = BackgroundPictureDrawModeConstants(query.GetBackgroundPictureDrawMode())};
}

}  // namespace vtl
