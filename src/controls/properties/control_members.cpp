// The way from a DISPID to the code that answers it, and the checks on the way.

#include "controls/properties/control_members.h"

#include "controls/properties/control_fonts.h"
#include "controls/properties/member_router.h"
#include "controls/window/control_state.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"

namespace vtl {
namespace {

/// In container units.
constexpr double GreatestRowHeight = 20000;

// Built on first use and shared by all bound controls, so the handlers get the control as an
// argument. Each family adds its own rows, and nothing changes the table afterwards.
const MemberRouter& ControlMembers() {
    static const MemberRouter members = [] {
        MemberRouter router;
        AddDataProperties(router);
        AddPositionProperties(router);
        AddAppearanceProperties(router);
        AddViewProperties(router);
        AddStyleMembers(router);
        AddObjectMembers(router);
        AddTransferMembers(router);
        AddEditorProperties(router);
        AddGeometryMethods(router);
        AddRefreshMethods(router);
        AddPrintingMembers(router);
        return router;
    }();
    return members;
}

}  // namespace

bool IsLoadedAtRunTime(const BoundControl& control) {
    return control.IsRunTime() && control.State().loaded && !control.IsLoading();
}

// A save is ruled out because it reads properties too.
bool IsBeingBrowsed(BoundControl& control) {
    return control.IsDesignTime() && control.GetDispatchPart()->IsBusy() && !control.IsSaving();
}

// An empty answer from the router means that it has no handler for this, and only then is the base
// class asked. A handler's failure is an answer and goes straight back.
HRESULT BoundControl::GetProperty(DISPID dispid, Variant& value) {
    const auto result = ControlMembers().Get(*this, dispid, value);
    return result ? *result : ControlBase::GetProperty(dispid, value);
}

HRESULT BoundControl::StoreProperty(DISPID dispid, const Variant& value) {
    const auto result = ControlMembers().Store(*this, dispid, value);
    return result ? *result : ControlBase::StoreProperty(dispid, value);
}

// A method that the router does not know counts as done, with `result` left alone.
HRESULT BoundControl::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    return ControlMembers().Call(*this, dispid, arguments, result).value_or(S_OK);
}

// Both ends are allowed: 0 and 20000 pass, 20000.5 does not. The refusal is S_FALSE, which
// `FAILED` does not catch, so a caller has to compare with S_OK.
HRESULT BoundControl::ValidateProperty(DISPID dispid, const Variant& value) {
    if (dispid != dispid::control::RowHeight) return S_OK;
    const double height = DoubleOf(value);
    return height >= 0 && height <= GreatestRowHeight ? S_OK : S_FALSE;
}

// Any other property or type gets E_FAIL, with the value unchanged.
HRESULT BoundControl::FixPropertyValue(DISPID dispid, Variant& value) {
    // Older forms hold this one as a boolean.
    if (dispid != dispid::control::MultipleLines || value.vt != VT_BOOL) return E_FAIL;
    value = ToPropertyValue(value.boolVal ? vnlVariable : vnlDisabled);
    return S_OK;
}

// Fonts come first; a property without a held font falls through to the base class.
void BoundControl::OnChildChanged(DISPID property, DISPID member) {
    if (!Fonts().OnFontChanged(property)) ControlBase::OnChildChanged(property, member);
}

}  // namespace vtl
