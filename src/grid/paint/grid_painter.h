#pragma once

#include <memory>

#include "framework/graphics/device_context.h"
#include "grid/paint/change_reporter.h"

namespace vtl {

class Canvas;
class Grid;
class Split;

/// Paints what lies outside the splits, has the splits paint themselves, and then tells the owner what has changed.
class GridPainter {
public:
    explicit GridPainter(Grid& grid) : grid_(grid), reporter_(grid) {}

    /// `paint` is null when everything is to be painted.
    void Paint(const PAINTSTRUCT* paint, HDC dc);
    void PaintDoubleBuffered(const PAINTSTRUCT& paint);
    /// Frees the off-screen bitmap, which no longer fits after a change of size.
    void DropPaintBitmap() { buffer_.reset(); }
    /// Draws the line of a split bar that is being dragged; drawing it again erases it.
    void DrawSizingLine(int x);

private:
    struct Buffer {
        Buffer(SIZE size, HDC screen, GdiObject<HBITMAP> bitmap) : size(size), bitmap(screen, std::move(bitmap)) {}

        SIZE size;
        BitmapDC bitmap;
    };

    std::unique_ptr<Buffer> TakeBuffer(HDC screen);
    void PaintOnScreen(const PAINTSTRUCT& paint);
    void PaintParts(const PAINTSTRUCT* paint, HDC dc);
    void PaintCaption(HDC dc);
    void PaintGroupArea(HDC dc);
    void PaintSplitBars(HDC dc);
    void PaintBarBefore(Canvas& canvas, const Split& split, const Split& previous);
    void HatchUncoveredArea(HDC dc);
    int SplitsTop() const;

    Grid& grid_;
    ChangeReporter reporter_;
    std::unique_ptr<Buffer> buffer_;
    bool paintingScreen_ = false;
    /// What the owner had painted while it was being asked for a paint.
    RECT postponed_{};
};

}  // namespace vtl
