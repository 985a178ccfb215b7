#include "splits/grouping/group_area.h"

#include "grid/model/column_table.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_set.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The position that the owner is told for a column that leaves the area.
constexpr int OutOfArea = -1;

void MoveColumnTo(Split& split, int column, int target) {
    const int position = split.Columns().FindColumn(column);
    split.MoveColumns(position, position, target - position);
}

void SetShown(Split& split, int position, bool shown) {
    split.Columns().SetVisible(position, shown);
    split.Columns().SetSelected(position, false);
    split.Selection().NormalizeSelectionRange();
}

/// A hidden column could be dragged open by its neighbour's border, unless it cannot be sized.
void HideGroupedColumn(Split& split, int position, bool saveSizing) {
    SetShown(split, position, false);
    if (saveSizing) split.Columns().SaveAllowSizing(position);
    split.Columns().SetAllowsSizing(position, false);
}

void ScrollHome(Split& split) { split.viewport.leftColumn = std::max(split.Columns().NextVisible(1), 1); }

void ShowColumn(Split& split, int column) {
    const int position = split.Columns().FindColumn(column);
    SetShown(split, position, true);
    split.Columns().RestoreAllowSizing(position);
    ScrollHome(split);
}

void ShowGroupedColumn(Split& group, const Split& data, int column) {
    SplitColumnList& columns = group.Columns();
    const int position = columns.FindColumn(column);
    columns.SetWidthInUnits(position, data.Columns().GetWidthUnits(data.Columns().FindColumn(column)));
    columns.SetMergesEqualCells(position, true);
    if (ColumnStyles* styles = columns.FindStyles(position)) {
        styles->normal.SetVerticalAlignment(CellVerticalAlignment::Center);
    }
    ShowColumn(group, column);
}

/// Keeps the grouped columns together at the front of the group split.
void MoveBehindGrouped(Split& group, int column) {
    const SplitColumnList& columns = group.Columns();
    int target = columns.FindColumn(column) + 1;
    while (target < columns.GetCount() && columns.GetGridColumn(target).grouped) ++target;
    MoveColumnTo(group, column, std::min(target, columns.GetCount()));
}

}  // namespace

Split* GroupArea::DataSplit() const { return grid_.view.groupView ? grid_.Splits().At(1) : nullptr; }

Split* GroupArea::GroupSplit() const { return DataSplit() ? grid_.Splits().At(0) : nullptr; }

bool GroupArea::HasColumn(int column, bool grouped) const {
    const GridColumn* const found = grid_.Columns().GetAt(column);
    return !grid_.IsGone() && grid_.view.groupView && found && found->grouped == grouped;
}

void GroupArea::SetGrouped(int column, bool grouped) {
    const ColumnTable& table = grid_.Columns();
    table.GetAt(column)->grouped = grouped;
    int& count = grid_.metrics.groupColumnCount;
    count = 0;
    for (int index = 1; index <= table.GetCount(); ++index) count += table.GetAt(index)->grouped ? 1 : 0;
}

bool GroupArea::AddGroupColumn(int column, int position, bool fire) {
    if (HasColumn(column, false) && !DataSplit()) CreateGroupSplit();
    if (!HasColumn(column, false) || !DataSplit()) return false;

    Split& group = *GroupSplit();
    Split& data = *DataSplit();
    HideGroupedColumn(data, data.Columns().FindColumn(column), true);
    SetGrouped(column, true);
    // The grouped columns lead the group split, so that a place in the grouping is a position there.
    position = std::clamp(position, 1, grid_.metrics.groupColumnCount);
    MoveColumnTo(group, column, position);
    ShowGroupedColumn(group, data, column);
    grid_.Splits().SetSplitSize(group, SplitSizeMode::NumberOfColumns, grid_.metrics.groupColumnCount);

    const bool cancelled = fire && OwnerCancels(position, column);
    if (cancelled) RemoveGroupColumn(column, false);
    return Finish(!cancelled);
}

/// The record selectors go to the group split, which starts out with no column on show.
void GroupArea::CreateGroupSplit() {
    grid_.Splits().InsertSplitClone(0);
    if (grid_.IsGone() || !DataSplit()) return;
    Split& group = *GroupSplit();
    Split& data = *DataSplit();
    data.savedRecordSelectorWidth = std::exchange(data.options.recordSelectorWidth, 0);
    for (int position = 1; position <= group.Columns().GetCount(); ++position) HideGroupedColumn(group, position, true);
    group.Editing().RemoveEditor(false);
}

void GroupArea::DeleteGroupSplit() {
    Split& data = *DataSplit();
    data.options.recordSelectorWidth = data.savedRecordSelectorWidth;
    grid_.Splits().DeleteSplit(*GroupSplit());
}

bool GroupArea::MoveGroupColumn(int column, int x) {
    if (!HasColumn(column, true) || !GroupSplit()) return false;
    Split& group = *GroupSplit();
    const auto moveTo = [&](int target) {
        MoveColumnTo(group, column, target);
        ScrollHome(group);
    };
    const int oldPosition = group.Columns().FindColumn(column);
    const int position = std::max(GroupInsertPosition(x, true), 1);
    moveTo(position);
    const bool cancelled = OwnerCancels(position, column);
    if (cancelled) moveTo(oldPosition);
    return Finish(!cancelled);
}

bool GroupArea::RemoveGroupColumn(int column, bool fire) {
    if (!HasColumn(column, true)) return false;
    SetGrouped(column, false);
    int oldPosition = 1;
    // The owner may have deleted one of the two splits.
    ShowColumn(DataSplit() ? *DataSplit() : grid_.CurrentSplit(), column);
    if (Split* const group = GroupSplit(); group && grid_.metrics.groupColumnCount > 0) {
        oldPosition = group->Columns().FindColumn(column);
        HideGroupedColumn(*group, oldPosition, false);
        MoveBehindGrouped(*group, column);
        ScrollHome(*group);
        grid_.Splits().SetSplitSize(*group, SplitSizeMode::NumberOfColumns, grid_.metrics.groupColumnCount);
    } else if (group) {
        DeleteGroupSplit();
    }

    if (fire && OwnerCancels(OutOfArea, column)) {
        AddGroupColumn(column, oldPosition, false);
        return false;
    }
    if (GridColumn* const removed = grid_.Columns().GetAt(column)) removed->groupHeadingRect = {};
    return Finish(true);
}

bool GroupArea::ClearGroupColumns() {
    for (int column = 1; column <= grid_.Columns().GetCount(); ++column) RemoveGroupColumn(column, false);
    return true;
}

bool GroupArea::OwnerCancels(int position, int column) const {
    // The owner finds the change made, and may look at the result.
    grid_.Layout().RequestLayout();
    return grid_.Owner().FireEvent(GridEvent::GroupColumnMove, position, column);
}

bool GroupArea::Finish(bool changed) {
    if (!grid_.IsGone()) grid_.Layout().LayoutSplits();
    return changed;
}

}  // namespace vtl
