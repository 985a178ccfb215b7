#include "objects/columns/column_links.h"

#include <vector>

#include "controls/properties/container_controls.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/grid_port.h"
#include "controls/window/tab_hook.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "objects/columns/editor_interfaces.h"
#include "objects/columns/editor_wrapper.h"
#include "resources/guids.h"

namespace vtl {
namespace {

/// What sets the two kinds of borrowed control apart.
struct LinkKind {
    RcString ColumnFormatInfo::*name;
    /// A control must answer one of these; the first is preferred.
    std::vector<IID> interfaces;
    /// Null disconnects.
    HRESULT (*connect)(BoundControl& control, int column, IUnknown* borrowed);
};

HRESULT ConnectDropDown(BoundControl& control, int column, IUnknown* combo) {
    HWND window = nullptr;
    if (combo) {
        Variant handle;
        const HRESULT read = dispatch::GetProperty(Query<IDispatch>(combo).Get(), DISPID_HWND, handle, VT_I4);
        window = SUCCEEDED(read) ? static_cast<HWND>(LongToHandle(handle.lVal)) : nullptr;
        if (!window) return CTL_E_INVALIDPROPERTYVALUE;
    }
    const GridPort& port = control.Port();
    port.Perform(msg::SetColumnLookupWindow, column, window);
    port.GridCallQuiet(msg::SetColumnButton, column, window != nullptr);
    ValueItemFlags flags = port.Perform(msg::GetValueItemFlags, column);
    flags.Set(static_cast<std::uint32_t>(ValuePresentation::DropDown), window != nullptr);
    port.Perform(msg::SetValueItemFlags, column, flags);
    return S_OK;
}

HRESULT ConnectEditor(BoundControl& control, int column, IUnknown* editor) {
    const auto wrapper = editor ? WrapExternalEditor(*editor) : nullptr;
    control.Port().Perform(msg::SetColumnExternalEditor, column, wrapper);
    // The grid has let the former editor go; Tab in it must no longer lead here.
    TabHook::ForgetReleasedEditors();
    if (wrapper) TabHook::RegisterWindow(control.RealWindow(), column, wrapper);
    return S_OK;
}

LinkKind DropDownLink() { return {&ColumnFormatInfo::dropDownName, {iid::IVantleComboCtrl}, ConnectDropDown}; }

LinkKind EditorLink() {
    return {&ColumnFormatInfo::externalEditorName,
            {__uuidof(ComboEditLinkInterface), __uuidof(CellEditorInterface)},
            ConnectEditor};
}

/// Asking the grid about a column beyond the last would add it.
ColumnFormatInfo* FormatInfoOf(BoundControl& control, int column) {
    return column <= control.Columns().GetColumnCount() ? control.Columns().GetColumnFormatInfo(column) : nullptr;
}

RcString GetName(BoundControl& control, int column, const LinkKind& kind) {
    const ColumnFormatInfo* info = FormatInfoOf(control, column);
    return info ? info->*kind.name : RcString();
}

HRESULT KeepName(BoundControl& control, int column, const LinkKind& kind, const RcString& name) {
    if (ColumnFormatInfo* info = FormatInfoOf(control, column)) info->*kind.name = name;
    return S_OK;
}

/// Containers tell their controls' names apart without case, as the designer's renames show.
InterfacePtr<IUnknown> FindOnForm(BoundControl& control, const LinkKind& kind, const RcString& name) {
    for (const IID& iid : kind.interfaces) {
        for (const ContainerControl& other : EnumContainerControls(control, iid)) {
            if (LocaleCompareNoCase(other.name.View(), name.View()) == 0) return other.object;
        }
    }
    return nullptr;
}

HRESULT LinkByName(BoundControl& control, int column, const LinkKind& kind, const RcString& name) {
    if (control.IsRunTime() && !control.IsLoading()) {
        const auto found = name.IsEmpty() ? nullptr : FindOnForm(control, kind, name);
        if (!found && !name.IsEmpty()) return CTL_E_INVALIDPROPERTYVALUE;
        VTL_RETURN_IF_FAILED(kind.connect(control, column, found.Get()));
    }
    return KeepName(control, column, kind, name);
}

HRESULT LinkToObject(BoundControl& control, int column, const LinkKind& kind, const Variant& object) {
    for (const IID& iid : kind.interfaces) {
        const auto found = Query<IUnknown>(ObjectOf(object), iid);
        if (!found) continue;
        VTL_RETURN_IF_FAILED(kind.connect(control, column, found.Get()));
        // The name is what a saved form connects again, so it must be this control's, whichever way it came.
        return KeepName(control, column, kind, GetControlName(*ObjectOf(object)));
    }
    return CTL_E_INVALIDPROPERTYVALUE;
}

HRESULT Store(BoundControl& control, int column, const LinkKind& kind, const Variant& value) {
    if (!FormatInfoOf(control, column)) return S_OK;
    const auto alive = control.KeepAlive();
    if (value.IsEmpty() || value.vt == VT_BSTR) return LinkByName(control, column, kind, TextOf(value));
    return LinkToObject(control, column, kind, value);
}

}  // namespace

HRESULT GetDropDownControl(BoundControl& control, int column, Variant& name) {
    name = GetName(control, column, DropDownLink()).View();
    return S_OK;
}

HRESULT GetExternalEditor(BoundControl& control, int column, Variant& name) {
    name = GetName(control, column, EditorLink()).View();
    return S_OK;
}

HRESULT StoreDropDownControl(BoundControl& control, int column, const Variant& value) {
    return Store(control, column, DropDownLink(), value);
}

HRESULT StoreExternalEditor(BoundControl& control, int column, const Variant& value) {
    return Store(control, column, EditorLink(), value);
}

void ReapplyColumnTexts(BoundControl& control) {
    for (const LinkKind& kind : {DropDownLink(), EditorLink()}) {
        for (int column = 1; column <= control.Columns().GetColumnCount(); ++column) {
            // An empty name would take the button from a column that drops down its own value items.
            const RcString name = GetName(control, column, kind);
            if (!name.IsEmpty()) LinkByName(control, column, kind, name);
        }
    }
}

ColumnLinkNames GetColumnLinks(BoundControl& control, int column) {
    return {GetName(control, column, DropDownLink()), GetName(control, column, EditorLink())};
}

void LendColumnLinks(BoundControl& control, int column, const ColumnLinkNames& links) {
    const auto lend = [&](const LinkKind& kind, const RcString& name) {
        if (!name.IsEmpty() && FAILED(LinkByName(control, column, kind, name))) KeepName(control, column, kind, name);
    };
    lend(DropDownLink(), links.dropDown);
    lend(EditorLink(), links.editor);
}

}  // namespace vtl
