// The ways into the object model, the layouts, and the two methods that concern the control as a whole.

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/properties/control_members.h"
#include "controls/properties/kept_collections.h"
#include "controls/properties/layout_store.h"
#include "controls/properties/member_router.h"
#include "controls/server/about_box.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "objects/columns/columns_collection.h"
#include "objects/columns/group_columns_collection.h"
#include "objects/kept_collection.h"
#include "objects/splits/splits_collection.h"
#include "objects/styles/styles_collection.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// Every read makes a fresh object over the control, so two reads of Columns answer two objects.
// Anything that has to outlast one of them must be kept elsewhere.
template <class Object>
Variant NewObject(BoundControl& control) {
    return MakeCom<Object>(control)->AsVariant();
}

void AddCollections(MemberRouter& router) {
    router.On(id::Columns).Get(NewObject<ColumnsCollection>);
    router.On(id::GroupColumns).Get(NewObject<GroupColumnsCollection>);
    router.On(id::Splits).Get(NewObject<SplitsCollection>);
    router.On(id::Styles).Get(NewObject<StylesCollection>);
    // SelBookmarks and Layouts come from the control's Collections() instead of being made for the
    // read like the four above.
    router.On(id::SelBookmarks).Get([](BoundControl& control) {
        return control.Collections().SelBookmarks().AsVariant();
    });
    router.On(id::Layouts).Get([](BoundControl& control) { return control.Collections().Layouts().AsVariant(); });
}

HRESULT LoadLayout(BoundControl& control) {
    // The layout would change the columns that a handler is supplying rows for, and code after the call would expect
    // to find it loaded.
    if (control.Binding().InDataEvent()) return control.SetError(error::NotAvailableInContext);
    // The row is taken from the grid before the load, which may move the cursor.
    Blob current;
    // Row 0 means that there is no current row. A row may also lack a bookmark, and then there is
    // nothing to go back to after the load.
    const int row = control.Rows().CurrentRow();
    const bool hadCurrentRow = row != 0 && control.Rows().GetRowBookmark(row, current);
    // A failed load leaves here, before the cursor is touched.
    VTL_RETURN_IF_FAILED(control.Layouts().Load());

    // The cursor is asked for only now, because the load may have changed the binding. The row is
    // remembered as a bookmark and not as a display row number, which need not name the same row
    // afterwards.
    const auto cursor = control.Binding().Cursor();
    if (hadCurrentRow && cursor) {
        // The row's data is invalidated before the cursor is put back on it. The answer of
        // SetPosition is dropped, so a layout that has loaded counts as a success whether or not
        // the row is found again.
        control.Refresh().InvalidateData(current);
        cursor->SetPosition(current, 0);
    }
    return S_OK;
}

// Ties a text property to a pair of LayoutStore members. The member pointers are captured by
// value, since the route outlives this call, and the setter's result becomes the result of the
// store.
template <class Get, class Set>
void AddLayoutText(MemberRouter& router, DISPID property, Get get, Set set) {
    router.On(property)
        .Get([get](BoundControl& control) { return (control.Layouts().*get)(); })
        .Store([set](BoundControl& control, const Variant& value) { return (control.Layouts().*set)(TextOf(value)); });
}

// An id of 0 withdraws the posts still waiting and is then posted itself; any other id is just
// added.
void PostMsg(BoundControl& control, const Arguments& arguments) {
    const int messageId = arguments.Long(0);
    if (messageId == 0) control.Deferred().Withdraw(msg::FirePostEvent.number);
    control.Deferred().Post(msg::FirePostEvent, messageId);
}

}  // namespace

// LoadLayout takes only the control, while PostMsg takes the arguments too and returns nothing.
// MemberRoute::Call accepts both forms and answers S_OK for PostMsg.
void AddObjectMembers(MemberRouter& router) {
    AddCollections(router);
    AddLayoutText(router, id::LayoutName, &LayoutStore::Name, &LayoutStore::SetName);
    AddLayoutText(router, id::LayoutFileName, &LayoutStore::FileName, &LayoutStore::SetFileName);
    AddLayoutText(router, id::LayoutUrl, &LayoutStore::Url, &LayoutStore::SetUrl);
    router.On(id::LoadLayout).Call(LoadLayout);
    router.On(id::PostMsg).Call(PostMsg);
    router.On(id::AboutBox).Call(ShowAboutBox);
}

}  // namespace vtl
