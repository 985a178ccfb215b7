#include "grid/model/grid_column.h"
#include "grid/paint/grid_bitmaps.h"
#include "splits/split_fixture.h"

namespace vtl::test {
namespace {

constexpr int SelectorWidth = 20;

/// Every band and record selectors, in both reading orders.
struct BandedSplit : SplitFixture {
    BandedSplit() : SplitFixture({.rows = 3}) {
        SUBCASE("left to right") {}
        SUBCASE("right to left") { grid.options.rightToLeft = true; }
        split.options.columnFooters = true;
        split.options.filterBar = true;
        split.options.recordSelectors = true;
        split.options.recordSelectorWidth = SelectorWidth;
        Layout();
    }

    /// The x that lies this far from the near edge.
    int X(int distance) const { return geometry.NearEdge(split.GetClientRect()) + distance * geometry.Forward(); }
    int MiddleOf(int row, int position = 1) const {
        const RECT cell = geometry.GetCellRect(position, row);
        return (cell.top + cell.bottom) / 2;
    }

    void CheckCellsAreHitWhereTheyLie() const {
        for (const int row : {rows::Heading, rows::FilterBar, 1, 3, rows::Footer}) {
            for (int position = 0; position <= columns.GetCount(); ++position) {
                CAPTURE(row);
                CAPTURE(position);
                const RECT cell = geometry.GetCellRect(position, row);
                const CellAddress expected{position, row};
                CHECK(geometry.CellFromPoint(cell.left + 1, cell.top) == expected);
                CHECK(geometry.CellFromPoint(cell.right - 1, cell.bottom - 1) == expected);
            }
        }
    }
};

}  // namespace

TEST_CASE_FIXTURE(BandedSplit, "cells lie side by side, the last one stretched, and are hit where they lie") {
    const RECT second = geometry.GetCellRect(2, 1);
    CHECK(geometry.NearEdge(second) == X(SelectorWidth + 80));
    CHECK(Width(second) == 79);
    CHECK(geometry.GetColumnEdge(4) == X(400));
    CHECK_FALSE(geometry.GetAreaRightOfColumns());
    CheckCellsAreHitWhereTheyLie();
    // No position follows the last possible one; the checked build would trap on an overflow asking for it.
    static_cast<void>(geometry.GetCellRect(INT_MAX, 1));

    split.options.extendRightColumn = false;
    CHECK(Width(geometry.GetAreaRightOfColumns().value()) == 400 - SelectorWidth - 4 * 80 + 1);
    CHECK(geometry.ColumnFromPoint(X(390), MiddleOf(1)) == SplitGeometry::NoColumn);
    CHECK(geometry.RowFromPoint(X(50), geometry.GetEmptyRowsRect(true).value().top) == rows::Outside);
    CHECK(geometry.GetCellRect(1, INT_MAX).top > 300);
}

TEST_CASE_FIXTURE(BandedSplit, "wrapped columns take a line each of every row and band") {
    grid.options.multipleLines = true;
    split.options.verticalBar = ScrollBarMode::None;
    for (int position = 1; position <= 4; ++position) columns.SetWidth(position, 150);
    Layout();
    REQUIRE(split.metrics.extraLines == 1);

    const RECT third = geometry.GetCellRect(3, 1);
    CHECK(geometry.NearEdge(third) == X(SelectorWidth));
    CHECK(third.top == geometry.GetCellRect(1, 1).top + split.metrics.rowPitch);
    CHECK(geometry.GetColumnEdge(2) == X(400));
    CheckCellsAreHitWhereTheyLie();
    // The lines between the lines of a row are drawn where its first line's cells end.
    for (const int row : {rows::Heading, 1, 2})
        CHECK(geometry.GetLineBottom(row, 0) == geometry.GetCellRect(1, row).bottom);
    CHECK(geometry.SizingColumnFromPoint(geometry.GetColumnEdge(1), MiddleOf(rows::Heading, 3)) == 3);
    CHECK(geometry.SizingColumnFromPoint(X(397), MiddleOf(rows::Heading, 2)) == 2);

    geometry.RowsInRect({third.left + 5, third.top, third.left + 10, third.bottom});
    CHECK(columns.IsInPaintRange(3));
    CHECK_FALSE(columns.IsInPaintRange(4));
}

TEST_CASE_FIXTURE(BandedSplit, "each point is in the area that a press there would act on") {
    split.options.rowSelectionMargin = true;
    columns.SetAllowsSizing(2, false);
    const int edge = SelectorWidth + 79;
    const int heading = MiddleOf(rows::Heading);
    const int rowBorder = geometry.GetCellRect(0, 2).top;
    const struct {
        int distance, y;
        Area area;
    } cases[] = {
        {edge - 4, heading, Area::ColumnSize},
        {edge + 4, heading, Area::ColumnSize},
        {edge + 5, heading, Area::ColumnHeading},
        {edge + 80, heading, Area::ColumnHeading},
        {edge, MiddleOf(rows::Footer), Area::ColumnFooter},
        {5, rowBorder - 3, Area::RowSelect},
        {5, rowBorder - 2, Area::RowSize},
        {5, rowBorder + 2, Area::RowSize},
        {5, rowBorder + 3, Area::RowSelect},
        {SelectorWidth + 6, rowBorder, Area::RowSelect},
        {SelectorWidth + 8, rowBorder, Area::Data},
        {edge, -1, Area::SplitCaption},
    };
    for (const auto& point : cases) {
        CAPTURE(point.distance);
        CAPTURE(point.y);
        CHECK(geometry.PointAt(X(point.distance), point.y) == point.area);
    }

    // Below the last row there is no row to size: the lower side of its bottom edge is the empty area.
    const int emptyTop = geometry.GetEmptyRowsRect(true).value().top;
    const int pitch = split.metrics.RowHeight();
    for (const auto& [y, area] : {std::pair{emptyTop - 2, Area::RowSize},
                                  {emptyTop, Area::RowSelect},
                                  {emptyTop + 2, Area::RowSelect},
                                  {emptyTop + pitch - 2, Area::RowSelect},
                                  {emptyTop + pitch, Area::RowSelect},
                                  {emptyTop + 3 * pitch + 1, Area::RowSelect}}) {
        CAPTURE(y - emptyTop);
        CHECK(geometry.PointAt(X(5), y) == area);
    }

    split.options.filterBar = false;
    CHECK(geometry.PointAt(X(5), geometry.GetCellRect(0, 1).top + 1) == Area::RowSelect);
    split.options.recordSelectors = false;
    split.options.allowRowSizingAtEdge = true;
    CHECK(geometry.PointAt(X(5), MiddleOf(1)) == Area::RowSize);
}

TEST_CASE_FIXTURE(BandedSplit, "the far side of a border takes hold of the hidden column behind it") {
    columns.SetVisible(1, false);
    columns.SetVisible(3, false);
    Layout();
    const int y = MiddleOf(rows::Heading);
    CHECK(geometry.SizingColumnFromPoint(X(SelectorWidth + 1), y) == 1);
    CHECK(geometry.SizingColumnFromPoint(X(SelectorWidth + 78), y) == 2);
    CHECK(geometry.SizingColumnFromPoint(X(SelectorWidth + 81), y) == 3);
    CHECK(geometry.SizingColumnFromPoint(X(393), y) == 4);

    split.options.columnHeaders = false;
    columns.SetDividerStyle(4, DividerStyle::None);
    CHECK(geometry.SizingColumnFromPoint(X(393), y) == 0);
}

TEST_CASE_FIXTURE(BandedSplit, "a last column that is cut by a character or more is not fully visible") {
    for (const auto& [cut, full] : {std::pair{1, true}, {split.metrics.averageCharWidth, false}}) {
        columns.SetWidth(4, 400 - SelectorWidth - 3 * 80 + 1 + cut);
        Layout();
        CHECK(geometry.IsCellVisible(4, 1) == full);
        CHECK(geometry.IsColumnFullyVisible(4, true));
    }
}

TEST_CASE_FIXTURE(BandedSplit, "the text of the current cell makes room for its button at the far side") {
    grid.currentRow = 1;
    columns.SetHasButton(1, true);
    const int button = columns.GetButtonBitmap(1, false).DrawnSize().cx;
    const RECT plain = geometry.GetCellTextRect(1, 2, false);
    const RECT current = geometry.GetCellTextRect(1, 1, false);
    CHECK(button > 0);
    CHECK(Width(plain) == 79 - 2 - split.metrics.averageCharWidth / 2);
    CHECK(geometry.Beyond(geometry.FarEdge(plain), geometry.FarEdge(current)) == button);
    CHECK(Width(geometry.GetCellTextRect(1, 1, true)) == Width(plain));

    // A group's glyph goes in front of the text, at the near side.
    columns.FindGridColumn(1)->groupLevel = 1;
    grid.groupLevelMax = 2;
    const RECT grouped = geometry.GetCellTextRect(1, 2, false);
    CHECK(geometry.Beyond(geometry.NearEdge(grouped), geometry.NearEdge(plain)) == SplitGeometry::GroupIndent);
    CHECK(geometry.FarEdge(grouped) == geometry.FarEdge(plain));
}

TEST_CASE_FIXTURE(BandedSplit, "a rectangle touches only the cells under it") {
    RECT rect{};
    const RECT first = geometry.GetCellRect(2, 2);
    const RECT last = geometry.GetCellRect(3, 3);
    UnionRect(&rect, &first, &last);
    const CellSpan span = geometry.RowsInRect(rect);
    CHECK(span.firstColumn == 2);
    CHECK(span.lastColumn == 3);
    CHECK(span.firstRow == 2);
    CHECK(span.lastRow == 3);
    CHECK(geometry.RowsInRect(geometry.GetCellRect(1, rows::Heading)).lastRow == 0);
}

}  // namespace vtl::test
