#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class CellText;
class GridStyle;
class Split;

/// A column's value items, arranged in a cell as radio buttons.
class ValueItemLayout {
public:
    ValueItemLayout(Split& split, int position);

    void Draw(HDC dc, const RECT& drawRect, const RECT& cellRect, const CellText& value, const GridStyle& style);
    /// The item at a point of the cell with this corner, or -1.
    int HitTest(int cellLeft, int cellTop, int x, int y) const;
};

/// Paints a column's cells as check boxes.
class CheckBoxPainter {
public:
    CheckBoxPainter(Split& split, int position);

    void Draw(HDC dc, const RECT& drawRect, const RECT& cellRect, const CellText& value, const GridStyle& style);
};

}  // namespace vtl
