#pragma once

#include "companions/print/list/value_translation.h"
#include "companions/print/pages/typesetter.h"

namespace vtl {

/// Between the edges of a cell and what it shows.
inline constexpr SIZE CellPadding{45, 15};

/// A cell's content, set in its look for its width: it knows the height that it needs, and paints itself.
class CellBox {
public:
    CellBox(Typesetter& typesetter, CellLook look, CellContent content, int width);

    int NeededHeight() const;
    const CellLook& Look() const { return look_; }

    void PaintBackground(HDC dc, const RECT& cell) const;
    void PaintContent(HDC dc, const RECT& cell, bool clip) const;

private:
    /// A picture or a check box.
    bool HasFigure() const { return figureSize_.cx > 0; }
    bool IsFigureBesideText() const;
    /// The text and the figure together.
    SIZE ContentSize() const;
    void PaintFigure(HDC dc, POINT corner) const;

    CellLook look_;
    std::optional<bool> checked_;
    SIZE figureSize_{};
    TextBlock text_;
};

/// A thin line through the points.
void DrawRule(HDC dc, COLORREF color, std::initializer_list<POINT> points);

}  // namespace vtl
