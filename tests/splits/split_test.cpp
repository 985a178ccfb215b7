/*
 * Checks what a split keeps to itself and what it shares: the columns it creates on demand, the
 * state a copy takes over, how styles are looked up, and what remains of a split after its
 * removal. The cases work on the objects directly through SplitFixture, whose `split` and
 * `columns` refer to the grid's first split.
 */
#include "grid/model/column_table.h"
#include "grid/model/grid_columns.h"
#include "grid/style/built_in_styles.h"
#include "split_fixture.h"
#include "splits/scrolling/split_scroller.h"

namespace vtl::test {

TEST_CASE_FIXTURE(SplitFixture, "asking for a column's position creates the columns up to it") {
    CHECK(split.PositionOfColumn(12) == 12);
    // Numbers out of range give 0 and create nothing, which is why the counts below are still 12.
    for (const int number : {0, -3, MaxColumnCount + 1}) CHECK(split.PositionOfColumn(number) == 0);
    CHECK(grid.Columns().GetCount() == 12);
    CHECK(columns.VisibleCount() == 12);
}

TEST_CASE("a copied split keeps order, widths and top row, and has styles of its own") {
    SplitFixture list{{.rows = 100}};
    list.columns.Swap(1, 3);
    list.columns.SetWidth(2, 55);
    // The minimum width and the spring mode are set here because a copy does not take them over:
    // it has 0 and false instead.
    list.columns.Find(2)->minWidth = 20;
    list.columns.FindStyles(2)->normal.SetForeColor(RGB(0, 0, 9));
    list.split.options.springMode = true;
    list.split.Styles().heading.SetBackColor(RGB(1, 2, 3));
    list.split.Scroller().ScrollToTopRow(30);

    Split& copy = list.AddCopy();
    CHECK(copy.Columns().GetColumnNumber(1) == 3);
    CHECK(copy.Columns().GetWidth(2) == 55);
    CHECK(copy.Columns().GetStyle(2).GetForeColor() == RGB(0, 0, 9));
    CHECK(copy.viewport.firstVisibleRow == 30);
    CHECK(copy.Columns().GetAt(2).minWidth == 0);
    CHECK_FALSE(copy.options.springMode);
    CHECK(copy.Styles().heading.GetBackColor() == RGB(1, 2, 3));

    // A column's heading style follows the heading of its own split, so the new color reaches
    // column 1 of the copy and not that of the source.
    copy.Styles().heading.SetBackColor(RGB(4, 5, 6));
    CHECK(copy.Columns().GetStyle(1, ColumnPart::Heading).GetBackColor() == RGB(4, 5, 6));
    CHECK(list.columns.GetStyle(1, ColumnPart::Heading).GetBackColor() == RGB(1, 2, 3));
}

TEST_CASE_FIXTURE(SplitFixture, "a split made into cards has its headings on the left") {
    // Set to the right first, so that the check fails if the card view keeps the alignment a
    // column already had.
    columns.FindStyles(2)->heading.SetAlignment(CellAlignment::Right);
    ChangeView([](ViewOptions& view) { view.cardView = true; });
    const Split& cards = grid.CurrentSplit();
    REQUIRE(cards.GetViewKind() == ViewKind::Card);
    for (int position = 1; position <= cards.Columns().GetCount(); ++position)
        CHECK(cards.Columns().GetStyle(position, ColumnPart::Heading).GetAlignment() == CellAlignment::Left);
}

TEST_CASE_FIXTURE(SplitFixture, "pseudo ids find the styles of a split and of its columns, and no others") {
    SetLinkedColumnCount(grid, 1, 1, 0);
    CHECK(split.GetStyleForPart(style_id::SplitFooter, 0) == &split.Styles().footer);
    // With the columns linked, GetStyleForPart answers for column 2 with the styles of column 1,
    // whereas GetStyleSlot gives column 2's own.
    CHECK(split.GetStyleForPart(style_id::ColumnEditor, 2) == &columns.FindOwnStyles(1)->editor);
    CHECK(split.GetStyleSlot(style_id::ColumnEditor, 2) == &columns.FindOwnStyles(2)->editor);
    CHECK(split.GetStyleForPart(style_id::ColumnStyle, 99) == nullptr);
    CHECK(split.GetStyleSlot(style_id::ColumnStyle, 0) == nullptr);
    CHECK(split.GetStyleForPart(style_id::HighlightRow, 1) == nullptr);
}

TEST_CASE_FIXTURE(SplitFixture, "a split and a column that are removed under a running call stay usable") {
    Split& copy = AddCopy();
    // Has to exist before the removals: while it runs, the removed column and split can still be
    // read through the references. The split then reports itself gone, has no window and finds no
    // column at a point.
    const Grid::Call call(grid);
    const SplitColumn& column = columns.GetAt(4);
    RemoveColumn(grid, 4);
    grid.Splits().DeleteSplit(copy);

    CHECK(column.columnIndex == 4);
    CHECK(copy.IsGone());
    CHECK(copy.Window() == nullptr);
    copy.Layout();
    CHECK(copy.Geometry().ColumnFromPoint(250, 50) == SplitGeometry::NoColumn);
    CHECK_FALSE(split.IsGone());
}

}  // namespace vtl::test
