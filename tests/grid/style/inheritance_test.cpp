/*
 * Checks how grid styles find, merge, share and match their values, on a table with one split and
 * one column. The fixture's Name ties a built-in style to a named one, so a value can come from
 * the style itself, from a named parent, or from the positional chain of column, split and grid.
 * The cases set a value at one level and read it at another, then turn to fonts, the named style
 * table, cell conditions and border geometry. Statement order matters within a case, because later
 * checks build on what earlier ones set.
 */
#include "grid/paint/gdi_cache.h"
#include "grid/style/style_fixture.h"

using namespace vtl;
using namespace vtl::test;

TEST_CASE_FIXTURE(StyleFixture, "a style takes the nearest value, named parents before positional ones") {
    CHECK(column.normal.GetBackColor() == SystemColor(COLOR_WINDOW));
    GridStyle& normal = Name("Normal", grid.normal);
    // The colour goes on the named style, not on grid.normal. It reaches the column because Name
    // has made "Normal" the named parent of grid.normal, which stands above split and column.
    normal.SetBackColor(Red);
    CHECK(column.normal.GetBackColor() == Red);
    // The split is nearer to the column than the grid is, so its green hides the red from further
    // up.
    split.normal.SetBackColor(Green);
    CHECK(column.normal.GetBackColor() == Green);

    // The topmost named style reaches a column only through its parents; a lower one reaches it directly.
    REQUIRE(SetNamedParent(column.normal, normal.NamedIndex()) == Status::Ok);
    CHECK(column.normal.GetBackColor() == Green);
    GridStyle& alert = *table.Named().CreateUnderNormal("Alert");
    alert.SetBackColor(Blue);
    REQUIRE(SetNamedParent(column.normal, alert.NamedIndex()) == Status::Ok);

    StyleRecord record;
    // The record mixes effective and own data: backColor is the inherited blue, while a mask of 0
    // says the column sets nothing itself. The parent is the positional one, and the name is that
    // of the named parent.
    ReadStyleInto(record, column.normal);
    CHECK(record.backColor == Blue);
    CHECK(record.mask == 0);
    CHECK(record.id == column.normal.Id());
    CHECK(record.parent == split.normal.Id());
    CHECK(record.name == "Alert");

    column.normal.SetBackColor(NoStyleColor);
    CHECK(column.normal.Mask() == 0);
    // The argument false does not withdraw the mark. The column reports a change it only sees
    // through its named parent, so passing true, which leaves that parent out, gives false. The
    // split has no link to "Alert" and stays unchanged.
    alert.MarkChanged(false);
    CHECK(column.normal.IsChanged());
    CHECK_FALSE(column.normal.IsChanged(true));
    CHECK_FALSE(split.normal.IsChanged());
    alert.ClearChanged();
    CHECK_FALSE(column.normal.IsChanged());
}

TEST_CASE_FIXTURE(StyleFixture, "merging takes what the source's lower chain sets, and leaves the sources alone") {
    GridStyle& normal = Name("Normal", grid.normal);
    Name("Selected", grid.selected, &normal);
    grid.normal.SetAlignment(CellAlignment::Right);
    split.normal.SetBackColor(Red);
    split.normal.SetAlignment(CellAlignment::Center);
    split.selected.SetFlag(style_mask::Locked, true);

    GridStyle cell = split.normal;
    // With true, the merge fills only what the cell lacks: it gains Locked but keeps its own red.
    // With false, the source wins, so the highlight colour from the source's chain replaces the
    // red.
    cell.MergeFromWithNamed(split.selected, true);
    CHECK(cell.GetFlag(style_mask::Locked));
    CHECK(cell.GetBackColor() == Red);
    cell.MergeFromWithNamed(split.selected, false);
    CHECK(cell.GetBackColor() == SystemColor(COLOR_HIGHLIGHT));
    // No style in the source's lower chain sets an alignment, so the cell's Center survives even
    // the overriding merge.
    CHECK(cell.GetAlignment() == CellAlignment::Center);
    CHECK(split.normal.GetBackColor() == Red);

    // The column's red is inherited from split.normal, and MergeFrom counts it as the column's
    // value. It is passed over while the cell has a colour, and taken once the merge may override.
    cell.MergeFrom(column.normal, true);
    CHECK(cell.GetBackColor() == SystemColor(COLOR_HIGHLIGHT));
    cell.MergeFrom(column.normal);
    CHECK(cell.GetBackColor() == Red);
    // The cell is a copy but stays linked to its parents: a flag set on "Normal" after the merges
    // still shows through it.
    normal.SetFlag(style_mask::Ellipsis, true);
    CHECK(cell.GetFlag(style_mask::Ellipsis));
}

TEST_CASE_FIXTURE(StyleFixture, "equal fonts are shared, and a font is inherited as a whole") {
    grid.normal.SetFontDescription({0, 1000, 0, "Arial"});
    grid.footer.SetFontDescription({0, 1000, 0, "ARIAL"});
    // Comparing the shared pointers shows that one font object serves both styles, although the
    // face names differ in case.
    CHECK(grid.normal.OwnValues().font == grid.footer.OwnValues().font);
    // Character sets are whole 16-bit numbers, which a font is not shared across.
    grid.heading.SetFontDescription({0, 1000, 256, "Arial"});
    // The low byte of 256 is 0, so a character set cut to a byte would equal that of grid.normal
    // and the two fonts would wrongly be shared.
    CHECK(grid.heading.OwnValues().font != grid.normal.OwnValues().font);
    CHECK(grid.heading.GetEffectiveRecord().font.charset == 256);
    CHECK(grid.normal.GetEffectiveRecord().font.charset == 0);

    // The column has no font of its own, so setting one flag builds a font from the inherited size
    // and face plus Bold.
    column.normal.SetFlag(style_mask::Bold, true);
    CHECK(column.normal.GetFont() != grid.normal.GetFont());
    const StyleFont bold = column.normal.GetEffectiveRecord().font;
    CHECK(bold.flags == style_mask::Bold);
    CHECK(bold.size == 1000);
    CHECK(bold.face == "Arial");
    CHECK(DescribeFont(column.normal.GetFont()).flags == style_mask::Bold);

    // A weak pointer watches the bold font without keeping it alive. It expires on the reset,
    // which shows that the column was its last owner and that nothing else in the table holds on
    // to it.
    const std::weak_ptr font = column.normal.OwnValues().font;
    column.normal.ResetAttributes();
    CHECK(column.normal.GetFont() == grid.normal.GetFont());
    CHECK(font.expired());
}

TEST_CASE("the character set of the first font described from a handle stays that of every font made later") {
    const auto handle = [](BYTE charset, const char* face) {
        LOGFONTA font{.lfHeight = -13, .lfCharSet = charset};
        // At most 31 characters are copied, so the zero that ends the 32-character face name stays
        // in place.
        std::string_view{face}.copy(font.lfFaceName, LF_FACESIZE - 1);
        return GdiObject<HFONT>{CreateFontIndirectA(&font)};
    };
    const auto madeCharset = [](const StyleFont& description) {
        const CachedFont font{description};
        LOGFONTA made{};
        REQUIRE(GetObjectA(font.Handle(), sizeof made, &made) == sizeof made);
        return made.lfCharSet;
    };
    const GdiObject<HFONT> western = handle(ANSI_CHARSET, "Arial");
    const GdiObject<HFONT> hebrew = handle(HEBREW_CHARSET, "Courier New");
    const StyleFont arial = DescribeFont(western.Get());
    // The result is compared with this first one, not with ANSI_CHARSET, because an earlier case
    // in the same process may already have described a font from a handle and fixed the character
    // set.
    const BYTE first = madeCharset(arial);
    REQUIRE(DescribeFont(hebrew.Get()).charset == HEBREW_CHARSET);
    CHECK(madeCharset(arial) == first);
}

TEST_CASE_FIXTURE(StyleFixture, "a font flag sets its bit alone, and a merge of what is missing passes over own bits") {
    grid.normal.SetFontDescription({style_mask::Bold, 1000, 0, "Arial"});
    column.normal.SetFlag(style_mask::Bold, true);
    CHECK(column.normal.Mask() == style_mask::Bold);
    // Bold over an already bold font describes the same font, so the object is shared while the
    // mask still records Bold as the column's own.
    CHECK(column.normal.OwnValues().font == grid.normal.OwnValues().font);
    column.normal.SetFlag(style_mask::Italic, true);
    CHECK(column.normal.Mask() == (style_mask::Bold | style_mask::Italic));
    CHECK(column.normal.GetEffectiveRecord().font.flags == (style_mask::Bold | style_mask::Italic));
    CHECK(column.normal.GetEffectiveRecord().font.face == "Arial");

    // The copy owns Bold, Italic and, from the next line, the text colour. The merge therefore
    // leaves blue alone and takes the background.
    GridStyle cell = column.normal;
    cell.SetForeColor(Blue);
    split.selected.SetFontDescription({0, 1400, 0, "Courier New"});
    split.selected.SetForeColor(Green);
    split.selected.SetBackColor(Red);
    cell.MergeFrom(split.selected, true);
    CHECK(cell.GetForeColor() == Blue);
    CHECK(cell.GetBackColor() == Red);
    // The font group less the two flags is still missing, so the source's font comes whole.
    CHECK(cell.GetEffectiveRecord().font.face == "Courier New");
    CHECK(cell.GetEffectiveRecord().font.size == 1400);
}

TEST_CASE_FIXTURE(StyleFixture, "named styles refuse cycles, duplicates and removal while in use") {
    NamedStyleTable& named = table.Named();
    GridStyle& normal = Name("Normal", grid.normal);
    GridStyle& child = *named.CreateUnderNormal(std::string(40, 'x'));
    CHECK(child.GetNamedName().size() == 31);
    CHECK(named.FindNamed("NORMAL") == &normal);
    // Names are cut to 31 characters and compared without case, so 35 times 'X' becomes the name
    // that child already has.
    CHECK(named.CreateNamed(std::string(35, 'X')) == nullptr);
    CHECK(named.StyleOfOrdinal(1) == &child);
    CHECK(named.OrdinalOfStyle(child.Id()) == 1);

    // In turn: the style itself, its own descendant, a style that is not a named one, an id that
    // does not exist, and no id.
    for (const int parent : {normal.Id(), child.Id(), column.normal.Id(), 999, -1}) {
        CHECK(SetNamedStyleParent(table, {normal.Id(), parent}) == Status::Failed);
    }
    CHECK(SetNamedStyleParent(table, {split.normal.Id(), child.Id()}) == Status::Failed);
    CHECK(SetNamedParent(normal, child.NamedIndex()) == Status::Failed);
    CHECK(SetNamedParent(child, child.NamedIndex()) == Status::Failed);
    CHECK(SetNamedParent(split.normal, 7) == Status::Failed);

    // The id is read now because the reference is no longer valid once the style is removed.
    const int childId = child.Id();
    CHECK(RemoveNamedStyle(table, normal.NamedIndex()) == RemoveStyleResult::IsParent);
    CHECK(RemoveNamedStyle(table, child.NamedIndex()) == RemoveStyleResult::Removed);
    // With the child gone, "Normal" is still the named parent of grid.normal, so the refusal has
    // another reason than before.
    CHECK(RemoveNamedStyle(table, normal.NamedIndex()) == RemoveStyleResult::IsNamedParent);
    CHECK(named.CountNamed() == 1);
    CHECK(named.CreateNamed("Next")->Id() == childId);
}

TEST_CASE_FIXTURE(StyleFixture, "every named style is found by its name in any case while others come and go") {
    constexpr int Count = 600;
    NamedStyleTable& named = table.Named();
    const auto nameOf = [](int number) { return "Style" + std::to_string(number); };
    for (int number = 0; number < Count; ++number) REQUIRE(named.CreateNamed(nameOf(number)));
    // Removing names from the middle of their runs of neighbours must leave every other one reachable.
    for (int number = 0; number < Count; number += 3) named.RemoveEntry(named.FindNamed(nameOf(number))->NamedIndex());
    for (int number = 0; number < Count; ++number) {
        const GridStyle* style = named.FindNamed("sTYLE" + std::to_string(number));
        // Multiples of 3 were removed: 3 must be missing, while 4 must be found and keep its
        // original spelling.
        CHECK_MESSAGE((style == nullptr) == (number % 3 == 0), number);
        if (style) CHECK(style->GetNamedName() == nameOf(number));
    }
    CHECK(named.CountNamed() == Count - Count / 3);
    for (int number = 0; number < Count; number += 3) REQUIRE(named.CreateNamed(nameOf(number)));
    for (int number = 0; number < Count; ++number) CHECK(named.FindNamed(nameOf(number)));
    named.FreeAll();
    CHECK(named.FindNamed(nameOf(1)) == nullptr);
    CHECK(named.CreateNamed(nameOf(1)));
}

TEST_CASE_FIXTURE(StyleFixture, "conditions match by state and pattern, the nearest style first") {
    const auto request = [](const GridStyle& holder, ConditionKind kind, int code, const char* pattern,
                            COLORREF color) {
        CellConditionRecord record{holder.Id(), {}, 0, 0, kind, static_cast<std::int16_t>(code), pattern};
        record.attributes.id = style_id::Style;
        record.attributes.mask = style_mask::ForeColor;
        record.attributes.foreColor = color;
        return record;
    };
    // The conditions are applied to a copy, so column.normal is the same for the next call.
    const auto colorOf = [&](int flags, const char* text) {
        GridStyle cell = column.normal;
        return column.normal.ApplyConditions(cell, flags, text) ? cell.GetForeColor() : NoStyleColor;
    };
    const auto plain = request(grid.normal, ConditionKind::Plain, 8, "", Blue);
    const auto regex = request(column.normal, ConditionKind::Regex, 8, "^A", Green);
    // The bracket is never closed, so the pattern is not a valid expression and nothing is added.
    CHECK(AddCellCondition(table, request(grid.normal, ConditionKind::Regex, 8, "[A", Red)) == Status::Failed);
    CHECK_FALSE(column.normal.HasConditions());
    REQUIRE(AddCellCondition(table, plain) == Status::Ok);
    // The condition sits on grid.normal, and the column sees it through its chain.
    CHECK(column.normal.HasConditions());
    REQUIRE(AddCellCondition(table, request(column.normal, ConditionKind::Regex, 8, "^A", Red)) == Status::Ok);
    REQUIRE(AddCellCondition(table, regex) == Status::Ok);

    // The later green condition wins over the red one with the same code and pattern. State 9
    // contains bit 8, which is enough for the regex but not for the plain condition, which wants
    // exactly 8. A null text matches no pattern and falls back to plain blue.
    CHECK(colorOf(8, "Apple") == Green);
    CHECK(colorOf(9, "Apple") == Green);
    CHECK(colorOf(0, "Apple") == NoStyleColor);
    CHECK(colorOf(8, "Banana") == Blue);
    CHECK(colorOf(8, nullptr) == Blue);
    CHECK(colorOf(9, "Banana") == NoStyleColor);

    // A pattern has no length limit, and an unknown holder, template or kind adds nothing.
    const std::string longPattern = "^" + std::string(40, 'L') + "$";
    REQUIRE(AddCellCondition(table, request(column.normal, ConditionKind::Regex, 8, longPattern.c_str(), Red)) ==
            Status::Ok);
    CHECK(colorOf(8, (std::string(40, 'L')).c_str()) == Red);
    CHECK(colorOf(8, (std::string(39, 'L')).c_str()) == Blue);
    auto unknownHolder = regex;
    unknownHolder.styleId = 9999;
    auto unknownTemplate = regex;
    unknownTemplate.attributes.id = 9999;
    auto unknownKind = regex;
    unknownKind.kind = ConditionKind{3};
    for (const auto& bad : {unknownHolder, unknownTemplate, unknownKind})
        CHECK(AddCellCondition(table, bad) == Status::Failed);
    for (const auto& bad : {unknownHolder, unknownKind}) CHECK(RemoveCellConditions(table, bad) == Status::Failed);
    CHECK(colorOf(8, "Apple") == Green);

    // A code of -1 with an empty pattern stands for any condition of that kind. The grid holds
    // only a plain one, so this finds nothing; on the column, below, it removes the long pattern.
    CHECK(RemoveCellConditions(table, request(grid.normal, ConditionKind::Regex, -1, "", 0)) == Status::Failed);
    CHECK(RemoveCellConditions(table, regex) == Status::Ok);
    CHECK(RemoveCellConditions(table, request(column.normal, ConditionKind::Regex, -1, "", 0)) == Status::Ok);
    CHECK(RemoveCellConditions(table, plain) == Status::Ok);
    CHECK_FALSE(column.normal.HasConditions());
}

TEST_CASE_FIXTURE(StyleFixture, "a border wider than its cell collapses to the middle") {
    StyleAttributes border;
    border.mask = style_mask::BorderSize | style_mask::BorderType;
    border.borderSize = 3;
    border.borderType = border_side::Left | border_side::Right | border_side::Top;
    column.normal.SetFromRecord(border);
    // Left and right borders of 3 need 6 of a width of 4, so both edges meet at (100 + 104) / 2 =
    // 102. The top moves to 3, and the bottom stays at 20 because that side has no border.
    const RECT inner = column.normal.DeflateByBorder({100, 0, 104, 20});
    CHECK(std::array{inner.left, inner.top, inner.right, inner.bottom} == std::array<LONG, 4>{102, 3, 102, 20});
}
