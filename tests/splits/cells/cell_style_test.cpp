#include <doctest.h>

#include "grid/window/grid.h"
#include "splits/grouping/group_outline.h"
#include "splits/paint/paint_fixture.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

constexpr COLORREF Layer(int number) { return RGB(20 * number, 200, 100); }

void AnswerBackColor(PaintFixture& grid, GridMessage<void(Unused, FetchStyleRequest&)> request, COLORREF color) {
    grid.owner.On(request, [color](GridFixture&, FetchStyleRequest& fetch) {
        fetch.style.backColor = color;
        fetch.style.mask |= style_mask::BackColor;
    });
}

void AddCondition(PaintFixture& grid, int column, const char* pattern, COLORREF color) {
    StyleRecord holder;
    holder.id = style_id::ColumnStyle;
    holder.column = column;
    REQUIRE(grid.Send(msg::GetStyle, holder) == Status::Ok);
    CellConditionRecord condition;
    condition.styleId = holder.id;
    condition.attributes.id = style_id::NoStyle;
    condition.attributes.mask = style_mask::BackColor;
    condition.attributes.backColor = color;
    condition.condition = cell_condition::All;
    condition.pattern = pattern;
    REQUIRE(grid.Send(msg::AddCellCondition, condition) == Status::Ok);
}

}  // namespace

TEST_CASE("each source of a cell's style wins over those before it") {
    PaintFixture grid;
    grid.SetBackColor(style_id::SplitStyle, Layer(1));
    CHECK(grid.BackColorOf(2, 3) == Layer(1));

    grid.SetBackColor(style_id::SplitOddRow, Layer(2));
    grid.Send(msg::SetAlternatingRowStyle, true);
    CHECK(grid.BackColorOf(2, 3) == Layer(2));

    grid.SetBackColor(style_id::ColumnStyle, Layer(3), 2);
    CHECK(grid.BackColorOf(2, 3) == Layer(3));

    AnswerBackColor(grid, msg::FetchRowStyle, Layer(4));
    grid.Send(msg::SetFetchRowStyle, true);
    CHECK(grid.BackColorOf(2, 3) == Layer(4));

    grid.selectedRows = {3};
    grid.SetBackColor(style_id::SplitSelected, Layer(5));
    CHECK(grid.BackColorOf(2, 3) == Layer(5));

    grid.SetBackColor(style_id::SplitHighlightRow, Layer(6));
    grid.Send(msg::SetCurrentRow, 3);
    CHECK(grid.BackColorOf(2, 3) == Layer(6));

    AddCondition(grid, 2, "^B3", Layer(7));
    CHECK(grid.BackColorOf(2, 3) == Layer(7));

    AnswerBackColor(grid, msg::FetchCellStyle, Layer(8));
    grid.Send(msg::SetColumnFetchStyle, 2, true);
    grid.Repaint();
    CHECK(grid.BackColorOf(2, 3) == Layer(8));
}

TEST_CASE("a cell's style is asked for again when the cell turns current, and never while that is switched off") {
    PaintFixture grid;
    grid.Send(msg::SetColumnFetchStyle, 2, true);
    grid.Repaint();
    std::vector<std::pair<int, int>> asked;
    grid.owner.On(msg::FetchCellStyle,
                  [&](GridFixture&, FetchStyleRequest& fetch) { asked.emplace_back(fetch.row, fetch.condition); });
    grid.Send(msg::SetCurrentColumn, 2);
    grid.Repaint();
    CHECK(asked == std::vector{std::pair{1, cell_condition::CurrentCell | cell_condition::HighlightedRow}});

    asked.clear();
    grid.ChangeView([](ViewOptions& view) { view.fetchCellStyles = false; });
    grid.Send(msg::RefreshAll);
    grid.Pump();
    CHECK(asked.empty());
}

TEST_CASE("the style of a cell out of view is composed on request, with one row request for all its cells") {
    PaintFixture grid;
    grid.Send(msg::SetFetchRowStyle, true);
    AnswerBackColor(grid, msg::FetchRowStyleByBookmark, Layer(1));
    AddCondition(grid, 2, "^yes", Layer(2));

    CellStyleRequest request;
    request.text = "yes";
    for (const int position : {1, 2}) {
        request.position = position;
        REQUIRE(grid.Send(msg::QueryCellStyle, request) == Status::Ok);
        CHECK(request.cellStyle.backColor == Layer(position));
        CHECK(request.cellStyle.alignment == CellAlignment::Left);
    }
    CHECK(grid.calls.Count(msg::FetchRowStyleByBookmark) == 1);

    request.splitIndex = 1;
    CHECK(grid.Send(msg::QueryCellStyle, request) == Status::Failed);
    request.splitIndex = 0;
    request.position = 5;
    CHECK(grid.Send(msg::QueryCellStyle, request) == Status::Failed);
}

TEST_CASE("the outline answers for the row that is asked about, and passes on every toggle") {
    static int questions;
    PaintFixture grid{{.rows = 100}};
    grid.Send(msg::SetColumnGroupLevel, 1, 1);
    grid.Send(msg::SetColumnGroupLevel, 2, 2);
    grid.Send(msg::SetGroupOutlineCallback, [](HWND, int row, int, OutlineOperation, const CellText&) {
        ++questions;
        return static_cast<int>(row == 1 ? outline::Shown | outline::HasChildren : 0);
    });
    GroupOutline& groups = grid.Engine().CurrentSplit().Outline();
    const auto ask = [&](int row, OutlineOperation operation) { return groups.CallGroupOutline(row, 1, 1, operation); };

    CHECK(ask(1, OutlineOperation::GetFlags) == (outline::Shown | outline::HasChildren | outline::ExpandGlyph));
    grid.Send(msg::SetTopRow, 2);
    CHECK(ask(2, OutlineOperation::GetFlags) == outline::Blank);
    questions = 0;
    ask(2, OutlineOperation::GetFlags);
    CHECK(questions == 0);
    ask(2, OutlineOperation::Toggle);
    ask(2, OutlineOperation::Toggle);
    CHECK(questions == 2);
}

TEST_CASE("a refreshed row is asked about its place in the outline again") {
    static unsigned answer;
    answer = outline::Shown | outline::HasChildren;
    PaintFixture grid{{.rows = 100}};
    grid.Send(msg::SetColumnGroupLevel, 1, 1);
    grid.Send(msg::SetColumnGroupLevel, 2, 2);
    grid.Send(msg::SetGroupOutlineCallback,
              [](HWND, int, int, OutlineOperation, const CellText&) { return static_cast<int>(answer); });
    GroupOutline& groups = grid.Engine().CurrentSplit().Outline();
    const auto ask = [&] { return groups.CallGroupOutline(1, 1, 1, OutlineOperation::GetFlags); };
    CHECK((ask() & outline::ExpandGlyph) != 0);
    // The owner opened the group by a road of its own, and says so for that row alone.
    answer |= outline::Expanded;
    REQUIRE(grid.Send(msg::RefreshRow, 1) == Status::Ok);
    CHECK((ask() & outline::CollapseGlyph) != 0);
}

TEST_CASE("the owner's style of a row or cell is asked for once, though nothing else of it is kept") {
    for (const bool rows : {false, true}) {
        CAPTURE(rows);
        PaintFixture grid;
        const auto request = rows ? msg::FetchRowStyle : msg::FetchCellStyle;
        if (rows) {
            // Without bookmarks, the row cache holds nothing but the styles.
            grid.Send(msg::SetBookmarkCallback, nullptr);
            grid.Send(msg::SetFetchRowStyle, true);
            grid.Send(msg::RefreshAll);
        } else {
            // Empty cells below the last value leave the column cache short.
            for (int row = 4; row <= 20; ++row) grid.cells[{2, row}] = CellText{};
            grid.Send(msg::SetColumnFetchStyle, 2, true);
            grid.Send(msg::RefreshColumn, 2);
        }
        AnswerBackColor(grid, request, Layer(1));
        grid.Repaint();
        CHECK(grid.BackColorOf(2, 8) == Layer(1));
        grid.calls.clear();
        grid.Repaint();
        CHECK(grid.calls.Count(request) == 0);
        CHECK(grid.BackColorOf(2, 8) == Layer(1));
    }
}
