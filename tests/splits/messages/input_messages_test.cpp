/*
 * Sends the grid window characters, keys, focus changes and editor messages, then checks what the
 * cell holds and what the owner was told. Each case starts from a fresh GridFixture, so nothing
 * carries over between cases. The input goes in through Type, Key, Send or Deliver, or through a
 * raw SendMessageA or SetFocus. The outcome is read back with query messages, from the fixture's
 * cells or from its record of owner calls. Cases that need an editor allow editing first.
 */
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
    // The handler captures by reference, so assigning passesOn or replacement later changes its
    // answer without registering it again. Windows gives one number per registered name, so this
    // is the number any other user of the name gets.
    grid.owner.OnRaw(keyPress, [&](GridFixture& self, WPARAM wParam, LPARAM lParam) {
        if (passesOn) GridWindowProc(self.Window(), keyPress, wParam, lParam);
        return replacement;
    });

    grid.Type("a");
    passesOn = true;
    replacement = 0;
    grid.Type("a");
    // The count covers both keystrokes above: an answer of 'B' without passing the message on, and
    // passing it on with an answer of 0. Neither gets as far as asking to edit. Only doing both
    // types the 'B'.
    CHECK(grid.calls.Count(msg::MayEdit) == 0);
    replacement = 'B';
    grid.Type("a");
    CHECK(grid.Send(msg::GetCellString, 0) == "B");
}

TEST_CASE("a character that no code page has is not typed, even when the owner answers with it") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    LRESULT replacement = 0;
    const UINT keyPress = RegisterWindowMessageA(msg::KeyPressName);
    grid.owner.OnRaw(keyPress, [&](GridFixture& self, WPARAM wParam, LPARAM lParam) {
        GridWindowProc(self.Window(), keyPress, wParam, lParam);
        return replacement;
    });
    // Bits above the two bytes, and a lead byte with a NUL trail byte.
    for (const LRESULT character : std::initializer_list<LRESULT>{0x10009, 0x1001B, 0x0100, 0x1B00, -1}) {
        CAPTURE(character);
        // Cut down to a byte, 0x10009 would be 9, a tab, and 0x1001B would be 0x1B, Escape. So the
        // checks also make sure that no edit was ended, besides none being begun.
        replacement = character;
        grid.Type("a");
        CHECK(grid.calls.Count(msg::MayEdit) == 0);
        CHECK_FALSE(grid.Send(msg::IsEditing));
        CHECK(grid.calls.Count(msg::EditEnded) == 0);
    }
    // A single byte above 0x7F is still a character, so the refusals above must not spread to it.
    replacement = 0xE9;
    grid.Type("a");
    CHECK(grid.Send(msg::GetCellString, 0) == "\xE9");
}

TEST_CASE("an outside window sets the editor's text in the message's own form") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    // A null text pointer must not open the editor. The calls below pass a plain char pointer in
    // lParam, and the second text replaces the first.
    SendMessageA(grid.Window(), msg::SetEditorText.number, 0, 0);
    CHECK_FALSE(grid.Send(msg::IsEditing));
    SendMessageA(grid.Window(), msg::SetEditorText.number, 0, reinterpret_cast<LPARAM>("hello"));
    CHECK(grid.Send(msg::GetCellString, 0) == "hello");
    SendMessageA(grid.Window(), msg::SetEditorTextAndSelection.number, static_cast<WPARAM>(SelectionMode::All),
                 reinterpret_cast<LPARAM>("other"));
    CHECK(grid.Send(msg::GetCellString, 0) == "other");
}

TEST_CASE("Escape outside an edit is reported") {
    GridFixture grid;
    grid.Key(VK_ESCAPE);
    CHECK(grid.calls.Last(msg::EditEnded).a == static_cast<LPARAM>(EditResult::EscapeOutsideEdit));
}

TEST_CASE("the space bar clicks a push-button cell") {
    GridFixture grid;
    // Pressed before the column has button text, so it must not count: the total at the end is 1,
    // not 2.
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
    // A split that does not hold the current cell takes no focus, so the host, which had it
    // before, must have it again after the call.
    grid.Send(msg::SetSplitHoldsCurrentCell, false);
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
        // Delivered straight to the window with a wParam of 0, so no window is named as the one
        // that gains the focus. The cell at column 1, row 1 has an entry afterwards only if the
        // text was meant for it.
        grid.Deliver(WM_KILLFOCUS, 0, 0);
        CHECK(grid.cells.contains({1, 1}) == !inFilterBar);
    }
}

TEST_CASE("the focus and key questions tell the split's own windows from others") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    const HWND other = grid.Host();
    // With no editor open there is nothing to forward the key to, and the answer is -1.
    CHECK(grid.Send(msg::ForwardKeyDown, VK_HOME, 0) == -1);
    CHECK(grid.Send(msg::CanTakeFocusFrom, other));
    CHECK(grid.Send(msg::IsForeignWindow, nullptr));

    grid.Send(msg::SetEditorText, "typed");
    const HWND editor = grid.Send(msg::GetEditorWindow);
    REQUIRE(editor);
    grid.Send(msg::ForwardKeyDown, VK_HOME, 0);
    // Starts at a value other than the expected 0, so the check passes only if EM_GETSEL really
    // wrote the caret's position after Home.
    DWORD start = 1;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    CHECK(start == 0);
    CHECK_FALSE(grid.Send(msg::CanTakeFocusFrom, editor));
    CHECK_FALSE(grid.Send(msg::IsForeignWindow, editor));
    CHECK(grid.Send(msg::IsForeignWindow, other));

    grid.Send(msg::SetSplitHoldsCurrentCell, false);
    CHECK_FALSE(grid.Send(msg::CanTakeFocusFrom, other));
    CHECK(grid.Send(msg::CanTakeFocusFrom, nullptr));
}

TEST_CASE("a radio-button column holds the cell's text as its pending value") {
    GridFixture grid;
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetValueItemFlags, 1, {static_cast<std::uint32_t>(ValuePresentation::RadioButtons)});
    // With radio buttons, being modified is what makes the edit active, without IsEditing becoming
    // true. Clearing the flag therefore ends the edit, whereas an open text editor, as below,
    // stays active when its flag is cleared.
    grid.Send(msg::SetEditModified, true);
    CHECK(grid.Send(msg::IsEditModified));
    CHECK(grid.Send(msg::IsEditActive));
    CHECK_FALSE(grid.Send(msg::IsEditing));
    grid.Send(msg::SetEditModified, false);
    CHECK_FALSE(grid.Send(msg::IsEditActive));

    grid.Send(msg::SetValueItemFlags, 1, {});
    grid.Send(msg::SetEditorText, "typed");
    grid.Send(msg::SetEditModified, false);
    CHECK_FALSE(grid.Send(msg::IsEditModified));
    CHECK(grid.Send(msg::IsEditActive));
}

TEST_CASE("a column is fitted only while it is shown in view, and the message makes no column") {
    GridFixture grid;
    // Sent to every split, the message would answer 0.
    grid.Send(msg::SetBroadcast, false);
    grid.Send(msg::SetColumnVisible, 2, false);
    for (const int column : {0, 2, 99}) CHECK(grid.Send(msg::AutoSizeColumn, column) == Status::Refused);
    // Still 4, so asking for column 99 did not add the columns up to it.
    CHECK(grid.Send(msg::GetColumnCount) == 4);
    CHECK(grid.Send(msg::AutoSizeColumn, 1) == Status::Ok);
    CHECK(grid.Send(msg::GetColumnWidthPixels, 1) < 80);
}

}  // namespace
}  // namespace vtl::test
