/*
 * Finds out whether a point lies on a cell's button and carries out a press of it: the owner is
 * told and the drop-down list opens or closes. A deferred press leaves pending flags in the grid's
 * reported state and invalidates the cell, so that a paint follows. A helper repaints single
 * headings and footers.
 */
#include "splits/mouse/cell_button_press.h"

#include "grid/model/grid_column.h"
#include "grid/paint/grid_bitmaps.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

void ToggleDropDown(DropDownList& list) {
    const HWND open = list.GetVisibleDropDown();
    if (!open) return list.OpenDropDown();
    // With item 2 selected at opening, a list still on 2 or without a selection is just closed,
    // while one now on 4 has item 4 accepted.
    const int selected = static_cast<int>(SendMessageA(open, LB_GETCURSEL, 0, 0));
    if (selected == LB_ERR || selected == list.SelectionAtOpening()) return list.CloseDropDown(true);
    list.AcceptListSelection(open, selected);
}

}  // namespace

bool HasCellButton(const Split& split, CellAddress cell) {
    const SplitColumnList& columns = split.Columns();
    if (!columns.Contains(cell.position)) return false;
    if (cell.row == rows::FilterBar) return columns.HasButton(cell.position, true);
    return cell.row >= 1 && (columns.HasButton(cell.position) || columns.IsButtonCell(cell.position));
}

bool IsOnCellButton(const Split& split, CellAddress cell, int x) {
    constexpr int ButtonFrame = 2;
    if (!HasCellButton(split, cell)) return false;
    const bool filterBar = cell.row == rows::FilterBar;
    if (!filterBar && split.Columns().IsButtonCell(cell.position)) return true;

    const SplitGeometry& geometry = split.Geometry();
    const RECT inner = filterBar
                           ? split.Styles().filterBar.DeflateByBorder(geometry.GetCellRect(cell.position, cell.row))
                           : geometry.GetCellBorderRect(cell.position, cell.row);
    // Counts back into the cell from its far edge. With a bitmap 16 wide, distances 0 to 18 hit;
    // -1 is past the edge and 19 falls short of the button.
    const int fromEdge = -geometry.Beyond(x, geometry.FarEdge(inner));
    return fromEdge >= 0 &&
           fromEdge <= split.Columns().GetButtonBitmap(cell.position, filterBar).DrawnSize().cx + ButtonFrame;
}

void PressCellButton(Split& split, bool deferred) {
    ReportedState& reported = split.OwnerGrid().reported;
    if (deferred) {
        reported.buttonClickPending = true;
        split.Invalidator().InvalidateCellRange(split.current.column, split.CurrentCellRow());
    } else {
        split.NotifyOwner(split.current.inFilterBar ? Notification::FilterButtonClicked
                                                    : Notification::CellButtonClicked);
    }
    // The owner's handler may have destroyed the split, so this comes before the columns are
    // touched.
    if (split.IsGone() || !split.Editing().IsCurrentCellEditable()) return;
    const GridColumn& column = split.Columns().GetCurrentGridColumn();
    if (column.GetValueItemFlags().Presentation() != ValuePresentation::DropDown) return;

    // Only opening waits for the paint; a list that is already visible is toggled at once, even
    // for a deferred press.
    if (deferred && !split.DropDown().IsDropDownVisible()) {
        reported.dropDownPending = true;
    } else {
        ToggleDropDown(split.DropDown());
    }
}

void RepaintBandCell(Split& split, int position, int band) {
    const bool shown = band == rows::Heading ? split.options.columnHeaders : split.options.columnFooters;
    if (!shown || !split.viewport.HasColumn(position)) return;
    const int divider = DividerWidthOf(DividerStyle::Thick);
    RECT cell = split.Geometry().GetCellRect(position, band);
    // The frame reaches over the dividers, so the area grows by a thick divider on both sides and
    // by the row divider below.
    InflateRect(&cell, divider, 0);
    cell.bottom += split.GetRowDividerWidth();
    split.Invalidate(&cell);
}

}  // namespace vtl
