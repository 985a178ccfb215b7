#include "grid/paint/change_reporter.h"

#include <utility>

#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Remembers the value, before the owner is told, so that a paint inside its handler does not tell it again.
template <class T>
bool NoteChange(T& reported, std::type_identity_t<T> value) {
    return std::exchange(reported, value) != value;
}

}  // namespace

void ChangeReporter::ReportChanges() {
    // Should the owner destroy the grid along the way, the rest reaches nobody.
    if (grid_.IsGone()) return;
    WindowTarget{grid_.Window()}.Post(msg::UpdateScrollBars);
    ReportCurrentSplit();
    ReportTopRows();
    ReportLeftColumns();
    NotifyCellChange(grid_.GetCurrentColumn(), grid_.currentRow);
    ReportButtonClick();
}

void ChangeReporter::ReportCurrentSplit() {
    if (NoteChange(grid_.reported.split, &grid_.CurrentSplit())) grid_.NotifyOwner(Notification::SplitChanged);
}

void ChangeReporter::ReportTopRows() {
    for (Split* split : grid_.Splits().All()) {
        Viewport& viewport = split->viewport;
        if (split->IsGone() || split->IsCurrent()) continue;
        if (!NoteChange(viewport.reportedTopRow, viewport.firstVisibleRow)) continue;
        WindowTarget{grid_.Window()}.Send(msg::OtherSplitTopRowChanged, split->Number());
    }
    if (NoteChange(grid_.reported.topRow, grid_.CurrentSplit().viewport.firstVisibleRow)) {
        grid_.NotifyOwner(Notification::TopRowChanged);
    }
}

void ChangeReporter::ReportLeftColumns() {
    for (Split* split : grid_.Splits().All()) {
        Viewport& viewport = split->viewport;
        if (split->IsGone() || split->IsCurrent()) continue;
        if (!NoteChange(viewport.reportedLeftColumn, viewport.leftColumn)) continue;
        WindowTarget{grid_.Window()}.Send(msg::OtherSplitLeftColumnChanged, split->Number());
    }
    const Split& current = grid_.CurrentSplit();
    if (NoteChange(grid_.reported.leftColumn, current.Columns().GetColumnNumber(current.viewport.leftColumn))) {
        grid_.NotifyOwner(Notification::LeftColumnChanged);
    }
}

void ChangeReporter::NotifyCellChange(int column, int row) {
    if (notifyingCellChange_) return;
    const ScopedValue notifying{notifyingCellChange_, true};
    const bool columnChanged = NoteChange(grid_.reported.column, column);
    if (row != grid_.reported.row) {
        // The owner reads the row that was left while it handles this.
        grid_.NotifyOwner(columnChanged ? Notification::RowAndColumnChanged : Notification::RowChanged);
        grid_.reported.row = row;
    } else if (columnChanged) {
        grid_.NotifyOwner(Notification::ColumnChanged);
    }
    // The handler may have moved on and painted that already; one more paint reports it.
    if (grid_.Window() && (grid_.currentRow != row || grid_.GetCurrentColumn() != column)) {
        RedrawWindow(grid_.Window(), nullptr, nullptr, RDW_INTERNALPAINT);
    }
}

void ChangeReporter::ReportButtonClick() {
    if (!std::exchange(grid_.reported.buttonClickPending, false)) return;
    grid_.NotifyOwner(grid_.CurrentSplit().current.inFilterBar ? Notification::FilterDropDownButtonClicked
                                                               : Notification::DropDownButtonClicked);
    if (std::exchange(grid_.reported.dropDownPending, false))
        WindowTarget{grid_.Window()}.Post(msg::ShowDropDown, true);
}

}  // namespace vtl
