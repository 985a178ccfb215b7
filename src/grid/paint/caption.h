#pragma once

#include "grid/paint/cell_content.h"

namespace vtl {

struct ViewOptions;

/// Paints the caption of the grid or of a split: its band, which is the content's background, its text and its frame.
void PaintCaptionBand(Canvas& canvas, const ViewOptions& view, const CellContent& content, const GridStyle& style);

}  // namespace vtl
