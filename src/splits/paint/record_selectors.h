#pragma once

#include <cstdint>

#include "splits/cells/cell_styler.h"

namespace vtl {

class Canvas;

/// What the record selector of a row or a band covers: with the divider below a row, so that it is painted, and
/// scrolls, with that row alone.
RECT RecordSelectorRect(const Split& split, int row);
/// The colour behind the record selector of a row or a band.
std::uint32_t RecordSelectorColor(const Split& split, int row);
/// `row` may name a band.
void PaintRecordSelector(Split& split, Canvas& canvas, int row, RowState state = {});
/// The record selector of a row below the last one.
void PaintEmptySelector(Split& split, Canvas& canvas, int row);

/// Centres the picture for a row's state, if there is one, in the rectangle.
void DrawRecordSelectorMarker(const Split& split, Canvas& canvas, const RECT& rect, int row, RowState state);
/// The width of that picture; 0 when there is none.
int GetMarkerWidth(const Split& split, int row, RowState state);

}  // namespace vtl
