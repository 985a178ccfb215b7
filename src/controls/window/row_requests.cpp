// What the grid asks about its rows: which there are, where they lie on the scroll bar, and which are selected.

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/editing_messages.h"
#include "grid/api/owner_requests.h"

namespace vtl {
namespace {

bool AdjustRowWindow(BoundControl& control, RowWindow& request) {
    if (!control.IsDesignTime() && !control.EventsUnfrozen()) {
        control.Deferred().InitAtThaw();
        control.Deferred().RefreshAtThaw();
        return false;
    }
    const unsigned generation = control.Refresh().Generation();
    if (control.Events().CanDeliver()) control.OnInit();
    const bool outdated = generation != control.Refresh().Generation();
    if (outdated) {
        request.topRow = control.Rows().FirstVisibleRow();
        request.rowCount = control.Rows().RowCount();
        request.currentRow = control.Rows().CurrentRow();
    }
    return control.Refresh().AdjustRefreshRequest(request) || outdated;
}

/// `value` × `numerator` / `denominator`, truncated; 0 for a denominator of 0.
int Scale(int value, int numerator, int denominator) {
    if (denominator == 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} * numerator / denominator, INT_MIN, INT_MAX));
}

/// With the add-new row; 0 when the cursor cannot say.
int ApproximateRowCount(BoundControl& control, DataCursor& cursor) {
    int rows = 0;
    bool complete = false;
    if (FAILED(cursor.GetApproximateCount(rows, complete))) return 0;
    return control.State().addNewOffered && rows < INT_MAX ? rows + 1 : rows;
}

/// On the bar, whatever the provider says: its position and count need not agree with each other.
int ThumbPositionOfTopRow(BoundControl& control, DataCursor& cursor, const ScrollMappingRequest& request) {
    Blob top;
    int position = 0;
    int rows = 0;
    int thumb = 0;
    if (control.Rows().GetRowBookmark(control.Rows().FirstVisibleRow(), top) &&
        SUCCEEDED(cursor.GetApproximatePosition(top, position, rows))) {
        thumb = Scale(position, ScrollScale, rows);
    } else {
        thumb = Scale(request.value, ScrollScale, ApproximateRowCount(control, cursor));
    }
    return std::clamp(thumb, 0, ScrollScale);
}

/// Display rows are not the cursor's positions, so the thumb moves the top row by a distance, not to a place.
int TopRowAtThumb(BoundControl& control, DataCursor& cursor, const ScrollMappingRequest& request) {
    const int rows = ApproximateRowCount(control, cursor);
    DisplayRefresh& refresh = control.Refresh();
    if (request.value == 0) {
        refresh.SetRefreshPending();
        return 0;
    }

    const int distance = Scale(request.value, rows, ScrollScale) - Scale(request.previousPosition, rows, ScrollScale);
    const int end = ScrollScale + 1 - request.page;
    if (request.previousPosition == end) {
        refresh.refreshFromTop = true;
    } else if ((request.value == end || distance > 0) && refresh.refreshFromTop) {
        refresh.atEndPending = true;
        if (refresh.refreshFromBottom) refresh.refreshFromTop = false;
    }
    // The bar's page counts a row that is cut off, so its end falls short of showing the last row whole.
    const std::int64_t top = std::int64_t{control.Rows().FirstVisibleRow()} + distance + (request.value == end ? 1 : 0);
    return static_cast<int>(std::clamp<std::int64_t>(top, INT_MIN, INT_MAX));
}

std::optional<int> MapScroll(BoundControl& control, ScrollMapping mapping, const ScrollMappingRequest& request) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return std::nullopt;
    const AddressedSplit split(control.Port(), request.splitIndex + 1);
    if (mapping == ScrollMapping::RowToPosition) return ThumbPositionOfTopRow(control, *cursor, request);
    if (mapping == ScrollMapping::PositionToRow) return TopRowAtThumb(control, *cursor, request);
    return ApproximateRowCount(control, *cursor);
}

void OnThumbScrollDone(BoundControl& control) {
    DisplayRefresh& refresh = control.Refresh();
    if (std::exchange(refresh.atEndPending, false)) refresh.refreshFromTop = true;
}

bool EditedRowHasChanges(BoundControl& control) {
    const GridPort& port = control.Port();
    return control.Edits().HasPendingValues() || (port.Perform(msg::IsEditing) && port.Perform(msg::IsEditModified));
}

bool ShowsAsAddNewRow(BoundControl& control, int row) {
    if (control.IsDesignTime()) return row == control.Rows().RowCount();
    const auto cursor = control.Binding().Cursor();
    return control.Rows().IsAddNewRow(row) && (!cursor || cursor->IsUpdatable());
}

unsigned QueryRowState(BoundControl& control, int /*split*/, int row) {
    unsigned state = 0;
    if (control.Selection().IsRowSelected(row)) state |= owner_row::Selected;
    if (row == control.Edits().editedRow) {
        control.State().editedRowHasChanges = EditedRowHasChanges(control);
        if (control.State().editedRowHasChanges) state |= owner_row::BeingEdited;
    }
    if (ShowsAsAddNewRow(control, row)) state |= owner_row::AddNew;
    if (control.Edits().addingNewRow && row == control.Rows().RowCount() - 1) state |= owner_row::Unmerged;
    return state;
}

void AddSelectionRequest(ControlMessages& router, GridMessage<void(Unused, Unused)> message,
                         void (RowSelection::*operation)()) {
    router.On(message, [operation](BoundControl& control) {
        if (!control.IsDesignTime()) (control.Selection().*operation)();
    });
}

}  // namespace

void AddRowRequests(ControlMessages& router) {
    router.On(msg::AdjustRowWindow, AdjustRowWindow);
    router.On(msg::MapScroll, MapScroll);
    router.On(msg::ThumbScrollDone, OnThumbScrollDone);
    router.On(msg::QueryRowState, QueryRowState);
    AddSelectionRequest(router, msg::SaveSelection, &RowSelection::Save);
    AddSelectionRequest(router, msg::RestoreSelection, &RowSelection::Restore);
    AddSelectionRequest(router, msg::ClearSelection, &RowSelection::Clear);
}

}  // namespace vtl
