/*
 * Turns StoredStyles into the bytes of a style block and back. A block starts with its total size,
 * a tag and two version bytes, followed by four counted sections: pictures, styles, references and
 * names. LoadStyleBlock settles the version first, since it decides the record sizes and fields;
 * version 1 has a layout of its own and goes through LoadLegacyRecords. The sections are read in
 * full into plain values, and the reader's failure state is checked before they reach the table.
 */
#include "grid/style/style_block.h"

#include <algorithm>

#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "grid/style/style_values.h"

namespace vtl {

namespace {

using std::int16_t, std::int32_t, std::uint16_t, std::uint32_t, std::uint8_t;

constexpr std::array<char, 6> Tag{'U', 'S', 't', 'y', 'l', 'e'};
constexpr uint8_t MajorVersion = 1;
constexpr int UntaggedVersion = 0;
constexpr int LegacyVersion = 1;
constexpr int VersionWithoutPictureModes = 2;

constexpr std::size_t NameFieldSize = MaxStyleNameLength + 1;
constexpr std::size_t PicturePadding = 4;
// The id, the byte count and the padding take 4 bytes each: 12 is the least a picture needs, by
// which ReadSection judges a count.
constexpr std::size_t EmptyPictureSize = 8 + PicturePadding;
constexpr std::size_t StyleSize = 96;
constexpr std::size_t StyleSizeInVersion2 = 92;
constexpr std::size_t StyleSizeWithoutBorders = 76;
constexpr std::size_t ReferenceSize = 20;
constexpr std::size_t ReferenceSizeWithoutName = 16;
constexpr std::size_t NamedEntrySize = NameFieldSize + 4;
constexpr int LegacyCharsetShift = 24;

bool LacksBorders(int version) { return version > VersionWithoutPictureModes && version < StyleBlockVersion; }

// Version 2 takes 92 bytes, versions 3 to 5 take 76 and end before the border fields, and the
// others take 96.
std::size_t StyleSizeIn(int version) {
    if (version == VersionWithoutPictureModes) return StyleSizeInVersion2;
    return LacksBorders(version) ? StyleSizeWithoutBorders : StyleSize;
}

void Write(ByteWriter& out, const StoredPicture& picture) {
    out.Write<int32_t>(picture.id);
    out.Write<uint32_t>(picture.bytes.size());
    out.WriteBytes(picture.bytes);
    out.WriteZeros(PicturePadding);
}

void Write(ByteWriter& out, const StyleBlobRecord& style) {
    // Fixed before the first field is written, so that the zeros at the end fill the record up to
    // StyleSize.
    const std::size_t end = out.Size() + StyleSize;
    out.Write<int32_t>(style.id);
    out.Write<int32_t>(style.parent);
    out.Write<uint32_t>(style.mask);
    out.Write<uint32_t>(style.flags | style.font.flags);
    out.Write<uint32_t>(PackAlignment(style));
    out.Write<uint32_t>(style.backColor);
    out.Write<uint32_t>(style.foreColor);
    out.Write<int16_t>(style.font.size);
    out.Write<int16_t>(style.font.charset);
    out.WriteText(style.font.face, NameFieldSize);
    out.Write<int32_t>(style.forePictureId);
    out.Write<int32_t>(style.backPictureId);
    out.Write<PicturePosition>(style.forePicturePosition);
    out.Write<PictureMode>(style.backPictureMode);
    out.Write<BorderAppearance>(style.appearance);
    out.Write<uint8_t>(style.borderSize);
    out.Write<uint32_t>(style.borderColor);
    out.Write<uint8_t>(style.borderType);
    out.WriteZeros(end - out.Size());
}

void Write(ByteWriter& out, const StyleReference& reference) {
    // The named index comes last, so a reference without it is the same record cut from 20 bytes
    // to 16.
    for (int field : {reference.pseudoId, reference.styleId, reference.split, reference.column, reference.namedIndex}) {
        out.Write<int32_t>(field);
    }
}

void Write(ByteWriter& out, const NamedStyleEntry& entry) {
    out.WriteText(entry.name, NameFieldSize);
    out.Write<int32_t>(entry.styleId);
}

template <typename Record>
void WriteSection(ByteWriter& out, const std::vector<Record>& records) {
    out.Write<uint32_t>(records.size());
    for (const Record& record : records) Write(out, record);
}

std::string ReadName(ByteReader& in) { return std::string{CutStyleName(in.ReadText(NameFieldSize))}; }

void UnpackFlags(StyleAttributes& style, uint32_t flags) {
    style.flags = flags & style_mask::Flags;
    style.font.flags = flags & style_mask::FontFlags;
}

StoredPicture ReadPicture(ByteReader& in, int) {
    const int id = in.Read<int32_t>();
    const auto bytes = in.ReadBytes(in.Read<uint32_t>());
    in.Skip(PicturePadding);
    return {id, {bytes.begin(), bytes.end()}};
}

StyleBlobRecord ReadStyle(ByteReader& section, int version) {
    // Takes the whole record off the section at once, so the next one starts in the right place
    // however many fields are read here.
    ByteReader in = section.ReadBlock(StyleSizeIn(version));
    StyleBlobRecord style;
    style.id = in.Read<int32_t>();
    style.parent = in.Read<int32_t>();
    style.mask = in.Read<uint32_t>();
    UnpackFlags(style, in.Read<uint32_t>());
    UnpackAlignment(style, in.Read<uint32_t>());
    style.backColor = in.Read<uint32_t>();
    style.foreColor = in.Read<uint32_t>();
    style.font.size = in.Read<int16_t>();
    style.font.charset = in.Read<int16_t>();
    style.font.face = ReadName(in);
    style.forePictureId = in.Read<int32_t>();
    style.backPictureId = in.Read<int32_t>();
    style.forePicturePosition = in.Read<PicturePosition>();
    style.backPictureMode = in.Read<PictureMode>();
    // Both fields are read in version 2 too, to reach the borders behind them, but their values
    // are dropped.
    if (version == VersionWithoutPictureModes) {
        style.forePicturePosition = {};
        style.backPictureMode = {};
    }
    if (LacksBorders(version)) return style;

    style.appearance = in.Read<BorderAppearance>();
    style.borderSize = in.Read<uint8_t>();
    style.borderColor = in.Read<uint32_t>();
    style.borderType = in.Read<uint8_t>();
    return style;
}

StyleReference ReadReference(ByteReader& in, int version) {
    StyleReference reference;
    reference.pseudoId = in.Read<int32_t>();
    reference.styleId = in.Read<int32_t>();
    // Only the low 16 bits are taken as the split: 0x00050002 gives 2.
    reference.split = LOWORD(in.Read<uint32_t>());
    reference.column = in.Read<int32_t>();
    if (version >= FirstVersionWithNamedLinks) reference.namedIndex = in.Read<int32_t>();
    return reference;
}

NamedStyleEntry ReadNamedEntry(ByteReader& in, int) { return {ReadName(in), in.Read<int32_t>()}; }

template <typename Record>
std::vector<Record> ReadSection(ByteReader& in, int version, std::size_t leastSize, Record (*read)(ByteReader&, int)) {
    const auto count = in.Read<uint32_t>();
    // A count must fit the bytes that remain before room is reserved for it: 1000 styles of 96
    // bytes need 96,000. After a failure the list stays empty, and LoadStyleBlock refuses the
    // whole block.
    if (!in.Holds(count, leastSize)) in.Fail();
    std::vector<Record> records;
    if (!in.Failed()) records.reserve(count);
    while (records.size() < count && !in.Failed()) records.push_back(read(in, version));
    return records;
}

// The initializers run in the order written, which is the order of the sections in the block; a
// section moved here would be read from another's bytes.
StoredStyles ReadSections(ByteReader& in, int version) {
    const auto referenceSize = version >= FirstVersionWithNamedLinks ? ReferenceSize : ReferenceSizeWithoutName;
    return {
        .version = version,
        .pictures = ReadSection(in, version, EmptyPictureSize, ReadPicture),
        .styles = ReadSection(in, version, StyleSizeIn(version), ReadStyle),
        .references = ReadSection(in, version, referenceSize, ReadReference),
        .names = ReadSection(in, version, NamedEntrySize, ReadNamedEntry),
    };
}

LegacyStyle ReadLegacyStyle(ByteReader in) {
    LegacyStyle style;
    style.id = in.Read<int16_t>();
    style.split = in.Read<int16_t>();
    style.column = in.Read<int16_t>();
    // Three 16-bit fields and this gap put the mask at offset 8.
    in.Skip(sizeof(int16_t));
    style.mask = in.Read<uint32_t>();
    const auto flags = in.Read<uint32_t>();
    UnpackFlags(style, flags);
    // The top byte of the flags is the charset: 0x02000001 gives 2.
    style.font.charset = static_cast<int16_t>(flags >> LegacyCharsetShift);
    style.font.size = in.Read<int16_t>();
    UnpackAlignment(style, in.Read<uint16_t>());
    style.foreColor = in.Read<uint32_t>();
    style.backColor = in.Read<uint32_t>();
    style.font.face = ReadName(in);
    style.parentRecord = in.Read<int32_t>();
    style.name = ReadName(in);
    return style;
}

bool LoadLegacyRecords(StyleTable& table, const StyleSlots& slots, ByteReader& in, std::size_t totalSize) {
    const auto recordSize = in.Read<uint32_t>();
    // The least record size also keeps the division below from dividing by zero, and the last test
    // keeps the unsigned subtraction from wrapping.
    if (in.Failed() || recordSize < StyleSize || totalSize < in.Position()) return false;
    // A remainder is ignored: if the size is 500 and 16 bytes are read, there are 4 records of
    // 100, and 84 bytes are left over.
    std::vector<LegacyStyle> records((totalSize - in.Position()) / recordSize);
    if (records.empty()) return false;
    for (LegacyStyle& record : records) record = ReadLegacyStyle(in.ReadBlock(recordSize));
    ApplyLegacyStyles(table, slots, records);
    return true;
}

}  // namespace

std::vector<uint8_t> BuildStyleBlock(const StoredStyles& stored) {
    ByteWriter out;
    out.Write<uint32_t>(0);
    out.Write<std::array<char, Tag.size()>>(Tag);
    out.Write<uint8_t>(MajorVersion);
    out.Write<uint8_t>(StyleBlockVersion);
    WriteSection(out, stored.pictures);
    WriteSection(out, stored.styles);
    WriteSection(out, stored.references);
    WriteSection(out, stored.names);
    // The size counts its own 4 bytes and is known only now, so it replaces the zero written
    // first.
    out.Patch<uint32_t>(0, out.Size());
    return out.Take();
}

bool LoadStyleBlock(StyleTable& table, const StyleSlots& slots, std::span<const uint8_t> block) {
    ByteReader in{block};
    const auto totalSize = in.Read<uint32_t>();
    // A block may be longer than its stated size, but not shorter.
    if (totalSize > block.size()) return false;

    int version = UntaggedVersion;
    if (in.Read<std::array<char, Tag.size()>>() == Tag) {
        const auto major = in.Read<uint8_t>();
        version = in.Read<uint8_t>();
        if (major == MajorVersion && version == LegacyVersion) return LoadLegacyRecords(table, slots, in, totalSize);
    } else {
        // Without the tag the sections start right after the size, so the bytes tried as a tag are
        // read again, now as the picture count.
        in.Seek(sizeof totalSize);
    }

    const StoredStyles stored = ReadSections(in, version);
    return !in.Failed() && ApplyStoredStyles(table, slots, stored);
}

}  // namespace vtl
