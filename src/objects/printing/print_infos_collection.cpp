/*
 * Maps the index and name operations of an automation collection onto the control's
 * `PrintInfoList`. The records live in that list; an item handed out is a new `PrintInfoObject`
 * made over one of them. Most operations go through `SelectByIndex`, which checks the range and
 * makes the default record when an empty collection is asked for its first item. Loading changes
 * the rules: the list's real count is shown, and the index just past the end means append.
 */
#include "objects/printing/print_infos_collection.h"

#include <cstdio>

#include "framework/win32/guard.h"
#include "objects/object_class.h"
#include "objects/printing/print_info_list.h"
#include "objects/printing/print_info_object.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& PrintInfosClassInfo() {
    static ClassInfo classInfo(
        DescribeObjectClass({"Quentara Vantle PrintInfos", "Vantle List PrintInfos", "VantleListPrintInfos"},
                            iid::PrintInfos, AssignableItems));
    return classInfo;
}

/// What a record is called until its own name has been loaded.
RcString PlaceholderName(int index) {
    char name[32];
    // The width pads with a space: index 3 gives "piInternal 3" and index 12 gives "piInternal12".
    std::snprintf(name, sizeof name, "piInternal%2d", index);
    return name;
}

}  // namespace

PrintInfosCollection::PrintInfosCollection(BoundControl& owner) : ControlObject(PrintInfosClassInfo(), &owner) {}

HRESULT PrintInfosCollection::GetProperty(DISPID dispid, Variant& value) {
    if (dispid != DISPID_VALUE) return Collection::GetProperty(dispid, value);
    SetCurrentIndex(List().DefaultIndex());
    return GetCurrentItem(value);
}

bool PrintInfosCollection::ShowsImplicitDefault() const { return List().Count() == 0 && !Owner().IsLoading(); }

LONG PrintInfosCollection::GetCount() { return ShowsImplicitDefault() ? 1 : List().Count(); }

HRESULT PrintInfosCollection::SelectByName(const RcString& name) {
    if (const auto index = List().FindByName(name)) return SelectByIndex(*index);
    return ShowsImplicitDefault() && name == DefaultPrintInfoName ? SelectByIndex(0) : DISP_E_BADINDEX;
}

HRESULT PrintInfosCollection::SelectByIndex(LONG index) {
    // The record has to exist before the range check, which then finds a count of 1 and accepts
    // index 0.
    if (index == 0 && ShowsImplicitDefault()) VTL_RETURN_IF_FAILED(AddRecord(DefaultPrintInfoName));
    // With two records, index 2 is accepted during loading, as the place to append; otherwise 1 is
    // the last.
    const int last = Owner().IsLoading() ? List().Count() : List().Count() - 1;
    if (index < 0 || index > last) return SetError(error::InvalidPrintInfosIndex);
    SetCurrentIndex(index);
    return S_OK;
}

HRESULT PrintInfosCollection::GetCurrentItem(Variant& item) {
    // An enumerator sets the index without selecting it.
    VTL_RETURN_IF_FAILED(SelectByIndex(CurrentIndex()));
    // During loading the selection may stand on the append position, which has no record to view
    // yet.
    if (CurrentIndex() >= List().Count()) return SetError(error::InvalidPrintInfosIndex);
    item = MakeCom<PrintInfoObject>(Owner(), List().GetAt(CurrentIndex()))->AsVariant();
    return S_OK;
}

HRESULT PrintInfosCollection::PutCurrentItem(const Variant& item) {
    IUnknown* const source = ObjectOf(item);
    if (!source) return SetError(DISP_E_TYPEMISMATCH);
    const int index = CurrentIndex();
    // Clearing comes before the selection and the append test, so that index 0 equals the new
    // count of 0 and counts as an append.
    if (index == 0 && Owner().IsLoading()) List().Clear();
    VTL_RETURN_IF_FAILED(SelectByIndex(index));
    const bool appends = index == List().Count();
    if (appends) VTL_RETURN_IF_FAILED(AddRecord(PlaceholderName(index)));

    // A property bag leaves out whatever has its default value, the name included.
    const auto view = MakeCom<PrintInfoObject>(Owner(), List().GetAt(index));
    const HRESULT copied = view->CopyProperties(source, true);
    // Takes the placeholder out again when its settings could not be copied. A record that existed
    // before the call stays in the list.
    if (FAILED(copied) && appends && index < List().Count()) List().RemoveAt(index);
    return TakeError(copied, view.Get());
}

HRESULT PrintInfosCollection::AddRecord(const RcString& name) {
    return List().Add(name) ? S_OK : SetError(error::DuplicatePrintInfoName);
}

HRESULT PrintInfosCollection::Add(const Arguments& arguments, Variant& item) {
    VTL_RETURN_IF_FAILED(AddRecord(arguments.Text(0)));
    SetModified(true);
    SetCurrentIndex(List().Count() - 1);
    return GetCurrentItem(item);
}

HRESULT PrintInfosCollection::RemoveCurrent() {
    if (CurrentIndex() >= List().Count()) return SetError(error::InvalidPrintInfosIndex);
    List().RemoveAt(CurrentIndex());
    // The old index may now lie past the end, as when the last record was removed.
    SetCurrentIndex(0);
    SetModified(true);
    return S_OK;
}

HRESULT PrintInfosCollection::Clear() {
    List().Clear();
    SetModified(true);
    return S_OK;
}

}  // namespace vtl
