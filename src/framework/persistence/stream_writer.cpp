/*
 * Writes a property set to a stream in one forward pass. Sizes and positions that come before the
 * data they describe are first written as zeros, and patched once the data is out. The writer
 * keeps its own count of the position, and a flag that the first failure clears for good. Objects
 * inside a value save themselves to the same stream, so the writer asks for the position again
 * after them.
 */
#include "framework/persistence/stream_writer.h"

#include "framework/persistence/prop_set.h"
#include "framework/persistence/stored_objects.h"
#include "framework/persistence/stream_format.h"
#include "framework/persistence/value_arrays.h"
#include "framework/util/byte_reader.h"
#include "framework/win32/com_object.h"
#include "framework/win32/stream.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

using namespace stream_format;

template <class Record>
std::span<const std::uint8_t> BytesOf(std::span<const Record> records) {
    return {reinterpret_cast<const std::uint8_t*>(records.data()), records.size_bytes()};
}

/// How an object is stored; 0 when it cannot be.
Tag ObjectTag(IUnknown* object) {
    if (AutoObject::From(object)) return NestedSetTag;
    return StreamPersistenceOf(object) ? ForeignObjectTag : 0;
}

/// Passes an object's writing on to the stream, and remembers whether any of it failed: an object of another
/// library may miss a failure of the stream, and the set would then be saved with a gap in it.
class WatchedStream final : public ComObject<WithBases<IStream, ISequentialStream>> {
public:
    explicit WatchedStream(IStream& stream) : stream_(stream) {}

    bool Failed() const { return failed_; }

    STDMETHODIMP Read(void* to, ULONG size, ULONG* read) override { return stream_.Read(to, size, read); }
    STDMETHODIMP Write(const void* from, ULONG size, ULONG* written) override {
        ULONG done = 0;
        const HRESULT result = Watch(stream_.Write(from, size, &done));
        // A stream may report success after a short write, which leaves a gap just as a failure
        // does.
        failed_ = failed_ || done != size;
        if (written) *written = done;
        return result;
    }
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        return Watch(stream_.Seek(move, origin, position));
    }
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override { return Watch(stream_.SetSize(size)); }
    STDMETHODIMP CopyTo(IStream* to, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
        return stream_.CopyTo(to, size, read, written);
    }
    STDMETHODIMP Commit(DWORD flags) override { return Watch(stream_.Commit(flags)); }
    STDMETHODIMP Revert() override { return stream_.Revert(); }
    STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override {
        return stream_.LockRegion(offset, size, type);
    }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override {
        return stream_.UnlockRegion(offset, size, type);
    }
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override { return stream_.Stat(status, flags); }
    STDMETHODIMP Clone(IStream** copy) override { return stream_.Clone(copy); }

private:
    HRESULT Watch(HRESULT result) {
        failed_ = failed_ || FAILED(result);
        return result;
    }

    IStream& stream_;
    bool failed_ = false;
};

/// After its first failure it writes nothing more, so that the steps need not check one by one.
class SetWriter {
public:
    // Section positions count from the stream's start, so counting begins where the stream stands
    // now, not at 0.
    explicit SetWriter(IStream& stream) : stream_(stream) { FindPosition(); }

    bool WriteSet(const PropSet& set) {
        const auto sectionCount = static_cast<std::uint32_t>(set.Sections().size());
        Write(SetHeader{LittleEndianMark, 0, LOWORD(GetVersion()) | Win32Platform, set.ClassId(), sectionCount});

        // Two sections need a table of 40 bytes after the header's 28, so in a set at position 100
        // the first section starts at 168.
        const std::uint32_t table = Reserve(sectionCount * sizeof(SectionLocation));
        std::vector<SectionLocation> locations;
        for (const auto& section : set.Sections()) {
            locations.push_back({section->Format(), position_});
            WriteSection(*section);
        }
        Patch<SectionLocation>(table, locations);
        return ok_;
    }

private:
    void WriteSection(const PropSection& section) {
        // The dictionary is always written and counts as a value. A value stored under its id is
        // skipped below and gives up its place: three ordinary values make 4 entries, but three of
        // which one has that id make 3.
        const auto valueCount = static_cast<std::uint32_t>(section.Values().size() + !section.FindValue(DictionaryId));
        const std::uint32_t start = Reserve(sizeof(SectionHeader));
        const std::uint32_t table = Reserve(valueCount * sizeof(ValueLocation));

        std::vector<ValueLocation> locations;
        for (const auto& [id, value] : section.Values()) {
            if (id == DictionaryId) continue;
            locations.push_back({id, position_ - start});
            WriteValue(value);
        }
        locations.push_back({DictionaryId, position_ - start});
        WriteDictionary(section);

        Patch<ValueLocation>(table, locations);
        Patch<SectionHeader>(start, std::array{SectionHeader{position_ - start, valueCount}});
    }

    void WriteDictionary(const PropSection& section) {
        const auto& names = section.Names();
        // The extra entry is the section's name. It must come first, since the reader takes
        // DictionaryId for the section's name at index 0 alone.
        WriteCount(names.Count() + 1);
        Write(DictionaryId);
        WriteText(section.SectionName().Text());
        for (size_t index = 0; index < names.Count(); ++index) {
            Write(*names.GetAt(index));
            WriteText(names.KeyAt(index));
        }
    }

    void WriteValue(const VARIANT& value) {
        const std::uint32_t start = position_;
        if (value.vt & VT_ARRAY) {
            WriteArray(value);
        } else if (value.vt == VT_BSTR) {
            Write(TextTag);
            WriteText(value.bstrVal);
        } else if (value.vt == VT_BLOB) {
            Write(Tag{VT_BLOB});
            WriteBlob(BlobBytes(value));
        } else if (IUnknown* object = ObjectOf(value)) {
            const Tag tag = ObjectTag(object);
            Write(tag);
            WriteObject(object, tag);
        } else if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
            Write(Tag{VT_EMPTY});
        } else {
            Write(Tag{value.vt});
            WriteBytes({&value.bVal, PlainDataSize(value.vt)});
        }
        // Counted from the value's own start: a VT_I2 takes 4 + 2 bytes and gets 2 more. An
        // object's bytes are included, as WriteObject has updated the position.
        Reserve(PaddingAfter(position_ - start));
    }

    void WriteArray(const VARIANT& value) {
        const bool ofTexts = value.vt == (VT_ARRAY | VT_BSTR);
        Require(ofTexts || HoldsObjects(value));
        // Require only records a failure, so this return is what keeps an array of other elements
        // from being read as pointers. An array of several dimensions fails the set too.
        if (!ok_ || !Require(SafeArrayGetDim(value.parray) == 1)) return;
        if (ofTexts) {
            WriteTexts(ElementsOf<BSTR>(value.parray));
        } else {
            WriteObjects(ElementsOf<IUnknown*>(value.parray));
        }
    }

    void WriteTexts(std::span<const BSTR> texts) {
        Write(VectorBit | TextTag);
        WriteCount(texts.size());
        for (const BSTR text : texts) WriteText(text);
    }

    /// One tag stands for all elements, so objects of mixed kinds could not be read back.
    void WriteObjects(std::span<IUnknown* const> objects) {
        // An empty array gets VectorBit alone; the reader stops at the count of 0 before it looks
        // at the element's tag.
        const Tag tag = objects.empty() ? 0 : ObjectTag(objects.front());
        Write(VectorBit | tag);
        WriteCount(objects.size());
        for (IUnknown* object : objects) {
            if (Require(ObjectTag(object) == tag)) WriteObject(object, tag);
        }
    }

    void WriteObject(IUnknown* object, Tag tag) {
        const std::uint32_t lengthField = Reserve(sizeof(std::uint32_t));
        const std::uint32_t start = position_;
        // Tag 0 marks an object that cannot be stored, and fails the whole set. This also returns
        // after an earlier failure, so the object is not asked to save.
        if (!Require(tag != 0)) return;
        if (tag == NestedSetTag) {
            Require(SUCCEEDED(AutoObject::From(object)->SaveToStream(stream_)));
        } else {
            WriteForeignObject(*StreamPersistenceOf(object));
        }
        // The object moved the stream behind the writer's count, so the length needs the real
        // position. It leaves out its own field: a class id of 16 bytes and 40 bytes of data give
        // 56.
        FindPosition();
        Patch<std::uint32_t>(lengthField, std::array{position_ - start});
    }

    void WriteForeignObject(IPersistStream& object) {
        CLSID classId{};
        Require(SUCCEEDED(object.GetClassID(&classId)));
        Write(classId);
        // Arguments of Require are evaluated even after a failure, so without this return the
        // object would still save itself.
        if (!ok_) return;
        const auto watched = MakeCom<WatchedStream>(stream_);
        Require(SUCCEEDED(object.Save(watched.Get(), FALSE)) && !watched->Failed());
    }

    void WriteBlob(std::span<const std::uint8_t> block) {
        // A block begins with its own size, which counts those four bytes: 10 bytes of data have
        // size 14, and all 14 are written. Sizes up to 4 mean no data and are stored as 0.
        const auto size = ByteReader(block).Read<std::uint32_t>();
        if (size <= sizeof size) {
            WriteCount(0);
        } else if (Require(size <= block.size())) {
            WriteBytes(block.first(size));
        }
    }

    // The converted text is a temporary that lives until the inner call returns, so its pointer
    // holds for the whole write.
    void WriteText(BSTR text) { WriteText(ToAnsi(BstrView(text)).c_str()); }

    void WriteText(const char* text) {
        const std::span withTerminator(text, std::strlen(text) + 1);
        WriteCount(withTerminator.size());
        WriteBytes(BytesOf(withTerminator));
    }

    void WriteCount(size_t count) { Write(static_cast<std::uint32_t>(count)); }

    template <class Record>
    void Write(const Record& record) {
        WriteBytes(BytesOf<Record>({&record, 1}));
    }

    /// Writes zeros, and answers where they start.
    std::uint32_t Reserve(size_t size) {
        const std::uint32_t start = position_;
        WriteBytes(std::vector<std::uint8_t>(size));
        return start;
    }

    template <class Record>
    void Patch(std::uint32_t position, std::span<const Record> records) {
        // Ends by going back to position_, so that writing continues behind the last byte written.
        ok_ = ok_ && SeekTo(stream_, position) && WriteExactly(stream_, BytesOf(records)) && SeekTo(stream_, position_);
    }

    void WriteBytes(std::span<const std::uint8_t> bytes) {
        // Positions are stored in 32 bits, so a set that would pass UINT32_MAX fails here instead
        // of wrapping round.
        ok_ = ok_ && bytes.size() <= UINT32_MAX - position_ && WriteExactly(stream_, bytes);
        position_ += static_cast<std::uint32_t>(bytes.size());
    }

    void FindPosition() {
        const auto position = StreamPosition(stream_);
        if (Require(position && *position <= UINT32_MAX)) position_ = static_cast<std::uint32_t>(*position);
    }

    /// Answers whether all is still well.
    bool Require(bool condition) { return ok_ = ok_ && condition; }

    IStream& stream_;
    std::uint32_t position_ = 0;
    bool ok_ = true;
};

}  // namespace

bool WritePropertySet(IStream& stream, const PropSet& set) { return SetWriter(stream).WriteSet(set); }

}  // namespace vtl
