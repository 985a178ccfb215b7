#include "objects/layouts/layouts_collection.h"

#include "controls/properties/layout_store.h"
#include "controls/window/bound_control.h"
#include "framework/win32/guard.h"
#include "objects/object_class.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& LayoutsClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass(
        {"Quentara Vantle Layouts Collection", "Current Layouts", "VantleListLayouts"}, iid::Layouts));
    return classInfo;
}

}  // namespace

LayoutsCollection::LayoutsCollection(BoundControl& control) : KeptCollection(LayoutsClassInfo(), control) {}

LONG LayoutsCollection::CountItems() const { return Control().Layouts().Directory().Count(); }

HRESULT LayoutsCollection::SelectByName(const RcString& name) {
    const auto index = Control().Layouts().Directory().IndexOf(name);
    return index ? SelectByIndex(*index) : DISP_E_BADINDEX;
}

HRESULT LayoutsCollection::GetCurrentName(RcString& name) {
    if (CurrentIndex() < 0 || CurrentIndex() >= GetCount()) return SetError(error::InvalidLayoutsIndex);
    name = Control().Layouts().Directory().Records()[CurrentIndex()].name;
    return S_OK;
}

HRESULT LayoutsCollection::GetCurrentItem(Variant& item) {
    RcString name;
    VTL_RETURN_IF_FAILED(GetCurrentName(name));
    item = name.View();
    return S_OK;
}

HRESULT LayoutsCollection::CheckFileMayChange() {
    if (Control().Layouts().FileName().IsEmpty()) return SetError(error::LayoutFileNotSpecified);
    return Control().IsInSafeMode() ? SetError(error::NotAllowedInSafeMode) : S_OK;
}

HRESULT LayoutsCollection::Add(const Arguments& arguments, Variant&) {
    if (arguments[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    VTL_RETURN_IF_FAILED(CheckFileMayChange());
    return TakeError(Control().Layouts().Save(arguments.Text(0)), &Control());
}

HRESULT LayoutsCollection::RemoveCurrent() {
    RcString name;
    VTL_RETURN_IF_FAILED(GetCurrentName(name));
    VTL_RETURN_IF_FAILED(CheckFileMayChange());
    return TakeError(Control().Layouts().Remove(name), &Control());
}

}  // namespace vtl
