// What the grid tells the control after the fact.

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "grid/api/messages.h"
#include "resources/events.h"

namespace vtl {
namespace {

void OnFocusChanged(BoundControl& control, bool gained) {
    if (const auto site = control.Site().ControlSite()) site->OnFocus(gained);
    if (gained && !control.State().closing) control.InPlaceActivate(OLEIVERB_UIACTIVATE);
}

void OnEditTextChanged(BoundControl& control) {
    event::Change.Fire(control);
    if (!control.State().editedRowHasChanges) control.Port().Perform(msg::RepaintRecordSelector, CurrentRowNumber);
}

void OnListItemAccepted(BoundControl& control) {
    const GridPort& port = control.Port();
    const bool editsAlways = port.Perform(msg::GetColumnEditAlways, port.Perform(msg::GetCurrentColumn));
    if (editsAlways || !control.State().editedRowHasChanges) port.Perform(msg::RepaintRecordSelector, CurrentRowNumber);
}

void OnCurrentCellChanged(BoundControl& control, Notification change) {
    if (control.IsDesignTime()) return;
    const int formerRow = control.Port().Perform(msg::GetReportedRow);
    const bool leftAddNewRow =
        control.State().addNewOffered && (formerRow < 1 || control.Rows().IsAddNewRow(formerRow));
    control.Deferred().Post(msg::CurrentCellChanged, change, leftAddNewRow);
}

void FireColumnClick(BoundControl& control, Event<void(short)> click) {
    if (!control.IsDesignTime()) click.Fire(control, control.Port().Perform(msg::GetClickedColumn).column - 1);
}

int CurrentSplitIndex(BoundControl& control) { return control.Port().Perform(msg::GetCurrentSplit) - 1; }

void OnNotification(BoundControl& control, WPARAM packed, HWND) {
    using enum Notification;
    switch (const Notification code = NotificationOf(packed)) {
        case FocusGained:
        case FocusLost: return OnFocusChanged(control, code == FocusGained);
        case EditTextChanged: return OnEditTextChanged(control);
        case ListItemAccepted: return OnListItemAccepted(control);
        case CurrentRowSet: return control.OnCurrentRowChanged();
        case RowChanged:
        case ColumnChanged:
        case RowAndColumnChanged: return OnCurrentCellChanged(control, code);
        case TopRowChanged: return control.Deferred().PostFirstRowChange(CurrentSplitIndex(control));
        case LeftColumnChanged: return control.Deferred().PostLeftColChange(CurrentSplitIndex(control));
        case FooterClicked: return FireColumnClick(control, event::FootClick);
        case GroupHeadingClicked: return FireColumnClick(control, event::GroupHeadClick);
        case SplitCreated:
        case SplitRemoved:
        case SplitResized: return control.SetModified(true);
        case ColumnMoved:
            if (control.IsDesignTime()) control.Port().Perform(msg::SyncColumnOrder);
            return control.SetModified(true);
        case ColumnResized:
        case ColumnHidden:
            if (control.IsDesignTime()) control.MarkLayoutEdited();
            return control.SetModified(true);
        case RowsResized: control.Refresh().ResizeFetchWindow(true); return control.SetModified(true);
        default: return;
    }
}

Handling OnCellDrag(BoundControl& control, const CellDragRequest& drag) {
    if (Blob bookmark; control.Rows().GetRowBookmark(drag.row, bookmark)) {
        Variant row = control.Binding().BookmarkToVariant(bookmark);
        event::DragCell.Fire(control, drag.split - 1, &row, drag.column - 1);
    }
    return Handling::PassOn;
}

}  // namespace

void AddGridNotifications(ControlMessages& router) {
    router.On(msg::Notify, OnNotification);
    router.On(msg::BeginCellDrag, OnCellDrag);
    router.On(msg::OtherSplitTopRowChanged, [](BoundControl& control, int split) {
        control.Deferred().PostFirstRowChange(split - 1);
        return Handling::PassOn;
    });
    router.On(msg::OtherSplitLeftColumnChanged, [](BoundControl& control, int split) {
        control.Deferred().PostLeftColChange(split - 1);
        return Handling::PassOn;
    });
}

}  // namespace vtl
