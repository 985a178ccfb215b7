#include "objects/columns/columns_collection.h"

#include <algorithm>

#include "controls/binding/data_binding.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/window/column_access.h"
#include "controls/window/control_messages.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "grid/api/split_messages.h"
#include "objects/columns/column_object.h"
#include "objects/object_class.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {

namespace {

ClassInfo& ColumnsClassInfo() {
    static ClassInfo classInfo(
        DescribeObjectClass({"Quentara Vantle Columns Collection", "Vantle List Columns", "VantleListColumns"},
                            iid::Columns, AssignableItems));
    return classInfo;
}

/// A running program shows a new column when it has set it up.
void PrepareRunTimeColumn(const ColumnHandle& column) {
    BoundControl& control = column.control;
    column.SendToItsSplits(msg::SetColumnVisible, false);
    if (const int width = control.State().defaultColumnWidth) {
        column.SendToItsSplits(msg::SetColumnWidth, control.HimetricToPixelsX(width));
    }
}

/// In that mode the columns are the fields. The rebinding must not make the columns anew from them.
HRESULT RebindEveryUnboundConsumer(BoundControl& control) {
    DataBinding& binding = control.Binding();
    const auto cursor = binding.Cursor();
    if (!cursor || binding.DataMode() != vnlUnbound) return S_OK;
    const ScopedValue keepColumns(binding.columnsFollowFields, false);
    return control.SetError(cursor->Notify(CursorCode::RowsetChanged));
}

/// The members of a column that neither read its rows nor its field's name, which the rebinding may give it.
bool LeavesRowsAlone(long member) {
    namespace id = dispid::column;
    static constexpr DISPID Layout[] = {id::NumberFormat, id::Caption,       id::FooterText,    id::Tag,
                                        id::ColIndex,     id::Order,         id::Visible,       id::Left,
                                        id::Top,          id::CellTop,       id::Width,         id::MinWidth,
                                        id::AllowSizing,  id::Alignment,     id::HeadAlignment, id::FooterAlignment,
                                        id::DividerStyle, id::HeaderDivider, id::FooterDivider, id::ButtonHeader,
                                        id::ButtonFooter, id::OwnerDraw,     id::FetchStyle,    id::Style,
                                        id::HeadingStyle, id::FooterStyle,   ColumnLockedId};
    return std::ranges::count(Layout, member) > 0;
}

/// Whether a call leaves the rebinding after added or removed columns waiting: the calls by which a program sets up
/// the columns that it adds, such as `Columns.Add(n).Visible = True`.
bool LeavesRebindingWaiting(const BoundControl& control, const void* caller, long member) {
    const auto* object = static_cast<const AutoObject*>(caller);
    if (object == &control) return member == dispid::control::Columns;
    if (const auto* columns = dynamic_cast<const ColumnsCollection*>(object)) return columns->BelongsTo(control);
    const auto* column = dynamic_cast<const ColumnObject*>(object);
    return column && column->BelongsTo(control) && LeavesRowsAlone(member);
}

/// The rows stand where they stood, with the same current cell, once they are read again.
void RebindKeepingPlace(BoundControl& control) {
    // Inside a handler that supplies rows, the place is taken when the rebinding can run.
    if (control.Binding().Postpone([&control] { RebindKeepingPlace(control); })) return;
    const auto alive = control.KeepAlive();
    const GridPort& port = control.Port();
    const DisplayRows& rows = control.Rows();
    Blob current;
    const bool hadRow = rows.GetRowBookmark(rows.CurrentRow(), current);
    const Variant first = rows.GetFirstRowBookmark();
    const int column = port.Perform(msg::GetCurrentColumn);
    const int left = port.Perform(msg::GetLeftColumn);

    // The columns are there whatever the rows show, and they show them at the next rebinding when they cannot now.
    // The calls that added them have returned, so a failure goes to the application as a data error.
    control.DataErrors().ReportDataError(RebindEveryUnboundConsumer(control));
    if (!port.HasGrid() || control.Binding().DataMode() != vnlUnbound) return;
    if (!first.IsEmpty()) (void)rows.SetFirstRow(first, true);
    if (left > 0) (void)rows.SetLeftColumn(left - 1, true);
    if (hadRow) {
        if (const int row = rows.FindDisplayRow(current); row != NoRow) port.Perform(msg::SetCurrentRow, row);
    }
    if (column > 0 && column <= control.Columns().GetColumnCount()) port.Perform(msg::SetCurrentColumn, column);
}

/// Columns come in runs, and one rebinding after the run reads the rows with all of them.
void RebindAfterColumns(BoundControl& control) {
    const DataBinding& binding = control.Binding();
    if (!binding.Cursor() || binding.DataMode() != vnlUnbound) return;
    // The key under which the control's work is forgotten when it goes away.
    const AutoObject* const owner = &control;
    const bool waited = PendingWork::IsWaiting(owner);
    PendingWork::Defer(
        owner, [&control](const void* caller, long member) { return LeavesRebindingWaiting(control, caller, member); },
        [&control] { RebindKeepingPlace(control); });
    // Without a call or a message to the control, its window's queue is the next thing that it sees.
    if (!waited) control.Deferred().Post(msg::SettlePendingWork);
}

}  // namespace

ColumnsCollection::ColumnsCollection(BoundControl& owner, int split)
    : ControlCollection(ColumnsClassInfo(), owner, error::InvalidColumnIndex), split_(split) {}

LONG ColumnsCollection::GetCount() { return Owner().Columns().GetColumnCount(); }

InterfacePtr<AutoObject> ColumnsCollection::MakeItem(LONG index) {
    return MakeCom<ColumnObject>(Owner(), index + 1, split_);
}

HRESULT ColumnsCollection::SelectByName(const RcString& name) {
    int column = 0;
    VTL_RETURN_IF_FAILED(TakeError(Owner().Columns().FindColumnByName(name, column), &Owner()));
    SetCurrentIndex(column - 1);
    return S_OK;
}

HRESULT ColumnsCollection::Add(const Arguments& arguments, Variant& item) {
    const LONG index = arguments.Long(0);
    const LONG count = GetCount();
    if (index < 0 || index > count || count >= MaxColumnCount) return SetError(error::InvalidColumnIndex);

    const ColumnHandle column{Owner(), index + 1};
    column.Send(msg::InsertColumn);
    HRESULT result = S_OK;
    try {
        Owner().Columns().ApplySplitModes();
        if (!Owner().IsDesignTime()) {
            PrepareRunTimeColumn(column);
            RebindAfterColumns(Owner());
        }
        Port().Relayout();
        SetCurrentIndex(index);
        result = GetCurrentItem(item);
    } catch (...) {
        // A column that could not be set up, as when memory ran out, is taken out again: a failure leaves the
        // columns as they were.
        Port().Perform(msg::RemoveColumn, index + 1);
        throw;
    }
    if (FAILED(result)) Port().Perform(msg::RemoveColumn, index + 1);
    return result;
}

HRESULT ColumnsCollection::RemoveCurrent() {
    Port().Perform(msg::RemoveColumn, CurrentIndex() + 1);
    RebindAfterColumns(Owner());
    Port().Relayout();
    return S_OK;
}

}  // namespace vtl
