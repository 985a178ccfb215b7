#pragma once

namespace vtl {

class Canvas;
class Split;

/// The strip between the filter bar and the rows.
void PaintFilterBarBand(Split& split, Canvas& canvas);
void PaintFilterBarCell(Split& split, Canvas& canvas, int position);

}  // namespace vtl
