/*
 * Translates fonts between the form that a style record holds and the OLE form, once in each
 * direction; neither function keeps any state.
 */
#include "objects/styles/style_font.h"

#include <algorithm>

#include "framework/win32/text.h"

namespace vtl {

HRESULT StyleFontToOleFont(const StyleFont& font, InterfacePtr<IFontDisp>& oleFont) {
    constexpr LONGLONG CurrencyUnitsPerHundredth = 100;
    // `description` only borrows this buffer, so the string has to live until
    // OleCreateFontIndirect has returned.
    std::wstring face = ToWide(font.face);
    FONTDESC description{.cbSizeofstruct = sizeof description, .lpstrName = face.data()};
    // A style counts hundredths of a point and CURRENCY counts ten-thousandths: 1200 becomes
    // 120000, which OLE reads as 12 points.
    description.cySize.int64 = font.size * CurrencyUnitsPerHundredth;
    description.sWeight = font.flags & style_mask::Bold ? FW_BOLD : FW_NORMAL;
    description.sCharset = font.charset;
    description.fItalic = (font.flags & style_mask::Italic) != 0;
    description.fUnderline = (font.flags & style_mask::Underline) != 0;
    description.fStrikethrough = (font.flags & style_mask::Strikethrough) != 0;
    return OleCreateFontIndirect(&description, IID_IFontDisp, oleFont.PutVoid());
}

StyleFont StyleFontOf(const FontDescription& description) {
    // The minimum is taken as an `int`, before the cast; a larger size would otherwise be narrowed
    // first and could come out negative.
    StyleFont font{.size = static_cast<std::int16_t>(std::min<int>(description.size, LargestStyleFontSize)),
                   .charset = description.charset,
                   .face = std::string(description.name.View().substr(0, MaxStyleNameLength))};
    if (description.bold) font.flags |= style_mask::Bold;
    if (description.italic) font.flags |= style_mask::Italic;
    if (description.underline) font.flags |= style_mask::Underline;
    if (description.strikethrough) font.flags |= style_mask::Strikethrough;
    return font;
}

}  // namespace vtl
