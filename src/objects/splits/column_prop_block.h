#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace vtl {

/// The byte form of a split's `_ColumnProps`, as plain values.
///
/// After the total size as 32 bits come the tag "RidEda", two version bytes and the number of columns. Each column is
/// its number, its number of properties, and for each the value's length, an identifier, the value and four zeros.
struct ColumnPropBlock {
    /// The minor version says in what unit the widths are.
    enum class Version : std::uint8_t {
        ContainerWidths = 0,  ///< Each as the bits of a float.
        ScreenHimetricWidths = 1,
        HimetricWidths = 2,
    };

    struct Property {
        std::uint32_t identifier;
        std::int32_t value;
    };

    struct Column {
        std::uint32_t number;
        std::vector<Property> properties;
    };

    /// Makes the column of that number the one that the following properties belong to: the one already there, else
    /// a new one at the end. A damaged block may name a column twice, and then its records are one column's.
    void AddColumn(std::uint32_t number);
    void AddProperty(std::uint32_t identifier, std::int32_t value);

    std::vector<std::uint8_t> Write() const;
    /// Empty without the tag. Leaves out what runs past the end, and values that are too short.
    static std::optional<ColumnPropBlock> Read(std::span<const std::uint8_t> bytes);

    Version version = Version::HimetricWidths;
    std::vector<Column> columns;

private:
    std::unordered_map<std::uint32_t, size_t> positions_;
    size_t current_ = 0;
};

/// A column of the form that came before the tagged one.
struct LegacyColumn {
    float width;  ///< In container units.
    std::int16_t dividerStyle;
    std::uint32_t vertColor;
    bool allowSizing;
    std::uint16_t flags;
    bool visible;
};

std::vector<LegacyColumn> ReadLegacyColumns(std::span<const std::uint8_t> bytes);

}  // namespace vtl
