#pragma once

#include <string>

#include "grid/window/grid_wnd.h"

namespace vtl {

class Canvas;
class Split;

/// Paints the column headings and footers of a split, for the length of one paint.
class HeadingPainter {
public:
    HeadingPainter(Split& split, Canvas& canvas);

    /// The cell of a column in the band `rows::Heading` or `rows::Footer`; position 0 is its record selector.
    void PaintHeaderCell(int position, int band);
    /// A column's heading somewhere else: on a card, in the group-by area, in a drag image.
    void PaintHeaderCell(int position, const RECT& rect, const RECT& textRect);
    /// The headings of the grouped columns, as a staircase in the group-by area.
    void PaintGroupHeaders();

private:
    struct Heading {
        int position;
        int band;
        RECT rect;
        RECT textRect;
    };

    struct Sides {
        int left;
        int right;
    };

    void Paint(Heading heading);
    bool HasDivider(int position, int band) const;
    bool IsSunken(int position, int band) const;
    bool EndsInThickDivider(int position) const;
    Sides DividerOwners(int position) const;
    RECT FrameOf(const Heading& heading, bool threeD) const;
    std::string TextOf(const Heading& heading) const;
    void DrawContent(const Heading& heading);
    void DrawHeaderFrame3D(const Heading& heading);
    void DrawHeaderDivider(const Heading& heading);
    void DrawHotTrackingDivider(const Heading& heading);
    void DrawConnector(const RECT& from, const RECT& to, int indent);

    Split& split_;
    Canvas& canvas_;
    CellAddress hotCell_;
};

}  // namespace vtl
