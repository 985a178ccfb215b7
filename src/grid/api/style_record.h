#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "grid/api/cell_text.h"

namespace vtl {

/// A set of style attributes. The bits are stored in files.
using StyleMask = std::uint32_t;

namespace style_mask {
inline constexpr StyleMask Bold = 0x1;
inline constexpr StyleMask Italic = 0x2;
inline constexpr StyleMask Underline = 0x4;
inline constexpr StyleMask Strikethrough = 0x8;
inline constexpr StyleMask FontName = 0x10;
inline constexpr StyleMask FontSize = 0x20;
inline constexpr StyleMask ForeColor = 0x40;
inline constexpr StyleMask BackColor = 0x80;
inline constexpr StyleMask Alignment = 0x100;
inline constexpr StyleMask WrapText = 0x200;
inline constexpr StyleMask Locked = 0x400;
inline constexpr StyleMask Charset = 0x800;
inline constexpr StyleMask TransparentPictures = 0x2000;
inline constexpr StyleMask ForePicture = 0x4000;
inline constexpr StyleMask BackPicture = 0x8000;
inline constexpr StyleMask VerticalAlignment = 0x10000;
inline constexpr StyleMask ForePicturePosition = 0x20000;
inline constexpr StyleMask BackPictureMode = 0x40000;
inline constexpr StyleMask Appearance = 0x80000;
inline constexpr StyleMask BorderSize = 0x100000;
inline constexpr StyleMask Ellipsis = 0x200000;
inline constexpr StyleMask BorderColor = 0x400000;
inline constexpr StyleMask BorderType = 0x800000;

/// The yes/no attributes of a font, held in StyleFont::flags.
inline constexpr StyleMask FontFlags = Bold | Italic | Underline | Strikethrough;
/// The other yes/no attributes, held in StyleValues::flags.
inline constexpr StyleMask Flags = WrapText | Locked | TransparentPictures | Ellipsis;
inline constexpr StyleMask Pictures = ForePicture | BackPicture;
/// Every attribute that is not the font's.
inline constexpr StyleMask Values = Flags | Pictures | ForeColor | BackColor | Alignment | VerticalAlignment |
                                    ForePicturePosition | BackPictureMode | Appearance | BorderSize | BorderColor |
                                    BorderType;
/// The seven attributes of a font.
inline constexpr StyleMask Font = FontFlags | FontName | FontSize | Charset;
/// A font is inherited and set as a whole. The top eight bits carry nothing, but go with it.
inline constexpr StyleMask FontGroup = Font | 0xFF000000;
}  // namespace style_mask

/// The pseudo ids of the built-in styles. Ids above 0 are places in a grid's style table.
namespace style_id {
inline constexpr int Root = 0;  ///< In stored forms only; a message finds no style under it.

inline constexpr int Style = -1;
inline constexpr int Caption = -2;
inline constexpr int Heading = -3;
inline constexpr int Inactive = -4;
inline constexpr int Selected = -5;
inline constexpr int Editor = -6;
inline constexpr int HighlightRow = -15;
inline constexpr int EvenRow = -17;
inline constexpr int OddRow = -18;
inline constexpr int Footer = -22;
inline constexpr int RecordSelector = -25;
inline constexpr int FilterBar = -27;

inline constexpr int SplitStyle = -7;
inline constexpr int SplitHeading = -8;
inline constexpr int SplitInactive = -9;
inline constexpr int SplitSelected = -10;
inline constexpr int SplitEditor = -11;
inline constexpr int SplitHighlightRow = -16;
inline constexpr int SplitEvenRow = -19;
inline constexpr int SplitOddRow = -20;
inline constexpr int SplitCaption = -21;
inline constexpr int SplitFooter = -23;
inline constexpr int SplitRecordSelector = -26;
inline constexpr int SplitFilterBar = -28;

inline constexpr int ColumnStyle = -12;
inline constexpr int ColumnHeading = -13;
inline constexpr int ColumnEditor = -14;
inline constexpr int ColumnFooter = -24;

inline constexpr int ByName = -100;  ///< The named style that StyleRecord::name names.
inline constexpr int NoStyle = -101;
inline constexpr int NoName = -102;  ///< What the empty name looks up to; as a named parent, none.
}  // namespace style_id

/// No parent, no named parent, no template.
inline constexpr int NoStyleLink = -1;
/// Style names and face names are cut to this many characters.
inline constexpr std::size_t MaxStyleNameLength = 31;
/// The named style from which the others inherit.
inline constexpr std::string_view NormalStyleName = "Normal";
/// The colour that the fore and back colour setters ignore.
inline constexpr std::uint32_t NoStyleColor = 0xFFFFFFFF;

enum class CellAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, General = 4 };
enum class CellVerticalAlignment : std::uint8_t { Top = 0, Center = 0x10, Bottom = 0x20 };
enum class PicturePosition : std::uint8_t {
    Left,
    Right,
    LeftOfText,
    RightOfText,
    TopOfText,
    BottomOfText,
    PictureOnly,
    TextOnly,
};
enum class PictureMode : std::uint8_t { Center, Tile, Stretch };
enum class BorderAppearance : std::uint8_t { Flat, Raised, Inset, RaisedBevel, InsetBevel };

/// The bits of a style's border type.
namespace border_side {
inline constexpr std::uint8_t Left = 1;
inline constexpr std::uint8_t Right = 2;
inline constexpr std::uint8_t Top = 4;
inline constexpr std::uint8_t Bottom = 8;
}  // namespace border_side

/// In hundredths of a point, the most that a style's font can be.
inline constexpr std::int16_t LargestStyleFontSize = INT16_MAX;

struct StyleFont {
    StyleMask flags = 0;    ///< Of style_mask::FontFlags.
    std::int16_t size = 0;  ///< In hundredths of a point, to `LargestStyleFontSize`.
    std::int16_t charset = 0;
    std::string face;
};

/// Every attribute of a style but its font. Colours are OLE colours.
struct StyleValues {
    StyleMask flags = 0;  ///< Of style_mask::Flags.
    CellAlignment alignment = CellAlignment::Left;
    CellVerticalAlignment verticalAlignment = CellVerticalAlignment::Top;
    std::uint32_t backColor = 0;
    std::uint32_t foreColor = 0;
    CellText forePicture;  ///< Of the kind Picture, or empty.
    CellText backPicture;
    PicturePosition forePicturePosition = PicturePosition::Left;
    PictureMode backPictureMode = PictureMode::Center;
    BorderAppearance appearance = BorderAppearance::Flat;
    std::uint8_t borderSize = 0;
    std::uint8_t borderType = 0;  ///< Of border_side.
    std::uint32_t borderColor = 0;

    bool HasFlag(StyleMask flag) const { return (flags & flag) != 0; }
    void SetFlag(StyleMask flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
};

/// A style's attributes as a plain value, the form in which owner requests and caches hold them.
struct StyleAttributes : StyleValues {
    int id = 0;  ///< A table id or one of style_id.
    int parent = 0;
    StyleMask mask = 0;  ///< The attributes to apply. The grid hands records out with none.
    StyleFont font;
};

/// A style as it crosses the style messages: its attributes, and what addresses it.
struct StyleRecord : StyleAttributes {
    int split = 0;   ///< For split and column ids: 1-based, 0 the current split.
    int column = 0;  ///< For column ids: the column number.
    /// Read: the index of the named parent. When creating or merging: the id of the template style.
    int namedIndex = NoStyleLink;
    std::string name;  ///< Read: the name of the named parent, which for a named style is its own.
};

/// Gives a style a named parent.
struct NamedParentRequest {
    int namedIndex = style_id::NoName;
    int styleId = style_id::NoStyle;
    int split = 0;
    int column = 0;
};

/// Gives a named style a parent. Both are table ids.
struct StyleParentRequest {
    int styleId = 0;
    int parentId = 0;
};

/// The states of a cell that a condition can ask for. They combine.
namespace cell_condition {
inline constexpr int All = -1;
inline constexpr int Normal = 0;
inline constexpr int CurrentCell = 1;
inline constexpr int HighlightedRow = 2;
inline constexpr int MarkedCell = 4;
inline constexpr int Selected = 8;
}  // namespace cell_condition

enum class ConditionKind : std::int16_t { Plain = 1, Regex = 2 };

/// Adds a conditional style to a style, or removes some.
struct CellConditionRecord {
    int styleId = style_id::NoStyle;  ///< The table id of the style that holds the conditions.
    /// When adding: a table id in it names the style to copy; otherwise its masked attributes apply.
    StyleAttributes attributes;
    int split = 0;   ///< The split to repaint; 0 for all.
    int column = 0;  ///< The column to repaint; 0 for all.
    ConditionKind kind = ConditionKind::Regex;
    std::int16_t condition = cell_condition::Normal;
    std::string pattern;
};

}  // namespace vtl
