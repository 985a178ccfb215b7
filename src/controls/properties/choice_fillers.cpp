#include "controls/properties/choice_fillers.h"

#include "controls/binding/data_binding.h"
#include "controls/properties/container_controls.h"
#include "controls/window/bound_control.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/task_memory.h"
#include "objects/columns/editor_interfaces.h"
#include "resources/dispids.h"
#include "resources/guids.h"

namespace vtl {
namespace {

constexpr const char* NumberFormatNames[] = {
    "Standard",    "General Number", "Currency",     "Fixed",     "Percent",         "Scientific",       "Yes/No",
    "True/False",  "On/Off",         "General Date", "Long Date", "Medium Date",     "Short Date",       "Long Time",
    "Medium Time", "Short Time",     "0%",           "0.00%",     "External Editor", "FormatText Event",
};
static_assert(std::size(NumberFormatNames) == 20);

void Add(HWND combo, const char* text) { SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

BoundControl* ControlOf(AutoObject* control) { return dynamic_cast<BoundControl*>(control); }

/// The names of the form's controls that answer `iid`, appended; their number.
int AddContainerControls(HWND combo, BoundControl& control, REFIID iid) {
    const auto found = EnumContainerControls(control, iid);
    for (const ContainerControl& each : found) Add(combo, each.name.Text());
    return static_cast<int>(found.size());
}

}  // namespace

int FillNumberFormatChoices(HWND combo, AutoObject*) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const char* name : NumberFormatNames) Add(combo, name);
    return static_cast<int>(std::size(NumberFormatNames));
}

int FillDataFieldChoices(HWND combo, AutoObject* object) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    BoundControl* control = ControlOf(object);
    if (!control) return -1;
    // Opening the data source may show the hourglass, and leave it.
    const HCURSOR pointer = GetCursor();
    const auto cursor = control->Binding().GetCursor();
    SetCursor(pointer);
    const ColumnList* fields = cursor ? cursor->GetColumnInfo() : nullptr;
    if (!fields) return -1;
    for (const ColumnInfo& field : *fields) Add(combo, field.name.Text());
    return fields->Count();
}

int FillComboControlChoices(HWND combo, AutoObject* object) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    BoundControl* control = ControlOf(object);
    return control ? AddContainerControls(combo, *control, iid::IVantleComboCtrl) : -1;
}

int FillDropDownControlChoices(HWND combo, AutoObject* object) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    BoundControl* control = ControlOf(object);
    if (!control) return -1;
    const int outside = AddContainerControls(combo, *control, __uuidof(CellEditorInterface));
    return outside + AddContainerControls(combo, *control, __uuidof(ComboEditLinkInterface));
}

int FillLayoutNameChoices(HWND combo, AutoObject* object) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    BoundControl* control = ControlOf(object);
    CALPOLESTR strings{};
    CADWORD cookies{};
    if (!control || FAILED(control->GetPredefinedStrings(dispid::control::LayoutName, strings, cookies))) return 0;
    const TaskMemory<LPOLESTR> texts(strings.pElems);
    const TaskMemory<DWORD> numbers(cookies.pElems);
    int added = 0;
    for (ULONG index = 0; index < strings.cElems; ++index) {
        const TaskMemory<wchar_t> text(texts[index]);
        RcString name;
        name.AssignWide(text.Get() ? text.Get() : L"");
        if (name.IsEmpty()) continue;
        Add(combo, name.Text());
        ++added;
    }
    return added;
}

}  // namespace vtl
