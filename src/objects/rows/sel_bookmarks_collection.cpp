/*
 * Presents the control's set of selected bookmarks as an automation collection. It keeps no copy:
 * each call works on the `BlobSet` of the control's `RowSelection`, and adding or removing a
 * bookmark also repaints the row concerned. Bookmarks cross to the application as variants and are
 * converted by the control's `DataBinding`.
 */
#include "objects/rows/sel_bookmarks_collection.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "objects/object_class.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& SelBookmarksClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass(
        {"Quentara Vantle SelectedRows Collection", "Selected Rows", "VantleListSelRows"}, iid::SelBookmarks));
    return classInfo;
}

}  // namespace

SelBookmarksCollection::SelBookmarksCollection(BoundControl& control)
    : KeptCollection(SelBookmarksClassInfo(), control) {}

LONG SelBookmarksCollection::CountItems() const {
    RowSelection& selection = Control().Selection();
    // While the selection change event is being fired the collection counts as empty, whatever the
    // set holds.
    return selection.IsFiringSelChange() ? 0 : static_cast<LONG>(selection.Selected().Count());
}

HRESULT SelBookmarksCollection::SelectByIndex(LONG index) {
    // Replaces the base class's error with the one for selected bookmarks.
    return SUCCEEDED(Collection::SelectByIndex(index)) ? S_OK : SetError(error::InvalidSelectedBookmarkIndex);
}

HRESULT SelBookmarksCollection::GetCurrentItem(Variant& item) {
    VTL_RETURN_IF_FAILED(SelectByIndex(CurrentIndex()));
    const auto control = Control().KeepAlive();
    // Taken by value, so the conversion below does not rely on the set staying unchanged.
    const Blob bookmark = control->Selection().Selected()[CurrentIndex()];
    item = control->Binding().BookmarkToVariant(bookmark);
    return S_OK;
}

HRESULT SelBookmarksCollection::Add(const Arguments& arguments, Variant&) {
    const auto control = Control().KeepAlive();
    DataBinding& binding = control->Binding();
    const auto bookmark = binding.VariantToBookmark(arguments[0]);
    if (!bookmark || bookmark->IsEmpty()) return SetError(error::InvalidBookmark);
    // As for SelectedItem, a selection of a row that does not exist is refused; rows that events supply cannot be
    // checked while the events are frozen.
    const auto cursor = binding.Cursor();
    // Without a cursor, or inside a data event, the bookmark is likewise added unchecked.
    const bool checkable = cursor && control->EventsUnfrozen() && !binding.InDataEvent();
    if (checkable && binding.CheckBookmarkRow(*bookmark) != S_OK) return SetError(error::InvalidBookmark);
    // A bookmark already in the set is no error: nothing is added or repainted, and the call
    // succeeds.
    if (control->Selection().Selected().AddUnique(*bookmark)) control->Rows().RefreshRowByBookmark(*bookmark);
    return S_OK;
}

HRESULT SelBookmarksCollection::RemoveCurrent() {
    BlobSet& selected = Control().Selection().Selected();
    // Copied before the removal, because the repaint needs it afterwards, when the set no longer
    // contains it and the row can be drawn as unselected.
    const Blob bookmark = selected[CurrentIndex()];
    selected.RemoveAt(CurrentIndex());
    Control().Rows().RefreshRowByBookmark(bookmark);
    return S_OK;
}

}  // namespace vtl
