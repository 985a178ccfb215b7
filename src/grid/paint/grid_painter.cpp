/*
 * Paints a whole grid, either straight onto a device context or through an off-screen buffer that
 * is then copied to the window. Both ways go through PaintParts, which fixes the order: caption,
 * group area, current split, other splits, and the bars between them. Changes are reported after
 * the painting, and only while printDepth is 0. A paint that arrives during a buffered one is put
 * off and asked for again afterwards.
 */
#include "grid/paint/grid_painter.h"

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/model/split_set.h"
#include "grid/paint/canvas.h"
#include "grid/paint/caption.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/dividers.h"
#include "splits/paint/heading_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int SplitBarWidth = 3;
constexpr COLORREF FixedBarColor = RGB(192, 192, 192);

/// The rectangle of a band's text, which keeps clear of the frame under it. A flat band is a pixel shorter than a
/// raised one, so its text keeps a pixel less clear: three would cut the lowest row off its descenders.
RECT TextRectOfBand(RECT band, bool threeD) {
    constexpr int RaisedMargin = 3;
    constexpr int FlatMargin = 2;
    band.left += SplitGeometry::TextInset;
    band.bottom -= threeD ? RaisedMargin : FlatMargin;
    return band;
}

}  // namespace

void GridPainter::Paint(const PAINTSTRUCT* paint, HDC dc) {
    PaintParts(paint, dc);
    if (grid_.printDepth == 0) reporter_.ReportChanges();
}

void GridPainter::PaintDoubleBuffered(const PAINTSTRUCT& paint) {
    if (paintingScreen_) {
        // Nothing is drawn for a nested paint; its area is only remembered. UnionRect ignores an
        // empty rectangle, so the first area is taken as it is and does not stretch to the origin.
        UnionRect(&postponed_, &postponed_, &paint.rcPaint);
        return;
    }
    PaintOnScreen(paint);
    // The area is cleared before the call, so that a paint set off by Invalidate starts with
    // nothing postponed. Left in place, it would be asked for again after every paint.
    if (const RECT again = std::exchange(postponed_, {}); !IsEmpty(again)) grid_.Invalidate(&again);
    // The owner hears of a change once the user can see it.
    if (grid_.printDepth == 0) reporter_.ReportChanges();
}

/// The paint holds the buffer alone, so that a change of size meanwhile cannot take it away.
std::unique_ptr<GridPainter::Buffer> GridPainter::TakeBuffer(HDC screen) {
    const RECT client = grid_.GetClientRect();
    if (buffer_ && buffer_->size.cx == client.right && buffer_->size.cy == client.bottom) return std::move(buffer_);
    // The old bitmap goes first, so that two of full size are not held at once.
    DropPaintBitmap();
    GdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(screen, client.right, client.bottom)};
    if (!bitmap) return nullptr;
    auto buffer = std::make_unique<Buffer>(SIZE{client.right, client.bottom}, screen, std::move(bitmap));
    // The memory device context can be missing too. In either case null makes the caller paint
    // straight onto the screen.
    return buffer->bitmap.Get() ? std::move(buffer) : nullptr;
}

void GridPainter::PaintOnScreen(const PAINTSTRUCT& paint) {
    // Set until the function returns, by whichever path; meanwhile PaintDoubleBuffered only
    // collects areas.
    const ScopedValue painting{paintingScreen_, true};
    std::unique_ptr<Buffer> buffer = TakeBuffer(paint.hdc);
    if (!buffer) return PaintParts(&paint, paint.hdc);

    const HDC dc = buffer->bitmap.Get();
    const RECT& area = paint.rcPaint;
    {
        // The buffer's device context is kept for the next paint, and IntersectClipRect can only
        // narrow a clip. Without the restore at the end of this block, later paints would be cut
        // to this area.
        const SavedDC saved{dc};
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        grid_.PrePaint(dc);
        PaintParts(&paint, dc);
    }
    BitBlt(paint.hdc, area.left, area.top, Width(area), Height(area), dc, area.left, area.top, SRCCOPY);
    // Given back only now. If the window has changed size meanwhile, the next TakeBuffer sees that
    // the sizes differ and makes another.
    buffer_ = std::move(buffer);
}

void GridPainter::PaintParts(const PAINTSTRUCT* paint, HDC dc) {
    if (grid_.IsGone()) return;
    // The bands lie at the top, so one is skipped when the area to paint starts below its bottom
    // edge. With no paint record, everything is reached.
    const auto reaches = [paint](int bottom) { return !paint || paint->rcPaint.top <= bottom; };
    if (!grid_.captionText.empty() && reaches(grid_.metrics.splitsArea.top)) PaintCaption(dc);
    if (grid_.view.groupView && reaches(grid_.metrics.groupArea.bottom)) PaintGroupArea(dc);

    Split& current = grid_.CurrentSplit();
    current.Paint(paint, dc);
    for (Split* split : grid_.Splits().All()) {
        if (split != &current) split->Paint(paint, dc);
    }
    // Asked a second time because the splits have painted since the first check, and the bars need
    // the grid's splits.
    if (!grid_.IsGone()) PaintSplitBars(dc);
}

void GridPainter::PaintCaption(HDC dc) {
    RECT band = grid_.GetClientRect();
    band.bottom = grid_.metrics.splitsArea.top;
    const bool rightToLeft = grid_.IsRightToLeft();
    // The band runs one pixel past the client area, on the left for right-to-left grids and on the
    // right otherwise, so its last column falls outside the window.
    if (rightToLeft) {
        --band.left;
    } else {
        ++band.right;
    }
    Canvas canvas{dc, grid_};
    const CellContent content{band, TextRectOfBand(band, grid_.view.threeD), grid_.captionText, rightToLeft};
    PaintCaptionBand(canvas, grid_.view, content, grid_.Styles().caption);
}

void GridPainter::PaintGroupArea(HDC dc) {
    Canvas canvas{dc, grid_};
    canvas.Fill(grid_.metrics.groupArea, grid_.colors.deadArea);
    // With grouped columns the first split's heading painter draws their headers; the text below
    // appears only while there are none.
    if (grid_.metrics.groupColumnCount > 0) return HeadingPainter{*grid_.Splits().At(0), canvas}.PaintGroupHeaders();

    canvas.UseTextStyle(grid_.Styles().caption.Resolved());
    RECT area = TextRectOfBand(grid_.metrics.groupArea, true);
    DrawTextA(dc, grid_.groupAreaText.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER);
}

int GridPainter::SplitsTop() const {
    // splitsArea begins right under the caption and takes in the group area, so with a group view
    // the splits start lower than its top.
    return grid_.view.groupView ? grid_.metrics.groupArea.bottom : grid_.metrics.splitsArea.top;
}

void GridPainter::PaintSplitBars(HDC dc) {
    const SplitSet& splits = grid_.Splits();
    HatchUncoveredArea(dc);
    Canvas canvas{dc, grid_};
    // A bar lies between a split and the one before it, so the first split has none.
    for (int index = 1; index < splits.Count(); ++index) {
        PaintBarBefore(canvas, *splits.At(index), *splits.At(index - 1));
    }
    if (!splits.AnySplitHasHScrollBar()) return;
    for (int index = 0; index < splits.Count(); ++index) {
        const SplitBar bar = splits.GetSplitBarRect(index);
        if (bar.kind == SplitBarKind::None) continue;
        canvas.Fill(bar.rect, bar.kind == SplitBarKind::Fixed ? FixedBarColor : Black);
    }
}

void GridPainter::PaintBarBefore(Canvas& canvas, const Split& split, const Split& previous) {
    if (split.options.ownDivider) return DrawSplitDivider(split, canvas);
    const RECT outer = split.GetWindowRect();
    // A split that starts at 200 has its bar from 197 up to 200. From right to left the previous
    // split is on the right, so the bar begins at this split's right edge.
    const int left = grid_.IsRightToLeft() ? outer.right : outer.left - SplitBarWidth;
    const int bottom = outer.bottom - (grid_.Splits().AnySplitHasHScrollBar() ? split.HBarHeight() : 0);
    const RECT bar{left, SplitsTop() - 1, left + SplitBarWidth, bottom + 1};
    // A lock on either neighbour fills the bar with black, and otherwise it is white inside a
    // black frame.
    canvas.Fill(bar, split.options.sizingLocked || previous.options.sizingLocked ? Black : White);
    canvas.Frame(bar, Black, Black);
}

void GridPainter::HatchUncoveredArea(HDC dc) {
    const SplitSet& splits = grid_.Splits();
    const RECT last = splits.At(splits.Count() - 1)->GetWindowRect();
    RECT area = grid_.metrics.splitsArea;
    area.top = SplitsTop();
    // The last split is the leftmost one from right to left, so the free room is on its left.
    if (grid_.IsRightToLeft()) {
        area.right = last.left;
    } else {
        area.left = last.right;
    }
    if (IsEmpty(area)) return;

    const GdiObject<HBRUSH> hatch{CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_WINDOWTEXT))};
    const SavedDC saved{dc};
    // Only in opaque mode does GDI fill the gaps of a hatch brush with the background colour.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    FillRect(dc, &area, hatch.Get());
}

void GridPainter::DrawSizingLine(int x) {
    if (!grid_.Window()) return;
    const WindowDC window{grid_.Window()};
    const RECT& area = grid_.metrics.splitsArea;
    // Inverts the two outer columns of a bar, 100 and 102 for an x of 100. The lines exist only on
    // the window, not in the paint buffer, and erasing them takes the same x.
    for (const int line : {x, x + SplitBarWidth - 1}) PatBlt(window.Get(), line, area.top, 1, Height(area), DSTINVERT);
}

}  // namespace vtl
