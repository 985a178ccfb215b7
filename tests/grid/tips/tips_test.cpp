/*
 * Drives the cell and scroll tips of a live grid window and looks at the real tip windows on the
 * screen. TipFixture answers the grid's requests as its owner would, keeps a copy of the last cell
 * request in asked, and replaces pointer and keys with simulated input. A typical case enables
 * tips, calls RestOn to place the pointer and pump messages until the owner is asked, then reads
 * the tip's rectangle through Shown. Because the tips are real windows, the expected positions are
 * in screen coordinates and depend on the size of the screen.
 */
#include "grid/paint/gdi_cache.h"
#include "grid/tips/tip_window.h"
#include "grid/window/grid_resources.h"
#include "grid/window/grid_tips.h"
#include "splits/split_fixture.h"

namespace vtl::test {
namespace {

struct TipFixture : SplitFixture {
    // The request is copied before it is answered, so asked shows what the grid sent. An unset
    // answer leaves the grid's own text in a cell tip, while for a scroll tip it means no text. A
    // colour counts only together with its mask bit.
    TipFixture() {
        owner.On(msg::FetchCellTip, [this](GridFixture&, CellTipRequest& request) {
            asked = request;
            if (answer) request.text = answer;
            if (!backColor) return;
            request.style.backColor = *backColor;
            request.style.mask |= style_mask::BackColor;
        });
        owner.On(msg::FetchScrollTip, [this](GridFixture&, ScrollTipRequest& request) { request.text = answer; });
    }

    /// The rectangle of the visible tip of that class, on the screen; empty when there is none.
    static RECT Shown(const std::string& tipClass = Resources().cellTipClass) {
        const HWND tip = FindWindowA(tipClass.c_str(), nullptr);
        RECT rect{};
        // With no such window the handle is null, IsWindowVisible gives false and the rectangle
        // stays empty, just as for a hidden tip.
        if (IsWindowVisible(tip)) GetWindowRect(tip, &rect);
        return rect;
    }
    // The delay is 1 and not 0, because 0 stands for a whole second.
    void Enable(CellTipMode mode, int width = 0) { Send(msg::EnableCellTips, {1, width, mode}); }
    void RestOn(POINT at) {
        // Earlier requests are forgotten first; otherwise the wait below would end at once on an
        // old one.
        calls.clear();
        input.pointer = at;
        // The simulated pointer is in screen coordinates, whereas Track takes the window's own.
        ClientToScreen(Window(), &input.pointer);
        grid.Tips().Track(at.x, at.y, split);
        REQUIRE(PumpUntil([&] { return calls.Count(msg::FetchCellTip) > 0; }));
    }

    CellTipRequest asked;
    std::optional<std::string> answer;
    std::optional<COLORREF> backColor;
};

TEST_CASE_FIXTURE(TipFixture, "a delay of 0 is one second") {
    Send(msg::EnableCellTips, {0, 0, CellTipMode::Anchored});
    const DWORD start = GetTickCount();
    RestOn(CellCenter(1, 1));
    // The 50 ms of slack allow for the coarse steps of GetTickCount.
    CHECK(GetTickCount() - start >= 950);
}

TEST_CASE_FIXTURE(TipFixture, "an anchored tip covers its cell until the pointer leaves or a key is pressed") {
    Enable(CellTipMode::Anchored);
    cells[{2, 3}] = CellText::FromText("a text that is much wider than its cell");
    RestOn(CellCenter(2, 3));
    // Column 2 has the index 1, as indexes start at 0, while split and row count from 1.
    CHECK((asked.split == 1 && asked.row == 3 && asked.columnIndex == 1 && asked.rowCount == 20 && asked.topRow == 1));
    CHECK_FALSE(asked.fullyDisplayed);
    const RECT cell = MapRect(CellRect(2, 3), Window(), nullptr);
    CHECK((Shown().left == cell.left && Shown().top == cell.top && Shown().right > cell.right));
    // Only the simulated pointer moves and Track is not called, so the tip has to notice by itself
    // while messages are pumped.
    input.pointer.y += 100;
    CHECK(PumpUntil([] { return IsEmpty(Shown()); }));

    RestOn(CellCenter(1, 2));
    CHECK((asked.text == "A2" && asked.fullyDisplayed));
    CHECK(Width(Shown()) == Width(CellRect(1, 2)));
    // The key takes the tip away at once, with no pumping in between, and even Shift is enough.
    Key(VK_SHIFT);
    CHECK(IsEmpty(Shown()));
}

TEST_CASE_FIXTURE(TipFixture, "a point on no data row has a row code, and a tip only if the owner gives a text") {
    Enable(CellTipMode::Floating);
    Send(msg::SetColumnFooters, true);
    Send(msg::SetCaption, "grid");
    Send(msg::SetSplitCaption, "split");
    // Two rows leave free space below the data, where the point (20, 150) lies.
    Send(msg::SetRowCount, 2);
    // The layout must be up to date before the places below are measured.
    Pump();
    const std::pair<POINT, int> places[] = {{CellCenter(1, rows::Heading), -1},
                                            {{20, split.GetClientRect().top - 3}, -2},
                                            {{20, 150}, -3},
                                            {{20, 3}, -4},
                                            {CellCenter(1, rows::Footer), -6}};
    for (const auto& [at, code] : places) {
        RestOn(at);
        CHECK(asked.row == code);
        CHECK(IsEmpty(Shown()));
    }
    // An empty text differs from no answer: it replaces the cell's own text, so even a data cell
    // shows no tip.
    answer = "";
    RestOn(CellCenter(1, 1));
    CHECK(IsEmpty(Shown()));
}

TEST_CASE_FIXTURE(TipFixture, "a tip keeps its colour while other colours pass through the brush cache") {
    constexpr COLORREF Green = RGB(10, 200, 30);
    backColor = Green;
    Enable(CellTipMode::Anchored);
    RestOn(CellCenter(1, 1));
    REQUIRE_FALSE(IsEmpty(Shown()));
    // Twenty other colours go through the cache to push out the tip's brush, should the cache have
    // held it.
    for (COLORREF color = 1; color <= 20; ++color) grid.Gdi().GetBrush(color);
    const HWND tip = FindWindowA(Resources().cellTipClass.c_str(), nullptr);
    RECT client{};
    GetClientRect(tip, &client);
    const WindowDC dc{tip};
    // Painting the window black first makes sure that the pixel read below comes from the redraw,
    // which RDW_UPDATENOW finishes before returning. The pixel lies near the corner, away from the
    // text.
    FillRect(dc.Get(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CHECK(GetPixel(dc.Get(), client.right - 2, client.bottom - 2) == Green);
}

TEST_CASE_FIXTURE(TipFixture, "a floating tip hangs under the pointer and stays on the screen") {
    constexpr int TipWidth = 400;
    Enable(CellTipMode::Floating, TipWidth);
    RestOn(CellCenter(1, 1));
    CHECK((Shown().left == 1 && Width(Shown()) == TipWidth && Shown().top > input.pointer.y));
    // The window now starts 100 pixels from the right edge, so a tip 400 wide has to move left
    // until its right side meets that edge.
    MoveWindow(Host(), GetSystemMetrics(SM_CXSCREEN) - 100, 40, 400, 300, TRUE);
    RestOn(CellCenter(1, 2));
    CHECK(Shown().right == GetSystemMetrics(SM_CXSCREEN));
}

TEST_CASE_FIXTURE(TipFixture, "a wrapping tip taller than the screen starts at its top") {
    CellTipMode mode = CellTipMode::Anchored;
    // The test case runs once for each subcase; this one is empty because the mode is already set.
    SUBCASE("anchored") {}
    SUBCASE("floating") { mode = CellTipMode::Floating; }
    Send(msg::SetColumnWrapText, 1, true);
    std::string lines;
    for (int line = 1; line <= 400; ++line) lines += "line " + std::to_string(line) + "\n";
    cells[{1, 2}] = CellText::FromText(lines);
    Enable(mode, 200);
    RestOn(CellCenter(1, 2));
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    CHECK((Shown().top == screen.top && Shown().bottom <= screen.bottom));
}

TEST_CASE_FIXTURE(TipFixture, "a wrapping tip of a long text shows at once, as tall as the screen") {
    CellTipMode mode = CellTipMode::Anchored;
    SUBCASE("anchored") {}
    SUBCASE("floating") { mode = CellTipMode::Floating; }
    Send(msg::SetColumnWrapText, 1, true);
    std::string words;
    while (words.size() < 100'000) words += "Wide lines wrap ";
    cells[{1, 2}] = CellText::FromText(words);
    Enable(mode, 200);
    const DWORD start = GetTickCount();
    RestOn(CellCenter(1, 2));
    // The limit covers the delay as well as the layout of 100,000 characters, so measuring the
    // text must not slow down with its length.
    CHECK(GetTickCount() - start < 1000);
    CHECK(Height(Shown()) == GetSystemMetrics(SM_CYSCREEN));
}

TEST_CASE_FIXTURE(TipFixture, "a grid that is hidden and shown again has its tips before it gets the focus") {
    Enable(CellTipMode::Anchored);
    // The focus goes to the host, so that tips cannot depend on the grid having it.
    SetFocus(Host());
    REQUIRE(GetFocus() != Window());
    ShowWindow(Window(), SW_HIDE);
    ShowWindow(Window(), SW_SHOW);
    RestOn(CellCenter(1, 1));
    CHECK_FALSE(IsEmpty(Shown()));
}

TEST_CASE_FIXTURE(TipFixture, "the owner may turn tips off, or destroy the grid, while it is asked") {
    Enable(CellTipMode::Anchored);
    SUBCASE("off") {
        During(msg::FetchCellTip, [&] { Send(msg::DisableCellTips); });
    }
    // Here the text has already been asked for, and the tips are turned off at the later question
    // about animation.
    SUBCASE("off while animating") {
        During(msg::GetAnimation, [&] { Send(msg::DisableCellTips); });
    }
    SUBCASE("destroyed") {
        // The grid is gone when its own request returns. RestOn uses the window only before it
        // starts pumping, so it can still finish.
        During(msg::FetchCellTip, [&] { Destroy(); });
    }
    RestOn(CellCenter(1, 1));
    CHECK(IsEmpty(Shown()));
}

TEST_CASE_FIXTURE(TipFixture, "a scroll tip lies beyond its bar, or inside at the screen's edge, until the release") {
    const auto shown = [] { return Shown(Resources().scrollTipClass); };
    const auto area = [&] { return MapRect(split.GetClientRect(), Window(), nullptr); };
    input.pointer = {200, 200};
    // A scroll tip lasts as long as the mouse button is held.
    input.keysDown.insert(VK_LBUTTON);
    grid.Tips().ShowScrollTip(split, 5, {}, ScrollBar::Vertical);
    CHECK(IsEmpty(shown()));

    answer = "Row 5";
    grid.Tips().ShowScrollTip(split, 5, {}, ScrollBar::Horizontal);
    // The tip of a horizontal bar lies below the split and spans the pointer's x; that of a
    // vertical bar lies to the right and spans its y.
    CHECK((shown().top > area().bottom && shown().left < 200 && shown().right > 200));
    grid.Tips().ShowScrollTip(split, 5, {}, ScrollBar::Vertical);
    CHECK((shown().left > area().right && shown().top < 200 && shown().bottom > 200));
    // The window now touches the right edge of the screen and leaves no room beyond the bar, so
    // the tip has to go inside.
    MoveWindow(Host(), GetSystemMetrics(SM_CXSCREEN) - 400, 40, 400, 300, TRUE);
    grid.Tips().ShowScrollTip(split, 5, {}, ScrollBar::Vertical);
    CHECK((!IsEmpty(shown()) && shown().right <= area().right));

    // A position for which the owner has no text takes the earlier one's tip away.
    answer.reset();
    grid.Tips().ShowScrollTip(split, 6, {}, ScrollBar::Vertical);
    CHECK(IsEmpty(shown()));
    answer = "Row 7";
    grid.Tips().ShowScrollTip(split, 7, {}, ScrollBar::Vertical);
    CHECK_FALSE(IsEmpty(shown()));

    // Releasing the button sends no message here; the tip finds out while messages are pumped.
    input.keysDown.clear();
    CHECK(PumpUntil([&] { return IsEmpty(shown()); }));
}

TEST_CASE_FIXTURE(TipFixture, "a scroll tip follows the pointer along its bar only as far as the screen's edges") {
    const auto shown = [] { return Shown(Resources().scrollTipClass); };
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    input.keysDown.insert(VK_LBUTTON);
    // A text this wide would stick out at the left and right edges if the tip were simply centred
    // on the pointer.
    answer = std::string(40, 'W');
    struct Case {
        ScrollBar bar;
        POINT pointer;
    };
    // The pointer stands on the outermost pixels. The right and bottom of a rectangle lie just
    // outside it, hence the - 1.
    const Case cases[] = {{ScrollBar::Vertical, {200, screen.top}},
                          {ScrollBar::Vertical, {200, screen.bottom - 1}},
                          {ScrollBar::Horizontal, {screen.left, 200}},
                          {ScrollBar::Horizontal, {screen.right - 1, 200}}};
    for (const Case& each : cases) {
        CAPTURE(each.pointer.x);
        CAPTURE(each.pointer.y);
        input.pointer = each.pointer;
        grid.Tips().ShowScrollTip(split, 5, {}, each.bar);
        const RECT tip = shown();
        // Without this, a missing tip would pass the checks below, since its empty rectangle lies
        // within the screen.
        REQUIRE_FALSE(IsEmpty(tip));
        CHECK((tip.left >= screen.left && tip.top >= screen.top));
        CHECK((tip.right <= screen.right && tip.bottom <= screen.bottom));
    }
}

}  // namespace
}  // namespace vtl::test
