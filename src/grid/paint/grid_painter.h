#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Grid;

/// Paints what lies outside the splits, has the splits paint themselves, and then tells the owner what has changed.
class GridPainter {
public:
    explicit GridPainter(Grid& grid) : grid_(grid) {}

    /// `paint` is null when everything is to be painted.
    void Paint(const PAINTSTRUCT* paint, HDC dc);
    void PaintDoubleBuffered(const PAINTSTRUCT& paint);
    /// Frees the off-screen bitmap, which no longer fits after a change of size.
    void DropPaintBitmap();
    /// Draws the line of a split bar that is being dragged; drawing it again erases it.
    void DrawSizingLine(int x);

private:
    Grid& grid_;
};

}  // namespace vtl
