/*
 * Follows an edit from its first key to its ending, mainly in column 1 of row 1. Typing opens an
 * editor, and a commit passes the CommitEdit event, the check and the store in that order; a
 * refusal by one of them keeps the editor and its text. An opened editor goes with its edit, while
 * a resident one is there before the edit and stays after it. The fixture records the owner's
 * calls and the endings, and some changes to the grid reach the editor only when Pump has run the
 * waiting messages. Later tests cover the editor's size, the filter bar, and owners that remove
 * things in the middle of a call.
 */
#include "framework/win32/global_memory.h"
#include "grid/style/built_in_styles.h"
#include "splits/editors/editing_fixture.h"

namespace vtl::test {
namespace {

using enum EditResult;

void PutOnClipboard(HWND window, std::string_view bytes) {
    REQUIRE(OpenClipboard(window));
    EmptyClipboard();
    // CF_TEXT ends with a NUL, which takes the extra byte.
    GlobalMemory block{bytes.size() + 1};
    std::ranges::copy(bytes, GlobalView{block.Get()}.Bytes().begin());
    // The clipboard owns the memory from here on, so the block is detached and not freed by its
    // holder.
    SetClipboardData(CF_TEXT, block.Detach());
    CloseClipboard();
}

TEST_CASE_FIXTURE(EditingFixture, "typing opens an editor over the cell, and a move checks and stores its text") {
    Type("hi");
    CHECK(Text() == "hi");
    CHECK(GetFocus() == Editor());
    CHECK(Contains(CellRect(1, 1), {EditorRect().left, EditorRect().top}));
    const HWND editor = Editor();
    Key(VK_DOWN);
    // The filter below also lets the focus notifications through. As they are missing here, the
    // owner must hear nothing when the focus passes to the editor and back.
    const OwnerCalls protocol{msg::MayEdit,    msg::EditBegan,  GridEvent::CommitEdit,
                              Callback::Check, Callback::Store, msg::EditEnded};
    CHECK(calls.Only({msg::MayEdit, msg::EditBegan, GridEvent::CommitEdit, Callback::Check, Callback::Store,
                      msg::EditEnded, Notification::FocusLost, Notification::FocusGained}) == protocol);
    CHECK(Endings() == Results{Stored});
    CHECK(Cell() == "hi");
    CHECK(grid.currentRow == 2);
    CHECK_FALSE(IsWindow(editor));
    CHECK(GetFocus() == Window());
}

TEST_CASE_FIXTURE(EditingFixture, "a refused text keeps the editor, the focus and the row until it is accepted") {
    Type("x");
    // Each subcase runs the test afresh with one of the three refusals in place.
    SUBCASE("by the event") { cancelled.insert(GridEvent::CommitEdit); }
    SUBCASE("by the check") { acceptChecks = false; }
    SUBCASE("by the store") { acceptStores = false; }
    Key(VK_DOWN);
    CHECK(Text() == "x");
    CHECK(GetFocus() == Editor());
    CHECK(grid.currentRow == 1);
    // The same editor and text must commit once nothing refuses them, so a refusal may leave no
    // state behind that blocks the next attempt.
    cancelled.clear();
    acceptChecks = acceptStores = true;
    Key(VK_RETURN);
    CHECK(Endings() == Results{Refused, Stored});
    CHECK(Cell() == "x");
}

TEST_CASE_FIXTURE(EditingFixture, "an edit that is unchanged, restored or cancelled stores nothing") {
    split.Editing().BeginEdit(true);
    CHECK(Text() == "A1");
    CHECK(Send(msg::CommitEdit));
    CHECK_FALSE(Editor());

    Type("x");
    // The owner clears the modified mark while it is being asked to check. The commit must look at
    // the mark again after the call, and it ends as unchanged with nothing stored.
    During(Callback::Check, [&] { Send(msg::SetEditModified, false); });
    CHECK(Send(msg::CommitEdit));
    CHECK_FALSE(Editor());

    Type("y");
    Destination during;
    // The destination is copied inside the call, since the test is about what the owner can read
    // at that moment.
    During(msg::EditEnded, [&] { during = grid.destination; });
    Key(VK_ESCAPE);
    CHECK((during.valid && during.row == 1 && during.column == 1));
    CHECK(calls.Count(Callback::Store) == 0);

    Type("z");
    CHECK(Send(msg::CommitEdit));
    CHECK(Endings() == Results{Unchanged, Unchanged, Cancelled, Stored});
}

TEST_CASE_FIXTURE(EditingFixture, "value-item flags end an edit when they change, and only then") {
    Type("ab");
    const ValueItemFlags flags = Send(msg::GetValueItemFlags, 1);
    Send(msg::SetValueItemFlags, 1, flags);
    CHECK(Text() == "ab");
    CHECK(GetFocus() == Editor());

    // The exclusive or flips one flag, so the new flags differ from the old whatever they were.
    Send(msg::SetValueItemFlags, 1, ValueItemFlags{flags.bits ^ ValueItemFlags::Validate});
    CHECK_FALSE(Editor());
}

TEST_CASE_FIXTURE(EditingFixture, "a cell that may not be edited opens no editor") {
    SUBCASE("grid") { Send(msg::SetEditingAllowed, false); }
    SUBCASE("split") { split.options.allowEditing = false; }
    SUBCASE("locked") { Send(msg::SetColumnStyleWord, 1, column_style::Locked); }
    SUBCASE("out of view") { Send(msg::SetTopRow, 3); }
    // Setting the editor's text opens an editor where editing is allowed, so each of the four
    // reasons must stop it by itself.
    Send(msg::SetEditorText, "x");
    CHECK_FALSE(Editor());
    CHECK(calls.Count(msg::EditBegan) == 0);
}

TEST_CASE_FIXTURE(EditingFixture, "the owner replaces or drops what is typed into an editor") {
    Type("x");
    std::string expected = "xB";
    SUBCASE("replaced") { AnswerKeysWith('B'); }
    SUBCASE("dropped") {
        AnswerKeysWith(0);
        expected = "x";
    }
    // Neither a Tab past 16 bits nor a lead byte with a NUL trail byte is a character.
    SUBCASE("past 16 bits") {
        AnswerKeysWith(0x10009);
        expected = "x";
    }
    SUBCASE("a NUL trail byte") {
        AnswerKeysWith(0x0100);
        expected = "x";
    }
    Type("a");
    Key(VK_RETURN);
    CHECK(Cell() == expected);
}

TEST_CASE_FIXTURE(EditingFixture, "overwriting replaces a character only for one that is accepted") {
    PlaceResident("abc");
    split.Editing().Editor()->PlaceCaret(1);
    std::string expected = "abc";
    // Insert switches to overwriting, and a second press switches back.
    Key(VK_INSERT);
    SUBCASE("accepted") { expected = "axc"; }
    SUBCASE("inserting") {
        Key(VK_INSERT);
        expected = "axbc";
    }
    SUBCASE("dropped") { AnswerKeysWith(0); }
    SUBCASE("refused") {
        owner.On(msg::MayEdit, [](GridFixture&, int) { return false; });
    }
    // Tab and Return are no text and must not use up a character. Only the x counts: it replaces
    // the b to give "axc", or goes in before it to give "axbc". A dropped or refused x must leave
    // the b in place.
    Type("\t\rx");
    CHECK(Text() == expected);
}

TEST_CASE_FIXTURE(EditingFixture, "composed characters go in at the caret, within the column's length") {
    constexpr WPARAM Composed = 0xC4E9;
    PlaceResident("ab");
    Send(msg::SetColumnMaxLength, 1, 6);
    split.Editing().Editor()->PlaceCaret(1);
    SendMessageA(Editor(), WM_IME_STARTCOMPOSITION, 0, 0);
    // Sent as the procedure gets it: the system would convert a character that this code page does not have.
    for (int count = 0; count < 2; ++count) EditorWindowProc(Editor(), WM_IME_CHAR, Composed, 0);
    // The literal is split because b is a hexadecimal digit and would be read as part of the
    // escape before it. Of the two characters sent only the first goes in, and only it is
    // notified.
    CHECK(Text() ==
          "a\xC4\xE9"
          "b");
    CHECK(calls.Count(msg::EditBegan) == 1);
    CHECK(calls.Count(Notification::EditTextChanged) == 1);
    CHECK(Send(msg::IsEditModified));
}

TEST_CASE_FIXTURE(EditingFixture, "cut, clear and paste begin an edit, and copy does not") {
    const std::tuple<UINT, std::string, bool> cases[] = {
        {WM_COPY, "abc", false}, {WM_CUT, "", true}, {WM_CLEAR, "", true}, {WM_PASTE, "new", true}};
    for (const auto& [message, text, edits] : cases) {
        for (const bool allowed : {false, true}) {
            Send(msg::RemoveEditor);
            PlaceResident("abc");
            // Copying and cutting overwrite the clipboard, so it is filled again for each round.
            PutOnClipboard(Window(), "new");
            Send(msg::SetColumnAutoDropDown, 1, true);
            Send(msg::SetEditingAllowed, allowed);
            SendMessageA(Editor(), message, 0, 0);
            // The whole text is selected, so cutting leaves nothing and pasting leaves just "new".
            // Where editing is not allowed, each message must leave "abc" as it was.
            CHECK(Text() == (allowed ? text : "abc"));
            CHECK(Send(msg::IsEditing) == (allowed && edits));
        }
    }
}

TEST_CASE_FIXTURE(EditingFixture, "a resident editor follows its cell, outlasts its edits and avoids pictures") {
    PlaceResident("abc");
    CHECK_FALSE(Send(msg::IsEditing));
    Key(VK_ESCAPE);
    Type("x");
    Key(VK_ESCAPE);
    // The first Escape finds no edit to cancel and is reported as such; the second cancels the
    // typing, and the editor survives both.
    CHECK(Endings() == Results{EscapeOutsideEdit, Cancelled});
    Send(msg::RevertEditor);
    CHECK(Text() == "abc");

    Key(VK_DOWN);
    Pump();
    CHECK(Text() == "A2");
    Send(msg::SetTopRow, 2);
    Pump();
    CHECK(EditorRect().top == CellRect(1, 2).top);
    Send(msg::SetTopRow, 3);
    Pump();
    // With row 3 at the top, row 2 is out of view, and its editor is hidden but not destroyed.
    CHECK_FALSE(IsWindowVisible(Editor()));

    cells[{1, 3}] = CellText{"?", 1, CellKind::Picture};
    grid.AllSplits().ForEachOtherSplitReset(nullptr);
    // Down leads to row 3, whose cell has just become a picture, so no resident editor is placed
    // there.
    Key(VK_DOWN);
    CHECK_FALSE(Editor());
}

TEST_CASE_FIXTURE(EditingFixture, "a resident editor that was read-only takes typing once its cell may be edited") {
    const auto readOnly = [this] { return (GetWindowLongA(Editor(), GWL_STYLE) & ES_READONLY) != 0; };
    PlaceResident("abc");
    SUBCASE("a right-click while editing is not allowed, then allowed on another row") {
        Send(msg::SetEditingAllowed, false);
        SendMessageA(Editor(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        REQUIRE(readOnly());
        Send(msg::SetEditingAllowed, true);
        Key(VK_DOWN);
        REQUIRE(Text() == "A2");
        CHECK_FALSE(readOnly());
    }
    SUBCASE("a right-click while editing is not allowed, then allowed on the same cell") {
        Send(msg::SetEditingAllowed, false);
        SendMessageA(Editor(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        REQUIRE(readOnly());
        // Neither a move nor a pump follows here, so the typing itself has to make the editor
        // writable again.
        Send(msg::SetEditingAllowed, true);
    }
    SUBCASE("a locked column, then unlocked on the same cell") {
        Send(msg::SetColumnStyleWord, 1, column_style::Locked);
        Pump();
        REQUIRE(readOnly());
        SendMessageA(Editor(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        Send(msg::SetColumnStyleWord, 1, 0);
        Pump();
    }
    Type("x");
    CHECK(Text() == "x");
    CHECK_FALSE(readOnly());
}

TEST_CASE_FIXTURE(EditingFixture, "an editor is read-only exactly when its cell may not be edited") {
    SUBCASE("the filter bar of a locked grid takes typing") {
        // The lock lies on the grid's normal style and so covers the rows. The filter bar must
        // still take text, and after Down has left the bar, typing in the row must open no editor.
        split.OwnerGrid().Styles().normal.SetFlag(style_mask::Locked, true);
        Send(msg::SetFilterBar, true);
        Send(msg::SetFilterBarCurrent, true);
        Type("ab");
        CHECK(Text() == "ab");
        Key(VK_DOWN);
        CHECK(Send(msg::GetColumnFilterText, 1) == "ab");
        Type("c");
        CHECK_FALSE(Editor());
        CHECK(Cell() == "(nothing)");
    }
    SUBCASE("a locked editor style does not lock the cell, nor the window over it") {
        split.Styles().editor.SetFlag(style_mask::Locked, true);
        Type("ab");
        REQUIRE(Editor());
        CHECK((GetWindowLongA(Editor(), GWL_STYLE) & ES_READONLY) == 0);
        CHECK(Text() == "ab");
    }
}

TEST_CASE_FIXTURE(EditingFixture, "a grown editor that holds a refused text moves with its cell, and stays grown") {
    Send(msg::SetCurrentCell, 2, 1);
    Send(msg::SetEditorText, "a\r\nb\r\nc");
    Type("d");
    // The three lines need more room than the cell has, which the rest of the test depends on.
    REQUIRE(split.Editing().grown);
    cancelled.insert(GridEvent::CommitEdit);
    Key(VK_DOWN);
    REQUIRE(split.Editing().commitRefused);
    const RECT before = EditorRect();
    const int cellBefore = CellRect(2, 1).left;

    // Widening column 1 by 30 pushes column 2 to the right, and the editor must move just as far
    // without shrinking back to its cell.
    Send(msg::SetColumnWidthPixels, 1, Send(msg::GetColumnWidthPixels, 1) + 30);
    Pump();
    const RECT after = EditorRect();
    REQUIRE(CellRect(2, 1).left > cellBefore);
    CHECK(after.left - before.left == CellRect(2, 1).left - cellBefore);
    CHECK(Height(after) == Height(before));
    CHECK(split.Editing().grown);
}

TEST_CASE_FIXTURE(EditingFixture, "an opened editor takes the room of its cell again when the rows change height") {
    Send(msg::SetColumnButton, 1, true);
    Send(msg::SetRowHeight, 6);
    Pump();
    Type("ab");
    const RECT small = EditorRect();
    Send(msg::SetRowHeight, 40);
    Pump();
    const RECT followed = EditorRect();
    CHECK(Text() == "ab");
    CHECK(GetFocus() == Editor());
    CHECK(Height(followed) > Height(small));

    Key(VK_RETURN);
    REQUIRE_FALSE(Editor());
    Type("c");
    // The button beside it has the new height's size by then too.
    const RECT fresh = EditorRect();
    // An editor that followed the new height must end up exactly where one opened afterwards is
    // put.
    CHECK(EqualRect(&followed, &fresh));
}

TEST_CASE_FIXTURE(EditingFixture, "an editor of edit mode 1 has a scroll bar in a cell wider than three bars") {
    const int bars = 3 * GetSystemMetrics(SM_CXVSCROLL);
    Send(msg::SetColumnEditMode, 1, EditMode::ScrollBar);
    Send(msg::SetColumnWidthPixels, 1, bars);
    // A cell's rectangle may be wider than the width set for its column. The difference is
    // measured here and taken off below, so that the cell comes out at the exact width: with bars
    // of 17 pixels, 52 shows the scroll bar and 51 does not.
    const int beyondWidth = Width(CellRect(1, 1)) - bars;
    for (const auto& [width, showsBar] : {std::pair{bars + 1, true}, {bars, false}}) {
        CAPTURE(width);
        Send(msg::SetColumnWidthPixels, 1, width - beyondWidth);
        REQUIRE(Width(CellRect(1, 1)) == width);
        Type("x");
        REQUIRE(Editor());
        CHECK(((GetWindowLongA(Editor(), GWL_STYLE) & WS_VSCROLL) != 0) == showsBar);
        Key(VK_ESCAPE);
    }
}

TEST_CASE_FIXTURE(EditingFixture, "a resident editor leaves with the current row, and comes back with it") {
    PlaceResident("abc");
    REQUIRE(IsWindowVisible(Editor()));
    // Row 0 stands for no current row, so there is no cell for the editor to lie over.
    Send(msg::SetCurrentRow, 0);
    Pump();
    CHECK_FALSE(Editor());
    Send(msg::SetCurrentRow, 1);
    Pump();
    CHECK(Text() == "abc");
}

/// Counts what makes a multi-line edit window break its whole text into lines again.
struct Rewraps {
    explicit Rewraps(HWND editor)
        : editor_(editor),
          saved_(reinterpret_cast<WNDPROC>(
              SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Rewraps::Procedure)))) {
        // A window procedure is given no object, so it finds the counter through this pointer.
        // Only one counter may therefore be in use at a time.
        active = this;
    }
    ~Rewraps() {
        // The procedure must be put back before the counter goes, as later messages would
        // otherwise run through a null pointer.
        SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved_));
        active = nullptr;
    }
    int count = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        // The lParam is a WINDOWPOS only for this message, so the flags are read after the message
        // has been compared. A move without a change of size breaks no lines and is not counted.
        const bool resized = message == WM_WINDOWPOSCHANGED && !(place->flags & SWP_NOSIZE);
        if (message == WM_SETTEXT || message == EM_SETRECT || message == EM_SETRECTNP || resized) ++active->count;
        return CallWindowProcA(active->saved_, window, message, wParam, lParam);
    }
    static inline Rewraps* active = nullptr;
    HWND editor_;
    WNDPROC saved_;
};

TEST_CASE_FIXTURE(EditingFixture, "a long text set into an editor is broken into lines once for each change") {
    Send(msg::SetColumnWidthPixels, 1, 80);
    Send(msg::SetRowHeight, 6);
    Pump();
    Send(msg::SetEditorText, "x");
    REQUIRE(Editor());
    std::string text;
    while (text.size() < 4000) text += "word ";
    // The first breaks it for the text, for a count within one line's height, for the window grown to show it and for
    // the format rectangle in it; once the window is as high as it can be, only the text is broken again.
    for (const int expected : {4, 1}) {
        const Rewraps rewraps{Editor()};
        Send(msg::SetEditorTextAndSelection, SelectionMode::All, text.c_str());
        CHECK(rewraps.count == expected);
        text += "more ";
    }
    // The loop adds the five characters of "more " once more after the last text was set, so they
    // are cut off before comparing.
    CHECK(Text() == text.substr(0, text.size() - 5));
}

TEST_CASE_FIXTURE(EditingFixture, "an editor grows with its text towards the side that has more room") {
    // The first row has its room below and the last fully visible one above, so the editor keeps
    // its top edge on the cell in the one and its bottom edge in the other.
    for (const int row : {1, split.viewport.fullVisibleRows}) {
        Send(msg::SetCurrentCell, 1, row);
        const RECT cell = CellRect(1, row);
        Send(msg::SetEditorText, "a\r\nb\r\nc");
        CHECK(Height(EditorRect()) > 2 * Height(cell));
        CHECK((GetWindowLongA(Editor(), GWL_STYLE) & WS_VSCROLL) == 0);
        CHECK(std::abs(row == 1 ? EditorRect().top - cell.top : EditorRect().bottom - cell.bottom) <= 1);
        Send(msg::SetEditorText, "a");
        CHECK(Height(EditorRect()) <= Height(cell) + 1);
        // Going back to one line must undo the growth, and not just leave a tall editor with
        // little in it.
        CHECK_FALSE(split.Editing().grown);
        Send(msg::RemoveEditor);
    }
}

TEST_CASE_FIXTURE(EditingFixture, "a text typed into the filter bar is kept there and stored in no row") {
    Send(msg::SetFilterBar, true);
    Send(msg::SetFilterBarCurrent, true);
    Type("ab");
    CHECK(Send(msg::CommitEdit));
    CHECK(Send(msg::GetColumnFilterText, 1) == "ab");
    // A filter text goes through a commit, but must never reach the callback that stores a row's
    // value.
    CHECK(calls.Count(Callback::Store) == 0);
    CHECK_FALSE(Editor());
}

TEST_CASE_FIXTURE(EditingFixture,
                  "a filter text that the owner refuses keeps its editor, and the key stays in the bar") {
    Send(msg::SetFilterBar, true);
    Send(msg::SetFilterBarCurrent, true);
    Type("ab");
    cancelled.insert(GridEvent::CommitEdit);
    Key(VK_DOWN);
    CHECK(split.current.inFilterBar);
    CHECK(Text() == "ab");
    CHECK(GetFocus() == Editor());
    cancelled.clear();
    Key(VK_DOWN);
    CHECK_FALSE(split.current.inFilterBar);
    // The accepted filter text ends as unchanged and not as stored, because no row took a value.
    CHECK(Endings() == Results{Refused, Unchanged});
    CHECK(Send(msg::GetColumnFilterText, 1) == "ab");
}

TEST_CASE("the owner may remove the editor, the splits or the grid inside any call of an edit") {
    const std::function<void(EditingFixture&)> upsets[] = {
        [](EditingFixture& fixture) { fixture.Send(msg::RemoveEditor); },
        [](EditingFixture& fixture) { fixture.grid.Splits().ResetSplits(1); },
        [](EditingFixture& fixture) { fixture.Destroy(); }};
    for (const auto& upset : upsets) {
        // Each round upsets the grid one call later than the round before. With moment 2, two
        // calls bring left down to 0, and the third runs the upset and makes it -1. When an edit
        // makes too few calls to reach the moment, left stays at 0 or above and the loop ends.
        for (int moment = 0, left = -1; left < 0; ++moment) {
            EditingFixture fixture;
            left = moment;
            fixture.onCall = [&](const OwnerCall& call) {
                // Calls made for painting are left out, so a moment counts the other calls of the
                // edit alone.
                const bool painting = call == Callback::CellText || call == Callback::Bookmark ||
                                      call == msg::IsRowSelected || call == msg::MapScroll;
                if (!painting && left-- == 0) upset(fixture);
            };
            fixture.Type("ab");
            fixture.Key(VK_RETURN);
            // The hook is taken out first, so the last question cannot set off another upset.
            fixture.onCall = nullptr;
            CHECK_FALSE(fixture.Send(msg::IsEditing));
        }
    }
}

}  // namespace
}  // namespace vtl::test
