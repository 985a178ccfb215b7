#include "objects/columns/columns_collection.h"

#include "controls/binding/data_binding.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "objects/columns/column_object.h"
#include "objects/object_class.h"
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
    if (binding.Postpone([&control] { (void)RebindEveryUnboundConsumer(control); })) return S_OK;
    const ScopedValue keepColumns(binding.columnsFollowFields, false);
    return control.SetError(cursor->Notify(CursorCode::RowsetChanged));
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
            result = RebindEveryUnboundConsumer(Owner());
        }
        if (SUCCEEDED(result)) {
            Port().Relayout();
            SetCurrentIndex(index);
            result = GetCurrentItem(item);
        }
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
    // The column is gone whatever the rows show: they show it at the next rebinding.
    (void)RebindEveryUnboundConsumer(Owner());
    Port().Relayout();
    return S_OK;
}

}  // namespace vtl
