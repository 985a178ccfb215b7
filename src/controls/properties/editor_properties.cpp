// The text of the current cell, and the selection in its editor. A control with an edit window of its own answers
// these before they come here.

#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "grid/api/editing_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "objects/columns/column_object.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

template <class Access>
HRESULT WithCurrentColumn(BoundControl& control, Access access) {
    InterfacePtr<ColumnObject> object;
    VTL_RETURN_IF_FAILED(GetColumnObject(control, control.Port().Perform(msg::GetCurrentColumn), object));
    return control.TakeError(access(*object), object.Get());
}

HRESULT GetText(BoundControl& control, Variant& value) {
    return WithCurrentColumn(control, [&](AutoObject& column) { return column.GetProperty(DISPID_VALUE, value); });
}

HRESULT StoreText(BoundControl& control, const Variant& value) {
    return WithCurrentColumn(control, [&](AutoObject& column) { return column.StoreProperty(DISPID_VALUE, value); });
}

/// Without an editor every message answers 0.
WindowTarget EditorOf(BoundControl& control) { return WindowTarget(control.Port().Perform(msg::GetEditorWindow)); }

struct TextRange {
    LONG start = 0;
    LONG length = 0;
};

TextRange GetSelection(BoundControl& control) {
    // The answer packs the ends into 16 bits each; the two out values hold them whole.
    DWORD start = 0;
    DWORD end = 0;
    EditorOf(control).Deliver(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto first = static_cast<LONG>(std::min<DWORD>(start, LONG_MAX));
    return {first, static_cast<LONG>(std::min<DWORD>(std::max(end, start), LONG_MAX)) - first};
}

void Select(BoundControl& control, TextRange range) {
    const auto end = std::clamp<std::int64_t>(std::int64_t{range.start} + range.length, 0, LONG_MAX);
    EditorOf(control).Deliver(EM_SETSEL, range.start, static_cast<LPARAM>(end));
}

std::string GetSelText(BoundControl& control) {
    const TextRange range = GetSelection(control);
    std::string text(range.start + range.length, '\0');
    EditorOf(control).Deliver(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    return text.substr(range.start);
}

void StoreSelText(BoundControl& control, const Variant& value) {
    const GridPort& port = control.Port();
    if (!port.Perform(msg::GetEditorWindow)) return;
    EditorOf(control).Deliver(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(TextOf(value).Text()));
    port.Perform(msg::RefreshColumn, port.Perform(msg::GetCurrentColumn));
}

void AddRangeProperty(MemberRouter& router, DISPID property, LONG TextRange::*field) {
    router.On(property)
        .Get([field](BoundControl& control) { return GetSelection(control).*field; })
        .Store([field](BoundControl& control, const Variant& value) {
            TextRange range = GetSelection(control);
            range.*field = LongOf(value);
            Select(control, range);
        })
        .RunOnly();
}

}  // namespace

void AddEditorProperties(MemberRouter& router) {
    router.On(id::Text).Get(GetText).Store(StoreText).RunOnly();
    AddRangeProperty(router, id::SelStart, &TextRange::start);
    AddRangeProperty(router, id::SelLength, &TextRange::length);
    router.On(id::SelText).Get(GetSelText).Store(StoreSelText).RunOnly();
}

HWND BoundControl::GetKeyTarget() {
    const int column = Port().Perform(msg::GetCurrentColumn);
    const auto editor = Port().Perform(msg::GetColumnExternalEditor, column);
    HWND window = nullptr;
    return editor && SUCCEEDED(editor->Create(column, &window)) ? window : nullptr;
}

}  // namespace vtl
