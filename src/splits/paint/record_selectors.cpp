/*
 * Paints the record selectors, the cells at position 0 beside rows and bands: a background, then a
 * check box or an edge, then a marker unless check boxes are in use. Pictures supplied by the
 * owner take precedence over the built-in markers, both when drawing and when measuring.
 * RecordSelectorRect decides what a selector covers, so painting and invalidating agree on the
 * area.
 */
#include "splits/paint/record_selectors.h"

#include <algorithm>

#include "framework/graphics/bitmap_drawing.h"
#include "framework/win32/rect.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_images.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "resources/resource_ids.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/split_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The first of the owner's pictures that suits the row.
const BitmapSlot* FindOwnerPicture(const Grid& grid, int row, RowState state) {
    using enum SelectorPicture;
    // Listed by precedence, so a row that is both edited and current shows the editing picture. A
    // kind whose slot is missing or empty falls through to the next that suits: a current row
    // without a picture for that takes the one for RowSelector.
    const std::pair<bool, SelectorPicture> candidates[] = {
        {state.beingEdited, EditingMarker},          {state.addNew, AddNewMarker},
        {state.current, CurrentRowMarker},           {row == rows::Heading, HeadingSelector},
        {row == rows::Footer, FooterSelector},       {true, RowSelector},
        {row == rows::FilterBar, FilterBarSelector},
    };
    for (const auto& [suits, kind] : candidates) {
        const BitmapSlot* slot = suits ? grid.Images().FindSelectorSlot(kind) : nullptr;
        if (slot && !slot->IsEmpty()) return slot;
    }
    return nullptr;
}

HBITMAP BuiltInMarker(const Split& split, RowState state) {
    if (state.beingEdited) return Resources().Marker(bitmap_id::EditingMarker, split.IsRightToLeft());
    if (state.addNew) return Resources().Marker(bitmap_id::AddNewMarker, split.IsRightToLeft());
    return state.current ? Resources().Marker(bitmap_id::CurrentRowMarker, split.IsRightToLeft()) : nullptr;
}

RECT MarkerRect(const RECT& rect, SIZE marker) {
    // Centres the top left corner only; the right and bottom come from the selector. A marker 10
    // by 10 in a selector 20 by 18 starts 5 to the right and 4 down. One that is 24 high would
    // start at -3 and is held at 1, so it cannot cover the line above.
    return {rect.left + std::max<LONG>((Width(rect) - marker.cx) / 2, 0),
            rect.top + std::max<LONG>((Height(rect) - marker.cy) / 2, 1), rect.right, rect.bottom - 1};
}

}  // namespace

/// A selector covers the row divider around it: half of the one above (but for the heading band's) and the rest of the
/// one below. The filter bar's also covers the gap under that bar.
RECT RecordSelectorRect(const Split& split, int row) {
    constexpr int FilterBarReach = SplitMetrics::FilterBarGap - 1;
    RECT rect = split.Geometry().GetCellRect(0, row);
    const int divider = split.GetRowDividerWidth();
    // Gives neighbouring selectors a common edge. With a divider of 3, a row from 20 to 40 gets a
    // selector from 19 to 42, and the next row, from 43, gets one that starts at 42. The footer
    // leaves the divider above it alone.
    const int half = row == rows::Footer ? 0 : divider / 2;
    // Measured from the cell's own top, so it has to come before that is moved up. Half a divider
    // is taken off here since the last step adds the remainder again.
    if (row == rows::FilterBar) rect.bottom = rect.top + split.metrics.RowHeight() + FilterBarReach - half;
    if (row != rows::Heading) rect.top -= half;
    rect.bottom += divider - half;
    return rect;
}

std::uint32_t RecordSelectorColor(const Split& split, int row) {
    if (!split.OwnerGrid().options.checkBoxSelectors) return split.Styles().recordSelector.GetBackColor();
    return SystemColor(row == rows::Heading ? COLOR_BTNFACE : COLOR_HIGHLIGHTTEXT);
}

void PaintRecordSelector(Split& split, Canvas& canvas, int row, RowState state) {
    const Grid& grid = split.OwnerGrid();
    const RECT rect = RecordSelectorRect(split, row);
    canvas.Fill(rect, RecordSelectorColor(split, row));

    // Check boxes replace the markers altogether. The selector beside the headings gets no box,
    // and is drawn with an edge like any other.
    const bool checkBoxes = grid.options.checkBoxSelectors;
    if (checkBoxes && row != rows::Heading) {
        // Without the 3-D look, the selector under the pointer is still raised, which makes it
        // appear hot.
        DrawSelectorCheckBox(canvas.Dc(), rect, Resources().CheckBox(state.selected, grid.view.threeD));
    } else if (grid.view.threeD || split.Painter().CellUnderPointer() == CellAddress{0, row}) {
        DrawRaisedEdge(canvas.Dc(), canvas.Gdi(), rect, true);
    } else {
        DrawRightBottomEdge(canvas.Dc(), canvas.Gdi(), rect);
    }
    if (!checkBoxes) DrawRecordSelectorMarker(split, canvas, rect, row, state);
}

void PaintEmptySelector(Split& split, Canvas& canvas, int row) {
    // With check boxes, a row below the last one gets a plain white cell, as there is no record to
    // tick. Otherwise it looks like a selector with a default state.
    if (!split.OwnerGrid().options.checkBoxSelectors) return PaintRecordSelector(split, canvas, row);
    canvas.Fill(split.Geometry().GetCellRect(0, row), White);
}

void DrawRecordSelectorMarker(const Split& split, Canvas& canvas, const RECT& rect, int row, RowState state) {
    const Grid& grid = split.OwnerGrid();
    if (const BitmapSlot* picture = FindOwnerPicture(grid, row, state)) {
        picture->Draw(canvas.Dc(), MarkerRect(rect, picture->Size()), BitmapDrawMode::Copy,
                      grid.options.transparentMarkers);
    } else if (const HBITMAP marker = BuiltInMarker(split, state)) {
        const RECT place = MarkerRect(rect, SizeOfBitmap(marker));
        DrawTransparentBitmap(canvas.Dc(), marker, place.left, place.top, Width(place), Height(place));
    }
}

int GetMarkerWidth(const Split& split, int row, RowState state) {
    // Looks in the same order as DrawRecordSelectorMarker, so the width belongs to the picture
    // that would be drawn.
    const BitmapSlot* picture = FindOwnerPicture(split.OwnerGrid(), row, state);
    return picture ? picture->Size().cx : SizeOfBitmap(BuiltInMarker(split, state)).cx;
}

}  // namespace vtl
