#include "grid/tips/scroll_tip_window.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/paint/canvas.h"
#include "grid/paint/cell_content.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"

namespace vtl {
namespace {

constexpr UINT_PTR ButtonTimer = 2;
constexpr SIZE Margin{2, 1};
constexpr int TextIndent = 2;

/// From a split's client area to the tip, across a bar of this thickness.
int GapAcross(int bar) { return bar * 3 / 2 + 2; }

POINT BesideVerticalBar(const RECT& area, SIZE size, const RECT& screen, bool rightToLeft) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int gap = GapAcross(bar);
    LONG left = rightToLeft ? area.left - gap - size.cx : area.right + gap;
    if (left < screen.left) {
        left = area.left + gap - bar;
    } else if (left + size.cx > screen.right) {
        left = area.right - gap + bar - size.cx;
    }
    return {left, Input().PointerPosition().y - size.cy / 2};
}

POINT BelowHorizontalBar(const RECT& area, SIZE size, const RECT& screen) {
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    const int gap = GapAcross(bar);
    const bool fits = area.bottom + gap + size.cy <= screen.bottom;
    return {Input().PointerPosition().x - size.cx / 2, fits ? area.bottom + gap : area.bottom - gap + bar - size.cy};
}

/// How far to move the span from `start` to `end` so that it lies between `first` and `last`, or begins at `first`
/// when it is longer.
LONG ShiftInto(LONG start, LONG end, LONG first, LONG last) {
    const LONG back = std::min<LONG>(0, last - end);
    return std::max(start + back, first) - start;
}

/// The tip follows the pointer along the thumb's direction, as far as the screen allows.
void KeepOnScreen(RECT& place, const RECT& screen, bool vertical) {
    if (vertical) {
        OffsetRect(&place, 0, ShiftInto(place.top, place.bottom, screen.top, screen.bottom));
    } else {
        OffsetRect(&place, ShiftInto(place.left, place.right, screen.left, screen.right), 0);
    }
}

SIZE SizeOfText(const GridStyle& style, const std::string& text, const RECT& screen) {
    const TipMeasure measure{style, text};
    const int width = std::min(measure.Width(), Width(screen));
    const UINT breaking = style.GetFlag(style_mask::WrapText) ? DT_WORDBREAK : DT_SINGLELINE;
    return {width, measure.Extent(width, DT_NOPREFIX | breaking, Height(screen)).cy};
}

}  // namespace

ScrollTipWindow::ScrollTipWindow(Grid& grid) : TipWindow(grid, Resources().scrollTipClass, ButtonTimer) {}

void ScrollTipWindow::Show(const RECT& area, const GridStyle& style, std::string text, bool vertical) {
    if (!EnsureWindow()) return;
    SetContent(style, std::move(text));
    const RECT screen = ScreenUnderPointer();
    const RECT onScreen = MapRect(area, grid_.Window(), nullptr);
    const SIZE size = SizeOfText(style_, text_, screen);
    const POINT corner = vertical ? BesideVerticalBar(onScreen, size, screen, grid_.IsRightToLeft())
                                  : BelowHorizontalBar(onScreen, size, screen);

    const StyleLook& look = style_.Resolved();
    const int border = look.appearance != BorderAppearance::Flat ? look.borderSize : 0;
    const SIZE margin{Margin.cx + border, Margin.cy + border};
    tipRect_ = {0, 0, size.cx, size.cy};
    RECT place = tipRect_;
    OffsetRect(&place, corner.x, corner.y);
    InflateRect(&place, margin.cx, margin.cy);
    KeepOnScreen(place, screen, vertical);
    OffsetRect(&tipRect_, margin.cx - GetSystemMetrics(SM_CXBORDER), margin.cy - GetSystemMetrics(SM_CYBORDER));
    ShowAt(place);
    StartTimer(WatchPeriod);
}

void ScrollTipWindow::OnTimer() {
    if (!Input().IsKeyDown(VK_LBUTTON)) HideWindow();
}

void ScrollTipWindow::Paint(HDC dc) {
    CellContent content{.area = tipRect_, .text = text_, .rightToLeft = grid_.IsRightToLeft()};
    content.area.left += TextIndent;
    GetClientRect(Window(), &content.background);
    Canvas canvas{dc, grid_};
    SetBkMode(dc, TRANSPARENT);
    DrawCellContent(canvas, content, style_);
}

}  // namespace vtl
