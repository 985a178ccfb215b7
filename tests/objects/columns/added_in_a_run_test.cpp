#include <doctest.h>

#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/enumerations.h"
#include "support/container/saved_state.h"
#include "support/controls/list_fixture.h"
#include "support/controls/served_rows.h"

// Columns and splits added one after another are laid out once, when something first depends on the layout. What a
// program sees must not tell: the same events, and right after the run the same places and scroll bars as when each
// addition is laid out at once.

namespace vtl::test {
namespace {

constexpr int AddedColumns = 40;
constexpr int AddedSplits = 3;

/// A hit test lays out at once whatever is still to be laid out.
void LayOutNow(const ListFixture& list) { WindowTarget(list.Window()).Send(msg::PointAt, {}, POINT{1, 1}); }

void AddInARun(const ListFixture& list, bool layOutEach) {
    for (int added = 0; added < AddedColumns; ++added) {
        const ScriptObject column = list.Object("Columns.Add", {list.Get("Columns.Count")});
        column.Put("Visible", true);
        column.Put("Caption", "Added " + std::to_string(added));
        if (layOutEach) LayOutNow(list);
    }
    for (int added = 0; added < AddedSplits; ++added) {
        list.Call("Splits.Add", {0});
        if (layOutEach) LayOutNow(list);
    }
}

/// What a program can read of the layout, in one text: every split's first column and some columns' left edges,
/// and the current split's scroll bars.
std::string Layout(const ListFixture& list) {
    std::string layout;
    const ScrollBarInfo bars = WindowTarget(list.Window()).Send(msg::GetScrollBarInfo);
    for (const HWND bar : {bars.horizontal, bars.vertical}) {
        SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_ALL};
        const bool shown = bar && IsWindowVisible(bar) && GetScrollInfo(bar, SB_CTL, &info);
        layout += shown ? "bar " + std::to_string(info.nMin) + ".." + std::to_string(info.nMax) + " page " +
                              std::to_string(info.nPage) + " at " + std::to_string(info.nPos) + "; "
                        : "no bar; ";
    }
    for (int split = 0; split < list.Get("Splits.Count").Int(); ++split) {
        const std::string name = "Splits(" + std::to_string(split) + ")";
        layout += name + " lefts";
        for (const int column : {0, 1, 5, AddedColumns}) {
            layout += " " + list.Get(name + ".Columns(" + std::to_string(column) + ").Left").Text();
        }
        layout += ", left column " + list.Get(name + ".LeftCol").Text() + "; ";
    }
    return layout + "visible columns " + list.Get("VisibleCols").Text();
}

TEST_CASE("Columns and splits added in a run: the same events, and the layout right after as if laid out each time") {
    for (const int rows : {0, 3}) {
        CAPTURE(rows);
        ListFixture run, stepwise;
        for (ListFixture* list : {&run, &stepwise}) {
            list->Put("DefColWidth", 900);
            if (rows > 0) list->Bind(rows);
            list->events.Clear();
        }
        AddInARun(run, false);
        AddInARun(stepwise, true);
        CHECK(run.events.Sequence() == stepwise.events.Sequence());

        const std::string laidOut = Layout(stepwise);
        CHECK(Layout(run) == laidOut);
        CHECK(laidOut.starts_with("bar "));
        run.Settle();
        stepwise.Settle();
        CHECK(Layout(run) == Layout(stepwise));
        CHECK(run.events.Sequence() == stepwise.events.Sequence());
    }
}

/// What the hit tests answer across the list, in container units, of 15 twips a pixel.
std::string HitTests(const ListFixture& list) {
    std::string answers = "columns";
    for (int x = 10; x < 700; x += 45) answers += " " + list.Call("ColContaining", {x * 15}).Text();
    answers += "; rows";
    for (int y = 5; y < 200; y += 12) answers += " " + list.Call("RowContaining", {y * 15}).Text();
    answers += "; splits";
    for (int x = 10; x < 700; x += 45) answers += " " + list.Call("SplitContaining", {x * 15, 600}).Text();
    return answers;
}

TEST_CASE(
    "Columns and splits added in a run: hit tests and a save right after the run give what they give after the "
    "paint") {
    ListFixture list;
    list.Put("DefColWidth", 900);
    list.Bind(20);
    const std::string before = HitTests(list);
    for (int added = 0; added < 6; ++added)
        list.Object("Columns.Add", {list.Get("Columns.Count")}).Put("Visible", true);
    const std::string columnsAdded = HitTests(list);
    CHECK(columnsAdded != before);
    list.Settle();
    CHECK(columnsAdded == HitTests(list));

    for (int added = 0; added < 2; ++added) list.Call("Splits.Add", {0});
    const std::string splitsAdded = HitTests(list);
    CHECK(splitsAdded != columnsAdded);
    list.Settle();
    CHECK(splitsAdded == HitTests(list));

    for (int added = 0; added < 6; ++added)
        list.Object("Columns.Add", {list.Get("Columns.Count")}).Put("Visible", true);
    list.Call("Splits.Add", {1});
    const Bytes saved = SaveToBytes(list.Unknown());
    list.Settle();
    CHECK(saved == SaveToBytes(list.Unknown()));
}

TEST_CASE("Columns added and removed in a run in the unbound mode: the rows are read again once, at the same place") {
    constexpr int Rows = 40;
    RegisterCompanions();
    ListFixture list;
    list.Put("Columns(0).DataField", "Name");
    list.Put("Columns(1).DataField", "Code");
    list.Call("HoldFields");
    ServeRowsByEvents(list.events, [] { return Rows; });
    list.Put("ApproxCount", Rows);
    list.Put("DataMode", vnlUnbound);
    list.Settle();
    const Value fifth = list.Call("RowBookmark", {4});
    list.Put("FirstRow", fifth);
    list.Click(list.Cell(2, 1));
    const Value bookmark = list.Get("Bookmark");
    CHECK(bookmark == "#7");

    // Each changes the columns in a run of `count` calls, and answers how many reads of rows followed.
    const auto reads = [&](int count, auto change) {
        list.events.Clear();
        for (int call = 0; call < count; ++call) change();
        list.Settle();
        CHECK(list.Get("Bookmark") == bookmark);
        CHECK(list.Get("Col") == 1);
        CHECK(list.Get("FirstRow") == fifth);
        return list.events.Named("UnboundReadData").size();
    };
    const auto add = [&] { list.Object("Columns.Add", {list.Get("Columns.Count")}).Put("Visible", true); };
    const size_t once = reads(1, add);
    CHECK(once > 0);
    // Reading them again after each would read five times as many.
    CHECK(reads(5, add) < 2 * once);
    CHECK(list.Get("Columns.Count") == 8);
    CHECK(list.CellText(2, 7) == "C7");

    // A column taken out of view has the grid read rows in the middle of the run, which rebinds there.
    static_cast<void>(reads(3, [&] { list.Call("Columns.Remove", {list.Get("Columns.Count").Int() - 1}); }));
    CHECK(list.Get("Columns.Count") == 5);
    CHECK(list.CellText(2, 4) == "C7");
}

}  // namespace
}  // namespace vtl::test
