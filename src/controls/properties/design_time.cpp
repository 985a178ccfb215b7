// What a bound control offers a form designer: its verbs, and the choices and pages of its properties.

#include "controls/properties/layout_store.h"
#include "controls/properties/refresh_methods.h"
#include "controls/window/bound_control.h"
#include "controls/window/design_commands.h"
#include "controls/window/grid_port.h"
#include "data/binding/control_cursor.h"
#include "framework/control/predefined_strings.h"
#include "framework/server/resource_context.h"
#include "grid/api/split_column_messages.h"
#include "resources/dispids.h"
#include "resources/guids.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// The values count from 0 and double as positions in `VerbNames`: `GetVerb` hands out the index as
// the verb's number, and `DoCustomVerb` switches on it. A new verb needs the same place in both
// lists.
enum DesignVerb : LONG { EditVerb, PropertiesVerb, RetrieveFieldsVerb, ClearFieldsVerb };

constexpr UINT VerbNames[] = {message_id::Edit, message_id::Properties, message_id::RetrieveFields,
                              message_id::ClearFields};

bool NamesField(DISPID property) { return property == id::ListField || property == id::BoundColumn; }

// Empty when there is no cursor or it has no column list. The names are copies, so they stay valid
// after the cursor has gone.
std::vector<RcString> FieldNames(BoundControl& control) {
    auto* cursor = static_cast<ControlCursor*>(control.FindCursor(id::RowSource));
    if (!cursor) return {};
    // Held until the names are copied, because the column list is only pointed to.
    const auto alive = cursor->KeepAlive();
    std::vector<RcString> names;
    if (const ColumnList* fields = cursor->GetColumnInfo()) {
        for (const ColumnInfo& field : *fields) names.push_back(field.name);
    }
    return names;
}

}  // namespace

HRESULT BoundControl::GetVerb(int index, VerbEntry& verb) {
    // With four names, 0 to 3 are verbs and 4 gets S_FALSE, which says that there are no more and
    // is not a failure.
    if (index < 0 || index >= std::ssize(VerbNames)) return S_FALSE;
    verb = {index, GetResourceContext()->GetString(VerbNames[index])};
    return S_OK;
}

// Verbs with no case here succeed without doing anything, and so does clearing the fields when
// there are no design commands.
HRESULT BoundControl::DoCustomVerb(LONG verb, MSG* message) {
    switch (verb) {
        case EditVerb:
        case PropertiesVerb: return ControlBase::DoCustomVerb(verb, message);
        case RetrieveFieldsVerb: return OpenRowSource(*this);
        case ClearFieldsVerb:
            if (DesignCommands* commands = GetDesignCommands()) commands->ClearFields(*this);
            return S_OK;
        default: return S_OK;
    }
}

HRESULT BoundControl::MapPropertyToPage(DISPID dispid, CLSID& page) {
    if (dispid != id::LayoutFileName && dispid != id::MouseIcon) return ControlBase::MapPropertyToPage(dispid, page);
    page = clsid::ListGeneralPage;
    return S_OK;
}

// The cookies given out here come back to `GetPredefinedValue`, so both methods must read them
// alike: a layout's id for `LayoutName`, a position in the list for field names.
HRESULT BoundControl::GetPredefinedStrings(DISPID dispid, CALPOLESTR& strings, CADWORD& cookies) {
    PredefinedStrings choices;
    if (dispid == id::LayoutName) {
        for (const LayoutRecord& layout : Layouts().Directory().Records()) choices.Add(layout.name, layout.id);
    } else if (NamesField(dispid)) {
        // The count is taken before the name is added, so the first field gets cookie 0.
        for (const RcString& name : FieldNames(*this)) choices.Add(name, static_cast<DWORD>(choices.Count()));
    } else {
        return ControlBase::GetPredefinedStrings(dispid, strings, cookies);
    }
    choices.CopyTo(strings, cookies);
    return S_OK;
}

HRESULT BoundControl::GetPredefinedValue(DISPID dispid, DWORD cookie, Variant& value) {
    if (dispid == id::LayoutName) {
        value = Layouts().Directory().NameOf(cookie);
    } else if (NamesField(dispid)) {
        // The fields are read again and may have changed since the list was offered. A cookie past
        // the end, such as 3 with three names, gives an empty text.
        const std::vector<RcString> names = FieldNames(*this);
        value = cookie < names.size() ? names[cookie].View() : "";
    } else {
        return ControlBase::GetPredefinedValue(dispid, cookie, value);
    }
    return S_OK;
}

void BoundControl::OnUIDeactivate() {
    // At run time the column selection stays when the control is deactivated.
    if (IsDesignTime()) Port().GridCallQuiet(msg::ClearColumnSelection);
}

}  // namespace vtl
