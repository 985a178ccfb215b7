/*
 * Drives the splits of a list control through late-bound paths such as "Splits(0).Size" and checks
 * what they answer. Put, Get and Call stand where success is expected, while TryPut, TryGet and
 * TryCall hand back an outcome whose error number is compared. Splits and columns are counted from
 * zero throughout. A ScriptObject taken from the fixture stays tied to its split, so one can be
 * held across a change to the collection and asked again afterwards.
 */
#include <doctest.h>

#include <cmath>
#include <limits>

#include "framework/automation/coercion.h"

#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("Split: moving either end of the column selection selects what lies between") {
    ListFixture list;
    list.Bind(3);
    for (int added = 0; added < 4; ++added) list.Call("Columns.Add", {0});
    const ScriptObject split = list.Object("Splits(0)");
    // With nothing selected yet, setting one end brings the other along, so both read 3.
    split.Put("SelEndCol", 3);
    CHECK(split.Get("SelStartCol") == 3);
    CHECK(split.Get("SelEndCol") == 3);
    // The new start lies past the end, so the ends trade places: 5 against 3 becomes the range 3
    // to 5.
    split.Put("SelStartCol", 5);
    CHECK(split.Get("SelStartCol") == 3);
    CHECK(split.Get("SelEndCol") == 5);
    // The count is one more than the last column index, which makes it the first number out of
    // range.
    CHECK(split.TryPut("SelStartCol", list.Get("Columns.Count")).Error() == 6145);
    split.Call("ClearSelCols");
    CHECK(split.Get("SelStartCol") == -1);
}

TEST_CASE("Split: its settings read back, and wrong ones are refused") {
    ListFixture list;
    list.Bind(3);
    list.Call("Splits.Add", {1});
    const ScriptObject split = list.Object("Splits(1)");
    CHECK(split.Get("Index") == 1);
    // 255 characters is the longest caption that is taken; one more is refused.
    split.Put("Caption", std::string(255, 's'));
    CHECK(split.Get("Caption") == std::string(255, 's'));
    CHECK(split.TryPut("Caption", std::string(256, 's')).Error() == 6164);
    for (const int divider : {0, 1, 2, 3, 4, 5, 6, 7}) {
        split.Put("DividerStyle", divider);
        CHECK(split.Get("DividerStyle") == divider);
    }
    // A layout can give a split the thick divider, which has no constant: the split answers its kind.
    const WindowTarget grid(list.Window());
    // The divider message acts on the addressed split, counted from one here, so 2 means
    // Splits(1). The answer is the split addressed before, which is sent back afterwards so that
    // the control is left as it was.
    const int current = grid.Send(msg::AddressSplit, 2);
    grid.Send(msg::SetSplitDividerStyle, DividerStyle::Thick);
    grid.Send(msg::AddressSplit, current);
    // The loop above ended with 7, so a 6 can only come from the thick style just sent.
    CHECK(split.Get("DividerStyle") == 6);
    const Outcome bars = split.TryPut("ScrollBars", 5);
    CHECK(bars.Error() == 6152);
    CHECK(bars.description == "Invalid setting for ScrollBars property");
    split.Put("ScrollBars", vnlAutomatic);
    CHECK(split.Get("ScrollBars") == vnlAutomatic);
}

TEST_CASE("Split: its size mode needs another split, and its run-time members wait for the program to run") {
    ListFixture list;
    list.Bind(3);
    // A lone split has no size mode to choose; the same put succeeds once a second split exists.
    CHECK(list.TryPut("Splits(0).SizeMode", vnlExact).Error() == 6261);
    list.Call("Splits.Add", {0});
    list.Put("Splits(0).SizeMode", vnlExact);
    list.Put("Splits(0).Size", 1500);
    const double size = list.Get("Splits(0).Size").Number();
    CHECK(size == doctest::Approx(1500).epsilon(0.02));
    CHECK(list.TryPut("Splits(0).LeftCol", 9).Error() == 6145);

    // The size is a Variant, a share, a count of columns or a width by its mode: none is negative or no number.
    constexpr long InvalidValue = 380;
    for (const SplitSizeModeConstants mode : {vnlExact, vnlScalable}) {
        list.Put("Splits(0).SizeMode", mode);
        list.Put("Splits(0).Size", 2);
        // The size is read back instead of assumed to be 2, so that the later comparison holds in
        // either mode.
        const Value kept = list.Get("Splits(0).Size");
        // 1e308 is finite and still counts as an overflow, whereas -1 is a usable number with a
        // wrong value and gets the other error.
        const std::pair<Variant, long> refused[] = {{std::numeric_limits<double>::quiet_NaN(), DISP_E_OVERFLOW},
                                                    {HUGE_VAL, DISP_E_OVERFLOW},
                                                    {1e308, DISP_E_OVERFLOW},
                                                    {-1, InvalidValue}};
        for (const auto& [value, error] : refused) {
            CAPTURE(mode);
            CAPTURE(DoubleOf(value));
            CHECK(list.TryPut("Splits(0).Size", value).Error() == error);
            CHECK(list.Get("Splits(0).Size") == kept);
        }
    }

    ListFixture designed{{.designMode = true}};
    for (const char* member : {"CurrentCellVisible", "FirstRow", "LeftCol", "SelStartCol", "SelEndCol"}) {
        CAPTURE(member);
        CHECK(designed.TryGet(std::string("Splits(0).") + member).Error() == 394);
    }
    // The error for writing depends on the member at design time: LeftCol answers 394 as it does
    // for reading, SelStartCol answers 383.
    CHECK(designed.TryPut("Splits(0).LeftCol", 0).Error() == 394);
    CHECK(designed.TryPut("Splits(0).SelStartCol", 0).Error() == 383);
}

TEST_CASE("Split: CurrentCellVisible scrolls the current cell into view, whatever it is given") {
    ListFixture list;
    list.Bind(50);
    // The small window lets two pages of scrolling carry row 0 out of view.
    list.Move({0, 0, 250, 150});
    list.Put("Row", 0);
    list.Put("Col", 3);
    list.Put("Splits(0).LeftCol", 0);
    list.ScrollVertically(SB_PAGEDOWN);
    list.ScrollVertically(SB_PAGEDOWN);
    // Without this the last check could pass with no scrolling done at all.
    REQUIRE(list.Get("Splits(0).CurrentCellVisible") == false);
    list.Put("Splits(0).CurrentCellVisible", false);
    list.Settle();
    CHECK(list.Get("Splits(0).CurrentCellVisible") == true);
}

TEST_CASE("Splits: assigning one split to another copies its settings and how it shows its columns") {
    ListFixture list;
    list.Bind(3);
    list.Call("Splits.Add", {1});
    const ScriptObject source = list.Object("Splits(1)");
    source.Put("Caption", "copied");
    source.Put("AllowColMove", true);
    source.Put("Columns(2).Visible", false);
    source.Put("Columns(1).Width", 3000);
    source.Put("Style", "Heading");

    list.Put("Splits.Item(0)", source.Dispatch());
    const ScriptObject target = list.Object("Splits(0)");
    CHECK(target.Get("Caption") == "copied");
    CHECK(target.Get("AllowColMove") == true);
    CHECK(target.Get("Columns(2).Visible") == false);
    // The width is compared with what the source answers, not with the 3000 that was put.
    CHECK(target.Get("Columns(1).Width") == source.Get("Columns(1).Width"));
    CHECK(list.Get("Splits.Count") == 2);
    CHECK(list.TryPut("Splits.Item(0)", 1).Error() == DISP_E_TYPEMISMATCH);
}

TEST_CASE("Splits: a split that is gone is refused, and the last one stays") {
    ListFixture list;
    list.Bind(3);
    list.Call("Splits.Add", {0});
    const ScriptObject second = list.Object("Splits(1)");
    second.Put("Caption", "second");
    list.Call("Splits.Remove", {1});
    CHECK(list.Get("Splits.Count") == 1);
    // The object outlives its split: reads, writes, calls and paths that lead through it all give
    // the same error.
    CHECK(second.TryGet("Caption").Error() == 6244);
    CHECK(second.TryPut("Caption", "changed").Error() == 6244);
    CHECK(second.TryCall("ClearSelCols").Error() == 6244);
    CHECK(second.TryGet("Columns(0).Width").Error() == 6244);
    // The refused write did not land on the split that remains.
    CHECK(list.Get("Splits(0).Caption") == "");

    CHECK(list.TryGet("Splits", {1}).Error() == 6244);
    // A new split may go in at an index up to the count, so with one split 1 would do and 2 is too
    // far.
    CHECK(list.TryCall("Splits.Add", {2}).Error() == 6244);
    CHECK(list.TryCall("Splits.Remove", {0}).Error() == 6279);
}

}  // namespace
}  // namespace vtl::test
