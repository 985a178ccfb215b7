#include "objects/splits/column_prop_block.h"

#include <algorithm>

#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "grid/api/options.h"

namespace vtl {

namespace {

constexpr std::uint8_t Tag[] = {'R', 'i', 'd', 'E', 'd', 'a'};
constexpr std::uint8_t MajorVersion = 1;
constexpr size_t ValueTrailerSize = 4;
constexpr size_t LegacyColumnSize = 20;

/// What follows the total size, as far as both that size and the bytes reach.
ByteReader BodyOf(std::span<const std::uint8_t> bytes) {
    const size_t total = ByteReader(bytes).Read<std::uint32_t>();
    ByteReader reader(bytes.first(std::min(total, bytes.size())));
    reader.Skip(sizeof(std::uint32_t));
    return reader;
}

void ReadProperties(ByteReader& reader, std::uint32_t count, ColumnPropBlock& block) {
    for (; count > 0 && !reader.Failed(); --count) {
        const auto length = reader.Read<std::uint32_t>();
        const auto identifier = reader.Read<std::uint32_t>();
        ByteReader field(reader.ReadBytes(length));
        reader.Skip(ValueTrailerSize);
        const auto value = field.Read<std::int32_t>();
        if (!reader.Failed() && !field.Failed()) block.AddProperty(identifier, value);
    }
}

LegacyColumn ReadLegacyColumn(ByteReader& reader) {
    constexpr size_t Gap = 2;
    LegacyColumn column;
    column.width = reader.Read<float>();
    column.dividerStyle = reader.Read<std::int16_t>();
    reader.Skip(Gap);
    column.vertColor = reader.Read<std::uint32_t>();
    reader.Skip(Gap);
    column.allowSizing = reader.Read<std::int16_t>() != 0;
    column.flags = reader.Read<std::uint16_t>();
    column.visible = reader.Read<std::int16_t>() != 0;
    return column;
}

}  // namespace

void ColumnPropBlock::AddColumn(std::uint32_t number) {
    const auto [found, added] = positions_.try_emplace(number, columns.size());
    if (added) columns.push_back({number, {}});
    current_ = found->second;
}

void ColumnPropBlock::AddProperty(std::uint32_t identifier, std::int32_t value) {
    if (columns.empty()) AddColumn(0);
    columns[current_].properties.push_back({identifier, value});
}

std::vector<std::uint8_t> ColumnPropBlock::Write() const {
    ByteWriter writer;
    writer.Write<std::uint32_t>(0);
    writer.WriteBytes(Tag);
    writer.Write<std::uint8_t>(MajorVersion);
    writer.Write<Version>(version);
    writer.Write<std::uint32_t>(columns.size());
    for (const Column& column : columns) {
        writer.Write<std::uint32_t>(column.number);
        writer.Write<std::uint32_t>(column.properties.size());
        for (const Property& property : column.properties) {
            writer.Write<std::uint32_t>(sizeof property.value);
            writer.Write<std::uint32_t>(property.identifier);
            writer.Write<std::int32_t>(property.value);
            writer.WriteZeros(ValueTrailerSize);
        }
    }
    writer.Patch<std::uint32_t>(0, writer.Size());
    return writer.Take();
}

std::optional<ColumnPropBlock> ColumnPropBlock::Read(std::span<const std::uint8_t> bytes) {
    ByteReader reader = BodyOf(bytes);
    if (!std::ranges::equal(reader.ReadBytes(sizeof Tag), Tag)) return std::nullopt;
    reader.Skip(sizeof MajorVersion);

    ColumnPropBlock block;
    block.version = reader.Read<Version>();
    const size_t count = std::min<size_t>(reader.Read<std::uint32_t>(), MaxColumnCount);
    for (size_t column = 0; column < count; ++column) {
        const auto number = reader.Read<std::uint32_t>();
        const auto properties = reader.Read<std::uint32_t>();
        if (reader.Failed()) break;
        block.AddColumn(number);
        ReadProperties(reader, properties, block);
    }
    return block;
}

std::vector<LegacyColumn> ReadLegacyColumns(std::span<const std::uint8_t> bytes) {
    ByteReader reader = BodyOf(bytes);
    std::vector<LegacyColumn> columns(std::min<size_t>(reader.Remaining() / LegacyColumnSize, MaxColumnCount));
    for (LegacyColumn& column : columns) column = ReadLegacyColumn(reader);
    return columns;
}

}  // namespace vtl
