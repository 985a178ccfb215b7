/*
 * Saves objects into an in-memory property bag, loads them back and compares both the entries and
 * the members. `Saved` and `Load` are the usual way in and out, while `BagOf` builds by hand the
 * bags that no save would write. The bag keeps its entries sorted by name, which the expected
 * listing and the search for the last chunk rely on. The bag is also the error log of its own
 * load, so a test finds the messages beside the entries. The later cases damage entries or name
 * unwelcome classes and types, and check that a failed load stores nothing.
 */
#include "framework/control/panel.h"
#include "framework/persistence/bag_format.h"
#include "framework/persistence/stored_samples.h"
#include "framework/win32/com_text.h"
#include "framework/win32/scope_exit.h"

namespace vtl::test {
namespace {

// Entries are assigned by name, so of two with the same name the later one stays. The bag keeps
// its default for `storesText`, unlike one from `Saved`.
InterfacePtr<PropertyBag> BagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
    auto bag = MakeCom<PropertyBag>();
    for (const auto& [name, value] : entries) bag->entries[name] = value;
    return bag;
}

// `storesText` has to be set before the save, because the tests compare what the entries hold as
// text. A failed save ends the test here, so callers can use the bag without a check.
InterfacePtr<PropertyBag> Saved(AutoObject& object) {
    auto bag = MakeCom<PropertyBag>();
    bag->storesText = true;
    REQUIRE(object.SaveToPropertyBag(*bag, {}) == S_OK);
    return bag;
}

// The bag is passed a second time as the error log, which is how messages get into `bag->errors`.
HRESULT Load(AutoObject& object, PropertyBag& bag) { return object.LoadFromPropertyBag(bag, {}, &bag); }

/// A font that takes every field but its weight.
struct WeightlessFont : ComObject<IFont> {
    static constexpr CLSID ClassId = sample::Id(0x61);

    STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Name(BSTR) override { return S_OK; }
    STDMETHODIMP get_Size(CY*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Size(CY) override { return S_OK; }
    STDMETHODIMP get_Bold(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Bold(BOOL) override { return S_OK; }
    STDMETHODIMP get_Italic(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Italic(BOOL) override { return S_OK; }
    STDMETHODIMP get_Underline(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Underline(BOOL) override { return S_OK; }
    STDMETHODIMP get_Strikethrough(BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Strikethrough(BOOL) override { return S_OK; }
    STDMETHODIMP get_Weight(SHORT*) override { return E_NOTIMPL; }
    // The one setter that fails. A font text with a weight therefore gets as far as a created font
    // and then fails while its fields are applied.
    STDMETHODIMP put_Weight(SHORT) override { return CTL_E_INVALIDPROPERTYVALUE; }
    STDMETHODIMP get_Charset(SHORT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Charset(SHORT) override { return S_OK; }
    STDMETHODIMP get_hFont(HFONT*) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IFont**) override { return E_NOTIMPL; }
    STDMETHODIMP IsEqual(IFont*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRatio(LONG, LONG) override { return E_NOTIMPL; }
    STDMETHODIMP QueryTextMetrics(TEXTMETRICOLE*) override { return E_NOTIMPL; }
    STDMETHODIMP AddRefHfont(HFONT) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseHfont(HFONT) override { return E_NOTIMPL; }
    STDMETHODIMP SetHdc(HDC) override { return E_NOTIMPL; }

    struct Factory : ComObject<IClassFactory> {
        STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
            // QueryInterface takes the caller's reference before the temporary pointer drops its
            // own. If the interface is refused, the new font is destroyed right here.
            return MakeCom<WeightlessFont>()->QueryInterface(iid, out);
        }
        STDMETHODIMP LockServer(BOOL) override { return S_OK; }
    };
};

TEST_CASE("property bag: the entries of an object, and the way back") {
    const auto bag = Saved(*MakeFilledSample());
    std::string listing;
    for (const auto& [name, value] : bag->entries) listing += name + ": " + value.Text() + "\n";
    // The order is that of the bytes in the names: '(' sorts before '.', so `Items(1).Width`
    // precedes `Items.Count`. Only the second item was given a width, so the first has no such
    // entry. `Size.vt` is there because the text 1.25 alone would not tell a float from a double.
    // The sample's `Block` value has no entry.
    CHECK(listing ==
          "Caption: Fruit\n"
          "Font: Size=8.25,Charset=0,Weight=400,Underline=0,Italic=0,Strikethrough=0,Name=Liberation Serif\n"
          "Items(0).Name: Apple\n"
          "Items(1).Name: Cherry\n"
          "Items(1).Width: 30\n"
          "Items.Count: 2\n"
          "Lines: 3\n"
          "Size: 1.25\n"
          "Size.vt: 4\n");

    const auto copy = MakeCom<Sample>();
    // The saved bag has no entry for `Shade`. Setting it to 4 beforehand shows that a load resets
    // members missing from the bag instead of leaving their old values.
    copy->values[sample::Shade] = 4;
    REQUIRE(Load(*copy, *bag) == S_OK);
    CheckFilled(*copy);
    CHECK(LongOf(copy->values[sample::Shade]) == 0);

    // Refuses one name per round, so a failed write is noticed whichever entry it hits, whether a
    // plain value, an item's member or the item count.
    for (const auto& [name, value] : bag->entries) {
        const auto refusing = MakeCom<PropertyBag>();
        refusing->refusedName = name;
        CHECK(copy->SaveToPropertyBag(*refusing, {}) == STG_E_WRITEFAULT);
    }
}

TEST_CASE("property bag: font texts") {
    using bag_format::ParseFont;
    // The size is a currency value, scaled by 10,000, so 8.25 becomes 82,500. The name stands last
    // and takes the rest of the text, so the comma in "A, B" belongs to it. `Italic=x` is no
    // number and reads as 0 without making the whole text invalid.
    const auto font = ParseFont("Size=8.25,Charset=2,Weight=700,Underline=1,Italic=x,Strikethrough=1,Name=A, B");
    REQUIRE(font);
    CHECK(font->size.int64 == 82'500);
    CHECK(FormatFont(*font) == "Size=8.25,Charset=2,Weight=700,Underline=1,Italic=0,Strikethrough=0,Name=A, B");

    // 9.95, 1.13 and 0.57 have no exact binary form, so scaling them by 10,000 has to round;
    // cutting off could end one unit too low. A sign and an exponent are accepted: +1e1 is 10,
    // stored as 100,000. An empty size gives 0, and so does 1e99, which is far beyond 64 bits.
    const std::pair<std::string, LONGLONG> sizes[] = {{"9.95", 99'500},  {"1.13", 11'300}, {"0.57", 5'700},
                                                      {"+1e1", 100'000}, {"", 0},          {"1e99", 0}};
    for (const auto& [text, size] : sizes) CHECK(ParseFont("Size=" + text + ",Charset=0,Name=")->size.int64 == size);
    // Size, Charset and Name are required in this order, although the fields between Charset and
    // Name may be absent, as in the sizes above. In the last text the name swallows ",Charset=0",
    // so the character set counts as missing.
    for (const char* text : {"", "Charset=0,Size=8,Name=A", "Size=8,Name=A", "Size=8,Name=A,Charset=0"}) {
        CHECK_FALSE(ParseFont(text));
    }
}

TEST_CASE("property bag: dictionary texts") {
    using namespace bag_format;
    // A bare name gets -1 and 0, and a missing last number becomes 0. With three numbers, as in
    // "b,-2,2,8", the first and the last count. Entries are dropped if the name is empty, the
    // first number is 0 or absent, or it does not fit 32 bits, like 99999999999.
    CHECK(FormatDictionary(ParseDictionary("a,1,3;plain;,5,3;zero,0,3;b,-2,2,8;c,+4;d,;e,99999999999,3;")) ==
          "a,1,3;plain,-1,0;b,-2,8;c,4,0");
}

TEST_CASE("property bag: a blob comes as numbered lines") {
    const auto bag = BagOf({{"_PropDict", "_Block,513,0"}});
    // The numbering starts at 0 and passes 9, so indexes of two digits are covered as well.
    for (int line = 0; line < 25; ++line) bag->entries[bag_format::IndexedName("_Block", line)] = Variant("line");
    const auto sample = MakeCom<Sample>();
    REQUIRE(Load(*sample, *bag) == S_OK);
    // The type must be certain before the next line reads `parray`, which is just one member of
    // the variant's union.
    REQUIRE(sample->values[sample::Block].vt == (VT_ARRAY | VT_BSTR));
    CHECK(ElementCount(sample->values[sample::Block].parray) == 25);
}

TEST_CASE("property bag: another's object is saved in chunks") {
    // Base64 turns 57 bytes into 76 characters. 114 bytes fill exactly two chunks, numbered 0 and
    // 1; one byte more opens a third chunk, which holds that byte as 4 padded characters.
    for (const auto& [size, lastChunk] : {std::pair<size_t, std::string>{114, "Size(1)"}, {115, "Size(2)"}}) {
        const StreamedObjectClass streamedClass(size);
        const auto sample = MakeCom<Sample>();
        sample->values[sample::Size] = MakeCom<StreamedObject>(size, 0xAB)->Unknown();
        const auto bag = Saved(*sample);
        // '(' sorts before '.', so the entry just ahead of `Size.CLSID` is the chunk with the
        // highest index.
        CHECK(std::prev(bag->entries.find("Size.CLSID"))->first == lastChunk);
        CHECK(bag->entries[lastChunk].Text().size() == (size == 114 ? 76 : 4));
        const auto copy = MakeCom<Sample>();
        REQUIRE(Load(*copy, *bag) == S_OK);
        CHECK(BytesIn(copy->values[sample::Size]) == Bytes(size, 0xAB));
    }
}

TEST_CASE_FIXTURE(OpenPanelFixture, "property bag: a safe control makes pictures, but no other classes") {
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_BITMAP};
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 8, 8, 1, 24}};
    // An 8 by 8 bitmap with 24 bits per pixel. Nobody deletes it here, because the TRUE in the
    // next call hands it over to the picture.
    description.bmp.hbitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, nullptr, nullptr, 0);
    InterfacePtr<IDispatch> picture;
    REQUIRE(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.PutVoid()) == S_OK);
    panel.values[panel::Image] = picture.Get();
    // Read while the original picture is still in place, as the measure for both ways back below.
    const LONG width = host.Get("Image.Width").Int();
    const auto pictureBag = Saved(panel);
    const Bytes pictureBytes = SaveToBytes(host.Unknown());

    // With the class registered the object can be created, so the later refusal comes from the
    // safety option and not from an unknown class.
    const StreamedObjectClass streamedClass(3);
    panel.values[panel::Image] = MakeCom<StreamedObject>(3)->Unknown();
    const auto foreignBag = Saved(panel);
    CHECK(Load(panel, *foreignBag) == S_OK);

    // The same bag loaded two lines earlier. From here on the option stays set, so the remaining
    // loads all run under it.
    Query<IObjectSafety>(host.Unknown(), IID_IObjectSafety)->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, 2, 2);
    CHECK(Load(panel, *foreignBag) == STG_E_READFAULT);
    CHECK(Load(panel, *pictureBag) == S_OK);
    CHECK(host.Get("Image.Width") == width);
    // Without the erase, the width below could come from the picture that the bag load left
    // behind.
    panel.values.erase(panel::Image);
    CHECK(LoadFrom(host.Unknown(), pictureBytes) == S_OK);
    CHECK(host.Get("Image.Width") == width);

    // The space and the exclamation mark are outside the base64 alphabet, so the chunk cannot be
    // decoded although its name and class are right.
    pictureBag->entries["Image(0)"] = Variant("not base64!");
    CHECK(Load(panel, *pictureBag) == STG_E_READFAULT);
}

TEST_CASE("property bag: unusable entries are logged, and nothing is stored") {
    DWORD registration = 0;
    REQUIRE(CoRegisterClassObject(WeightlessFont::ClassId, MakeCom<WeightlessFont::Factory>().Get(),
                                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration) == S_OK);
    // Also runs when a REQUIRE throws, so the class does not stay registered for later tests.
    const ScopeExit revoke([&] { CoRevokeClassObject(registration); });
    const std::string weightless{GuidToString(WeightlessFont::ClassId).View()};
    // In turn: a font that refuses its weight, a font text without a name, a class id that cannot
    // be parsed, and a count of 2,147,483,647 with a single item behind it.
    const std::pair<InterfacePtr<PropertyBag>, std::string> cases[] = {
        {BagOf({{"Font", "Size=8,Charset=0,Weight=700,Name=A"}, {"Font.CLSID", weightless.c_str()}}), "Font"},
        {BagOf({{"Font", "Size=8,Charset=0"}}), "Font"},
        {BagOf({{"Font", "Size=8,Charset=0,Name=A"}, {"Font.CLSID", "{junk}"}}), "Font"},
        {BagOf({{"Items.Count", LONG_MAX}, {"Items(0).Name", "Apple"}}), "Items"},
    };
    for (const auto& [bag, name] : cases) {
        const auto sample = MakeCom<Sample>();
        CHECK(Load(*sample, *bag) == STG_E_READFAULT);
        // Comparing the whole list also demands that the failure is logged once, under the
        // member's name rather than that of the entry at fault, such as `Font.CLSID`.
        CHECK(bag->errors == std::vector{"Error reading property " + name});
        CHECK(sample->stored.empty());
    }
}

TEST_CASE("property bag: a damaged entry does no harm, and a read fault changes nothing") {
    const StreamedObjectClass streamedClass(60);
    const auto sample = MakeFilledSample();
    // Replaces the plain number with an object, so that chunks and a class id are among the
    // entries to be damaged.
    sample->values[sample::Size] = MakeCom<StreamedObject>(60, 0xAB)->Unknown();
    const auto saved = Saved(*sample);
    saved->entries["_PropDict"] = Variant("X,999,3;Y,999,8");
    const Variant junk[] = {Variant(""),    Variant(";,,;"),   Variant("Size=,Charset=,Name="),
                            Variant(-1),    Variant(LONG_MAX), Variant("=="),
                            Variant(Bstr())};
    for (const auto& [name, value] : saved->entries) {
        CAPTURE(name);
        for (const Variant& damage : junk) {
            const auto bag = MakeCom<PropertyBag>();
            // Starts from the intact entries each time, so exactly one of them is damaged per
            // load.
            bag->entries = saved->entries;
            bag->entries[name] = damage;
            // The bag is read whole before the object changes.
            const auto target = MakeCom<Sample>();
            // Either outcome is allowed, since some damage still reads as a value. The condition
            // is that a read fault leaves nothing stored.
            if (Load(*target, *bag) == STG_E_READFAULT) CHECK(target->stored.empty());
        }
    }
}

TEST_CASE("property bag: a type that the bag names never becomes a pointer") {
    const auto sample = MakeCom<Sample>();
    // The member that would take it is left out, as one that was not saved, and the rest of the bag loads.
    for (const char* entry : {"X,513,3", "X,-512,3"}) {
        CAPTURE(std::string(entry));
        const auto fresh = MakeCom<Sample>();
        // `Shade` comes with the bad entry to show that the load goes on past it.
        CHECK(Load(*fresh, *BagOf({{"_PropDict", entry}, {"X", 1234}, {"Shade", 4}})) == S_OK);
        for (const auto& [dispid, value] : fresh->values) CHECK((value.vt & VT_BYREF) == 0);
        CHECK(LongOf(fresh->values[sample::Shade]) == 4);
    }
    CHECK(Load(*sample, *BagOf({{"Size", 1234}, {"Size.vt", VT_BYREF | VT_I4}})) == S_OK);
    // Size reads as 1 and not 1234, so the number stored under the pointer type was not taken
    // over.
    CHECK(LongOf(sample->values[sample::Size]) == 1);
}

}  // namespace
}  // namespace vtl::test
