// The headings in the group-by area, as the mouse meets them.

#include "framework/win32/rect.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_area.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/drag_pictures.h"
#include "splits/split.h"

namespace vtl {
namespace {

struct GroupHeading {
    int position;
    int column;
    RECT rect;
};

/// In the order of the area, where they were last painted.
std::vector<GroupHeading> HeadingsOf(const Split* group) {
    std::vector<GroupHeading> headings;
    for (int position = 1; group && position <= group->Columns().GetCount(); ++position) {
        const GridColumn& column = group->Columns().GetGridColumn(position);
        if (!column.grouped) continue;
        headings.push_back({position, group->Columns().GetColumnNumber(position), column.groupHeadingRect});
    }
    return headings;
}

bool LiesBefore(const Split& group, const GroupHeading& heading, int x) {
    return group.Geometry().Beyond(x, group.Geometry().FarEdge(heading.rect)) > 0;
}

}  // namespace

bool GroupArea::IsPointInGroupArea(POINT point) const {
    return grid_.view.groupView && Contains(grid_.metrics.groupArea, point);
}

int GroupArea::GroupHeaderFromPoint(int x, int y) const {
    for (const GroupHeading& heading : HeadingsOf(GroupSplit())) {
        if (Contains(heading.rect, {x, y})) return heading.column;
    }
    return 0;
}

int GroupArea::GroupInsertPosition(int x, bool exact) const {
    const Split* const group = GroupSplit();
    if (!group) return 1;
    int before = 0;
    for (const GroupHeading& heading : HeadingsOf(group)) {
        if (LiesBefore(*group, heading, x)) before = heading.position;
    }
    return exact ? before : before + 1;
}

DropPlace GroupArea::DropPlaceAt(int x) const {
    const Split& first = *grid_.Splits().At(0);
    const SplitGeometry& geometry = first.Geometry();
    const std::vector<GroupHeading> headings = HeadingsOf(GroupSplit());
    if (headings.empty()) {
        const RECT& area = grid_.metrics.groupArea;
        const int height = first.metrics.HeadingHeight();
        return {geometry.NearEdge(area) + GetSystemMetrics(SM_CXSIZE) / 2 * geometry.Forward(),
                area.top + (Height(area) - height) / 2, height};
    }
    const auto next =
        std::ranges::find_if(headings, [&](const auto& heading) { return !LiesBefore(first, heading, x); });
    const RECT& rect = next != headings.end() ? next->rect : headings.back().rect;
    return {next != headings.end() ? geometry.NearEdge(rect) : geometry.FarEdge(rect), rect.top, Height(rect)};
}

GdiObject<HBITMAP> GroupArea::CreateGroupDragImage(int column, Split& split) const {
    Split* const group = column != 0 ? GroupSplit() : nullptr;
    if (!group) return CreateHeadingDragImage(split, split.Selection().First(), split.Selection().Last());
    const int position = group->Columns().FindColumn(column);
    return CreateHeadingDragImage(*group, position, position);
}

}  // namespace vtl
