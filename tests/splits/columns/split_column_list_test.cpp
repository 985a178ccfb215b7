/*
 * Checks how a split orders, sizes, shows and links its columns, and how its list keeps in step
 * with the grid's own table of columns. The tests change columns through the split's list or
 * through grid functions such as InsertColumn and SetLinkedColumnCount, and often compare the
 * visible captions that Shown joins into a string. Positions belong to one split and count from 1,
 * while column numbers belong to the grid, so several tests add a second split in another order
 * and check both.
 */
#include <chrono>
#include <functional>

#include "grid/model/column_table.h"
#include "grid/model/grid_columns.h"
#include "grid/style/built_in_styles.h"
#include "splits/split_fixture.h"

namespace vtl::test {
namespace {

/// The captions of the visible columns, with "." for a column that has none.
std::string Shown(const Split& split) {
    std::string captions;
    const SplitColumnList& columns = split.Columns();
    for (int position = 1; position <= columns.GetCount(); ++position) {
        // Going from position to number and back must give the same position, so every test that
        // calls Shown also checks the reverse lookup after its inserts, swaps and removals.
        CHECK(columns.FindColumn(columns.GetColumnNumber(position)) == position);
        const std::string& caption = columns.GetGridColumn(position).caption;
        if (columns.IsVisible(position)) captions += caption.empty() ? "." : caption;
    }
    // This compares a number of columns with a length in characters, so it holds only while each
    // caption in these tests is one character long.
    CHECK(columns.VisibleCount() == std::ssize(captions));
    return captions;
}

}  // namespace

TEST_CASE_FIXTURE(SplitFixture, "a width is held in pixels or in characters") {
    split.metrics.averageCharWidth = 7;
    columns.SetWidthInUnits(1, 3);
    // A negative width value counts characters and a positive one pixels. Three characters of 7
    // pixels give 21; the inner width adds 3 to that and the full width 4.
    CHECK(columns.GetWidthPixels(1) == 21);
    CHECK(columns.GetInnerWidth(1) == 24);
    CHECK(columns.GetWidth(1) == 25);

    // The column still counts in characters, so 30 pixels become 4 whole ones, stored as -4. The
    // raw form marks the count with its top bit, and column 2 reads it back as 4 * 7 = 28 pixels.
    columns.SetWidthPixels(1, 30);
    CHECK(columns.GetAt(1).width.Value() == -4);
    CHECK(static_cast<unsigned>(columns.GetWidthRaw(1)) == 0x80000004);
    columns.SetWidthRaw(2, columns.GetWidthRaw(1));
    CHECK(columns.GetWidthPixels(2) == 28);

    // SetWidth takes the full width and leaves the column holding pixels: 25 - 4 = 21. INT_MIN
    // must end at 0 and not wrap round when the 4 is taken off.
    for (const auto& [full, pixels] : {std::pair{25, 21}, {5, 1}, {4, 0}, {INT_MIN, 0}}) {
        columns.SetWidth(1, full);
        CHECK(columns.GetAt(1).width.Value() == pixels);
    }
    columns.SetWidthPixels(1, 30);
    CHECK(columns.GetWidthRaw(1) == 30);

    // Column 2 still counts in characters. With a character width of zero, 9 pixels become 9
    // units, as if a character were one pixel wide.
    split.metrics.averageCharWidth = 0;
    columns.SetWidthPixels(2, 9);
    CHECK(columns.GetWidthUnits(2) == 9);
}

TEST_CASE_FIXTURE(SplitFixture, "every width survives its raw form, the widest that can be given among them") {
    split.metrics.averageCharWidth = 9;
    const auto units = [this](int count) { return [this, count] { columns.SetWidthInUnits(1, count); }; };
    const auto value = [this](int width) { return [this, width] { columns.SetWidthValue(1, width); }; };
    // INT_MIN has no positive counterpart in an int, and 2^30 - 1 characters of 9 pixels pass
    // INT_MAX, so both negating and multiplying need a bound.
    const std::pair<std::string_view, std::function<void()>> widths[] = {
        {"units INT_MAX", units(INT_MAX)},
        {"units 2^30", units(0x40000000)},
        {"units 2^30 - 1", units(0x3FFFFFFF)},
        {"value INT_MIN", value(INT_MIN)},
        {"value -2^30", value(-0x40000000)},
        {"value INT_MAX", value(INT_MAX)},
        {"units 1", units(1)},
        {"value 0", value(0)},
    };
    for (const auto& [name, give] : widths) {
        CAPTURE(name);
        give();
        columns.SetWidthRaw(2, columns.GetWidthRaw(1));
        CHECK(columns.GetAt(2).width.Value() == columns.GetAt(1).width.Value());
        CHECK(columns.GetWidthPixels(2) == columns.GetWidthPixels(1));
        CHECK(columns.GetWidthUnits(2) == columns.GetWidthUnits(1));
    }
    columns.SetWidthInUnits(1, INT_MAX);
    CHECK(columns.GetWidthUnits(1) == Extent::MaxUnits);
    CHECK(columns.GetWidthPixels(1) == SplitColumnList::MaxWidth);
}

TEST_CASE_FIXTURE(SplitFixture, "a position that does not exist reads the defaults and cannot be changed") {
    for (const int position : {0, -1, 99}) {
        columns.SetSelected(position, true);
        columns.SetWidth(position, 300);
        // A swap with a position that does not exist must leave the valid one where it is, which
        // the final look at the captions confirms.
        columns.Swap(1, position);
        CHECK_FALSE(columns.SetVisible(position, false));
        CHECK_FALSE(columns.IsSelected(position));
        CHECK(columns.IsFocusable(position));
        CHECK(columns.GetWidthUnits(position) == SplitColumn::DefaultWidthInCharacters);
        CHECK(columns.GetColumnNumber(position) == 0);
        CHECK(columns.GetFormatObject(position) == nullptr);
        CHECK(&columns.GetStyle(position, ColumnPart::Footer) == &split.Styles().footer);
    }
    CHECK(Shown(split) == "ABCD");
}

TEST_CASE_FIXTURE(SplitFixture, "walks over the columns skip those that are hidden or take no focus") {
    CHECK(columns.SetVisible(2, false));
    CHECK_FALSE(columns.SetVisible(2, false));
    columns.SetFocusable(3, false);

    // A walk starts at the given position itself: from the hidden 2 it goes on to 3, but with
    // false it accepts 2. Zero means that none was found. NextFocusable passes over both 2 and 3
    // to reach 4.
    CHECK(columns.NextVisible(2) == 3);
    CHECK(columns.NextVisible(2, false) == 2);
    CHECK(columns.NextVisible(5) == 0);
    CHECK(columns.PrevVisible(2) == 1);
    CHECK(columns.NextFocusable(2) == 4);
    CHECK(columns.PrevFocusable(3) == 1);
    CHECK(columns.CountVisible(1, 99) == 3);
    CHECK(columns.CountVisible(0, 4) == 0);
    for (const auto& [n, position] : {std::pair{0, 0}, {2, 3}, {3, 4}, {4, 0}})
        CHECK(columns.NthVisible(n) == position);
}

TEST_CASE_FIXTURE(SplitFixture, "each split keeps its own order and current column as columns come and go") {
    Split& other = AddCopy();
    other.Columns().Swap(1, 4);
    split.current.column = 3;
    other.current.column = 1;

    // The new column goes in front of A in both splits, which is first in ABCD but fourth in DBCA.
    // The current column moves from 3 to 4 and so is still C.
    InsertColumn(grid, 1);
    CHECK(Shown(split) == ".ABCD");
    CHECK(Shown(other) == "DBC.A");
    CHECK(split.current.column == 4);

    // Column 5 is D and 2 is A by now, and 9 does not exist. The first split's current column
    // follows C back to 3, while the other split loses its current D and stays on position 1.
    RemoveColumn(grid, 5);
    RemoveColumn(grid, 2);
    RemoveColumn(grid, 9);
    CHECK(Shown(split) == ".BC");
    CHECK(Shown(other) == "BC.");
    CHECK(split.current.column == 3);
    CHECK(other.current.column == 1);

    columns.Swap(1, 3);
    // The grid's table takes the order of the first split, so C becomes column 1. The other split
    // must show what it did before, although the numbers behind its positions change.
    SyncColumnOrder(grid);
    CHECK(Shown(split) == "CB.");
    CHECK(Shown(other) == "BC.");
    CHECK(grid.Columns().GetAt(1)->caption == "C");
}

TEST_CASE_FIXTURE(SplitFixture, "linked columns show their master in its place") {
    REQUIRE(SetLinkedColumnCount(grid, 3, 2, 0));
    CHECK_FALSE(SetLinkedColumnCount(grid, 3, 2, 0));
    // The linked columns take numbers 4 and 5 and push D to 6. Their master's own position is
    // hidden while they exist, so C shows twice and not three times.
    CHECK(grid.Columns().GetLink(4) == 3);
    CHECK(grid.Columns().GetAt(6)->caption == "D");
    CHECK_FALSE(columns.IsVisible(3));
    CHECK(Shown(split) == "ABCCD");

    SUBCASE("they share its width and visibility unless links are not followed") {
        columns.SetWidth(4, 120);
        CHECK(columns.GetWidth(5) == 120);
        grid.options.linksNotFollowed = true;
        CHECK(columns.GetWidth(5) != 120);
        columns.SetVisible(4, false);
        CHECK(Shown(split) == "ABCD");
        grid.options.linksNotFollowed = false;
        CHECK(columns.SetVisible(5, false));
        CHECK(Shown(split) == "ABD");
    }
    SUBCASE("a position goes by its own visibility only while links are not followed") {
        grid.options.linksNotFollowed = true;
        CHECK(columns.SetVisible(4, false));
        CHECK_FALSE(columns.SetVisible(3, false));  // the column's own record is never shown
        CHECK(Shown(split) == "ABCD");
        // Unfollowed, only position 4 is hidden, which leaves four. Once links are followed again,
        // both positions of C go by the master, which leaves three.
        CHECK(columns.CountVisible(1, 6) == 4);
        grid.options.linksNotFollowed = false;
        CHECK(Shown(split) == "ABD");
        CHECK(columns.CountVisible(1, 6) == 3);
        CHECK(columns.SetVisible(3, true));
        CHECK(Shown(split) == "ABCCD");
        CHECK_FALSE(columns.SetVisible(3, true));
    }
    SUBCASE("the links survive a move, a copy and the removal of an earlier column") {
        // The swap puts the hidden master last, behind its links, and removing A then shifts the
        // column numbers by which links find their master.
        columns.Swap(3, 6);
        RemoveColumn(grid, 1);
        CHECK(Shown(AddCopy()) == "BDCC");
    }
    SUBCASE("with a base, a later master's links take turns with the earlier ones") {
        SetLinkedColumnCount(grid, 6, 2, 1);
        CHECK(Shown(split) == "ABCDCD");
    }
    SUBCASE("the alternate numbering leaves them out") {
        SetAlternateNumbering(grid, true);
        CHECK(columns.FindColumn(4) == 4);
        CHECK(columns.GetGridColumn(4).caption == "D");
        SetAlternateNumbering(grid, false);
        CHECK(columns.GetGridColumn(4).caption == "C");
    }
    SUBCASE("without them the master shows again") {
        SUBCASE("all at once") { SetLinkedColumnCount(grid, 3, 0, 0); }
        SUBCASE("one by one") {
            RemoveColumn(grid, 5);
            CHECK(Shown(split) == "ABCD");
            RemoveColumn(grid, 4);
        }
        CHECK(columns.GetCount() == 4);
        CHECK(Shown(split) == "ABCD");
    }
}

TEST_CASE_FIXTURE(SplitFixture, "with a base, links beyond the nearest earlier master's follow the master's own") {
    REQUIRE(SetLinkedColumnCount(grid, 1, 2, 0));
    REQUIRE(SetLinkedColumnCount(grid, 4, 1, 0));
    REQUIRE(Shown(split) == "AABCD");

    REQUIRE(SetLinkedColumnCount(grid, 6, 2, 1));
    CHECK(Shown(split) == "AABCCD");
    // The master C comes after its links and is number 8. B has a single link for the first of
    // them to follow, so the second comes straight after it, as 7.
    CHECK(grid.Columns().NthLinked(8, 0) == 6);
    CHECK(grid.Columns().NthLinked(8, 1) == 7);
}

TEST_CASE_FIXTURE(SplitFixture, "each split places new linked columns as it places any new column") {
    Split& other = AddCopy();
    other.Columns().Swap(1, 3);
    other.Columns().Swap(2, 4);
    REQUIRE(Shown(other) == "CDAB");
    REQUIRE(SetLinkedColumnCount(grid, 1, 1, 0));
    CHECK(Shown(other) == "CDAB");
    // Those of the last column are appended, and so come last where it does not.
    REQUIRE(SetLinkedColumnCount(grid, 5, 2, 0));
    CHECK(Shown(split) == "ABCDD");
    CHECK(Shown(other) == "CABDD");
    REQUIRE(SetLinkedColumnCount(grid, 4, 3, 3));
    CHECK(Shown(split) == "ABCCCDD");
    CHECK(Shown(other) == "CCCABDD");
    for (const Split* shown : {&split, &other}) {
        const SplitColumnList& list = shown->Columns();
        for (int position = 1; position <= list.GetCount(); ++position) {
            CAPTURE(position);
            const int master = grid.Columns().GetLink(list.GetColumnNumber(position));
            // The list gives the master's position in its own split and the grid gives its column
            // number, so the number is translated before the two are compared.
            CHECK(list.GetLink(position) == (master == NoLink ? NoLink : list.FindColumn(master)));
        }
    }
}

TEST_CASE_FIXTURE(SplitFixture, "linking and unlinking many columns take time in proportion to their number") {
    AddCopy();
    using Duration = std::chrono::steady_clock::duration;
    /// The fastest of three rounds, of linking and of unlinking.
    const auto fastest = [this](int count, int base) {
        std::pair<Duration, Duration> best{Duration::max(), Duration::max()};
        for (int round = 0; round < 3; ++round) {
            const auto start = std::chrono::steady_clock::now();
            REQUIRE(SetLinkedColumnCount(grid, 2, count, base));
            const auto linked = std::chrono::steady_clock::now();
            REQUIRE(grid.Columns().GetCount() == 4 + count);
            // With a base the master comes after its linked columns.
            REQUIRE(SetLinkedColumnCount(grid, grid.Columns().GetLink(3), 0, 0));
            // The shortest round counts, because other work on the machine can only make a round
            // longer.
            best.first = std::min(best.first, linked - start);
            best.second = std::min(best.second, std::chrono::steady_clock::now() - linked);
            REQUIRE(Shown(split) == "ABCD");
        }
        // Both results are used as divisors, so neither may be zero on a coarse clock.
        return std::pair{std::max(best.first, Duration{1}), std::max(best.second, Duration{1})};
    };
    // Ten times as many take ten to thirty times as long, as the columns outgrow the processor's caches; one at a time
    // made it over a hundred.
    for (const int base : {0, 1}) {
        CAPTURE(base);
        const auto [linking, unlinking] = fastest(16000, base);
        const auto [linkingTenth, unlinkingTenth] = fastest(1600, base);
        CHECK(linking / linkingTenth < 50);
        CHECK(unlinking / unlinkingTenth < 50);
    }
}

TEST_CASE_FIXTURE(SplitFixture, "the owner is asked for insets only in a column that wants them") {
    int asked = 0;
    owner.On(msg::GetCellInsets, [&](GridFixture&, CellInsetRequest& request) {
        ++asked;
        request.left = request.column * 10 + request.split;
        request.right = request.row;
    });
    CHECK_FALSE(columns.GetOwnerInsets(2, 7));
    CHECK(asked == 0);

    columns.SetOwnerInsets(2, true);
    const CellInsets insets = columns.GetOwnerInsets(2, 7).value();
    // The request names column 2 and split 1, and 2 * 10 + 1 = 21.
    CHECK(insets.left == 21);
    CHECK(insets.right == 7);
}

}  // namespace vtl::test
