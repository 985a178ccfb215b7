#include <doctest.h>

#include <bit>

#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "framework/win32/safe_array.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

constexpr char Block[] = "Splits(0)._ColumnProps";
constexpr std::uint32_t SetWidth = 1305;
constexpr std::uint32_t SetDividerStyle = 1281;
constexpr std::uint32_t SetVisible = 1067;
constexpr std::uint32_t SetAllowSizing = 1287;
constexpr std::uint32_t SetWidthInPixels = 1442;
constexpr std::uint32_t SetMinWidth = 1537;

Bytes BlockOf(const ScriptObject& list) {
    const Value block = list.Get(Block);
    REQUIRE(block.vt == (VT_ARRAY | VT_UI1));
    const auto bytes = ElementsOf<std::uint8_t>(block.parray);
    return {bytes.begin(), bytes.end()};
}

void PutBlock(const ScriptObject& list, std::span<const std::uint8_t> bytes) {
    list.Put(Block, Variant(SafeArray::FromBytes(bytes), VT_UI1));
}

/// A block in the tagged form, written record by record, which may say what it likes of its sizes.
struct BlockWriter {
    explicit BlockWriter(std::uint8_t minor, std::uint32_t columns) {
        writer.Write<std::uint32_t>(0);
        constexpr std::uint8_t Tag[] = {'R', 'i', 'd', 'E', 'd', 'a'};
        writer.WriteBytes(Tag);
        writer.Write<std::uint8_t>(1);
        writer.Write<std::uint8_t>(minor);
        writer.Write<std::uint32_t>(columns);
    }
    void Column(std::uint32_t number, std::uint32_t properties) {
        writer.Write<std::uint32_t>(number);
        writer.Write<std::uint32_t>(properties);
    }
    void Property(std::uint32_t identifier, std::uint32_t value, std::uint32_t length = 4) {
        writer.Write<std::uint32_t>(length);
        writer.Write<std::uint32_t>(identifier);
        const size_t given = std::min<size_t>(length, sizeof value);
        writer.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(&value), given));
        writer.WriteZeros(length - given + 4);
    }
    Bytes Take() {
        writer.Patch<std::uint32_t>(0, static_cast<std::uint32_t>(writer.Size()));
        return writer.Take();
    }
    ByteWriter writer;
};

/// The text form, as a bag hands it over.
Variant Lines(std::initializer_list<const wchar_t*> texts) {
    SafeArray array = SafeArray::Adopt(SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size())));
    LONG index = 0;
    for (const wchar_t* text : texts) {
        const Bstr line{std::wstring_view(text)};
        Require(SafeArrayPutElement(array.Get(), &index, line.Get()), "a line");
        ++index;
    }
    return Variant(std::move(array), VT_BSTR);
}

std::vector<double> WidthsOf(const ScriptObject& list) {
    std::vector<double> widths;
    for (long column = 0; column < list.Get("Columns.Count").Int(); ++column) {
        widths.push_back(list.Get("Columns(" + std::to_string(column) + ").Width").Number());
    }
    return widths;
}

/// The name of a bag's line of the text form; empty when there is none.
std::string NameOfLine(const PropertyBag& bag, int index) {
    const std::string end = "._ColumnProps(" + std::to_string(index) + ")";
    const auto found = std::ranges::find_if(bag.entries, [&](auto& entry) { return entry.first.ends_with(end); });
    return found == bag.entries.end() ? std::string() : found->first;
}

/// A list of three columns whose widths and visibility differ from a new one's.
struct ThreeColumns : ListFixture {
    ThreeColumns() : ListFixture{{"Apple;10;red", "Cherry;30;dark red"}} {
        Put("Columns(0).Width", 1200);
        Put("Columns(1).Width", 2400);
        Put("Columns(2).Visible", false);
        Put("Columns(1).DividerStyle", 6);
    }
};

void CheckCopied(const ScriptObject& original, const ScriptObject& copy) {
    CHECK(copy.Get("Columns.Count") == 3);
    CHECK(WidthsOf(copy) == WidthsOf(original));
    CHECK(copy.Get("Columns(2).Visible") == false);
    CHECK(copy.Get("Columns(1).DividerStyle") == 6);
}

TEST_CASE("saved columns: three make a block of 1336 bytes, and a bag of lines; both load again") {
    ThreeColumns list;
    const Bytes block = BlockOf(list);
    REQUIRE(block.size() == 1336);
    ByteReader reader(block);
    CHECK(reader.Read<std::uint32_t>() == 1336);
    CHECK(reader.ReadText(6) == "RidEda");
    CHECK(reader.Read<std::uint8_t>() == 1);
    CHECK(reader.Read<std::uint8_t>() == 2);
    CHECK(reader.Read<std::uint32_t>() == 3);
    // Each column holds its 27 values in the order of the text form, but with the minimum width last.
    CHECK(reader.Read<std::uint32_t>() == 1);
    REQUIRE(reader.Read<std::uint32_t>() == 27);
    std::vector<std::uint32_t> identifiers;
    for (int property = 0; property < 27; ++property) {
        REQUIRE(reader.Read<std::uint32_t>() == 4);
        identifiers.push_back(reader.Read<std::uint32_t>());
        reader.Skip(8);
    }
    CHECK(identifiers.front() == SetWidth);
    CHECK(identifiers[1] == SetDividerStyle);
    CHECK(identifiers.back() == 1537);
    CHECK(reader.Read<std::uint32_t>() == 2);

    ListFixture fromBlock;
    PutBlock(fromBlock, block);
    CheckCopied(list, fromBlock);

    const auto bag = SaveToBag(list.Unknown());
    const auto count =
        std::ranges::find_if(bag->entries, [](auto& entry) { return entry.first.ends_with("._ColumnProps(0)"); });
    REQUIRE(count != bag->entries.end());
    CHECK(count->second == "Columns.Count=3");
    ListFixture fromBag{NotOpened};
    fromBag.Open(*bag);
    CheckCopied(list, fromBag);

    ListFixture fromStream{NotOpened};
    fromStream.Open(SaveToBytes(list.Unknown()));
    CheckCopied(list, fromStream);
}

TEST_CASE("saved columns: the first tagged form and the untagged one still load") {
    ListFixture list{{"Apple;10"}};
    list.Put("Columns(1).Width", 1500);
    const double width = list.Get("Columns(1).Width").Number();

    SUBCASE("minor version 0, whose widths are floats in container units") {
        BlockWriter writer(0, 2);
        for (std::uint32_t column = 1; column <= 2; ++column) {
            writer.Column(column, 3);
            writer.Property(SetWidth, std::bit_cast<std::uint32_t>(1500.0f));
            writer.Property(SetDividerStyle, 1);
            writer.Property(SetVisible, column == 1);
        }
        PutBlock(list, writer.Take());
    }
    SUBCASE("the untagged form of 20 bytes a column") {
        ByteWriter writer;
        writer.Write<std::uint32_t>(4 + 2 * 20);
        for (int column = 1; column <= 2; ++column) {
            writer.Write<float>(1500.0f);
            writer.Write<std::int16_t>(1);
            writer.WriteZeros(2);
            writer.Write<std::uint32_t>(0x808080);
            writer.WriteZeros(2);
            writer.Write<std::int16_t>(1);
            writer.Write<std::uint16_t>(4);
            writer.Write<std::int16_t>(column == 1);
        }
        PutBlock(list, writer.Take());
    }
    CHECK(list.Get("Columns.Count") == 2);
    CHECK(WidthsOf(list) == std::vector{width, width});
    CHECK(list.Get("Columns(0).Visible") == true);
    CHECK(list.Get("Columns(1).Visible") == false);
}

TEST_CASE("saved columns: in minor version 1 the widths are measured on the screen, as in version 2") {
    ThreeColumns list;
    const std::vector<double> widths = WidthsOf(list);
    Bytes block = BlockOf(list);
    block[11] = 1;
    list.Put("Columns(0).Width", 300);
    PutBlock(list, block);
    CHECK(WidthsOf(list) == widths);
}

TEST_CASE("saved columns: a block that lies about its sizes changes nothing that it does not hold") {
    ListFixture list{{"Apple;10"}};
    SUBCASE("a count past the limit, and columns outside it") {
        BlockWriter writer(2, 0x7FFFFFFF);
        writer.Column(0, 1);
        writer.Property(SetVisible, 0);
        writer.Column(70000, 1);
        writer.Property(SetVisible, 0);
        PutBlock(list, writer.Take());
        CHECK(list.Get("Columns.Count") == 2);
        CHECK(list.Get("Columns(0).Visible") == true);
    }
    SUBCASE("a column named twice, whose records are then those of one column") {
        BlockWriter writer(2, 3);
        writer.Column(1, 1);
        writer.Property(SetVisible, 0);
        writer.Column(1, 1);
        writer.Property(SetAllowSizing, 0);
        writer.Column(2, 1);
        writer.Property(SetVisible, 0);
        PutBlock(list, writer.Take());
        CHECK(list.Get("Columns.Count") == 2);
        CHECK(list.Get("Columns(0).Visible") == false);
        CHECK(list.Get("Columns(0).AllowSizing") == false);
        CHECK(list.Get("Columns(1).Visible") == false);
    }
    SUBCASE("values shorter than four bytes, and one longer") {
        BlockWriter writer(2, 2);
        writer.Column(1, 2);
        writer.Property(SetVisible, 0, 2);
        writer.Property(SetDividerStyle, 0, 8);
        writer.Column(2, 1);
        writer.Property(SetVisible, 0);
        PutBlock(list, writer.Take());
        CHECK(list.Get("Columns(0).Visible") == true);
        CHECK(list.Get("Columns(1).Visible") == false);
    }
    SUBCASE("widths past any a column can have, and below nothing") {
        SUBCASE("in a block") {
            BlockWriter writer(2, 2);
            for (const std::uint32_t width : {0x7FFFFFFFu, 0x80000000u}) {
                writer.Column(width == 0x7FFFFFFF ? 1 : 2, 4);
                writer.Property(SetWidth, width);
                writer.Property(SetDividerStyle, 1);
                writer.Property(SetWidthInPixels, width);
                writer.Property(SetMinWidth, width);
            }
            PutBlock(list, writer.Take());
        }
        SUBCASE("in a bag's lines") {
            list.Put(Block,
                     Lines({L"Columns.Count=2", L"Column(0).Width=2147483647", L"Column(0)._WidthInPix=2147483647",
                            L"Column(0)._MinWidth=2147483647", L"Column(1).Width=-2147483648",
                            L"Column(1)._WidthInPix=-2147483648", L"Column(1)._MinWidth=-2147483648"}));
        }
        // What loaded is a width that a script may give again.
        for (const std::string column : {"Columns(0).", "Columns(1)."}) {
            for (const char* member : {"Width", "MinWidth"}) {
                const std::string path = column + member;
                CAPTURE(path);
                const double width = list.Get(path).Number();
                CHECK(width >= 0);
                CHECK(list.TryPut(path, width).Error() == S_OK);
            }
        }
        CHECK(list.Get("Columns(0).Width").Number() > list.Get("Columns(1).Width").Number());
    }
    SUBCASE("a total size beyond the bytes, and records past it") {
        BlockWriter writer(2, 2);
        writer.Column(1, 1);
        writer.Property(SetVisible, 0);
        Bytes bytes = writer.Take();
        bytes[0] = 0xFF;
        PutBlock(list, bytes);
        CHECK(list.Get("Columns(0).Visible") == false);
    }
}

TEST_CASE("saved columns: a divider of no known kind loads as if it had not been saved") {
    const long defaultLook = ListFixture{{"Apple;10"}}.Get("Columns(0).DividerStyle").Int();
    ListFixture list{{"Apple;10"}};
    for (const char* column : {"Columns(0)", "Columns(1)"}) list.Put(std::string(column) + ".DividerStyle", vnlRaised);
    // A block leaves a column as it was where it holds nothing; a bag's lines give it the default.
    long expected = vnlRaised;
    SUBCASE("in a block, whose widths still apply") {
        BlockWriter writer(2, 2);
        for (const std::int32_t kind : {-7, 99999}) {
            writer.Column(kind == 99999 ? 2 : 1, 2);
            writer.Property(SetWidth, 5000);
            writer.Property(SetDividerStyle, static_cast<std::uint32_t>(kind));
        }
        const double width = list.Get("Columns(0).Width").Number();
        PutBlock(list, writer.Take());
        CHECK(list.Get("Columns(0).Width").Number() > width);
    }
    SUBCASE("in the untagged form") {
        ByteWriter writer;
        writer.Write<std::uint32_t>(4 + 2 * 20);
        for (const std::int16_t kind : {-3, 7}) {
            writer.Write<float>(1500.0f);
            writer.Write<std::int16_t>(kind);
            writer.WriteZeros(2);
            writer.Write<std::uint32_t>(0x808080);
            writer.WriteZeros(2);
            writer.Write<std::int16_t>(1);
            writer.Write<std::uint16_t>(4);
            writer.Write<std::int16_t>(1);
        }
        PutBlock(list, writer.Take());
    }
    SUBCASE("in a bag's lines") {
        list.Put(Block, Lines({L"Columns.Count=2", L"Column(0).DividerStyle=-7", L"Column(1).DividerStyle=99999"}));
        expected = defaultLook;
    }
    CHECK(list.Get("Columns(0).DividerStyle").Int() == expected);
    CHECK(list.Get("Columns(1).DividerStyle").Int() == expected);
}

TEST_CASE("saved columns: each damaged byte of a block is survived, and the block then loads") {
    ThreeColumns list;
    const Bytes sound = BlockOf(list);
    for (size_t position = 0; position < sound.size(); position += 5) {
        Bytes damaged = sound;
        damaged[position] ^= 0xA5;
        CAPTURE(position);
        PutBlock(list, damaged);
        REQUIRE(list.Get("Columns.Count").Int() <= 32767);
        // Whatever loaded, a script can give it again.
        for (const std::string member : {"Columns(0).Width", "Columns(0).MinWidth"}) {
            CHECK(list.TryPut(member, list.Get(member)).Error() == S_OK);
        }
    }
    list.Settle();
    ThreeColumns copy;
    PutBlock(list, sound);
    CheckCopied(copy, list);
}

TEST_CASE("saved columns: the property takes only its two forms, and a refused count fails the save") {
    ThreeColumns list;
    CHECK(list.TryPut(Block, 42).Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.TryPut(Block, "Columns.Count=1").Error() == DISP_E_TYPEMISMATCH);
    CHECK(list.Get("Columns.Count") == 3);

    const auto bag = SaveToBag(list.Unknown());
    REQUIRE(!NameOfLine(*bag, 0).empty());
    // A bag whose lines are no texts is not read as a block.
    const auto damaged = SaveToBag(list.Unknown());
    for (auto& [name, value] : damaged->entries) {
        if (name.find("._ColumnProps(") != std::string::npos) value = Variant(42);
    }
    ListFixture fromDamaged{NotOpened};
    fromDamaged.Site();
    (void)LoadFrom(fromDamaged.Unknown(), *damaged);
    fromDamaged.Connect();
    fromDamaged.Show();
    CHECK(fromDamaged.Get("Columns.Count").Int() <= 3);

    const auto refusing = MakeCom<PropertyBag>();
    refusing->refusedName = NameOfLine(*bag, 0);
    CHECK(FAILED(list.As<IPersistPropertyBag>()->Save(refusing.Get(), TRUE, TRUE)));
}

TEST_CASE("saved columns: a column line that the bag refuses is left out, and the others follow it unbroken") {
    ThreeColumns list;
    const auto whole = SaveToBag(list.Unknown());
    const auto lineOf = [](const PropertyBag& bag, int index) { return bag.entries.at(NameOfLine(bag, index)); };
    const auto refused = MakeCom<PropertyBag>();
    refused->refusedText = lineOf(*whole, 1).Text();
    REQUIRE(SUCCEEDED(list.As<IPersistPropertyBag>()->Save(refused.Get(), TRUE, FALSE)));
    CHECK(refused->entries.size() == whole->entries.size() - 1);
    CHECK(lineOf(*refused, 1) == lineOf(*whole, 2));
    CHECK(lineOf(*refused, 2) == lineOf(*whole, 3));

    ListFixture copy{NotOpened};
    copy.Site();
    REQUIRE(SUCCEEDED(LoadFrom(copy.Unknown(), *refused)));
    copy.Connect();
    copy.Show();
    CHECK(copy.Get("Columns.Count") == 3);
    CHECK(copy.Get("Columns(2).Visible") == false);
}

TEST_CASE("saved columns: a bag's lines apply in order, and give the defaults to what they pass over") {
    ListFixture list{{"Apple;10"}};
    list.Put("Columns(0).Visible", false);
    list.Put("Columns(1).Visible", false);
    list.Put(Block, Lines({L"Columns.Count=2", L"Column(0).Order=1", L"Column(0).Width=99999", L"nonsense",
                           L"Column(7).Visible=0"}));
    CHECK(list.Get("Columns.Count") == 2);
    CHECK(list.Get("Columns(0).Visible") == true);
    CHECK(list.Get("Columns(1).Visible") == false);
    CHECK(list.Get("Columns(0).Width").Number() < 100);
}

TEST_CASE("saved columns: the count of a bag's lines stands for columns that have no lines, being all defaults") {
    ListFixture list{{"Apple;10"}};
    list.Put("Columns(1).Visible", false);
    SUBCASE("the count alone") {
        list.Put(Block, Lines({L"Columns.Count=5"}));
        CHECK(list.Get("Columns.Count") == 5);
        // A new count makes the columns again, as the grid makes them.
        CHECK(list.Get("Columns(1).Visible") == true);
    }
    SUBCASE("lines for some of the columns") {
        list.Put(Block, Lines({L"Columns.Count=4", L"Column(3).Visible=0"}));
        CHECK(list.Get("Columns.Count") == 4);
        CHECK(list.Get("Columns(3).Visible") == false);
    }
}

}  // namespace
}  // namespace vtl::test
