// The methods that make a control read its rows again, or only repaint them.

#include "controls/properties/refresh_methods.h"

#include <string>

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "data/binding/control_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/column_messages.h"
#include "grid/api/editing_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

/// What the grid's messages take for the current row or column.
constexpr int Current = 0;

/// Ends the edit, and keeps the editor away for a scope. An editor that cannot come back, as when memory runs out,
/// comes back when the current cell next moves.
auto HideEditor(const GridPort& port) {
    if (port.Perform(msg::IsEditing)) port.Perform(msg::CommitEdit);
    port.Perform(msg::RemoveEditor);
    return ScopeExit([&port] { port.PerformInCleanup(msg::PlaceEditor, Current); });
}

void ForgetRows(BoundControl& control) {
    if (const auto cursor = control.Binding().Cursor()) cursor->FlushWindow();
    control.Port().Perform(msg::RefreshAll);
}

/// What a postponed request is about, so that requests about different rows or columns all run.
std::string SubjectOf(const Blob& bookmark) {
    return bookmark.IsEmpty() ? std::string() : "row " + std::string(bookmark.Bytes().begin(), bookmark.Bytes().end());
}

std::string SubjectOf(int column) { return "column " + std::to_string(column); }

HRESULT Refresh(BoundControl& control) {
    if (!control.Port().HasGrid()) return S_OK;
    // A handler that is supplying rows may ask for any number of them again: one refresh afterwards covers them all.
    if (control.Binding().Postpone([&control] { ReportPutOff(control, Refresh(control)); }, {},
                                   WhileRunning::RunsAgain)) {
        return S_OK;
    }
    if (const HWND window = control.RealWindow()) InvalidateRect(window, nullptr, TRUE);
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return S_OK;

    ForgetRows(control);
    if (control.Binding().DataMode() != vnlUnbound) {
        control.Port().Relayout();
        return S_OK;
    }
    control.Refresh().SetRefreshPending();
    control.Refresh().ProcessPendingRefresh();
    return control.SetError(cursor->Notify(CursorCode::RowsetChanged));
}

void StepOntoRow(DataCursor& cursor) {
    Blob position;
    if (FAILED(cursor.GetPosition(position, 0))) return;
    if (position.IsFirstBookmark()) cursor.SetPosition(position, 1);
    if (position.IsLastBookmark()) cursor.SetPosition(position, -1);
}

HRESULT ReadBookmarkArgument(BoundControl& control, const Variant& argument, Blob& bookmark) {
    auto given = control.Binding().VariantToBookmark(argument);
    if (!given) return control.SetError(error::InvalidBookmark);
    bookmark = std::move(*given);
    return S_OK;
}

/// Turns a column index into the grid's number; `column` stays as it is when the argument was omitted.
HRESULT ReadColumnArgument(Variant argument, int& column) {
    if (argument.IsEmpty()) return S_OK;
    VTL_RETURN_IF_FAILED(argument.ChangeType(VT_I2));
    column = argument.iVal + 1;
    return S_OK;
}

HRESULT RefreshRow(BoundControl& control, const Arguments& arguments) {
    if (!arguments.Has(0)) {
        control.Port().Perform(msg::RefreshRow, Current);
        return S_OK;
    }
    Blob bookmark;
    VTL_RETURN_IF_FAILED(ReadBookmarkArgument(control, arguments[0], bookmark));
    control.Rows().RefreshRowByBookmark(bookmark);
    return S_OK;
}

HRESULT RefreshCol(BoundControl& control, const Arguments& arguments) {
    int column = Current;
    VTL_RETURN_IF_FAILED(ReadColumnArgument(arguments[0], column));
    control.Port().Perform(msg::RefreshColumn, column);
    return S_OK;
}

/// Reads one row again; an empty bookmark stands for the cursor's current row.
HRESULT RefetchRowAt(BoundControl& control, Blob bookmark) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return S_OK;
    // The handler supplies the row now: it is read again, with the control's current row, once it has returned.
    const std::string subject = SubjectOf(bookmark);
    if (control.Binding().Postpone([&control, bookmark] { ReportPutOff(control, RefetchRowAt(control, bookmark)); },
                                   subject, WhileRunning::RunsAgain)) {
        return S_OK;
    }
    if (bookmark.IsEmpty()) VTL_RETURN_IF_FAILED(control.SetError(cursor->GetPosition(bookmark, 0)));
    // A row outside the fetched rows is read from the data when it is next shown, so there is nothing to read now.
    VTL_RETURN_IF_FAILED(control.SetError(cursor->RefreshRow(bookmark)));

    if (const int row = control.Rows().FindDisplayRow(bookmark)) {
        const auto hidden = HideEditor(control.Port());
        control.Port().Perform(msg::RefreshRow, row);
    }
    return S_OK;
}

/// Reads one cell again; an empty bookmark stands for the cursor's current row.
HRESULT RefetchCellAt(BoundControl& control, int column, Blob bookmark) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return S_OK;
    const std::string subject = SubjectOf(bookmark) + "\n" + SubjectOf(column);
    if (control.Binding().Postpone(
            [&control, column, bookmark] { ReportPutOff(control, RefetchCellAt(control, column, bookmark)); }, subject,
            WhileRunning::RunsAgain)) {
        return S_OK;
    }
    if (bookmark.IsEmpty()) VTL_RETURN_IF_FAILED(control.SetError(cursor->GetPosition(bookmark, 0)));
    VTL_RETURN_IF_FAILED(control.SetError(cursor->RefetchCell(bookmark, column)));

    if (const int row = control.Rows().FindDisplayRow(bookmark)) {
        const auto hidden = HideEditor(control.Port());
        control.Port().Perform(msg::RefreshCell, column, row);
    }
    return S_OK;
}

HRESULT RefetchRow(BoundControl& control, const Arguments& arguments) {
    if (!control.Binding().Cursor()) return S_OK;
    Blob bookmark;
    // A bookmark that names no row is refused at once, even when the rows are read again later.
    if (!arguments[0].IsEmpty()) VTL_RETURN_IF_FAILED(ReadBookmarkArgument(control, arguments[0], bookmark));
    return RefetchRowAt(control, std::move(bookmark));
}

HRESULT RefetchCol(BoundControl& control, const Arguments& arguments) {
    int column = control.Port().Perform(msg::GetCurrentColumn);
    VTL_RETURN_IF_FAILED(ReadColumnArgument(arguments[0], column));
    if (column < 1 || column > control.Columns().GetColumnCount()) return control.SetError(error::InvalidColumnIndex);
    return Refetch(control, column);
}

}  // namespace

HRESULT Refetch(BoundControl& control, int column) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return S_OK;
    if (control.Binding().Postpone([&control, column] { ReportPutOff(control, Refetch(control, column)); },
                                   SubjectOf(column), WhileRunning::RunsAgain)) {
        return S_OK;
    }

    const auto hidden = HideEditor(control.Port());
    if (control.Rows().AreDisplayedRowsFetched()) {
        VTL_RETURN_IF_FAILED(control.SetError(cursor->RefetchColumn(column)));
        control.Port().Perform(msg::RefreshColumn, column);
    } else {
        ForgetRows(control);
    }
    return S_OK;
}

HRESULT ReBind(BoundControl& control) {
    DataBinding& binding = control.Binding();
    if (binding.Postpone([&control] { ReportPutOff(control, ReBind(control)); }, {}, WhileRunning::RunsAgain)) {
        return S_OK;
    }

    if (binding.DataMode() == vnlUnbound) {
        if (!control.Port().HasGrid()) return S_OK;
        ForgetRows(control);
        control.DiscardPendingEdits();
        // The first layout finds out how many rows there are, and the second fits the scroll bars to that.
        control.Port().Relayout();
        control.Port().Relayout();
        return S_OK;
    }

    if (!binding.Cursor()) OpenRowSource(control);
    control.Outline().Rebuild();
    const auto cursor = binding.Cursor();
    if (!cursor) return S_OK;
    const HRESULT followed = cursor->Notify(CursorCode::RowsetChanged);
    StepOntoRow(*cursor);
    control.Port().Perform(msg::RemoveEditor);
    control.Port().Perform(msg::PlaceEditor, Current);
    return control.SetError(followed);
}

HRESULT RefetchCell(BoundControl& control, int column, const Variant& bookmark) {
    if (!control.Binding().Cursor()) return S_OK;
    Blob rowBookmark;
    if (!bookmark.IsEmpty()) VTL_RETURN_IF_FAILED(ReadBookmarkArgument(control, bookmark, rowBookmark));
    return RefetchCellAt(control, column, std::move(rowBookmark));
}

void ReportPutOff(BoundControl& control, HRESULT result) {
    control.DataErrors().ReportDataError(result, error::DataAccess, true);
}

HRESULT OpenRowSource(BoundControl& control) {
    auto* cursor = static_cast<ControlCursor*>(control.FindCursor(id::RowSource));
    if (!cursor) return S_OK;
    const auto alive = cursor->KeepAlive();
    return cursor->OpenFromOwner(control.Binding().Host());
}

void ClearFields(BoundControl& control) {
    if (!control.IsDesignTime()) control.Binding().columnsFollowFields = true;
    control.Binding().holdFields = false;
    control.Port().GridCallQuiet(msg::SetColumnCount, 0);
    control.Port().GridCallQuiet(msg::SetColumnCount, DefaultColumnCount);
    control.Columns().ApplySplitModes();
    control.State().layoutType = LayoutType::None;
    control.Port().Relayout();
    control.SetModified(true);
    control.FireViewChange();
}

void AddRefreshMethods(MemberRouter& router) {
    router.On(id::Refresh).Call(Refresh);
    router.On(id::RefreshRow).Call(RefreshRow);
    router.On(id::RefreshCol).Call(RefreshCol);
    router.On(id::RefetchRow).Call(RefetchRow);
    router.On(id::RefetchCol).Call(RefetchCol);
    router.On(id::ReBind).Call(ReBind);
    router.On(id::ClearFields).Call(ClearFields);
    router.On(id::HoldFields).Call([](BoundControl& control) { control.Binding().holdFields = true; });
}

}  // namespace vtl
