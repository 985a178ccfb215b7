#include "grid/style/style_text_keys.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vtl::style_text {

namespace {

constexpr StyleMask ColorBits = style_mask::BackColor | style_mask::ForeColor | style_mask::BorderColor;
constexpr std::string_view HexMark = "&H";
constexpr int Hexadecimal = 16;
constexpr int True = -1;

/// A field that is written as it is, or as the number type given.
template <auto Field, typename Number = int>
constexpr Key FieldKey(std::string_view name, StyleMask bit) {
    return {name, bit, [](const StyleBlobRecord& record) -> int { return static_cast<Number>(record.*Field); },
            [](StyleBlobRecord& record, int value) {
                record.*Field = static_cast<std::remove_reference_t<decltype(record.*Field)>>(value);
            }};
}

template <std::int16_t StyleFont::*Field>
constexpr Key FontKey(std::string_view name, StyleMask bit) {
    return {name, bit, [](const StyleBlobRecord& record) -> int { return record.font.*Field; },
            [](StyleBlobRecord& record, int value) { record.font.*Field = static_cast<std::int16_t>(value); }};
}

template <StyleMask Bit>
constexpr Key FlagKey(std::string_view name) {
    return {name, Bit,
            [](const StyleBlobRecord& record) { return (record.flags | record.font.flags) & Bit ? True : 0; },
            [](StyleBlobRecord& record, int value) {
                StyleMask& flags = Bit & style_mask::FontFlags ? record.font.flags : record.flags;
                flags = value != 0 ? flags | Bit : flags & ~Bit;
            }};
}

// The text counts alignments as scripts do, with the far side before the centre. The last entry stands for all others.
constexpr std::array HorizontalCodes{CellAlignment::Left, CellAlignment::Right, CellAlignment::Center,
                                     CellAlignment::General};
constexpr CellVerticalAlignment OtherVerticalAlignment{0x40};
constexpr std::array VerticalCodes{CellVerticalAlignment::Top, CellVerticalAlignment::Bottom,
                                   CellVerticalAlignment::Center, OtherVerticalAlignment};

template <auto Field, const auto& Codes>
constexpr Key CodeKey(std::string_view name, StyleMask bit) {
    return {name, bit,
            [](const StyleBlobRecord& record) {
                return static_cast<int>(std::find(Codes.begin(), Codes.end() - 1, record.*Field) - Codes.begin());
            },
            [](StyleBlobRecord& record, int value) {
                record.*Field = Codes[std::min<std::size_t>(value, Codes.size() - 1)];
            }};
}

constexpr Key AllKeys[] = {
    CodeKey<&StyleValues::alignment, HorizontalCodes>(".alignment=", style_mask::Alignment),
    CodeKey<&StyleValues::verticalAlignment, VerticalCodes>(".valignment=", style_mask::VerticalAlignment),
    FieldKey<&StyleValues::backColor>(".bgcolor=", style_mask::BackColor),
    FieldKey<&StyleValues::foreColor>(".fgcolor=", style_mask::ForeColor),
    FlagKey<style_mask::WrapText>(".wraptext="),
    FlagKey<style_mask::Locked>(".locked="),
    FlagKey<style_mask::TransparentPictures>(".transparentBmp="),
    FieldKey<&StyleValues::forePicturePosition, std::int8_t>(".fgpicPosition=", style_mask::ForePicturePosition),
    FieldKey<&StyleValues::backPictureMode, std::int8_t>(".bgpicMode=", style_mask::BackPictureMode),
    FieldKey<&StyleValues::appearance, std::int8_t>(".appearance=", style_mask::Appearance),
    FieldKey<&StyleValues::borderSize>(".borderSize=", style_mask::BorderSize),
    FlagKey<style_mask::Ellipsis>(".ellipsis="),
    FieldKey<&StyleValues::borderColor>(".borderColor=", style_mask::BorderColor),
    FieldKey<&StyleValues::borderType>(".borderType=", style_mask::BorderType),
    FieldKey<&StyleBlobRecord::forePictureId>(".fgbmp=", style_mask::ForePicture),
    FieldKey<&StyleBlobRecord::backPictureId>(".bgbmp=", style_mask::BackPicture),
    FlagKey<style_mask::Bold>(".bold="),
    FontKey<&StyleFont::size>(".fontsize=", style_mask::FontSize),
    FlagKey<style_mask::Italic>(".italic="),
    FlagKey<style_mask::Underline>(".underline="),
    FlagKey<style_mask::Strikethrough>(".strikethrough="),
    FontKey<&StyleFont::charset>(".charset=", style_mask::Charset),
};

/// The name of a style, and its pseudo ids in a grid, a split and a column.
struct PartName {
    std::string_view name;
    int gridId;
    int splitId;
    int columnId = style_id::NoStyle;
};

constexpr PartName PartNames[] = {
    {"_StyleRoot", style_id::Root, style_id::NoStyle},
    {"Style", style_id::Style, style_id::SplitStyle, style_id::ColumnStyle},
    {"CaptionStyle", style_id::Caption, style_id::SplitCaption},
    {"HeadingStyle", style_id::Heading, style_id::SplitHeading, style_id::ColumnHeading},
    {"FooterStyle", style_id::Footer, style_id::SplitFooter, style_id::ColumnFooter},
    {"InactiveStyle", style_id::Inactive, style_id::SplitInactive},
    {"SelectedStyle", style_id::Selected, style_id::SplitSelected},
    {"EditorStyle", style_id::Editor, style_id::SplitEditor, style_id::ColumnEditor},
    {"HighlightRowStyle", style_id::HighlightRow, style_id::SplitHighlightRow},
    {"EvenRowStyle", style_id::EvenRow, style_id::SplitEvenRow},
    {"OddRowStyle", style_id::OddRow, style_id::SplitOddRow},
    {"RecordSelectorStyle", style_id::RecordSelector, style_id::SplitRecordSelector},
    {"FilterBarStyle", style_id::FilterBar, style_id::SplitFilterBar},
};

constexpr std::string_view Splits = "Splits(";
constexpr std::string_view Columns = "Columns(";

/// "Splits(0)." for split 1; nothing for 0.
std::string Qualifier(std::string_view collection, int number) {
    return number > 0 ? std::string{collection} + std::to_string(number - 1) + ")." : std::string{};
}

/// Takes a qualifier off the front of the name and answers its number; 0 when there is none.
int TakeQualifier(std::string_view& name, std::string_view collection) {
    if (!name.starts_with(collection)) return 0;
    const int number = std::min(LeadingNumber(name.substr(collection.size())), INT_MAX - 1) + 1;
    const std::string qualifier = Qualifier(collection, number);
    if (qualifier.empty() || !name.starts_with(qualifier)) return 0;
    name.remove_prefix(qualifier.size());
    return number;
}

int IdAtLevel(const PartName& part, const StyleReference& reference) {
    return reference.column > 0 ? part.columnId : reference.split > 0 ? part.splitId : part.gridId;
}

}  // namespace

std::string Key::Format(const StyleBlobRecord& record) const {
    if (!(bit & ColorBits)) return std::string{name} + std::to_string(get(record));
    char color[sizeof "&HFFFFFFFF&"];
    std::snprintf(color, sizeof color, "&H%X&", static_cast<unsigned>(get(record)));
    return std::string{name} + color;
}

void Key::Parse(StyleBlobRecord& record, std::string_view value) const {
    record.mask |= bit;
    if (!(bit & ColorBits)) return set(record, LeadingNumber(value));
    std::uint32_t color = 0;
    if (value.starts_with(HexMark)) {
        std::from_chars(value.data() + HexMark.size(), value.data() + value.size(), color, Hexadecimal);
    }
    set(record, static_cast<int>(color));
}

std::span<const Key> Keys() { return AllKeys; }

int LeadingNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::string PseudoIdName(const StyleReference& reference) {
    for (const PartName& part : PartNames) {
        if (IdAtLevel(part, reference) != reference.pseudoId) continue;
        return Qualifier(Splits, reference.split) + Qualifier(Columns, reference.column) + std::string{part.name};
    }
    return {};
}

std::optional<StyleReference> ParsePseudoName(std::string_view name) {
    StyleReference reference;
    reference.split = TakeQualifier(name, Splits);
    if (reference.split > 0) reference.column = TakeQualifier(name, Columns);
    const auto* part = std::ranges::find(PartNames, name, &PartName::name);
    reference.pseudoId = part == std::end(PartNames) ? style_id::NoStyle : IdAtLevel(*part, reference);
    if (reference.pseudoId == style_id::NoStyle) return std::nullopt;
    return reference;
}

}  // namespace vtl::style_text
