/*
 * Pins down the binary form of property sets byte by byte, then feeds the loader false, cut and
 * failing streams. Most cases wrap one value with `SetOf`, turn it into bytes with `Saved` and
 * bring it back with `Load` or `Reloaded`. Since such a set has a fixed layout, `WordAt` and
 * `Patched` can reach its fields through `SectionStart` and `ValueStart`. `FailingStream` stands
 * in for a memory stream where calls should fail or the size be misstated. The last cases send a
 * whole sample through streams, storages and the clipboard.
 */
#include "framework/persistence/prop_set.h"
#include "framework/persistence/stored_objects.h"
#include "framework/persistence/stored_samples.h"
#include "framework/persistence/value_arrays.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

namespace vtl::test {
namespace {

// The sets with one value use this id alone. Their value starts at byte 48 + 8 + 16 = 72, and a
// second property would move it by another table row of 8 bytes.
constexpr DISPID OnlyId = 7;
/// Where the value of a set with one value starts: behind the header, the section table and a table of two.
constexpr size_t SectionStart = 48, ValueStart = SectionStart + 8 + 2 * 8;

Bytes Words(std::initializer_list<std::uint32_t> words) {
    ByteWriter writer;
    for (const std::uint32_t word : words) writer.Write<std::uint32_t>(word);
    return writer.Take();
}

std::uint32_t WordAt(const Bytes& bytes, size_t position) {
    return ByteReader(std::span(bytes).subspan(position)).Read<std::uint32_t>();
}

// Works on its own copy, so one set of bytes can serve many cases and calls can be nested. The
// four bytes from `position` on must lie inside the data, as nothing is appended.
Bytes Patched(Bytes bytes, size_t position, std::uint32_t word) {
    std::ranges::copy(Words({word}), bytes.begin() + position);
    return bytes;
}

InterfacePtr<PropSet> SetOf(Variant value) {
    auto set = MakeCom<PropSet>();
    set->AddSection(ControlSectionId).SetValue(OnlyId, std::move(value));
    return set;
}

// Ends the test if the save fails, so the callers' checks concern the bytes alone.
Bytes Saved(const InterfacePtr<AutoObject>& object) {
    const auto stream = CreateMemoryStream();
    REQUIRE(object->SaveToStream(*stream) == S_OK);
    return *ReadWholeStream(*stream);
}

HRESULT Load(const InterfacePtr<AutoObject>& object, const Bytes& bytes) {
    return object->LoadFromStream(*CreateMemoryStream(bytes));
}

// The value passes through bytes into a second set. Both sets and both streams are gone on return,
// so what comes back has to stand on its own.
Value Reloaded(Variant value) {
    const auto set = MakeCom<PropSet>();
    REQUIRE(Load(set, Saved(SetOf(std::move(value)))) == S_OK);
    Value loaded;
    REQUIRE(set->GetProperty(OnlyId, loaded) == S_OK);
    return loaded;
}

// Sets the type tag by hand and fills all eight payload bytes, for types such as VT_FILETIME or
// VT_UI1. It does no conversion and no check, so the payload has to suit the type.
Variant Typed(VARTYPE type, LONGLONG payload) {
    Variant value;
    value.vt = type;
    value.llVal = payload;
    return value;
}

/// Passes its calls on to a memory stream, but fails the one that `callsLeft` counts down to.
struct FailingStream : ComObject<IStream> {
    FailingStream(const Bytes& bytes, int calls) : inner(CreateMemoryStream(bytes)), callsLeft(calls) {}

    STDMETHODIMP Read(void* to, ULONG size, ULONG* read) override {
        // The counter falls with every Read, Write and Seek, and the call that finds it at 0
        // fails. Starting at 2, two calls pass, the third fails, and later ones pass again with a
        // negative counter. A start of -1 lets all calls of a test through.
        return callsLeft-- == 0 ? E_FAIL : inner->Read(to, size, read);
    }
    STDMETHODIMP Write(const void* from, ULONG size, ULONG* written) override {
        return callsLeft-- == 0 ? E_FAIL : inner->Write(from, size, written);
    }
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        return callsLeft-- == 0 ? E_FAIL : inner->Seek(move, origin, position);
    }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG* status, DWORD) override {
        if (!statedSize) return E_NOTIMPL;
        *status = {.cbSize = {.QuadPart = *statedSize}};
        return S_OK;
    }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

    InterfacePtr<IStream> inner;
    // Negative after a run that started at 0 or more, it shows that the failing call was reached.
    int callsLeft;
    /// What Stat answers the stream holds; without it Stat fails.
    std::optional<ULONGLONG> statedSize;
};

TEST_CASE("property set: the stored bytes of a whole set") {
    const auto set = MakeCom<PropSet>(sample::Clsid);
    PropSection& section = set->AddSection(ControlSectionId);
    section.SetSectionName("L1");
    section.SetNamedValue(2003, "b", 2540);
    section.SetNamedValue(2004, "A", 1270);
    // The set starts at byte 100, which tells positions counted from the start of the stream apart
    // from those counted within the set.
    const auto stream = CreateMemoryStream(Bytes(100));
    REQUIRE(SeekTo(*stream, 100));
    REQUIRE(set->Save(*stream) == S_OK);

    ByteWriter expected;
    expected.WriteZeros(100);
    // The version of the running system is part of the header, so it is asked for here instead of
    // being written as a constant.
    expected.WriteBytes(Words({0xFFFE, 0x20000u | LOWORD(GetVersion())}));
    expected.Write<GUID>(sample::Clsid);
    // One section, its format id in four words, and its position counted from the start of the
    // stream: 100 + 48 = 148.
    expected.WriteBytes(Words({1, 0xFB8F0821, 0x101B0164, 0x0008ED84, 0x13C72E2B, 148}));
    // Positions inside the section count from its own start. The size and count take 8 bytes and
    // three rows 24, so the values stand at 32 and 40 and the dictionary at 48. Its count and
    // three names take 4 + 11 + 10 + 10 = 35 bytes, which makes the size 83, without padding at
    // the end.
    expected.WriteBytes(Words({83, 3, 2003, 32, 2004, 40, 0, 48, VT_I4, 2540, VT_I4, 1270, 3}));
    // Names go out in byte order, not by id: "A" with 2004 comes before "b" with 2003. The
    // section's own name leads under id 0.
    for (const auto& [id, name] : {std::pair<std::uint32_t, std::string>{0, "L1"}, {2004, "A"}, {2003, "b"}}) {
        // The length includes the terminator, so "L1" is stored with 3.
        expected.WriteBytes(Words({id, static_cast<std::uint32_t>(name.size() + 1)}));
        expected.WriteText(name, name.size() + 1);
    }
    // The save must stop right behind its last byte, because the next set is written from there.
    CHECK(StreamPosition(*stream) == expected.Size());
    CHECK(ReadWholeStream(*stream) == expected.Take());

    // A second set follows, as in a container's stream.
    REQUIRE(SetOf(5)->Save(*stream) == S_OK);
    REQUIRE(SeekTo(*stream, 100));
    const auto loaded = MakeCom<PropSet>();
    REQUIRE(loaded->LoadFromStream(*stream) == S_OK);
    CHECK(loaded->ClassId() == sample::Clsid);
    CHECK(loaded->FindSection(ControlSectionId)->SectionName() == "L1");
    CHECK(loaded->FindSection(ControlSectionId)->FindName(2004) == "A");
    // Works only if the first load left the stream at the end of its set. It also replaces what
    // the first load put into `loaded`.
    REQUIRE(loaded->LoadFromStream(*stream) == S_OK);
    CHECK(loaded->FindSection(ControlSectionId)->FindValue(OnlyId)->lVal == 5);
}

TEST_CASE("property set: the stored bytes of each kind of value") {
    const struct {
        Variant value;
        Bytes stored;
        // Taken from `value`, which is initialized first, so only the rows that come back as
        // another type name one. These three lose their value and load as empty.
        VARTYPE loadedAs = value.vt;
    } cases[] = {
        {"abc", Words({30, 4, 0x00636261})},
        {"", Words({30, 1, 0})},
        {short{-2}, Words({VT_I2, 0xFFFE})},
        {true, Words({VT_BOOL, 0xFFFF})},
        {1.0, Words({VT_R8, 0, 0x3FF00000})},
        {Typed(VT_FILETIME, 0x200000001), Words({VT_FILETIME, 1, 2})},
        {Variant::Null(), Words({VT_NULL})},
        {Variant::FromBlob({5, 0, 0, 0, 9, 1, 1, 1}), Words({VT_BLOB, 5, 9})},
        {Variant::FromBlob({}), Words({VT_BLOB, 0})},
        {MakeArray(VT_BSTR, {"a", "bc"}), Words({0x101E, 2, 2, 0x00030061, 0x63620000, 0})},
        {Typed(VT_UI1, 9), Words({VT_UI1}), VT_EMPTY},
        {static_cast<IDispatch*>(nullptr), Words({VT_EMPTY}), VT_EMPTY},
        {{SafeArray(VT_UNKNOWN, 0), VT_UNKNOWN}, Words({0x1000, 0}), VT_EMPTY},
    };
    // "abc" is stored as type 30, length 4 and the word 0x00636261, lowest byte first. The empty
    // text still has its terminator, padded to four bytes. Inside an array the texts follow each
    // other unpadded: after "a" and its terminator the length 3 starts in the middle of a word,
    // and zeros fill up just the end.
    for (const auto& [value, stored, loadedAs] : cases) {
        CAPTURE(value.vt);
        const Bytes bytes = Saved(SetOf(value));
        // The word before the value is the position in the last table row, that of the dictionary.
        // The stored value is what lies between the two.
        const size_t dictionary = SectionStart + WordAt(bytes, ValueStart - 4);
        CHECK(Bytes(bytes.begin() + ValueStart, bytes.begin() + dictionary) == stored);
        const Value loaded = Reloaded(value);
        CHECK(loaded.vt == loadedAs);
        // Equal bytes after a second save show that the content survived too, not just the type.
        if (loadedAs == value.vt) CHECK(Saved(SetOf(loaded)) == bytes);
    }
}

TEST_CASE("property set: values without a stored form fail the save") {
    const auto foreign = MakeCom<StreamedObject>(4);
    const auto own = MakeCom<SampleItem>();
    // In turn: an array of numbers, a text array with two dimensions, an object array with a
    // foreign object in it, an object without stored state, and a blob that claims 9 bytes but has
    // 4.
    const Variant values[] = {
        MakeArray(VT_I4, {1}),
        {SafeArray(VT_BSTR, std::array<SAFEARRAYBOUND, 2>{{{1, 0}, {1, 0}}}), VT_BSTR},
        MakeArray(VT_UNKNOWN, {foreign->Unknown(), static_cast<IUnknown*>(own.Get())}),
        MakeCom<PropertyBag>()->Unknown(),
        Variant::FromBlob({9, 0, 0, 0}),
    };
    for (const Variant& value : values) CHECK(SetOf(value)->Save(*CreateMemoryStream()) == STG_E_WRITEFAULT);

    const auto circle = MakeCom<Sample>();
    // The object now contains itself. Both kinds of save have to give up with an error instead of
    // descending without end.
    circle->values[sample::Size] = circle->AsVariant();
    CHECK(circle->SaveToStream(*CreateMemoryStream()) == STG_E_WRITEFAULT);
    CHECK(circle->SaveToPropertyBag(*MakeCom<PropertyBag>(), {}) == STG_E_WRITEFAULT);
    // Breaks the object's reference to itself, without which it would never be destroyed.
    circle->values.clear();
}

TEST_CASE("property set: nested objects") {
    const Value nested = Reloaded(MakeFilledSample()->AsVariant());
    CHECK(nested.vt == VT_UNKNOWN);
    // A nested object of the library's own comes back as a property set with its state, not as a
    // `Sample`.
    CHECK(dynamic_cast<PropSet*>(AutoObject::From(nested.punkVal).Get()));

    const StreamedObjectClass streamedClass(5);
    const Variant foreign = MakeCom<StreamedObject>(5, 0xAB)->Unknown();
    CHECK(BytesIn(Reloaded(foreign)) == Bytes(5, 0xAB));
    // The registered class reads 5 of the 6 saved bytes. The byte left over is a read fault, so an
    // object has to consume exactly what was stored for it.
    CHECK(Load(MakeCom<PropSet>(), Saved(SetOf(MakeCom<StreamedObject>(6)->Unknown()))) == STG_E_READFAULT);

    const auto target = MakeCom<Sample>();
    // The class is still registered and loaded fine above, so the refusal is due to the untrusted
    // source alone. The filled sample then loads from such a source, its font included.
    CHECK(target->LoadFromUntrustedStream(*CreateMemoryStream(Saved(SetOf(foreign)))) == STG_E_READFAULT);
    CHECK(target->LoadFromUntrustedStream(*CreateMemoryStream(Saved(MakeFilledSample()))) == S_OK);
    // The distrust lasts for the one load and does not stick to the object.
    CHECK(target->GetDataTrust() == DataTrust::Trusted);
}

TEST_CASE("property set: a table of several sections") {
    const auto set = SetOf(1);
    set->AddSection(sample::Clsid).SetValue(OnlyId, 2);
    Bytes bytes = Saved(set);
    REQUIRE(Load(set, bytes) == S_OK);
    CHECK(set->FindSection(sample::Clsid)->FindValue(OnlyId)->lVal == 2);
    // The header takes 28 bytes and each row of the section table 20, so the second row, which
    // begins with its format id, is at 48. After the copy both rows name the same section.
    std::memcpy(&bytes[48], &ControlSectionId, sizeof(FMTID));
    REQUIRE(Load(set, bytes) == S_OK);
    // Two rows with one id load without an error but end up as a single section.
    CHECK(set->Sections().size() == 1);
}

TEST_CASE("property set: thousands of names and sections come back, each found by its key") {
    constexpr int Names = 20'000, Sections = 2'000;
    const auto set = SetOf(1);
    PropSection& control = *set->FindSection(ControlSectionId);
    // Added out of order, and one id under two names: its first name is the first in byte order.
    for (int index = Names - 1; index >= 0; --index) control.SetName(100 + index, "N" + std::to_string(index));
    // A second name for an id is accepted, but a name in use is not: "N5" already belongs to 105,
    // so 101 keeps "N1".
    CHECK(control.SetName(100, "Alias"));
    CHECK_FALSE(control.SetName(101, "N5"));
    // Varies the first field alone. The indexes stay far below the one in `ControlSectionId`, so
    // none of these sections falls together with the control's, and the total is 2,001.
    const auto formatOf = [](int index) {
        FMTID format = sample::Clsid;
        format.Data1 = static_cast<unsigned long>(index);
        return format;
    };
    for (int index = 0; index < Sections; ++index) set->AddSection(formatOf(index)).SetValue(OnlyId, index);

    const auto loaded = MakeCom<PropSet>();
    REQUIRE(Load(loaded, Saved(set)) == S_OK);
    REQUIRE(loaded->Sections().size() == Sections + 1);
    const PropSection& names = *loaded->FindSection(ControlSectionId);
    REQUIRE(names.Names().Count() == Names + 1);
    CHECK(std::string_view(names.Names().KeyAt(0)) == "Alias");
    // In byte order "N9999" comes after "N19999", so it is last although its number is not the
    // highest.
    CHECK(std::string_view(names.Names().KeyAt(Names)) == "N9999");
    CHECK(names.FindName(100) == "Alias");
    CHECK(names.FindName(101) == "N1");
    CHECK(names.FindName(100 + Names - 1) == "N19999");
    CHECK(names.FindName(99).empty());
    for (const int index : {0, Sections / 2, Sections - 1})
        CHECK(loaded->FindSection(formatOf(index))->FindValue(OnlyId)->lVal == index);
}

TEST_CASE("property set: false counts, lengths and positions are read faults") {
    const Bytes text = Saved(SetOf("abc"));
    const Bytes texts = Saved(SetOf(MakeArray(VT_BSTR, {"a"})));
    const Bytes nested = Saved(SetOf(SetOf(1)->AsVariant()));
    auto deep = SetOf(1);
    // Wraps the set once more than the nesting limit allows. `Saved` still requires the save of it
    // to succeed, so the load is what fails.
    for (int depth = 0; depth <= MaxObjectNesting; ++depth) deep = SetOf(deep->AsVariant());

    // Close enough to the top of 32 bits that adding a small offset wraps around: 0xFFFFFFF0 + 16
    // is 0. A bounds check on such a sum would pass.
    constexpr std::uint32_t Huge = 0xFFFFFFF0;
    // Byte 24 is the section count, behind the format words and the class id. Elements of
    // VT_VECTOR alone take no bytes, so a huge count does not run into the end of the data. The
    // last five bytes of `text` are the length and terminator of an empty name. The nested set
    // starts 8 bytes into the value and has its section's position at 44; the patch aims it at the
    // outer section.
    const std::pair<std::string, Bytes> cases[] = {
        {"sections", Patched(text, 24, Huge)},
        {"section size", Patched(text, SectionStart, Huge)},
        {"values", Patched(text, SectionStart + 4, Huge)},
        {"text", Patched(text, ValueStart + 4, Huge)},
        {"blob", Patched(Patched(text, ValueStart, VT_BLOB), ValueStart + 4, Huge)},
        {"elements", Patched(texts, ValueStart + 4, Huge)},
        {"elements without data", Patched(Patched(texts, ValueStart, VT_VECTOR), ValueStart + 4, Huge)},
        {"name", Patched(text, text.size() - 5, Huge)},
        {"a set that points at its parent", Patched(nested, ValueStart + 8 + 44, SectionStart)},
        {"nested length", Patched(nested, ValueStart + 4, WordAt(nested, ValueStart + 4) + 1)},
        {"depth", Saved(deep)},
    };
    for (const auto& [what, bytes] : cases) {
        CAPTURE(what);
        CHECK(Load(MakeCom<PropSet>(), bytes) == STG_E_READFAULT);
    }
}

TEST_CASE("persistence: a stream that is cut or damaged anywhere does no harm") {
    const Bytes bytes = Saved(MakeFilledSample());
    // Every shorter prefix, from the empty one on, has to be a read fault with nothing stored.
    for (size_t position = 0; position < bytes.size(); ++position) {
        const auto target = MakeCom<Sample>();
        CHECK(Load(target, Bytes(bytes.begin(), bytes.begin() + position)) == STG_E_READFAULT);
        CHECK(target->stored.empty());
        for (const std::uint8_t flip : {0x01, 0x10, 0xFF}) {
            Bytes damaged = bytes;
            damaged[position] ^= flip;
            // The result is left unchecked, because a flipped bit in a text or number can still
            // give a valid set. The point is that the load returns. As untrusted data, a damaged
            // class id creates no foreign object.
            target->LoadFromUntrustedStream(*CreateMemoryStream(damaged));
        }
    }
}

TEST_CASE("persistence: every failing stream call is reported") {
    // Its font is the platform's, which ignores what the stream answers: the set notices for it.
    const auto sample = MakeFilledSample();
    const Bytes bytes = Saved(sample);
    for (const bool saving : {true, false}) {
        // Fails the first call, then the second and so on. If a save makes 12 calls, the runs 0 to
        // 11 each hit their failure, and run 12 ends with the counter at 0, which breaks the loop.
        // No count of calls has to be kept up to date here.
        for (int call = 0;; ++call) {
            const auto stream = MakeCom<FailingStream>(saving ? Bytes() : bytes, call);
            const HRESULT result = saving ? sample->SaveToStream(*stream) : MakeCom<Sample>()->LoadFromStream(*stream);
            if (stream->callsLeft >= 0) break;
            CHECK(result == (saving ? STG_E_WRITEFAULT : STG_E_READFAULT));
        }
    }
}

TEST_CASE("persistence: what a stream says it holds does not decide what is read") {
    const auto sample = MakeFilledSample();
    const Bytes whole = Saved(sample);
    const Bytes half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    // Nothing, the truth, far too much, and the largest number there is. The whole stream has to
    // load under each claim, and the half stream has to fail under each.
    for (const ULONGLONG stated :
         {ULONGLONG{0}, ULONGLONG{whole.size()}, ULONGLONG{whole.size()} * 1000, ~ULONGLONG{0}}) {
        CAPTURE(stated);
        // With -1 the stream fails no call, so the stated size is the only thing out of the
        // ordinary.
        const auto full = MakeCom<FailingStream>(whole, -1);
        full->statedSize = stated;
        const auto target = MakeCom<Sample>();
        CHECK(target->LoadFromStream(*full) == S_OK);
        CHECK(std::ranges::equal(BlobBytes(target->values[sample::Block]), BlobBytes(sample->values[sample::Block])));

        const auto cut = MakeCom<FailingStream>(half, -1);
        cut->statedSize = stated;
        CHECK(MakeCom<Sample>()->LoadFromStream(*cut) == STG_E_READFAULT);
    }
}

TEST_CASE("persistence: a block read from a stream outlives the stream and the set") {
    const Bytes bytes{12, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    Value block = Reloaded(Variant::FromBlob(bytes));
    const Variant copy = block;
    // By now the stream, the set and the first variant are gone, so the copy must keep the bytes
    // alive or have its own.
    block.Clear();
    CHECK(std::ranges::equal(BlobBytes(copy), bytes));
}

TEST_CASE("persistence: an object comes back from each medium") {
    // The case runs from the top once for each subcase, so each medium gets a fresh pair of
    // objects, and the checks at the end apply to all three.
    const auto original = MakeFilledSample();
    const auto copy = MakeCom<Sample>();
    SUBCASE("a stream, applied when the object is ready") {
        copy->ready = false;
        REQUIRE(Load(copy, Saved(original)) == S_OK);
        // The load succeeds but holds the data back, and `SetReady` applies it. The stream is gone
        // by then.
        CHECK(copy->stored.empty());
        REQUIRE(copy->SetReady(true) == S_OK);
    }
    SUBCASE("transfer media") {
        for (const DWORD kind : {TYMED_ISTREAM, TYMED_ISTORAGE}) {
            const FORMATETC format{.tymed = kind};
            STGMEDIUM medium{};
            // The medium is still empty, so its kind does not match the format that is asked for.
            CHECK(copy->LoadFromMedium(format, medium) == DV_E_FORMATETC);
            REQUIRE(original->SaveToMedium(format, medium) == S_OK);
            CHECK(medium.tymed == kind);
            CHECK(copy->LoadFromMedium(format, medium) == S_OK);
            ReleaseStgMedium(&medium);
        }
    }
    SUBCASE("the clipboard") {
        REQUIRE(original->CopyToClipboard() == S_OK);
        // An object of another class does not accept the sample's data. The failed attempt must
        // also leave the clipboard usable for the paste that follows.
        CHECK(MakeCom<SampleItem>()->PasteFromClipboard() == E_FAIL);
        REQUIRE(copy->PasteFromClipboard() == S_OK);
        // Closing fails because the paste has already closed the clipboard itself.
        CHECK_FALSE(CloseClipboard());
    }
    CheckFilled(*copy);
    CHECK(std::ranges::equal(BlobBytes(copy->values[sample::Block]), BlobBytes(original->values[sample::Block])));
    // Saving to a stream, a medium or the clipboard makes a copy and does not mark the original as
    // saved.
    CHECK(original->IsDirty());
}

}  // namespace
}  // namespace vtl::test
