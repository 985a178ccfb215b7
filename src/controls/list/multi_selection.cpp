/*
 * Keeps the set of selected rows in step with clicks, keys and moves, by rules that depend on the
 * mode. An accepted move comes to BeforeMove, which remembers the row being left and may empty the
 * selection; OnRowKey later uses that row to extend or shrink it. The selected item serves as the
 * anchor of a range chosen with Shift. Rows are held by bookmark, so their display numbers may
 * change.
 */
#include "controls/list/multi_selection.h"

#include "controls/binding/data_binding.h"
#include "controls/list/list_core.h"
#include "controls/list/selected_item.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

bool IsDown(short modifier) { return GetShiftState() & modifier; }

void Toggle(BlobSet& rows, const Blob& bookmark) {
    if (!rows.Remove(bookmark)) rows.AddUnique(bookmark);
}

}  // namespace

void MultiSelection::SetMode(MultiSelectConstants mode) {
    mode_ = mode;
    const GridPort& port = list_.Port();
    ViewOptions options = port.Perform(msg::GetViewOptions);
    options.detailedRowState = mode != vnlMultiSelectNone;
    port.Perform(msg::SetViewOptions, options);
    port.Perform(msg::SetExtendedSelection, true);
    if (mode == vnlMultiSelectCheckbox) {
        port.GridCallQuiet(msg::SetRecordSelectors, GetSystemMetrics(SM_CXSIZE) + 1, RecordSelectorMode::CheckBoxes);
    } else {
        port.GridCallQuiet(msg::SetRecordSelectors, 0, RecordSelectorMode::NoCheckBoxes);
        port.GridCallQuiet(msg::SetShowRecordSelectors, false);
    }
}

void MultiSelection::BeforeMove() {
    // The exchange stands first so that the flag is reset in every mode: it holds for one move.
    const bool keeps =
        std::exchange(keepOnMove_, false) || mode_ == vnlMultiSelectSimple || mode_ == vnlMultiSelectCheckbox;
    if (list_.IsDesignTime()) return;
    // Cleared on failure, or OnRowKey would extend from a row left earlier.
    if (!list_.Rows().GetRowBookmark(list_.Rows().CurrentRow(), rowBeforeMove_)) rowBeforeMove_.Clear();
    if (list_.Selection().FireSelChange()) return;
    list_.Port().Perform(msg::ClearColumnSelection);
    if (!keeps) list_.Selection().Clear();
}

void MultiSelection::OnRowClick(int row) {
    const GridPort& port = list_.Port();
    const bool extended = mode_ == vnlMultiSelectExtended;
    const bool withShift = IsDown(event_shift::Shift);
    const bool withControl = IsDown(event_shift::Control);
    // Without a selected item there is no anchor, and a click with Shift then acts like one
    // without it.
    const bool selectsRange = extended && withShift && !list_.Item().IsEmpty();
    port.GridCallQuiet(msg::ClearColumnSelection);
    if (extended && !withControl && !selectsRange) list_.Selection().Clear();

    Blob bookmark;
    if (!list_.Rows().GetRowBookmark(row, bookmark)) return;
    const int anchorInView = selectsRange ? list_.Rows().FindDisplayRow(list_.Item().Bookmark()) : 0;
    // An anchor scrolled out of view has no display row, so the reported row stands in for it when
    // the direction is chosen.
    const int anchorRow = anchorInView != 0 ? anchorInView : port.Perform(msg::GetReportedRow);
    // Must be settled before the set is changed below. A row that is being given up does not
    // become current.
    const bool deselects =
        list_.Selection().Selected().Contains(bookmark) && (mode_ == vnlMultiSelectSimple || (extended && withControl));
    port.Perform(msg::SetCurrentRow, deselects ? 0 : row);

    if (selectsRange) {
        SelectFromAnchor(bookmark, row <= anchorRow);
    } else {
        ToggleClickedRow(bookmark);
    }
    if (mode_ == vnlMultiSelectCheckbox) port.Perform(msg::RepaintRecordSelector, row);
    port.Perform(msg::RefreshRow, row);
}

void MultiSelection::ToggleClickedRow(const Blob& bookmark) {
    // With the set emptied first, the toggle can only add, so exactly the clicked row is selected.
    if (mode_ == vnlMultiSelectNone) list_.Selection().Clear();
    Toggle(list_.Selection().Selected(), bookmark);
    list_.Item().Set(bookmark);
}

void MultiSelection::SelectFromAnchor(const Blob& bookmark, bool upwards) {
    const Blob anchor = list_.Item().Bookmark();
    // The range is given in row order: with the anchor in row 5, a click on row 2 goes upwards and
    // runs from 2 to 5.
    list_.Selection().SelectBookmarkRange(upwards ? bookmark : anchor, upwards ? anchor : bookmark);
}

void MultiSelection::OnRowKey(int key, int row) {
    Blob bookmark;
    if (mode_ != vnlMultiSelectExtended || !list_.Rows().GetRowBookmark(row, bookmark)) return;
    list_.Item().Set(bookmark);
    // Taken and emptied at once, so that one move is used for one key only.
    const Blob previous = std::exchange(rowBeforeMove_, {});

    RowSelection& selection = list_.Selection();
    // Repainted before and after the change, to cover rows that leave the selection as well as
    // those that join it.
    selection.RefreshSelectedRows();
    if (key == VK_UP || key == VK_DOWN) {
        ExtendByRow(bookmark, previous);
    } else if (!IsDown(event_shift::Shift)) {
        selection.Selected().Clear();
        selection.Selected().AddUnique(bookmark);
    } else if (!previous.IsEmpty()) {
        ExtendByPage(bookmark, previous, key == VK_NEXT);
    }
    selection.RefreshSelectedRows();
}

/// A step back onto a selected row gives up the row that it leaves.
void MultiSelection::ExtendByRow(const Blob& bookmark, const Blob& previous) {
    BlobSet& selected = list_.Selection().Selected();
    // With 3, 4 and 5 selected, a step from 5 to 4 finds 4 there and removes 5; a step from 5 to 6
    // adds 6. At the end of the list both bookmarks are equal and nothing is removed.
    if (!selected.AddUnique(bookmark) && previous != bookmark) selected.Remove(previous);
}

void MultiSelection::ExtendByPage(const Blob& bookmark, const Blob& previous, bool downwards) {
    const auto cursor = list_.Binding().Cursor();
    const Blob& first = downwards ? previous : bookmark;
    const Blob& last = downwards ? bookmark : previous;
    BlobSet passed;
    if (!cursor || FAILED(cursor->CollectBookmarkRange(first, last, passed))) return;

    BlobSet& selected = list_.Selection().Selected();
    // Asked before the loop, which may toggle this very row.
    const bool retreats = selected.Contains(bookmark);
    for (const Blob& row : passed) Toggle(selected, row);
    // The ends are set explicitly, whatever the toggling did to them. With 3 to 8 selected, a page
    // from 8 up to 5 leaves 3, 4 and 5.
    if (retreats) {
        selected.Remove(previous);
    } else {
        selected.AddUnique(previous);
    }
    selected.AddUnique(bookmark);
}

}  // namespace vtl
