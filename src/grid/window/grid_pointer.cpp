// What lies under a point of the grid, and the cursor that the owner has chosen for it.

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/paint/grid_images.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "resources/resource_ids.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_area.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Null for a pointer that is none of the system's.
LPCTSTR SystemCursorName(MousePointer pointer) {
    // The names returned belong to the system's own cursors, so they are loaded without a module.
    // Custom and Hand are dealt with by LoadMousePointer before it comes here.
    switch (pointer) {
        case MousePointer::Arrow:
        case MousePointer::Icon: return IDC_ARROW;
        case MousePointer::Cross: return IDC_CROSS;
        case MousePointer::IBeam: return IDC_IBEAM;
        case MousePointer::Size:
        case MousePointer::SizeAll: return IDC_SIZEALL;
        case MousePointer::SizeNESW: return IDC_SIZENESW;
        case MousePointer::SizeNS: return IDC_SIZENS;
        case MousePointer::SizeNWSE: return IDC_SIZENWSE;
        case MousePointer::SizeWE: return IDC_SIZEWE;
        case MousePointer::UpArrow: return IDC_UPARROW;
        case MousePointer::Hourglass: return IDC_WAIT;
        case MousePointer::NoDrop: return IDC_NO;
        case MousePointer::ArrowHourglass: return IDC_APPSTARTING;
        case MousePointer::ArrowQuestion: return IDC_HELP;
        default: return nullptr;
    }
}

bool IsOnSizeBox(const SplitSet& splits, POINT point) {
    // Other kinds of split bar are passed over, so a point on one of them goes on to the later
    // tests of PointAt.
    for (int index = 0; index < splits.Count(); ++index) {
        const SplitBar bar = splits.GetSplitBarRect(index);
        if ((bar.kind == SplitBarKind::Bar || bar.kind == SplitBarKind::SizeBox) && Contains(bar.rect, point))
            return true;
    }
    return false;
}

bool IsOnCaption(const Split& split, POINT point) {
    RECT strip = split.GetWindowRect();
    // The strip runs from the top of the split's window to where the area below its caption
    // begins. A split without caption text has no strip, whatever its metrics say.
    strip.bottom = split.metrics.belowCaption.top;
    return !split.captionText.empty() && Contains(strip, point);
}

bool IsInGroupArea(const Grid& grid, POINT point) {
    return grid.view.groupView && Contains(grid.metrics.groupArea, point);
}

}  // namespace

HCURSOR Grid::LoadMousePointer() const {
    // Custom and Hand have no system name, so they must be handled first. The custom handle still
    // belongs to the grid's images, and the caller must not destroy it.
    if (options.mousePointer == MousePointer::Custom) return images_->mouseIcon.Get();
    if (options.mousePointer == MousePointer::Hand) return Resources().Cursor(cursor_id::Hand);
    const LPCTSTR name = SystemCursorName(options.mousePointer);
    return name ? LoadCursor(nullptr, name) : nullptr;
}

Area Grid::PointAt(int x, int y) {
    const POINT point{x, y};
    // The order of the tests decides where areas meet. The group-by area wins over the rest; a
    // size box is looked for before the view test, so it is found even where PtInView says no; the
    // caption comes before the splits.
    if (IsInGroupArea(*this, point)) {
        const bool onHeading = metrics.groupColumnCount > 0 && grouping_->GroupHeaderFromPoint(x, y) != 0;
        return onHeading ? Area::GroupHeading : Area::GroupArea;
    }
    if (IsOnSizeBox(*splits_, point)) return Area::SplitSizeBox;
    if (!PtInView(x, y)) return Area::Outside;
    if (y < metrics.splitsArea.top) return Area::Caption;
    for (const Split* split : splits_->All()) {
        // A split's caption is tested separately, so that a point on it still reaches the split's
        // geometry. The first split that matches answers.
        if (split->PtInView(x, y) || IsOnCaption(*split, point)) return split->Geometry().PointAt(x, y);
    }
    return Area::Outside;
}

int Grid::ColumnFromPoint(int x, int y) const {
    // Inside the group-by area the answer is final: between two headings it is 0, and no split is
    // asked. While no column is grouped, the point goes on to the splits.
    if (metrics.groupColumnCount > 0 && IsInGroupArea(*this, {x, y})) return grouping_->GroupHeaderFromPoint(x, y);
    for (const Split* split : splits_->All()) {
        const int position = split->Geometry().ColumnFromPointEx(x, y);
        // A split answers with a position in its own column list, which is translated here into
        // the grid's column number.
        if (position > 0) return split->Columns().GetColumnNumber(position);
    }
    return 0;
}

int Grid::RowFromPoint(int x, int y) const {
    for (const Split* split : splits_->All()) {
        const int row = split->Geometry().RowFromPointEx(x, y);
        // Compared with rows::Outside and not with a sign, because a negative row can be a real
        // answer, such as that of a band.
        if (row != rows::Outside) return row;
    }
    return -1;
}

}  // namespace vtl
