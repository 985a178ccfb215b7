#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/platform.h"

/// The names and texts of property-bag entries, as they stand in form files and HTML pages.
namespace vtl::bag_format {

/// The type of the value that a VARIANT-typed property holds.
inline constexpr char TypeSuffix[] = ".vt";
/// The class of an object that saved itself into base64 chunks, or of an unusual font.
inline constexpr char ClassSuffix[] = ".CLSID";
inline constexpr char CountSuffix[] = ".Count";
/// Lists the properties that a reader would not find through the type library.
inline constexpr char DictionaryName[] = "_PropDict";

/// "Columns(0).Caption" from "Columns(0)" and "Caption".
std::string FullName(std::string_view prefix, std::string_view name);
/// The name of an element, a chunk or a line.
std::string IndexedName(std::string_view name, long long index);

struct DictionaryEntry {
    std::string name;
    DISPID id = DISPID_UNKNOWN;
    VARTYPE type = VT_EMPTY;
};

/// As in "_ExtentX,2003,3;_ExtentY,2004,3".
std::string FormatDictionary(std::span<const DictionaryEntry> entries);
/// Leaves out the entries that have no name, or id 0.
std::vector<DictionaryEntry> ParseDictionary(std::string_view text);

struct FontFields {
    CY size{};
    int charset = 0;
    int weight = 0;
    int underline = 0;
    int italic = 0;
    int strikethrough = 0;
    std::string name;
};

/// As in "Size=12,Charset=1,Weight=400,Underline=0,Italic=0,Strikethrough=0,Name=Helv", whatever the locale.
std::string FormatFont(const FontFields& font);
/// Nothing unless the size comes first, and the character set and the name follow.
std::optional<FontFields> ParseFont(std::string_view text);

}  // namespace vtl::bag_format
