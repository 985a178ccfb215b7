#include "controls/window/grid_callbacks.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/cell_reader.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/grid_messages.h"
#include "grid/api/grid_window.h"
#include "resources/events.h"

namespace vtl {
namespace {

/// Not a text, which the grid would compare without regard to case.
constexpr CellKind BookmarkKind{3};

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageOrigin::Received received(message, wParam, lParam);
    BoundControl* const control = OwnerOfGrid(window);
    return control ? control->CallWindowProc(window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

/// Makes a grid callback of a function that takes the control in place of the window. It is the exception boundary,
/// and keeps the control alive.
template <auto Function, class Result, class... Arguments>
Result Callback(HWND grid, Arguments... arguments) {
    const InterfacePtr control(OwnerOfGrid(grid));
    return control ? GuardOr(Result{}, [&] { return Function(*control, arguments...); }) : Result{};
}

/// False while events are frozen. The grid keeps the empty answer that it then gets, so it must ask again later.
bool MayFetch(BoundControl& control) {
    if (!control.EventsUnfrozen()) control.Deferred().RepaintAtThaw();
    return control.EventsUnfrozen();
}

CellText FetchRowBookmark(BoundControl& control, int row) {
    if (control.IsDesignTime() || !MayFetch(control)) return {};
    const auto cursor = control.Binding().Cursor();
    if (!cursor || !cursor->GetDataSource() || cursor->MoveToDisplayRow(row) != S_OK) return {};
    Blob bookmark;
    if (FAILED(cursor->GetBookmark(bookmark))) return {};
    return {bookmark.Data(), bookmark.Length(), BookmarkKind};
}

CellText FetchCellText(BoundControl& control, int column, int row, bool /*raw*/, ExternalEditorWrapper* formatter) {
    if (control.IsDesignTime() || (!control.Binding().IsBoundMode() && !MayFetch(control))) return {};
    RcString text;
    if (FAILED(control.Cells().GetCellDisplayText(column, row, text, nullptr, true, formatter))) return {};
    return CellText::FromText(text);
}

/// No event lets the application object, so every text stands, as the editor has it.
bool CheckEditedText(BoundControl& control, int /*column*/, int /*row*/, std::string& text) {
    text = control.Columns().GetColumnText(CurrentColumnNumber).View();
    return true;
}

bool StoreEditedText(BoundControl& control, int column, int row, std::string_view text) {
    return SUCCEEDED(control.Edits().StoreEditedText(column, row, text));
}

void CommitWriteThroughRow(BoundControl& control) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor || !cursor->IsWriteThrough()) return;
    // A move to another row ends the edit of this one, with a report when its values cannot be written.
    const GridPort& port = control.Port();
    if (port.Perform(msg::HasDestination) && port.Perform(msg::GetDestinationRow) != control.Rows().CurrentRow()) {
        control.Edits().LeaveEditedRow();
    } else {
        control.Edits().UpdateEditedRow(false);
    }
}

bool OnGridEvent(BoundControl& control, GridEvent gridEvent, int a, int b) {
    if (control.IsDesignTime()) return false;
    short cancel = 0;
    switch (gridEvent) {
        case GridEvent::ColumnResize: event::ColResize.Fire(control, a - 1, &cancel); break;
        case GridEvent::RowResize: event::RowResize.Fire(control, &cancel); break;
        case GridEvent::HorizontalScroll:
        case GridEvent::VerticalScroll: event::Scroll.Fire(control, &cancel); break;
        case GridEvent::ColumnSelectionChange:
        case GridEvent::RowSelectionChange:
            if (control.Selection().FireSelChange()) return true;
            control.Selection().ForgetSaved();
            break;
        case GridEvent::ColumnMove:
            event::ColMove.Fire(control, a == 0 ? control.Columns().GetColumnCount() : a - 1, &cancel);
            break;
        case GridEvent::GroupColumnMove: event::GroupColMove.Fire(control, a > 0 ? a - 1 : a, b - 1, &cancel); break;
        case GridEvent::RowChanging: return control.OnRowChanging(b, true);
        case GridEvent::CellChanging: CommitWriteThroughRow(control); break;
        case GridEvent::CommitEdit:
        case GridEvent::MouseOperationEnd: break;
    }
    return cancel != 0;
}

int AskOutline(BoundControl& control, int /*row*/, int level, OutlineOperation operation, const CellText& bookmark) {
    if (control.IsDesignTime() || !MayFetch(control)) return 0;
    return control.Outline().GroupRowRequest(Blob(bookmark.Bytes()), level, operation);
}

}  // namespace

void ConnectGridWindow(HWND grid) {
    SetWindowLongPtrA(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWindowProc));
    const GridTarget target = GridTarget(grid).Direct();
    target.Send(msg::SetBookmarkCallback, Callback<FetchRowBookmark>);
    target.Send(msg::SetStoreCallback, Callback<StoreEditedText>);
    target.Send(msg::SetCheckCallback, Callback<CheckEditedText>);
    target.Send(msg::SetCellTextCallback, Callback<FetchCellText>);
    target.Send(msg::SetEventCallback, Callback<OnGridEvent>);
}

GroupOutlineCallback OutlineCallbackOfControls() { return Callback<AskOutline>; }

BoundControl* OwnerOfGrid(HWND grid) {
    return static_cast<BoundControl*>(GridTarget(grid).Direct().Send(msg::GetOwner));
}

}  // namespace vtl
