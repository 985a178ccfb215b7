/*
 * Lays out and paints what one table cell holds: a text, a picture or check box, or both. The
 * constructor settles which figure is shown and sets the text for the width that is left, so the
 * size is known before anything is drawn. ContentSize serves both NeededHeight and PaintContent,
 * which keeps measuring and painting in step. Background and content are painted by separate
 * calls, so a caller can fill a whole row before its first text.
 */
#include "companions/print/pages/cell_box.h"

#include "framework/win32/rect.h"

namespace vtl {
namespace {

constexpr int RuleWidth = 10;
constexpr int FigureGap = 45;
constexpr int CheckBoxSize = 150;

void DrawCheckBox(HDC dc, POINT corner, bool checked, COLORREF color) {
    // Tenths of the box's side: at(2, 5) lies 30 to the right of the corner and 75 below it.
    const auto at = [&](int tenthsAcross, int tenthsDown) {
        return POINT{corner.x + CheckBoxSize * tenthsAcross / 10, corner.y + CheckBoxSize * tenthsDown / 10};
    };
    DrawRule(dc, color, {at(0, 0), at(10, 0), at(10, 10), at(0, 10), at(0, 0)});
    if (checked) DrawRule(dc, color, {at(2, 5), at(4, 8), at(8, 2)});
}

RECT RectAt(POINT corner, SIZE size) { return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}; }

int AlignedLeft(const RECT& area, int width, AlignmentConstants alignment) {
    // Negative when the content is wider than the area: right-aligned content then sticks out on
    // the left, centred content on both sides.
    const int room = Width(area) - width;
    return area.left + (alignment == vnlRight ? room : alignment == vnlCenter ? room / 2 : 0);
}

/// What is too high keeps its first lines.
int AlignedTop(const RECT& area, int height, VerticalAlignmentConstants alignment) {
    const int room = std::max(Height(area) - height, 0);
    return area.top + (alignment == vnlBottom ? room : alignment == vnlVertCenter ? room / 2 : 0);
}

// Narrows the clip region and cannot widen it again, so callers hold a SavedDC around it.
void ClipTo(HDC dc, const RECT& rect) { IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom); }

void PaintBackgroundPicture(HDC dc, const RECT& cell, const Picture& picture, BackgroundPictureDrawModeConstants mode) {
    const SavedDC saved(dc);
    ClipTo(dc, cell);
    const SIZE size = picture.Size();
    if (mode == vnlPictureStretch) return picture.Draw(dc, cell);
    // Centred at its own size; what overhangs the cell is cut by the clip.
    if (mode != vnlPictureTile) {
        const POINT corner{AlignedLeft(cell, size.cx, vnlCenter), cell.top + (Height(cell) - size.cy) / 2};
        return picture.Draw(dc, RectAt(corner, size));
    }
    // Starts at the cell's top left corner: a picture 300 wide in a cell of 1000 is drawn at 0,
    // 300, 600 and 900, and the clip cuts the last one.
    for (int top = cell.top; top < cell.bottom; top += size.cy) {
        for (int left = cell.left; left < cell.right; left += size.cx) picture.Draw(dc, RectAt({left, top}, size));
    }
}

}  // namespace

void DrawRule(HDC dc, COLORREF color, std::initializer_list<POINT> points) {
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, RuleWidth, color));
    // Declared after the pen and so destroyed before it, as GDI does not delete a pen that is
    // still selected.
    const SelectedObject selected(dc, pen.Get());
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

CellBox::CellBox(Typesetter& typesetter, CellLook look, CellContent content, int width)
    : look_(std::move(look)), checked_(content.checked) {
    // A picture from the value items replaces the one of the style. It is also shown where the
    // style asks for text only, whereas the style's own picture is dropped in that case.
    if (content.picture) look_.foregroundPicture = content.picture;
    if (content.picture || checked_) {
        if (content.text.empty()) look_.picturePosition = vnlPictureOnly;
    } else if (look_.picturePosition == vnlTextOnly) {
        look_.foregroundPicture = nullptr;
    }
    if (look_.foregroundPicture) figureSize_ = look_.foregroundPicture->Size();
    if (checked_) figureSize_ = {CheckBoxSize, CheckBoxSize};
    if (HasFigure() && look_.picturePosition == vnlPictureOnly) return;

    // Only a figure beside the text takes width from it. A cell of 1440 with a picture of 300
    // beside the text leaves 1440 - 90 - 345 = 1005.
    const int room = width - 2 * CellPadding.cx - (IsFigureBesideText() ? figureSize_.cx + FigureGap : 0);
    text_ = typesetter.Set(content.text, look_.font, look_.wrapText ? std::optional(room) : std::nullopt);
}

bool CellBox::IsFigureBesideText() const {
    // Text only counts as beside too: a picture from the value items that comes with a text keeps
    // that position, and PaintContent puts it at the left edge.
    const auto position = look_.picturePosition;
    return HasFigure() && position != vnlPictureAboveText && position != vnlPictureBelowText &&
           position != vnlPictureOnly;
}

SIZE CellBox::ContentSize() const {
    const SIZE text = text_.Size();
    if (IsFigureBesideText()) return {text.cx + FigureGap + figureSize_.cx, std::max(text.cy, figureSize_.cy)};
    // Stacked, or one of the two alone, as the missing part counts 0. A text of 600 by 240 and a
    // picture of 300 by 300 need 600 by 540 here, but 945 by 300 side by side.
    return {std::max(text.cx, figureSize_.cx), text.cy + figureSize_.cy};
}

int CellBox::NeededHeight() const { return ContentSize().cy + 2 * CellPadding.cy; }

void CellBox::PaintBackground(HDC dc, const RECT& cell) const {
    if (look_.backColor != Paper) {
        const GdiObject<HBRUSH> brush(CreateSolidBrush(look_.backColor));
        FillRect(dc, &cell, brush.Get());
    }
    if (look_.backgroundPicture) PaintBackgroundPicture(dc, cell, *look_.backgroundPicture, look_.backgroundMode);
}

void CellBox::PaintFigure(HDC dc, POINT corner) const {
    // A check box wins over a picture, just as it set figureSize_ last in the constructor.
    if (checked_) return DrawCheckBox(dc, corner, *checked_, look_.foreColor);
    look_.foregroundPicture->Draw(dc, RectAt(corner, figureSize_),
                                  look_.transparentPicture ? std::optional(look_.backColor) : std::nullopt);
}

void CellBox::PaintContent(HDC dc, const RECT& cell, bool clip) const {
    const SavedDC saved(dc);
    if (clip) ClipTo(dc, cell);
    RECT area = cell;
    InflateRect(&area, -CellPadding.cx, -CellPadding.cy);
    const SIZE size = ContentSize();
    area.top = AlignedTop(area, size.cy, look_.verticalAlignment);

    const auto position = look_.picturePosition;
    if (IsFigureBesideText()) {
        // These two positions keep the figure next to the text by shrinking the area to the block;
        // the others pin it to the cell's edge. Right-aligned in an area from 0 to 1350, a block
        // of 945 starts at 405, with its text from 750 on if the picture is 300 wide and on the
        // left.
        if (position == vnlPictureLeftOfText || position == vnlPictureRightOfText) {
            area.left = AlignedLeft(area, size.cx, look_.alignment);
            area.right = area.left + size.cx;
        }
        const bool onRight = position == vnlPictureRight || position == vnlPictureRightOfText;
        PaintFigure(dc, {onRight ? area.right - figureSize_.cx : area.left, area.top + (size.cy - figureSize_.cy) / 2});
        // The text gets what the figure and the gap leave.
        onRight ? area.right -= figureSize_.cx + FigureGap : area.left += figureSize_.cx + FigureGap;
    } else if (HasFigure()) {
        const bool below = position == vnlPictureBelowText;
        PaintFigure(dc, {AlignedLeft(area, figureSize_.cx, look_.alignment), area.top + (below ? text_.Size().cy : 0)});
        if (!below) area.top += figureSize_.cy;
    }
    SetTextColor(dc, look_.foreColor);
    text_.Draw(dc, area, look_.alignment);
}

}  // namespace vtl
