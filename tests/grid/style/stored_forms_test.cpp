/*
 * Checks that the styles of a grid survive being stored, both as lines of text and as a binary
 * block. A case fills one fixture's table, writes it out, and loads the result into a second
 * fixture or back into the first, then compares the stored forms or the effective values. Other
 * cases build input by hand: faulty lines, cut or damaged blocks, and the layouts of older
 * versions. What must hold after any load is gathered in IsSound: built-in styles are still in the
 * table and their parents lead to the root.
 */
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "framework/win32/bstr.h"
#include "framework/win32/safe_array.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/style_block.h"
#include "grid/style/style_fixture.h"
#include "grid/style/style_text.h"

using namespace vtl;
using namespace vtl::test;

namespace {

using Lines = std::vector<std::string>;

struct StoredFixture : StyleFixture {
    Lines Text() { return WriteStyleText(table, Slots()); }
    std::vector<std::uint8_t> Block() { return BuildStyleBlock(CollectStyles(table, Slots())); }
    bool Load(std::span<const std::uint8_t> block) { return LoadStyleBlock(table, Slots(), block); }
    bool LoadLines(const Lines& lines) {
        const SafeArray array{VT_BSTR, lines.size()};
        // Detach hands the string over to the array, which frees its strings when it is destroyed.
        // Without it the temporary would free the string at once and leave a dangling element.
        std::ranges::transform(lines, array.Elements<BSTR>().begin(), [](auto& line) { return Bstr{line}.Detach(); });
        return LoadStyleText(table, Slots(), array.Get());
    }

    // Builds styles that are hard to store: nested named parents, a freed entry amid used ones, a
    // style with every attribute set, two pictures, and a built-in style with a named parent.
    void Decorate() {
        GridStyle& normal = Name("Normal", grid.normal);
        GridStyle& heading = Name("Heading", grid.heading, &normal);
        // "Gone" is removed only after two more styles exist. Removed earlier, its entry would be
        // taken by the next style and leave no gap.
        const int freed = table.Named().CreateNamed("Gone")->NamedIndex();
        Name("RecordSelector", grid.recordSelector, &heading);
        Name("FilterBar", grid.filterBar, &normal);
        REQUIRE(RemoveNamedStyle(table, freed) == RemoveStyleResult::Removed);

        StyleAttributes all;
        // Only the StyleValues part is assigned here, by position, so the order must follow that
        // type's fields. The mask and the font are set separately below.
        static_cast<StyleValues&>(all) = {style_mask::Locked | style_mask::Ellipsis,
                                          CellAlignment::Right,
                                          CellVerticalAlignment::Center,
                                          Red,
                                          Green,
                                          GreyPicture(2, 2, 0),
                                          GreyPicture(3, 3, 255),
                                          PicturePosition::TopOfText,
                                          PictureMode::Tile,
                                          BorderAppearance::Inset,
                                          200,
                                          border_side::Top,
                                          Blue};
        all.mask = style_mask::Values | style_mask::Font;
        // The face contains a comma, which also separates the fields of a text line.
        all.font = {style_mask::Italic, 825, 0, "Narrow, Old"};
        column.normal.SetFromRecord(all);
        column.footer.SetNamedIndex(heading.NamedIndex());
    }

    /// Every built-in style is in the table, and every chain ends at the root.
    bool IsSound() {
        return std::ranges::all_of(Slots(), [&](const StyleSlot& slot) {
            const GridStyle* top = slot.style;
            while (top->Parent()) top = top->Parent();
            // The walk ends only if the parents form no cycle, so a cycle shows up as a hang and
            // not as a failed check. Reading the effective record makes the style resolve its
            // attributes as well.
            return table.Find(slot.style->Id()) == slot.style && top == &grid.root &&
                   slot.style->GetEffectiveRecord().id >= 0;
        });
    }
};

bool Has(const Lines& lines, std::string_view line) { return std::ranges::find(lines, line) != lines.end(); }

}  // namespace

TEST_CASE_FIXTURE(StoredFixture, "the text form has its exact lines") {
    const Lines fresh = Text();
    // A style's attributes may run over several lines; a line that begins with a colon continues
    // the style whose id it repeats. &H80000005& is the OLE notation for system colour 5,
    // COLOR_WINDOW.
    CHECK(fresh[0] == "_StyleRoot:id=0,.parent=-1,.alignment=3,.valignment=0,.bgcolor=&H80000005&");
    CHECK(fresh[1] == ":id=0,.fgcolor=&H80000008&,.wraptext=0,.locked=0,.transparentBmp=0");
    CHECK(Has(fresh, "CaptionStyle:id=4,.parent=2,.alignment=2"));

    Decorate();
    const Lines lines = Text();
    for (const char* line : {"Splits(0).Columns(0).FooterStyle:id=26,.parent=15,.namedParent=30", "Named:id=29:Normal",
                             ":id=28,.fontname=Narrow, Old"}) {
        CHECK_MESSAGE(Has(lines, line), line);
    }
    // The slot of the removed style is kept in the block, and the text has nothing to say of it.
    CHECK(std::ranges::none_of(lines, [](const std::string& line) { return line.starts_with("Named:id=0:"); }));
    // The first picture is a DIB of 56 bytes, the second one of 76.
    CHECK(lines.end()[-3].starts_with("bmp(0):id=1,"));
    // Four characters stand for three bytes. The 56 bytes of the first picture fill one line of 76
    // characters; the 76 bytes of the second need 104, so they are split into 76 and 28. The
    // number in brackets counts the pieces of one picture.
    CHECK(lines.end()[-2].size() == std::strlen("bmp(0):id=2,") + 76);
    CHECK(lines.end()[-1].starts_with("bmp(1):id=2,"));
}

TEST_CASE_FIXTURE(StoredFixture, "both forms bring every attribute, link and picture back") {
    Decorate();
    const auto block = Block();
    CHECK(std::memcmp(block.data() + 4, "UStyle\1\6", 8) == 0);
    // A 2 by 2 DIB has a 40-byte header and two rows of 6 bytes padded to 8, thus 56; 3 by 3 gives
    // 40 + 3 * 12 = 76. The rest is 33 styles (29 built-in, 4 named), 29 links and 5 named
    // entries, one of them free: 4112 bytes in all.
    CHECK(block.size() == 28 + (56 + 12) + (76 + 12) + 96 * 33 + 20 * 29 + 36 * 5);
    CHECK(ByteReader{block}.Read<std::uint32_t>() == block.size());

    StoredFixture copy;
    SUBCASE("block") {
        REQUIRE(copy.Load(block));
        // Byte equality is asked of the block alone, because the text leaves out the freed entry.
        CHECK(copy.Block() == block);
    }
    SUBCASE("text") { REQUIRE(copy.LoadLines(Text())); }
    CHECK(copy.Text() == Text());
    const StyleAttributes loaded = copy.column.normal.GetEffectiveRecord();
    CHECK(loaded.alignment == CellAlignment::Right);
    CHECK(loaded.borderSize == 200);
    CHECK(loaded.font.face == "Narrow, Old");
    CHECK(RecordBitmapSize(loaded.backPicture.Bytes()).value().cx == 3);
    CHECK(copy.column.footer.GetFlag(style_mask::WrapText));
}

TEST_CASE_FIXTURE(StoredFixture, "a style that clears an inherited picture keeps it cleared in both forms") {
    StyleAttributes picture;
    picture.mask = style_mask::ForePicture;
    picture.forePicture = GreyPicture(2, 2, 0);
    split.normal.SetFromRecord(picture);
    StyleAttributes none;
    // The bit is set while the picture is empty, which means "no picture here". Without the bit
    // the column would inherit the split's picture.
    none.mask = style_mask::ForePicture;
    column.normal.SetFromRecord(none);
    REQUIRE(column.normal.Resolved().forePicture.IsEmpty());

    StoredFixture copy;
    SUBCASE("block") { REQUIRE(copy.Load(Block())); }
    SUBCASE("text") { REQUIRE(copy.LoadLines(Text())); }
    CHECK_FALSE(copy.split.normal.Resolved().forePicture.IsEmpty());
    CHECK(copy.column.normal.Resolved().forePicture.IsEmpty());
}

TEST_CASE_FIXTURE(StoredFixture, "bad lines, links and pictures are left out and the rest is loaded") {
    CHECK_FALSE(LoadLines({"nonsense", "Style:id=-4,.parent=0"}));
    // An array of integers is refused, since the lines must be strings.
    CHECK_FALSE(LoadStyleText(table, Slots(), SafeArray{VT_I4, 2}.Get()));
    // Style and HeadingStyle name each other as parent, 77 and 900 are ids of no style, the
    // footer's id is far out of range, split 7 does not exist, and the picture data is too short
    // for a picture. Two styles share id 5, which is allowed.
    REQUIRE(LoadLines({
        "Style:id=1,.parent=2,.namedParent=77,.bgcolor=&HFF&",
        "HeadingStyle:id=2,.parent=1,.fgbmp=1",
        "FooterStyle:id=2000000000,.parent=1,.bgcolor=&HFF00&",
        "Splits(0).Style:id=5,.parent=0,.fgcolor=&HFF0000&",
        "Splits(0).Columns(0).Style:id=5,.parent=900",
        "Splits(7).Style:id=6,.parent=1",
        "Named:id=8:Normal,cut",
        ":id=8,.fontname=" + std::string(50, 'f'),
        "bmp(0):id=1,KAAAAA==",
    }));
    CHECK(IsSound());
    // Were the heading still under Style, it would show the red set there.
    CHECK(grid.heading.GetBackColor() == SystemColor(COLOR_WINDOW));
    CHECK(grid.normal.GetBackColor() == Red);
    CHECK(grid.heading.Resolved().forePicture.IsEmpty());
    // The footer's line was dropped for its id, so the green in it never arrives.
    CHECK(grid.footer.GetBackColor() == SystemColor(COLOR_ACTIVECAPTION));
    // The blue was stored in the split's line; the column gets it because both lines carry id 5.
    CHECK(column.normal.GetForeColor() == Blue);
    CHECK(column.heading.Parent() == &split.heading);
    const GridStyle* normal = table.Named().FindNamed("Normal");
    REQUIRE(normal);
    // Of the 50 characters stored, 31 are kept.
    CHECK(normal->GetEffectiveRecord().font.face.size() == 31);
    // No line mentions "FilterBar": loading adds the named style itself, under "Normal".
    CHECK(table.Named().FindNamed("FilterBar")->Parent() == normal);
    CHECK(grid.filterBar.GetNamedName() == "FilterBar");
}

TEST_CASE_FIXTURE(StoredFixture, "a form that stores neither caption nor heading gives both their usual parents") {
    REQUIRE(LoadLines({"Style:id=1,.parent=0,.bgcolor=&HFF&"}));
    CHECK(IsSound());
    CHECK(grid.caption.Parent() == &grid.heading);
    CHECK(split.caption.Parent() == &grid.caption);
    // The caption takes its colour from its usual parent, the heading, and not the red stored for
    // Style.
    CHECK(grid.caption.GetBackColor() == SystemColor(COLOR_ACTIVECAPTION));
}

TEST_CASE_FIXTURE(StoredFixture, "a cut block changes nothing and a damaged one leaves sound styles") {
    Decorate();
    const auto block = Block();
    for (std::size_t size = 0; size < block.size(); size += 37) {
        std::vector cut(block.begin(), block.begin() + size);
        // The size field is set to the cut length, so the loader has to notice the missing data
        // itself and not merely a wrong size.
        if (size >= 4) std::memcpy(cut.data(), &size, 4);
        CHECK_FALSE(Load(cut));
    }
    CHECK(Block() == block);

    for (std::size_t at = 0; at < block.size(); at += 3) {
        auto damaged = block;
        // Odd positions have all their bits inverted, which gives wild values; even ones have the
        // two lowest flipped, which turns an id such as 1 into 2, still plausible but wrong.
        damaged[at] ^= at % 2 ? 0xFF : 0x03;
        // The result is ignored, since a damaged block may load or be refused. The damage is
        // applied to the original bytes, but each load starts from the styles the previous one
        // left.
        Load(damaged);
        REQUIRE_MESSAGE(IsSound(), at);
    }
}

TEST_CASE_FIXTURE(StoredFixture, "older blocks load") {
    const CellText picture = GreyPicture(2, 2, 0);
    // Pairs of a version and the length of its style records.
    for (const auto& [version, recordSize] : {std::pair{0, 96}, {2, 92}, {3, 76}, {4, 76}, {5, 76}, {7, 96}}) {
        CAPTURE(version);
        ByteWriter out;
        const auto words = [&](std::initializer_list<int> values) {
            for (int value : values) out.Write<std::int32_t>(value);
        };
        const auto style = [&](int id, int parent, int mask) {
            words({id, parent, mask, 0, 0, Red, 0, 0});
            out.WriteZeros(32);
            words({1, -1, 0x05010101});
            // The words and zeros above make 76 bytes, so 96 leaves 20 to fill, 92 leaves 16 and
            // 76 none.
            out.WriteZeros(recordSize - 76);
        };
        words({0});
        if (version != 0) words({0x79745355, 0x0001656C | version << 24});  // The tag and the two version bytes.
        // Before version 5 a picture is stored as a bitmap record, and from then on as a DIB.
        const auto bytes =
            version < 5 ? std::vector(picture.Bytes().begin(), picture.Bytes().end()) : RecordToDib(picture.Bytes());
        words({1, 1, static_cast<int>(bytes.size())});
        out.WriteBytes(bytes);
        words({0, 3});
        style(0, -1, 0);
        style(1, 0, 0);
        style(2, 0, style_mask::Values);
        words({2, style_id::Root, 0, 0, 0});
        // From version 4 a link has a fifth word for the named parent, with -1 for none. Earlier,
        // a built-in style simply pointed at the record of the named style, here 2.
        if (version >= 4)
            words({-1, style_id::Style, 1, 0, 0, 1});
        else
            words({style_id::Style, 2, 0, 0});
        words({1});
        out.WriteText("Normal", 32);
        words({2});

        REQUIRE(Load(out.Bytes()));
        const StyleLook& look = column.normal.Resolved();
        CHECK(grid.normal.GetNamedName() == "Normal");
        // In either layout grid.normal ends up with no attributes of its own and "Normal" as its
        // named parent.
        CHECK(grid.normal.Mask() == 0);
        CHECK(look.forePicture.IsPicture());
        // The same stored number means another mode in version 2.
        CHECK(look.backPictureMode == (version == 2 ? PictureMode::Center : PictureMode::Tile));
        CHECK(look.borderSize == (recordSize == 76 ? 0 : 5));
    }
}

TEST_CASE_FIXTURE(StoredFixture, "the oldest block amends the styles") {
    ByteWriter out;
    // The header has 16 bytes: 4 for the size, 8 for the tag and 4 for the record length. A record
    // has 8 + 20 + 32 + 4 + 32 = 96, and seven of them follow.
    out.Write<std::uint32_t>(16 + 7 * 96);
    out.Write<std::array<char, 8>>({'U', 'S', 't', 'y', 'l', 'e', 1, 1});
    out.Write<std::uint32_t>(96);
    const auto record = [&](std::int16_t id, COLORREF back, int parent, const char* name, std::int16_t split = 1,
                            std::int16_t column = 1) {
        out.Write<std::array<std::int16_t, 4>>({id, split, column, 0});
        out.Write<std::array<std::uint32_t, 5>>({name[0] == 'B' ? 0 : style_mask::BackColor, 0, 0, 0, back});
        out.WriteZeros(32);
        out.Write<std::int32_t>(parent);
        out.WriteText(name, 32);
    };
    record(style_id::ColumnHeading, Red, -1, "");
    // B comes before its parent A and sets no colour, so it turns blue only if parents are linked
    // whatever the order of the records.
    record(1, 0, 2, "B");
    record(2, Blue, -1, "A");
    // Split 0 stands for the first split; a grid or split style answers whatever column and split a record names.
    record(style_id::ColumnFooter, Green, -1, "", 0, 1);
    record(style_id::Heading, Blue, -1, "", 3, 9);
    record(style_id::SplitCaption, Green, -1, "", 1, 4);
    // There is no second column, so this record must be passed over.
    record(style_id::ColumnStyle, Blue, -1, "", 1, 2);

    REQUIRE(Load(out.Bytes()));
    CHECK(column.heading.GetBackColor() == Red);
    CHECK(table.Named().FindNamed("B")->GetBackColor() == Blue);
    CHECK(column.footer.GetBackColor() == Green);
    CHECK(grid.heading.GetBackColor() == Blue);
    CHECK(split.caption.GetBackColor() == Green);
    CHECK(column.normal.GetBackColor() != Blue);
    // Offset 12 holds the record length, and a length of 0 is refused.
    out.Patch<std::uint32_t>(12, 0);
    CHECK_FALSE(Load(out.Bytes()));
}

TEST_CASE_FIXTURE(StoredFixture,
                  "a block of thousands of named styles loads whole, and draws no font until one is used") {
    constexpr int Count = 3000;
    Name("Normal", grid.normal);
    NamedStyleTable& named = table.Named();
    for (int index = 0; index < Count; ++index) {
        GridStyle* style = named.CreateUnderNormal("Style" + std::to_string(index));
        REQUIRE(style);
        // The sizes run from 800 to 3799, so no two of these styles can share a font.
        style->SetFontDescription({0, static_cast<std::int16_t>(800 + index), 0, "Arial"});
    }
    REQUIRE(named.CreateNamed("style17") == nullptr);
    const auto block = Block();

    REQUIRE(Load(block));
    // With "Normal", and the two styles that came later than the block's form.
    REQUIRE(named.CountNamed() == Count + 3);
    // The limit is the number of built-in styles, 29. Fonts made while loading would count in the
    // thousands.
    CHECK(table.Fonts().CountMade() <= Slots().size());
    for (const int index : {0, 1, Count / 2, Count - 1}) {
        const GridStyle* style = named.FindNamed("STYLE" + std::to_string(index));
        REQUIRE(style);
        CHECK(style->GetEffectiveRecord().font.size == 800 + index);
        CHECK(style->Parent() == named.FindNamed("normal"));
        CHECK(named.StyleOfOrdinal(named.OrdinalOfStyle(style->Id())) == style);
    }
    const std::size_t made = table.Fonts().CountMade();
    // Reading descriptions above made no font; asking for a handle makes exactly one.
    CHECK(named.FindNamed("Style5")->GetFont());
    CHECK(table.Fonts().CountMade() == made + 1);

    // A freed entry is the next one taken, also when it is not the last.
    const int freed = named.FindNamed("Style10")->NamedIndex();
    REQUIRE(RemoveNamedStyle(table, freed) == RemoveStyleResult::Removed);
    CHECK(named.FindNamed("Style10") == nullptr);
    CHECK(named.CreateNamed("Again")->NamedIndex() == freed);
    const int last = named.CreateNamed("Last")->NamedIndex();
    // A gap below the last entry would mean that the freed one had not been refilled.
    for (int index = NamedStyleTable::FirstEntry; index < last; ++index) CHECK(named.GetNamedStyle(index));
}
