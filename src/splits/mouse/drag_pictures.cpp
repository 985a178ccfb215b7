/*
 * Paints the dragged headings into a bitmap and keeps two sprites on the screen during the drag:
 * the picture and, beneath it, the drop marker. Each sprite holds a copy of what it covers, so
 * where the two overlap these copies must be patched whenever the marker comes or goes. The marker
 * and its place are set and cleared together, so a repeated place can be recognised and skipped.
 * Client points become screen points before they reach a sprite.
 */
#include "splits/mouse/drag_pictures.h"

#include "framework/graphics/device_context.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/heading_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int MarkerWidth = 10;
constexpr int MarkerMiddle = MarkerWidth / 2;
constexpr COLORREF MarkerColor = RGB(215, 0, 0);

void DrawArrow(HDC dc, int baseY, int tipY) {
    const POINT corners[] = {{1, baseY}, {MarkerMiddle, tipY}, {MarkerWidth - 1, baseY}};
    Polygon(dc, corners, static_cast<int>(std::size(corners)));
}

// For a place 20 high the bitmap is 40 high and the arrows 10: the tips lie at rows 10 and 29, the
// first and last row of the heading.
void DrawArrows(HDC dc, int height, int arrowHeight) {
    const SelectedObject brush{dc, GetStockObject(DC_BRUSH)};
    const SelectedObject pen{dc, GetStockObject(DC_PEN)};
    SetDCBrushColor(dc, MarkerColor);
    SetDCPenColor(dc, MarkerColor);
    DrawArrow(dc, 0, arrowHeight);
    DrawArrow(dc, height - 1, height - 1 - arrowHeight);
}

}  // namespace

GdiObject<HBITMAP> CreateHeadingDragImage(Split& split, int first, int last) {
    SplitColumnList& columns = split.Columns();
    // More than the screen can show would only slow the drag down.
    const int widest = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    std::vector<int> positions;
    int width = 0;
    // The width is tested before a heading is added, so the last one may reach past the limit. The
    // extra pixel per heading stays black as a dividing line.
    for (int position = first; position <= last && width < widest; ++position) {
        if (!columns.IsVisible(position)) continue;
        positions.push_back(position);
        width += columns.GetInnerWidth(position) + 1;
    }
    if (split.IsRightToLeft()) std::ranges::reverse(positions);
    const int height = Height(split.Geometry().GetCellRect(first, rows::Heading));

    const WindowDC screen{nullptr};
    GdiObject<HBITMAP> image{CreateCompatibleBitmap(screen.Get(), std::max(width, 1), height + 1)};
    const BitmapDC dc{screen.Get(), image.Get()};
    Canvas canvas{dc.Get(), split.OwnerGrid()};
    SetBkMode(dc.Get(), TRANSPARENT);
    canvas.Fill({0, 0, width, height + 1}, Black);
    HeadingPainter headings{split, canvas};
    int x = 0;
    for (const int position : positions) {
        const RECT cell{x, 0, x + columns.GetInnerWidth(position), height};
        const RECT text{x + SplitGeometry::TextInset, 0, cell.right - split.metrics.averageCharWidth / 2, height};
        // Lifted only while the heading is painted, so that it looks unselected, then put back as
        // it was.
        const bool selected = columns.IsSelected(position);
        columns.SetSelected(position, false);
        headings.PaintHeaderCell(position, cell, text);
        columns.SetSelected(position, selected);
        x = cell.right + 1;
    }
    return image;
}

DragPictures::DragPictures(HWND window, GdiObject<HBITMAP> image, POINT pointer, bool rightToLeft)
    : window_(window), picture_(std::move(image), OnScreen(pointer), rightToLeft) {}

POINT DragPictures::OnScreen(POINT point) const {
    ClientToScreen(window_, &point);
    return point;
}

void DragPictures::MoveTo(POINT pointer) { picture_.MoveTo(OnScreen(pointer)); }

void DragPictures::Follow(POINT pointer) {
    const POINT onScreen = OnScreen(pointer);
    const POINT anchor = picture_.Anchor();
    if (onScreen.x != anchor.x || onScreen.y != anchor.y) picture_.MoveTo(onScreen);
}

bool DragPictures::MarkPlace(const std::optional<DropPlace>& place) {
    if (place == place_) return false;
    RemoveMarker();
    if (place) CreateMarker(*place);
    // The marker was drawn or erased straight over the picture, so the picture is drawn again on
    // top.
    picture_.MoveTo(picture_.Anchor());
    return true;
}

void DragPictures::RemoveMarker() {
    if (!marker_) return;
    // Must come before the marker goes: the picture's background still holds the arrows, and the
    // next move would put them back on the screen.
    picture_.CopyOverlap(*marker_, false);
    marker_->Restore();
    marker_.reset();
    place_.reset();
}

/// The marker is opaque, so it starts as a copy of the screen as that is without the picture.
void DragPictures::CreateMarker(const DropPlace& place) {
    const int arrowHeight = place.height / 2;
    const int height = place.height + 2 * arrowHeight;
    const POINT corner = OnScreen({place.x - MarkerMiddle, place.top - arrowHeight});

    const WindowDC screen{nullptr};
    GdiObject<HBITMAP> image{CreateCompatibleBitmap(screen.Get(), MarkerWidth, height)};
    {
        // This DC is closed before the sprite gets the bitmap, since a bitmap can be selected into
        // only one DC at a time.
        const BitmapDC dc{screen.Get(), image.Get()};
        BitBlt(dc.Get(), 0, 0, MarkerWidth, height, screen.Get(), corner.x, corner.y, SRCCOPY);
        picture_.DrawInto(dc.Get(), {corner.x, corner.y, corner.x + MarkerWidth, corner.y + height});
        DrawArrows(dc.Get(), height, arrowHeight);
    }
    marker_.emplace(std::move(image), corner, false);
    marker_->MoveTo(corner);
    // The marker's capture took in the picture, so it gets the picture's background instead. This
    // has to precede the next line, after which that background holds the arrows themselves.
    marker_->CopyOverlap(picture_, false);
    picture_.CopyOverlap(*marker_, true);
    place_ = place;
}

void DragPictures::RedrawMarker() {
    if (marker_) marker_->MoveTo(marker_->Anchor());
}

void DragPictures::Erase() {
    RemoveMarker();
    picture_.Restore();
}

// Capturing comes first, since the old background predates the repaint. The marker stays away
// until MarkPlace is called with a place.
void DragPictures::Resume() {
    picture_.Recapture();
    picture_.MoveTo(picture_.Anchor());
}

}  // namespace vtl
