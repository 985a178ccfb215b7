#include "splits/grouping/group_outline.h"

#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"

namespace vtl {

unsigned GroupOutline::AskOwner(int row, int level, OutlineOperation operation) {
    const bool onlyReads = operation == OutlineOperation::GetFlags;
    if (onlyReads && lastAnswer_ && lastAnswer_->row == row && lastAnswer_->level == level) return lastAnswer_->flags;

    const CellText bookmark = split_.Values().GetRowBookmark(row);
    const GroupOutlineCallback callback = split_.OwnerGrid().Owner().groupOutlineCallback;
    const bool asks = callback && !bookmark.IsEmpty() && !split_.IsGone();
    const auto answer = static_cast<unsigned>(asks ? callback(split_.Window(), row, level, operation, bookmark) : 0);
    ForgetLastAnswer();
    if (onlyReads) lastAnswer_ = {row, level, answer};
    return answer;
}

unsigned GroupOutline::CallGroupOutline(int row, int position, int level, OutlineOperation operation) {
    const Grid& grid = split_.OwnerGrid();
    if (split_.HasExpandObject()) {
        if (position != split_.viewport.leftColumn) return 0;
        return row == grid.currentRow && grid.expand.open ? outline::CollapseGlyph : outline::ExpandGlyph;
    }
    if (!grid.Owner().groupOutlineCallback) return 0;

    const unsigned flags = AskOwner(row, level, operation);
    if (operation != OutlineOperation::GetFlags) return flags;
    if (!(flags & (outline::Shown | outline::ReadOnly))) return outline::Blank;

    const bool leadsOuterLevel =
        position == split_.viewport.leftColumn && split_.Columns().GetGroupLevel(position) < grid.groupLevelMax;
    const bool canOpen = (flags & outline::Shown) && (flags & outline::HasChildren);
    if (!canOpen || !(leadsOuterLevel || IsNestedGroupStart(position))) return flags;
    return flags | (flags & outline::Expanded ? outline::CollapseGlyph : outline::ExpandGlyph);
}

bool GroupOutline::IsGroupExpanded(int row, int position, unsigned& flags) {
    const int level = split_.Columns().GetGroupLevel(position);
    flags = level != 0 ? CallGroupOutline(row, position, level, OutlineOperation::GetFlags) : 0;
    return (flags & outline::Shown) && (flags & outline::HasChildren);
}

bool GroupOutline::IsNestedGroupStart(int position) const {
    constexpr int FirstNestedLevel = 2;
    const SplitColumnList& columns = split_.Columns();
    const int level = columns.GetGroupLevel(position);
    const int previous = level >= FirstNestedLevel && position > 1 ? columns.PrevVisible(position - 1) : 0;
    return previous != 0 && level > columns.GetGroupLevel(previous);
}

}  // namespace vtl
