// The properties that say where a control's rows come from.

#include "controls/binding/data_binding.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "data/binding/control_cursor.h"
#include "data/unbound/array_interface.h"
#include "framework/win32/scope_exit.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

/// Passes the source or its member on to the cursor, which only a control with a site has.
HRESULT BindAgain(BoundControl& control, DISPID property, const Variant& value) {
    // Both `RowSource` and `RowMember` end here. Outside bound mode the call succeeds without
    // reaching the cursor.
    control.Outline().ForgetFailure();
    if (!control.Binding().IsBoundMode()) return S_OK;
    // Without a cursor a real source is an error, but clearing the property succeeds, since there
    // is nothing to let go.
    if (!control.FindCursor(id::RowSource)) {
        return ObjectOf(value) ? control.SetError(error::NotInitialized) : S_OK;
    }
    if (!control.IsDesignTime()) return control.ControlBase::StoreProperty(property, value);

    // Set only while the base class stores the value at design time; the scope puts the old
    // setting back on every return.
    const ScopedValue holding(control.Binding().holdFields, true);
    return control.ControlBase::StoreProperty(property, value);
}

// While an outline has a source cursor, the property answers that cursor's source. With no cursor
// at all it succeeds and leaves `value` as it came.
HRESULT GetRowSource(BoundControl& control, Variant& value) {
    if (const ControlCursor* outlined = control.Outline().SourceCursor()) {
        value = outlined->GetDataSource();
        return S_OK;
    }
    return control.FindCursor(id::RowSource) ? control.ControlBase::GetProperty(id::RowSource, value) : S_OK;
}

HRESULT StoreRowSource(BoundControl& control, const Variant& value) {
    // The mode has to change before `BindAgain`, which passes nothing on outside bound mode.
    if (control.Outline().Store()) control.Binding().SetDataMode(vnlBound);
    return BindAgain(control, id::RowSource, value);
}

Bstr GetRowMember(BoundControl& control) {
    const RcString& member = control.Binding().rowMember;
    return member.IsEmpty() ? Bstr() : Bstr(member.View());
}

HRESULT StoreRowMember(BoundControl& control, const Variant& value) {
    // Anything but a string, null included, counts as no member.
    const RcString member = value.vt == VT_BSTR ? TextOf(value) : RcString();
    // The new member is in place before any binding starts, and storing the same one again does
    // not bind a second time.
    if (std::exchange(control.Binding().rowMember, member) == member) return S_OK;
    const ControlCursor* outlined = control.Outline().SourceCursor();
    // An outline is bound again by storing its own source once more, now with the new member in
    // `Binding()`.
    return outlined ? StoreRowSource(control, outlined->GetDataSource()) : BindAgain(control, id::RowMember, value);
}

// Refused once the form has loaded at run time. The load itself can still set the mode, because
// `IsLoadedAtRunTime` is false during it.
HRESULT StoreDataMode(BoundControl& control, const Variant& value) {
    if (IsLoadedAtRunTime(control)) return CTL_E_SETNOTSUPPORTED;
    control.Binding().SetDataMode(FromPropertyValue<DataModeConstants>(value));
    return S_OK;
}

/// Older arrays have no such property, and something else in its place in their interface.
bool KnowsAutoReDim(TabulonArray& array) {
    // A writable array, since `GetIDsOfNames` takes its names as pointers to non-const text.
    wchar_t name[] = L"AutoReDim";
    LPOLESTR names = name;
    DISPID found = DISPID_UNKNOWN;
    return SUCCEEDED(array.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_SYSTEM_DEFAULT, &found));
}

HRESULT StoreArray(BoundControl& control, const Variant& value) {
    if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    const auto array = Query<TabulonArray>(ObjectOf(value));
    // A null object is accepted and clears the array. An object without the array interface is
    // refused before anything changes, so the former array stays.
    if (!array && ObjectOf(value)) return DISP_E_TYPEMISMATCH;

    control.Binding().array = array;
    if (array && KnowsAutoReDim(*array)) array->put_AutoReDim(VARIANT_FALSE);
    return S_OK;
}

// VT_EMPTY stands for "not known" at each step: the type that was stored wins, then the
// recordset's, then the cursor's own.
short GetBookmarkType(BoundControl& control) {
    VARTYPE type = control.Binding().bookmarkType;
    if (const auto cursor = control.Binding().Cursor()) {
        if (type == VT_EMPTY) type = cursor->GetRecordsetBookmarkType();
        if (type == VT_EMPTY) type = cursor->GetBookmarkType();
    }
    return static_cast<short>(NormalizeVarType(type));
}

HRESULT StoreBookmarkType(BoundControl& control, const Variant& value) {
    // The by-reference flag goes before the type is normalized: 0x4008 becomes 8, which is
    // VT_BSTR. A result of VT_EMPTY is refused because `GetBookmarkType` reads it as not set.
    const VARTYPE type = NormalizeVarType(static_cast<VARTYPE>(LongOf(value) & ~VT_BYREF));
    if (type == VT_EMPTY) return DISP_E_TYPEMISMATCH;
    control.Binding().bookmarkType = type;
    return S_OK;
}

// Asks the cursor and does not read the stored `approxCount`. The answer is 0 without a cursor or
// when the cursor fails, and whether the count is complete is not passed on.
int GetApproxCount(BoundControl& control) {
    const auto cursor = control.Binding().Cursor();
    int rows = 0;
    bool complete = false;
    return cursor && SUCCEEDED(cursor->GetApproximateCount(rows, complete)) ? rows : 0;
}

void StoreApproxCount(BoundControl& control, const Variant& value) { control.Binding().approxCount = LongOf(value); }

// With no error text the read fails instead of giving an empty string.
HRESULT GetErrorText(BoundControl& control, Variant& value) {
    const RcString& text = control.DataErrors().ErrorText();
    if (text.IsEmpty()) return control.SetError(error::NotAvailableInContext);
    value = text.View();
    return S_OK;
}

}  // namespace

void AddDataProperties(MemberRouter& router) {
    router.On(id::RowSource).Get(GetRowSource).Store(StoreRowSource);
    // Null has to reach `StoreRowMember`, which turns it into an empty member.
    router.On(id::RowMember).Get(GetRowMember).Store(StoreRowMember).TakesNull();
    router.On(id::DataMode)
        .Get([](BoundControl& control) { return control.Binding().DataMode(); })
        .Store(StoreDataMode);
    router.On(id::Array)
        .Get([](BoundControl& control) { return Variant(control.Binding().array.As<IDispatch>().Get()); })
        .Store(StoreArray);
    router.On(id::BookmarkType).Get(GetBookmarkType).Store(StoreBookmarkType).RunOnly();
    router.On(id::ApproxCount).Get(GetApproxCount).Store(StoreApproxCount).RunOnly();
    router.On(id::ErrorText).Get(GetErrorText).RunOnly();
}

}  // namespace vtl
