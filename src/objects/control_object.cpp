/*
 * Implements what the collections of a control share: an access checks the current index, reports
 * a bad one with the collection's own error, and then works on a handle made for that place.
 */
#include "objects/control_object.h"

#include "controls/window/control_state.h"
#include "framework/win32/guard.h"

namespace vtl {

bool IsBeingLoaded(const BoundControl& control) { return control.IsLoading() || control.State().loadingLayout; }

std::optional<LONG> ReadHiddenNumber(AutoObject& source, DISPID id) {
    Variant value;
    if (FAILED(source.GetProperty(id, value)) || value.IsEmpty()) return std::nullopt;
    return LongOf(value);
}

HRESULT ControlCollection::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    const bool changesItems = dispid == collection_dispid::Add || dispid == collection_dispid::Remove;
    if (changesItems && !Port().HasGrid()) return S_OK;
    // A failed call returns before the control is marked as modified. Other methods pass false,
    // which `SetModified` ignores, so they leave an earlier mark alone.
    VTL_RETURN_IF_FAILED(Collection::InvokeMethod(dispid, arguments, result));
    SetModified(changesItems);
    return S_OK;
}

HRESULT ControlCollection::SelectByIndex(LONG index) {
    return SUCCEEDED(Collection::SelectByIndex(index)) ? S_OK : SetError(badIndex_);
}

HRESULT ControlCollection::GetCurrentItem(Variant& item) {
    // The index is selected again because `MakeItem` relies on one that is within the collection.
    VTL_RETURN_IF_FAILED(SelectByIndex(CurrentIndex()));
    item = MakeItem(CurrentIndex())->AsVariant();
    return S_OK;
}

HRESULT ControlCollection::PutCurrentItem(const Variant& item) {
    IUnknown* const source = ObjectOf(item);
    if (!source) return SetError(DISP_E_TYPEMISMATCH);
    VTL_RETURN_IF_FAILED(SelectByIndex(CurrentIndex()));
    const auto target = MakeItem(CurrentIndex());
    return TakeError(target->CopyProperties(source, false), target.Get());
}

}  // namespace vtl
