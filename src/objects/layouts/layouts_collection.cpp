/*
 * Presents the layouts of a control's layout file as a collection of names. Nothing is cached
 * here: the count, the names and the positions come from the store's directory whenever they are
 * asked for. Changes pass the checks on the file and on safe mode first, and the store then does
 * the writing.
 */
#include "objects/layouts/layouts_collection.h"

#include <olectl.h>

#include "controls/properties/layout_store.h"
#include "controls/window/bound_control.h"
#include "framework/win32/guard.h"
#include "framework/win32/text.h"
#include "objects/object_class.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& LayoutsClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass(
        {"Quentara Vantle Layouts Collection", "Current Layouts", "VantleListLayouts"}, iid::Layouts));
    return classInfo;
}

/// The file keeps a name in a few bytes of the ANSI code page, and finds it by those. A name that it would cut,
/// end early or change would be saved over another layout that reads the same.
bool FileKeepsName(BSTR name) {
    const std::wstring_view given(name, SysStringLen(name));
    // A null BSTR has length 0 and is refused here as well.
    if (given.empty() || given.find(L'\0') != std::wstring_view::npos) return false;
    const std::string kept = ToAnsi(given);
    // The length is measured in bytes after the conversion, so a double-byte character counts as
    // two. A character that the code page lacks comes back as another one, often a question mark,
    // and fails the comparison.
    return kept.size() <= LayoutList::NameLength && ToWide(kept) == given;
}

}  // namespace

LayoutsCollection::LayoutsCollection(BoundControl& control) : KeptCollection(LayoutsClassInfo(), control) {}

LONG LayoutsCollection::CountItems() const { return Control().Layouts().Directory().Count(); }

HRESULT LayoutsCollection::SelectByName(const RcString& name) {
    const auto index = Control().Layouts().Directory().IndexOf(name);
    return index ? SelectByIndex(*index) : DISP_E_BADINDEX;
}

HRESULT LayoutsCollection::GetCurrentName(RcString& name) {
    // Selecting and reading are separate steps, and the directory may have shrunk in between, so
    // the index is tested against the present count.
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
    // The missing file is reported first: a control in safe mode without a file name gets this
    // error, not the one about safe mode.
    if (Control().Layouts().FileName().IsEmpty()) return SetError(error::LayoutFileNotSpecified);
    return Control().IsInSafeMode() ? SetError(error::NotAllowedInSafeMode) : S_OK;
}

HRESULT LayoutsCollection::Add(const Arguments& arguments, Variant&) {
    if (arguments[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    if (!FileKeepsName(arguments[0].bstrVal)) return SetError(CTL_E_ILLEGALFUNCTIONCALL);
    VTL_RETURN_IF_FAILED(CheckFileMayChange());
    return TakeError(Control().Layouts().Save(arguments.Text(0)), &Control());
}

HRESULT LayoutsCollection::RemoveCurrent() {
    RcString name;
    // The name is fetched into a local before the removal, which changes the directory that it
    // comes from. This also refuses an index out of range before the file is considered.
    VTL_RETURN_IF_FAILED(GetCurrentName(name));
    VTL_RETURN_IF_FAILED(CheckFileMayChange());
    return TakeError(Control().Layouts().Remove(name), &Control());
}

}  // namespace vtl
