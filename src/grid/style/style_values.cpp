#include "grid/style/style_values.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr unsigned HorizontalBits = 0x07;
constexpr unsigned VerticalBits = 0x70;

}  // namespace

void CopyStyleValues(StyleValues& to, const StyleValues& from, StyleMask bits) {
    const StyleMask flags = bits & style_mask::Flags;
    to.flags = (to.flags & ~flags) | (from.flags & flags);
    if (bits & style_mask::Alignment) to.alignment = from.alignment;
    if (bits & style_mask::VerticalAlignment) to.verticalAlignment = from.verticalAlignment;
    if (bits & style_mask::BackColor) to.backColor = from.backColor;
    if (bits & style_mask::ForeColor) to.foreColor = from.foreColor;
    if (bits & style_mask::ForePicture) to.forePicture = from.forePicture;
    if (bits & style_mask::BackPicture) to.backPicture = from.backPicture;
    if (bits & style_mask::ForePicturePosition) to.forePicturePosition = from.forePicturePosition;
    if (bits & style_mask::BackPictureMode) to.backPictureMode = from.backPictureMode;
    if (bits & style_mask::Appearance) to.appearance = from.appearance;
    if (bits & style_mask::BorderSize) to.borderSize = from.borderSize;
    if (bits & style_mask::BorderType) to.borderType = from.borderType;
    if (bits & style_mask::BorderColor) to.borderColor = from.borderColor;
}

std::uint16_t PackAlignment(const StyleValues& values) {
    return static_cast<std::uint16_t>((static_cast<unsigned>(values.alignment) & HorizontalBits) |
                                      (static_cast<unsigned>(values.verticalAlignment) & VerticalBits));
}

void UnpackAlignment(StyleValues& values, unsigned word) {
    const auto horizontal = static_cast<CellAlignment>(word & HorizontalBits);
    values.alignment = horizontal <= CellAlignment::Right ? horizontal : CellAlignment::General;
    values.verticalAlignment = static_cast<CellVerticalAlignment>(word & VerticalBits);
}

std::string_view CutStyleName(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), MaxStyleNameLength));
}

namespace {

char FoldStyleCharacter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameStyleName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, FoldStyleCharacter, FoldStyleCharacter);
}

std::string StyleNameKey(std::string_view name) {
    std::string key(name);
    std::ranges::transform(key, key.begin(), FoldStyleCharacter);
    return key;
}

std::size_t HashStyleName(std::string_view name) {
    constexpr std::uint32_t Basis = 2166136261U, Prime = 16777619U;
    std::uint32_t hash = Basis;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(FoldStyleCharacter(c))) * Prime;
    return hash;
}

}  // namespace vtl
