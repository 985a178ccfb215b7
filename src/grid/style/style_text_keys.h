#pragma once

// The words of the text form, shared by its writer and its reader.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "grid/style/stored_styles.h"

namespace vtl::style_text {

inline constexpr std::string_view IdMark = ":id=";
inline constexpr std::string_view NamedPrefix = "Named";
inline constexpr std::string_view BitmapPrefix = "bmp(";
inline constexpr std::string_view ParentKey = ".parent=";
inline constexpr std::string_view NamedParentKey = ".namedParent=";
inline constexpr std::string_view FontNameKey = ".fontname=";

/// An attribute that is written as a number.
struct Key {
    std::string_view name;
    StyleMask bit;
    int (*get)(const StyleBlobRecord& record);
    void (*set)(StyleBlobRecord& record, int value);

    /// The key with the record's value.
    std::string Format(const StyleBlobRecord& record) const;
    /// Takes the attribute into the record from the text that follows the key.
    void Parse(StyleBlobRecord& record, std::string_view value) const;
};

/// In the order in which they are written.
std::span<const Key> Keys();

/// The decimal number that the text begins with; 0 when there is none.
int LeadingNumber(std::string_view text);

/// A built-in style's name, such as "Splits(0).Columns(2).Style".
std::string PseudoIdName(const StyleReference& reference);
/// The pseudo id, split and column that a name stands for.
std::optional<StyleReference> ParsePseudoName(std::string_view name);

}  // namespace vtl::style_text
