#include <doctest.h>

#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("the owner may replace or drop a typed character") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    bool passesOn = false;
    LRESULT replacement = 'B';
    const UINT keyPress = RegisterWindowMessageA(msg::KeyPressName);
    grid.owner.OnRaw(keyPress, [&](GridFixture& self, WPARAM wParam, LPARAM lParam) {
        if (passesOn) GridWindowProc(self.Window(), keyPress, wParam, lParam);
        return replacement;
    });

    grid.Type("a");
    passesOn = true;
    replacement = 0;
    grid.Type("a");
    CHECK(grid.calls.Count(msg::MayEdit) == 0);
    replacement = 'B';
    grid.Type("a");
    CHECK(grid.Send(msg::GetCellString, 0) == "B");
}

TEST_CASE("Escape outside an edit is reported") {
    GridFixture grid;
    grid.Key(VK_ESCAPE);
    CHECK(grid.calls.Last(msg::EditEnded).a == static_cast<LPARAM>(EditResult::EscapeOutsideEdit));
}

TEST_CASE("the space bar clicks a push-button cell") {
    GridFixture grid;
    grid.Key(VK_SPACE);
    grid.Send(msg::SetColumnButtonText, 1, true);
    grid.Key(VK_SPACE);
    CHECK(grid.calls.Count(Notification::CellButtonClicked) == 1);
}

TEST_CASE("a split reports the focus, or hands it back when it takes none") {
    GridFixture grid;
    SetFocus(grid.Host());
    SetFocus(grid.Window());
    CHECK(grid.calls.Only(OwnerCall::Kind::Notification) ==
          OwnerCalls{Notification::FocusLost, Notification::FocusGained});

    SetFocus(grid.Host());
    grid.Send(msg::SetSplitTakesFocus, false);
    SetFocus(grid.Window());
    CHECK(GetFocus() == grid.Host());
}

TEST_CASE("losing the focus stores an edited cell, but not a filter text") {
    for (const bool inFilterBar : {false, true}) {
        GridFixture grid;
        grid.Send(msg::SetEditingAllowed, true);
        grid.Send(msg::SetFilterBar, true);
        grid.Send(msg::SetFilterBarCurrent, inFilterBar);
        grid.Send(msg::SetEditorText, "typed");
        REQUIRE(grid.Send(msg::IsEditing));
        grid.Deliver(WM_KILLFOCUS, 0, 0);
        CHECK(grid.cells.contains({1, 1}) == !inFilterBar);
    }
}

}  // namespace
}  // namespace vtl::test
