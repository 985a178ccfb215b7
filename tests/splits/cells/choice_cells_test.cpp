#include "splits/cells/choice_cells.h"

#include <doctest.h>

#include "grid/window/grid.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/paint/paint_fixture.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

struct ChoiceFixture : PaintFixture {
    ChoiceFixture(ValuePresentation presentation, const char* value, std::initializer_list<const char*> items = {}) {
        Send(msg::SetEditingAllowed, true);
        SetTexts(1, {value});
        Present(1, presentation, items);
        Pump();
        calls.clear();
    }

    std::string Stored() { return cells[{1, 1}].GetText(); }
    std::string Shown() { return Engine().CurrentSplit().Values().GetCellDisplayText(1, 1).GetText(); }
};

}  // namespace

TEST_CASE("a check box is unchecked for 0, false and nothing") {
    for (const char* text : {"0", "FALSE", ""}) CHECK_FALSE(IsCheckedValue(CellText::FromText(text)));
    for (const char* text : {"-1", "no", "00"}) CHECK(IsCheckedValue(CellText::FromText(text)));
    CHECK_FALSE(IsCheckedValue({}));
}

TEST_CASE("keys set a check box, each as a whole edit") {
    ChoiceFixture grid{ValuePresentation::CheckBox, "-1"};
    grid.Type(" ");
    CHECK(grid.calls.Only({msg::EditBegan, Notification::EditTextChanged, Callback::Store, msg::EditEnded}) ==
          OwnerCalls{msg::EditBegan, Notification::EditTextChanged, Callback::Store, msg::EditEnded});
    CHECK(grid.calls.Last(msg::EditEnded).a == static_cast<int>(EditResult::Stored));
    CHECK(grid.Stored() == "0");

    for (const auto& [key, stored] : {std::pair{"x", "0"}, {"T", "-1"}, {"t", "-1"}, {"n", "0"}, {" ", "-1"}}) {
        grid.Type(key);
        CHECK(grid.Stored() == stored);
    }
}

TEST_CASE("a choice that the owner refuses is not shown; a refused store still ends the edit, a refused check not") {
    for (const ValuePresentation presentation : {ValuePresentation::CheckBox, ValuePresentation::RadioButtons}) {
        for (const bool refusedByCheck : {true, false}) {
            CAPTURE(static_cast<int>(presentation));
            CAPTURE(refusedByCheck);
            ChoiceFixture grid{presentation, "-1", {"-1", "other"}};
            (refusedByCheck ? grid.acceptChecks : grid.acceptStores) = false;
            grid.Type(" ");
            CHECK(grid.calls.Count(msg::EditBegan) == 1);
            if (refusedByCheck) {
                CHECK(grid.calls.Count(msg::EditEnded) == 0);
            } else {
                REQUIRE(grid.calls.Count(msg::EditEnded) == 1);
                CHECK(grid.calls.Last(msg::EditEnded).a == static_cast<int>(EditResult::Stored));
            }
            CHECK(grid.Shown() == "-1");
        }
    }
}

TEST_CASE("space steps through radio buttons and a letter picks one") {
    ChoiceFixture grid{ValuePresentation::RadioButtons, "other", {"apple", "Berry", "banana"}};
    for (const auto& [key, stored] :
         {std::pair{" ", "apple"}, {"b", "Berry"}, {"z", "Berry"}, {" ", "banana"}, {" ", "apple"}}) {
        grid.Type(key);
        CHECK(grid.Stored() == stored);
    }

    grid.Send(msg::ClearValueItems, 1);
    grid.calls.clear();
    grid.Type(" ");
    CHECK(grid.calls.Count(Callback::Store) == 0);
}

TEST_CASE("a column that stops showing check boxes or radio buttons lets go of their painter") {
    for (const ValuePresentation presentation : {ValuePresentation::CheckBox, ValuePresentation::RadioButtons}) {
        CAPTURE(static_cast<int>(presentation));
        ChoiceFixture grid{presentation, "apple", {"apple", "berry"}};
        SplitColumnList& columns = grid.Engine().CurrentSplit().Columns();
        const auto painter = [&]() -> std::weak_ptr<void> {
            if (presentation == ValuePresentation::CheckBox) return columns.GetCheckBoxHelper(1);
            return columns.GetValueItemLayout(1);
        };
        const std::weak_ptr<void> used = painter();
        REQUIRE_FALSE(used.expired());

        grid.Send(msg::SetValueItemFlags, 1, {static_cast<std::uint32_t>(ValuePresentation::Normal)});
        CHECK(used.expired());
        CHECK(painter().expired());
    }
}
