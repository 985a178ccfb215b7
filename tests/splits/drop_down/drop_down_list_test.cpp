/*
 * Drives the drop-down list of a cell's editor through messages, keys and clicks on real windows.
 * DropDownFixture gives column 1 its value items, and Open asks for the list and returns the
 * window that is shown: the list's own frame, or a lookup window set for the column. While the
 * frame is open it holds the mouse capture and the editor keeps the focus, so clicks are sent to
 * the one and keys to the other. An accepted item goes into the editor first and reaches the cell
 * when the edit is committed.
 */
#include "splits/drop_down/drop_down_list.h"

#include "splits/drop_down/list_messages.h"
#include "splits/editors/editing_fixture.h"

namespace vtl::test {
namespace {

// The base fixture supplies the grid and the record of calls to its owner; this adds what the list
// tests share. The value items and the flags all go to column 1, whose cell in row 1 is the one
// edited.
struct DropDownFixture : EditingFixture {
    void Offer(const std::vector<std::string>& texts, std::uint32_t flags = 0) {
        for (const std::string& text : texts) AddItem(text, CellText::FromText(text));
        Send(msg::SetValueItemFlags, 1, {static_cast<std::uint32_t>(ValuePresentation::DropDown) | flags});
    }
    void AddItem(const std::string& value, const CellText& display) {
        // The present count serves as the index, so the item is added behind the existing ones.
        Send(msg::SetValueItem, 1, {Send(msg::GetValueItemCount, 1), CellText::FromText(value), display});
    }
    HWND Open() {
        Send(msg::ShowDropDown, true);
        // Without this a list that failed to open would show up only later, as a puzzling failure
        // on a null window.
        REQUIRE(Send(msg::IsDropDownShown));
        return list.GetVisibleDropDown();
    }
    RECT FrameRect() const {
        RECT rect{};
        GetWindowRect(list.FrameWindow(), &rect);
        return rect;
    }
    /// Clicks a visible line of the list, counted from 0.
    void ClickLine(int line) {
        const int height = ListAsk(list.FrameWindow(), LB_GETITEMHEIGHT);
        // The click goes to the middle of the line, so a pixel of border or rounding cannot move
        // it to a neighbour.
        SendMessageA(list.FrameWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, line * height + height / 2));
    }

    DropDownList& list = split.DropDown();
};

TEST_CASE_FIXTURE(DropDownFixture, "a list of ten items shows five under the cell, scrolls, and takes a click") {
    Offer({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    const HWND frame = Open();
    CHECK(GetCapture() == frame);
    CHECK(GetFocus() == Editor());
    // The frame's rectangle is in screen coordinates and the cell's in those of the grid window,
    // so the cell is mapped before they are compared.
    CHECK(FrameRect().top == MapRect(CellRect(1, 1), Window(), nullptr).bottom);
    CHECK(Height(FrameRect()) / ListAsk(frame, LB_GETITEMHEIGHT) == 5);
    SCROLLINFO bar{.cbSize = sizeof(bar), .fMask = SIF_ALL};
    GetScrollInfo(FindWindowExA(frame, nullptr, "SCROLLBAR", nullptr), SB_CTL, &bar);
    CHECK((bar.nMin == 0 && bar.nMax == 9 && bar.nPage == 5));

    // Each request starts from where the one before left the list. With ten items and five lines
    // the top index stops at 5, and dragging the thumb moves nothing until it is released at 3.
    const std::pair<WPARAM, int> scrolls[] = {{SB_LINEUP, 0},
                                              {SB_LINEDOWN, 1},
                                              {SB_PAGEDOWN, 5},
                                              {SB_LINEDOWN, 5},
                                              {SB_PAGEUP, 0},
                                              {MAKEWPARAM(SB_THUMBTRACK, 3), 0},
                                              {MAKEWPARAM(SB_THUMBPOSITION, 3), 3}};
    for (const auto& [request, top] : scrolls) {
        SendMessageA(frame, WM_VSCROLL, request, 0);
        CHECK(ListAsk(frame, LB_GETTOPINDEX) == top);
    }
    // The wheel turned with Shift held must not scroll: the top item is still 3, so the line
    // numbered 1 holds "4".
    SendMessageA(Editor(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), 0);
    ClickLine(1);
    CHECK(Text() == "4");
    CHECK(calls.Count(Notification::ListItemAccepted) == 1);
    CHECK_FALSE(list.IsDropDownVisible());
    CHECK_FALSE(GetCapture());
}

TEST_CASE_FIXTURE(DropDownFixture, "near the screen's corner a widened list opens above the cell and to its left") {
    Offer({"an item that is far wider than its cell"});
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT inGrid = CellRect(1, 1);
    // The grid is moved until its first cell lies near the right and bottom edges of the work
    // area, which leaves no room below the cell or to its right.
    MoveWindow(Host(), work.right - inGrid.right - 5, work.bottom - inGrid.bottom - 5, 400, 300, TRUE);
    Open();
    // The cell is mapped only now, because the move changed its place on the screen.
    const RECT cell = MapRect(inGrid, Window(), nullptr);
    CHECK(FrameRect().right == cell.right);
    CHECK(std::abs(FrameRect().bottom - cell.top) <= 2);
}

TEST_CASE_FIXTURE(DropDownFixture, "opening selects the item that equals the text, or else one that begins with it") {
    Offer({"x", "abcd", "ABC"});
    // Case is ignored. For "abc" the equal "ABC" at 2 wins over "abcd", which begins with it and
    // comes earlier; "ab" equals nothing and takes the first that begins with it; "zz" matches
    // none and gives -1.
    for (const auto& [text, index] : {std::pair{"abc", 2}, {"ab", 1}, {"zz", -1}}) {
        Send(msg::SetEditorText, text);
        Open();
        CHECK(list.SelectionAtOpening() == index);
        Key(VK_ESCAPE);
        CHECK(Text() == text);
    }
}

TEST_CASE_FIXTURE(DropDownFixture, "only a different, existing item changes the editor, and it arrives whole") {
    const std::string longText(300, 'm');
    Offer({"A1", longText}, ValueItemFlags::Translate);
    AddItem("7", CellText{"?", 1, CellKind::Picture});
    // Item 0 is the text that the cell already has, and 99 and -1 do not exist, so none of them
    // may mark the edit as modified or notify the owner.
    for (const int index : {0, 99, -1}) {
        Open();
        Send(msg::LookupAccept, index);
        CHECK(Text() == "A1");
    }
    CHECK_FALSE(Send(msg::IsEditModified));
    CHECK(calls.Count(Notification::ListItemAccepted) == 0);

    Open();
    Send(msg::LookupAccept, 1);
    CHECK(Text() == longText);
    CHECK(ListGetText(Open(), 2) == "<picture>.7");
    Send(msg::LookupAccept, 2);
    CHECK(Text() == "7");
    CHECK(calls.Count(Notification::ListItemAccepted) == 2);
    // The picture's value is found again at opening, and accepting it a second time changes
    // nothing, so the count stays at 2.
    Open();
    CHECK(list.SelectionAtOpening() == 2);
    Send(msg::LookupAccept, 2);
    CHECK(calls.Count(Notification::ListItemAccepted) == 2);
}

TEST_CASE_FIXTURE(DropDownFixture, "the arrow keys walk a sorted list, and Enter stores the item") {
    Offer({"pear", "fig"}, ValueItemFlags::Sorted);
    Key(VK_DOWN, {VK_MENU});
    // Sorting puts "fig" before "pear". The cell's text matches neither, so the first Up lands on
    // "fig"; at either end a further key stays where it is.
    for (const auto& [key, text] : {std::pair{VK_UP, "fig"}, {VK_UP, "fig"}, {VK_DOWN, "pear"}, {VK_DOWN, "pear"}}) {
        Key(key);
        CHECK(Text() == text);
    }
    Key(VK_RETURN);
    CHECK(Cell() == "pear");
    CHECK_FALSE(list.IsDropDownVisible());
}

TEST_CASE_FIXTURE(DropDownFixture, "typing searches the list") {
    struct Case {
        bool picksOnly;
        bool completes;
        std::string typed;
        std::string text;
        std::size_t selectedFrom;
    };
    const std::string longest(70, 'z');
    Offer({"black", "brown", "red", longest});
    // The search text holds 63 bytes, and ignores what would pass them.
    for (const Case& c : {Case{true, true, "br", "brown", 2}, Case{true, true, "br\b", "black", 1},
                          Case{true, false, "br", "red", 0}, Case{false, true, "br", "brown", 2},
                          Case{false, true, "bx", "bx", 2}, Case{true, true, std::string(64, 'z'), longest, 63}}) {
        CAPTURE(c.typed);
        Send(msg::SetColumnDropDownList, 1, c.picksOnly);
        Send(msg::SetColumnAutoCompletion, 1, c.completes);
        Type(c.typed);
        REQUIRE(Text() == c.text);
        const TextRange selected = split.Editing().Editor()->SelectedRange();
        // The completed part is selected from the end of what was typed, so the next key replaces
        // it: "br" selects "own" from 2 on.
        if (c.completes) CHECK((selected.start == c.selectedFrom && selected.end == Text().size()));
        Send(msg::RemoveEditor);
        CHECK_FALSE(list.IsDropDownVisible());
    }
}

TEST_CASE_FIXTURE(DropDownFixture, "a click on another cell closes the list and then reaches the grid") {
    Offer({"a"});
    const HWND frame = Open();
    POINT at = CellCenter(3, 8);
    MapWindowPoints(Window(), frame, &at, 1);
    // The frame holds the capture, so it gets this click even though the point lies over the grid.
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    CHECK_FALSE(list.IsDropDownVisible());
    MSG posted{};
    // The click comes back as a posted message in the grid's coordinates, so it is taken from the
    // queue and not seen as a call.
    REQUIRE(PeekMessageA(&posted, Window(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    CHECK(PointFromLParam(posted.lParam).y == CellCenter(3, 8).y);
}

// The list box's own procedure, which LookupProcedure calls for whatever it does not handle. A
// test must set it before it sends its lookup window anything.
WNDPROC listProcedure;

/// Makes a list box a lookup window, which keeps the bottom of its cell as user data.
LRESULT CALLBACK LookupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The index is taken from lParam, while a list box expects it in wParam.
    if (message == LB_SETCURSEL) wParam = lParam;
    if (message != msg::ShowLookup.number) return CallWindowProcA(listProcedure, window, message, wParam, lParam);
    if (wParam) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<DropDownPlacement*>(lParam)->cell.bottom);
    // SW_SHOWNA shows the window without activating it, so the editor keeps the focus and goes on
    // getting the keys.
    return ShowWindow(window, wParam ? SW_SHOWNA : SW_HIDE);
}

TEST_CASE_FIXTURE(DropDownFixture, "a lookup window is shown at the cell and stands in for the list") {
    const OwnedWindow lookup{
        CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 90, 90, Host(), nullptr, nullptr, nullptr)};
    listProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(lookup.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LookupProcedure)));
    for (const char* item : {"A10", "next"})
        SendMessageA(lookup.Get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    Send(msg::SetColumnLookupWindow, 1, lookup.Get());

    CHECK(Open() == lookup.Get());
    CHECK(GetWindowLongPtrA(lookup.Get(), GWLP_USERDATA) == MapRect(CellRect(1, 1), Window(), nullptr).bottom);
    // "A10" begins with the cell's "A1", so it is selected at opening and one Down reaches "next".
    CHECK(list.SelectionAtOpening() == 0);
    Key(VK_DOWN);
    Key(VK_RETURN);
    CHECK(Cell() == "next");
    CHECK_FALSE(IsWindowVisible(lookup.Get()));
}

/// Counts every item short, as a window may that counts characters where the bytes are asked for.
LRESULT CALLBACK ShortCountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = LookupProcedure(window, message, wParam, lParam);
    // The 200 bytes of the long item are reported as 50. Errors are negative and pass through
    // unchanged.
    return message == LB_GETTEXTLEN && answer > 0 ? answer / 4 : answer;
}

TEST_CASE_FIXTURE(DropDownFixture, "an item of a lookup window that counts it short is read whole, within bounds") {
    const OwnedWindow lookup{
        CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 90, 90, Host(), nullptr, nullptr, nullptr)};
    listProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(lookup.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ShortCountingProcedure)));
    const std::string longer(200, 'w');
    for (const char* item : {"A10", longer.c_str()}) {
        SendMessageA(lookup.Get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    Send(msg::SetColumnLookupWindow, 1, lookup.Get());

    Open();
    Key(VK_DOWN);
    Key(VK_RETURN);
    CHECK(Cell() == longer);
}

TEST_CASE("no list is left when the owner refuses the edit or destroys the grid") {
    for (const OwnerCall& moment :
         OwnerCalls{msg::MayEdit, msg::EditBegan, msg::GetAnimation, Notification::ListItemAccepted}) {
        DropDownFixture fixture;
        fixture.Offer({"a"});
        // Destroying the grid inside the call means that the code which made the call returns into
        // a grid that no longer exists.
        fixture.During(moment, [&] { fixture.Destroy(); });
        fixture.Send(msg::ShowDropDown, true);
        // Most of these moments come while the list opens, and the grid is gone by now.
        // ListItemAccepted needs a click on an item first.
        if (fixture.Window()) fixture.ClickLine(0);
        CHECK_FALSE(fixture.Window());
        CHECK_FALSE(GetCapture());
    }
    DropDownFixture fixture;
    fixture.Offer({"a"});
    fixture.owner.On(msg::MayEdit, [](GridFixture&, int) { return false; });
    fixture.Send(msg::ShowDropDown, true);
    CHECK_FALSE(fixture.list.IsDropDownVisible());
}

}  // namespace
}  // namespace vtl::test
