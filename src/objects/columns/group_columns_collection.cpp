/*
 * Presents the grid's grouped columns as an automation collection that keeps no list of its own:
 * it counts, finds, adds and removes by sending messages to the grid. Indexes in the collection
 * start at 0 while the grid's positions and column numbers start at 1, so 1 is added wherever an
 * index is passed on. Adding and removing change the grouping first and then ask for a new layout.
 */
#include "objects/columns/group_columns_collection.h"

#include "controls/window/column_access.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/columns/column_object.h"
#include "objects/object_class.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// The grouped columns are the first ones of this split.
constexpr int GroupSplit = 1;

ClassInfo& GroupColumnsClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass(
        {"Quentara Vantle Group Columns Collection", "Vantle List Group Columns", "VantleListGroup Columns"},
        iid::GroupColumns, AssignableItems));
    return classInfo;
}

}  // namespace

GroupColumnsCollection::GroupColumnsCollection(BoundControl& owner)
    : ControlCollection(GroupColumnsClassInfo(), owner, error::InvalidColumnIndex) {}

LONG GroupColumnsCollection::GetCount() { return Port().Perform(msg::GetGroupColumnCount); }

// The position counts within the addressed split, so `addressed` must live until the message is
// answered. Index 0 asks for position 1.
int GroupColumnsCollection::ColumnAt(LONG index) const {
    const AddressedSplit addressed(Port(), GroupSplit);
    return Port().Perform(msg::GetColumnAtPosition, index + 1);
}

InterfacePtr<AutoObject> GroupColumnsCollection::MakeItem(LONG index) {
    return MakeCom<ColumnObject>(Owner(), ColumnAt(index), GroupSplit);
}

// The name is looked up among all columns and the result is then searched for in the grouping. A
// column that exists but is not grouped is therefore an invalid index here.
HRESULT GroupColumnsCollection::SelectByName(const RcString& name) {
    int column = 0;
    VTL_RETURN_IF_FAILED(TakeError(Owner().Columns().FindColumnByName(name, column), &Owner()));
    for (LONG index = 0; index < GetCount(); ++index) {
        if (ColumnAt(index) == column) return SelectByIndex(index);
    }
    return SetError(error::InvalidColumnIndex);
}

// Takes a copy because the argument is changed in place. A string is always a name, so "2" is not
// read as a number. Numbers start at 0: with three columns, 0 to 2 are accepted and become 1 to 3.
HRESULT GroupColumnsCollection::ReadColumnArgument(Variant argument, int& column) {
    if (FAILED(VariantCopyInd(&argument, &argument))) return SetError(DISP_E_TYPEMISMATCH);
    const ColumnAccess& columns = Owner().Columns();
    if (argument.vt == VT_BSTR) return TakeError(columns.FindColumnByName(TextOf(argument), column), &Owner());
    if (FAILED(argument.ChangeType(VT_I2))) return SetError(DISP_E_TYPEMISMATCH);
    column = argument.iVal + 1;
    return column >= 1 && column <= columns.GetColumnCount() ? S_OK : SetError(error::InvalidColumnIndex);
}

// An index equal to the count appends: with two grouped columns, index 2 becomes position 3. A
// column that is already grouped is refused and keeps its place.
HRESULT GroupColumnsCollection::Add(const Arguments& arguments, Variant& item) {
    if (Owner().IsNormalView()) return SetError(error::InvalidInDataView);
    const LONG index = arguments.Long(0);
    if (index < 0 || index > GetCount()) return SetError(error::InvalidColumnIndex);
    int column = 0;
    VTL_RETURN_IF_FAILED(ReadColumnArgument(arguments[1], column));
    if (Port().Perform(msg::GetColumnGrouped, column) || !Port().Perform(msg::AddGroupColumn, column, index + 1)) {
        return SetError(error::InvalidColumnIndex);
    }
    Port().Relayout();
    SetCurrentIndex(index);
    return GetCurrentItem(item);
}

// The message wants a column number, not a place, so the place is translated first.
HRESULT GroupColumnsCollection::RemoveCurrent() {
    Port().Perform(msg::RemoveGroupColumn, ColumnAt(CurrentIndex()));
    Port().Relayout();
    return S_OK;
}

}  // namespace vtl
