/*
 * Keeps a column selection in two forms that must agree: a pair of ends, which also remembers the
 * direction, and the selected flag of each column in the split's list. Selecting a range sets the
 * ends first, then the flags, and then widens both over linked columns. Row selection goes to the
 * owner grid as messages, with the earlier state saved first so that a cancelled change can be
 * undone.
 */
#include "splits/columns/column_selection.h"

#include <set>

#include "grid/api/messages.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {

void ColumnSelection::Select(int position, bool selected) {
    if (split_.Columns().IsSelected(position) == selected) return;
    split_.Columns().SetSelected(position, selected);
    split_.Invalidator().InvalidateColumns(position);
}

void ColumnSelection::SelectColumnRange(int from, int to) {
    anchor = from;
    end = to;
    const SplitColumnList& columns = split_.Columns();
    for (int position = 1; position <= columns.GetCount(); ++position) {
        // First and Last put the ends in order, so going from 5 to 3 selects 3 to 5 while the
        // anchor stays 5.
        if (columns.IsVisible(position)) Select(position, position >= First() && position <= Last());
    }
    if (!split_.OwnerGrid().options.linksNotFollowed) ExtendSelectionToMerged();
}

/// The records that show one column are selected together.
void ColumnSelection::ExtendSelectionToMerged() {
    const SplitColumnList& columns = split_.Columns();
    std::set<int> links;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        if (columns.IsSelected(position) && columns.GetLink(position) >= 1) links.insert(columns.GetLink(position));
    }
    // Bound once, so that widening keeps the direction: with anchor 4 and end 2, a linked column
    // at 6 moves the anchor to 6 and leaves the end at 2.
    int& first = anchor <= end ? anchor : end;
    int& last = anchor <= end ? end : anchor;
    for (int position = 1; position <= columns.GetCount() && !links.empty(); ++position) {
        if (!links.contains(position) && !links.contains(columns.GetLink(position))) continue;
        Select(position, true);
        first = std::min(first, position);
        last = std::max(last, position);
    }
}

void ColumnSelection::ClearColumnSelection(bool repaint) {
    SplitColumnList& columns = split_.Columns();
    for (int position = 1; position <= columns.GetCount(); ++position) {
        repaint ? Select(position, false) : columns.SetSelected(position, false);
    }
    anchor = 0;
    split_.OwnerGrid().rangeSelectSplit = nullptr;
    RangeFrame& frame = split_.Range();
    // The exchange comes before the test of `repaint`, so the frame is marked as gone even when
    // nothing is repainted.
    if (std::exchange(frame.exists, false) && repaint) split_.Invalidate(&frame.drawnRect);
}

void ColumnSelection::NormalizeSelectionRange() {
    if (!Exists()) return;
    const SplitColumnList& columns = split_.Columns();
    int first = 0;
    int last = 0;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        if (!columns.IsSelected(position)) continue;
        if (first == 0) first = position;
        last = position;
    }
    // With anchor 5 and end 3, flags now found at 2 and 4 give anchor 4 and end 2. If no flag is
    // left, both become 0 and the selection no longer exists.
    if (anchor > end) std::swap(first, last);
    anchor = first;
    end = last;
}

void ColumnSelection::SelectRowRange(int column, int row) {
    // Copied before the messages go out, so a handler that changes the ends cannot affect what is
    // restored.
    const Ends saved{anchor, end};
    const WindowTarget window = split_.OwnerGrid().OwnWindow();
    window.Send(msg::SaveSelection);
    window.Send(msg::SelectRow, column, row);
    if (split_.OwnerGrid().Owner().FireEvent(GridEvent::RowSelectionChange, column, row)) Restore(saved);
}

void ColumnSelection::SetRowsAside() const {
    const WindowTarget window = split_.OwnerGrid().OwnWindow();
    window.Send(msg::SaveSelection);
    window.Send(msg::ClearSelection);
}

void ColumnSelection::Restore(Ends saved) {
    saved.anchor != 0 ? SelectColumnRange(saved.anchor, saved.end) : ClearColumnSelection(true);
    split_.OwnerGrid().OwnWindow().Send(msg::RestoreSelection);
}

}  // namespace vtl
