#include "framework/persistence/stream_reader.h"

#include "framework/persistence/prop_set.h"
#include "framework/persistence/stored_objects.h"
#include "framework/persistence/stream_format.h"
#include "framework/persistence/value_arrays.h"
#include "framework/util/byte_reader.h"
#include "framework/win32/stream.h"

namespace vtl {
namespace {

using namespace stream_format;

/// Fetches the bytes of one set from a stream that may go on behind it. A set does not state its length: that
/// follows from its table and the sizes of its sections.
class SetFetcher {
public:
    SetFetcher(IStream& stream, std::uint64_t origin) : stream_(stream), origin_(origin) {
        const auto size = StreamSize(stream);
        if (size && *size > origin) available_ = *size - origin;
    }

    std::optional<std::vector<std::uint8_t>> Fetch() {
        const auto header = RecordAt<SetHeader>(0);
        for (std::uint64_t index = 0; ok_ && index < header.sectionCount; ++index) {
            const auto location = RecordAt<SectionLocation>(sizeof header + index * sizeof(SectionLocation));
            if (location.position < origin_) return std::nullopt;
            const std::uint64_t start = location.position - origin_;
            FetchUpTo(start + RecordAt<SectionHeader>(start).size);
        }
        if (!ok_) return std::nullopt;
        return std::move(bytes_);
    }

private:
    template <class Record>
    Record RecordAt(std::uint64_t offset) {
        FetchUpTo(offset + sizeof(Record));
        return ok_ ? ByteReader(std::span(bytes_).subspan(static_cast<size_t>(offset))).Read<Record>() : Record{};
    }

    /// Goes in steps, so that a false size costs no more memory than the stream really holds. Where the stream says
    /// that it holds the bytes, room for them is made at once, since growing in steps would copy a large set over and
    /// over into new memory.
    void FetchUpTo(std::uint64_t end) {
        constexpr std::uint64_t Step = 64 * 1024;
        if (end > bytes_.capacity() && end <= available_) {
            const std::uint64_t room = std::min(available_, std::max<std::uint64_t>(end, 2 * bytes_.capacity()));
            if (room <= bytes_.max_size()) bytes_.reserve(static_cast<size_t>(room));
        }
        while (ok_ && bytes_.size() < end) {
            const auto count = static_cast<size_t>(std::min(end - bytes_.size(), Step));
            bytes_.resize(bytes_.size() + count);
            ok_ = ReadExactly(stream_, std::span(bytes_).last(count));
        }
    }

    IStream& stream_;
    std::uint64_t origin_;
    std::vector<std::uint8_t> bytes_;
    /// What the stream holds from the set's start on, as far as it says; 0 when it does not.
    std::uint64_t available_ = 0;
    bool ok_ = true;
};

/// A run of a stream's bytes that knows its place in the stream.
class Block : public ByteReader {
public:
    Block(std::span<const std::uint8_t> bytes, std::uint64_t origin) : ByteReader(bytes), origin_(origin) {}

    std::uint64_t StreamPosition() const { return origin_ + Position(); }

    /// The bytes from a position to the end of this block.
    Block From(size_t position) const {
        Block rest = *this;
        rest.Seek(position);
        return rest.Take(rest.Remaining());
    }

    Block Take(size_t count) {
        const std::uint64_t origin = StreamPosition();
        Block taken(ReadBytes(count), origin);
        if (Failed()) taken.Fail();
        return taken;
    }

    std::string ReadCountedText() { return ReadText(Read<std::uint32_t>()); }

private:
    std::uint64_t origin_;
};

/// Turns a set's bytes into values. Tables may point anywhere inside the record that holds them, but together never
/// at more bytes than it has; so the work stays in proportion to the input, however the sets are nested.
class SetParser {
public:
    /// `bytes` holds every block that the parser is given, and is kept by the blocks' values.
    SetParser(IStream& stream, DataTrust trust, int depth, std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : stream_(stream), trust_(trust), depth_(depth), bytes_(std::move(bytes)) {}

    /// The set must fill the block.
    bool ParseSet(Block block, PropSet& set) const {
        const std::uint64_t origin = block.StreamPosition();
        const size_t size = block.Remaining();
        const auto header = block.Read<SetHeader>();
        if (!block.Holds(header.sectionCount, sizeof(SectionLocation))) return false;
        set.SetClassId(header.classId);

        size_t end = block.Position();
        size_t unclaimed = block.Remaining();
        for (std::uint32_t index = 0; index < header.sectionCount; ++index) {
            const auto location = block.Read<SectionLocation>();
            if (location.position < origin) return false;
            const auto start = static_cast<size_t>(location.position - origin);
            const size_t sectionSize = block.From(start).Read<SectionHeader>().size;
            if (sectionSize > unclaimed) return false;
            if (!ParseSection(block.From(start).Take(sectionSize), set.AddSection(location.format))) return false;
            unclaimed -= sectionSize;
            end = std::max(end, start + sectionSize);
        }
        return !block.Failed() && end == size;
    }

private:
    bool ParseSection(Block block, PropSection& section) const {
        section.Clear();
        const auto header = block.Read<SectionHeader>();
        if (!block.Holds(header.valueCount, sizeof(ValueLocation))) return false;

        size_t unclaimed = block.Remaining();
        for (std::uint32_t index = 0; index < header.valueCount; ++index) {
            const auto location = block.Read<ValueLocation>();
            Block data = block.From(location.offset);
            if (location.id == DictionaryId) {
                ParseDictionary(data, section);
            } else if (Variant value = ParseValue(data); !data.Failed()) {
                section.SetValue(location.id, std::move(value));
            }
            if (data.Failed() || data.Position() > unclaimed) return false;
            unclaimed -= data.Position();
        }
        return !block.Failed();
    }

    static void ParseDictionary(Block& data, PropSection& section) {
        const auto count = data.Read<std::uint32_t>();
        for (std::uint32_t index = 0; index < count && !data.Failed(); ++index) {
            const auto id = data.Read<DISPID>();
            const std::string name = data.ReadCountedText();
            if (index == 0 && id == DictionaryId) {
                section.SetSectionName(name);
            } else {
                section.SetName(id, name);
            }
        }
    }

    Variant ParseValue(Block& data) const {
        const auto tag = data.Read<Tag>();
        return tag & VectorBit ? ParseVector(data, tag & ~VectorBit) : ParseData(data, tag);
    }

    Variant ParseVector(Block& data, Tag elementTag) const {
        const auto count = data.Read<std::uint32_t>();
        if (count == 0) return {};
        const VARTYPE type = ArrayTypeOf(elementTag);
        if (type == VT_EMPTY) data.Fail();

        std::vector<Variant> elements;
        while (elements.size() < count && !data.Failed()) elements.push_back(ParseData(data, elementTag));
        return data.Failed() ? Variant() : MakeArray(type, std::move(elements));
    }

    /// VT_EMPTY for elements that have no data, or that no array can hold.
    static VARTYPE ArrayTypeOf(Tag elementTag) {
        if (elementTag == TextTag) return VT_BSTR;
        if (elementTag == NestedSetTag || elementTag == ForeignObjectTag) return VT_UNKNOWN;
        if (elementTag == VT_FILETIME || PlainDataSize(elementTag) == 0) return VT_EMPTY;
        return static_cast<VARTYPE>(elementTag);
    }

    Variant ParseData(Block& data, Tag tag) const {
        switch (tag) {
            case VT_NULL: return Variant::Null();
            case TextTag: return ParseText(data);
            case VT_BLOB: return ParseBlob(data);
            case NestedSetTag:
            case ForeignObjectTag: return ParseObject(data, tag);
            default: return ParsePlainData(data, tag);
        }
    }

    static Variant ParsePlainData(Block& data, Tag tag) {
        Variant value;
        const auto bytes = data.ReadBytes(PlainDataSize(tag));
        if (bytes.empty()) return value;
        std::memcpy(&value.llVal, bytes.data(), bytes.size());
        value.vt = static_cast<VARTYPE>(tag);
        return value;
    }

    static Variant ParseText(Block& data) {
        const auto length = data.Read<std::uint32_t>();
        return length == 0 ? Bstr() : Bstr(data.ReadText(length));
    }

    Variant ParseBlob(Block& data) const {
        const auto size = Block(data).Read<std::uint32_t>();
        const auto block = data.ReadBytes(std::max<size_t>(size, sizeof size));
        return size <= sizeof size ? Variant::FromBlob({}) : Variant::FromBlob(bytes_, block);
    }

    Variant ParseObject(Block& data, Tag tag) const {
        const Block contents = data.Take(data.Read<std::uint32_t>());
        const auto object = tag == NestedSetTag ? ParseNestedSet(contents) : LoadForeignObject(contents);
        if (!object) data.Fail();
        return object.Get();
    }

    InterfacePtr<IUnknown> ParseNestedSet(const Block& contents) const {
        if (depth_ >= MaxObjectNesting) return nullptr;
        const auto set = MakeCom<PropSet>();
        return SetParser(stream_, trust_, depth_ + 1, bytes_).ParseSet(contents, *set) ? set : nullptr;
    }

    /// The object reads from the stream itself, as it wrote to it: it too may have stored absolute positions.
    InterfacePtr<IUnknown> LoadForeignObject(Block contents) const {
        const auto classId = contents.Read<CLSID>();
        if (contents.Failed()) return nullptr;
        const auto object = CreateStoredObject(classId, trust_);
        const auto persistence = StreamPersistenceOf(object.Get());
        const std::uint64_t start = contents.StreamPosition();
        if (!persistence || !SeekTo(stream_, start) || FAILED(persistence->Load(&stream_))) return nullptr;
        return StreamPosition(stream_) == start + contents.Remaining() ? object : nullptr;
    }

    IStream& stream_;
    DataTrust trust_;
    int depth_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

}  // namespace

bool ReadPropertySet(IStream& stream, PropSet& set, DataTrust trust) {
    const auto origin = StreamPosition(stream);
    auto fetched = origin ? SetFetcher(stream, *origin).Fetch() : std::nullopt;
    if (!fetched) return false;
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*fetched));
    return SetParser(stream, trust, 0, bytes).ParseSet({*bytes, *origin}, set) &&
           SeekTo(stream, *origin + bytes->size());
}

}  // namespace vtl
