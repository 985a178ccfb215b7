#pragma once

#include <vector>

#include "framework/win32/platform.h"

namespace vtl {

class Canvas;
class CellText;
class GridStyle;
class Split;

/// The width and the height of a check box and of a radio button.
inline constexpr int ChoiceGlyphSize = 13;

/// A column's value items, arranged in a cell as radio buttons.
class ValueItemLayout {
public:
    ValueItemLayout(Split& split, int position);

    void Draw(Canvas& canvas, const RECT& drawRect, const RECT& cellRect, const CellText& value,
              const GridStyle& style) const;
    /// The item at a point of the cell with this corner, or -1.
    int HitTest(int cellLeft, int cellTop, int x, int y) const;

private:
    void Arrange(const std::vector<int>& labelWidths);
    void Align();

    Split& split_;
    int position_;
    /// From the cell's corner.
    std::vector<RECT> items_;
};

/// Paints a column's cells as check boxes.
class CheckBoxPainter {
public:
    CheckBoxPainter(Split& split, int position) : split_(split), position_(position) {}

    void Draw(Canvas& canvas, const RECT& drawRect, const RECT& cellRect, const CellText& value,
              const GridStyle& style) const;

private:
    Split& split_;
    int position_;
};

}  // namespace vtl
