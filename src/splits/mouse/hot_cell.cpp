/*
 * Remembers the cell under the pointer, for the split and for the grid, and repaints the cell that
 * loses the hot look and the one that gains it. A default address stands for no cell, which is
 * what a point outside the cells gives.
 */
#include "splits/mouse/hot_cell.h"

#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/cell_button_press.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

void RepaintHotLook(Split& split, CellAddress cell) {
    if (cell == CellAddress{}) return;
    SplitInvalidator& invalidator = split.Invalidator();
    if (cell.row >= 1) {
        const ColumnFlags flags = split.Columns().GetCellFlags(cell.position);
        if (cell.position == 0) {
            invalidator.InvalidateRecordSelector(cell.row);
        } else if ((flags.dropDownButton || flags.pushButtonCells) && flags.buttonAlways) {
            invalidator.InvalidateCellRange(cell.position, cell.row);
        }
    } else if (cell.position == 0) {
        invalidator.InvalidateRecordSelectors();
    } else if (cell.row != rows::FilterBar) {
        // A column's heading and its footer are raised together.
        RepaintBandCell(split, cell.position, rows::Heading);
        RepaintBandCell(split, cell.position, rows::Footer);
    }
}

void SetHotCell(Split& split, CellAddress cell) {
    // The grid is told even when the split's cell is unchanged, as the grid's value may have come
    // from another split.
    split.OwnerGrid().hotCell = cell;
    if (cell == split.hotCell) return;
    // Stored before either repaint, so that a paint finds the new cell.
    RepaintHotLook(split, std::exchange(split.hotCell, cell));
    RepaintHotLook(split, cell);
}

}  // namespace

void UpdateHotCell(Split& split, POINT point) {
    SetHotCell(split, split.Geometry().CellFromPoint(point.x, point.y).value_or(CellAddress{}));
}

void ClearHotCell(Split& split) { SetHotCell(split, {}); }

}  // namespace vtl
