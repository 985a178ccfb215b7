/*
 * Serves one grid column as an automation object: each DISPID is routed to the cells, the borrowed
 * controls, the built-in styles, the settings table or the grid's own messages. Reads and writes
 * check the split and then try these in turn; reads end with the properties that splits share.
 * Functions from the settings table run inside a `ColumnScope`. The free functions return plain
 * HRESULTs, and the public members that call them pass the result through `SetError`. Copying from
 * a live column also carries its value items, and saving adds two numbers that loading reads back.
 */
#include "objects/columns/column_object.h"

#include "controls/binding/data_binding.h"
#include "controls/properties/refresh_methods.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "framework/persistence/prop_section.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/columns/column_cells.h"
#include "objects/columns/column_links.h"
#include "objects/columns/column_settings.h"
#include "objects/splits/split_object.h"
#include "objects/styles/named_style_access.h"
#include "objects/values/value_items_collection.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/saved_dispids.h"

namespace vtl {

namespace {

namespace id = dispid::column;

// An empty result tells `ReadProperty` and `WriteProperty` that the member is no style, so they go
// on to the settings table.
std::optional<StyleAddress> StyleOfMember(const ColumnHandle& column, DISPID dispid) {
    switch (dispid) {
        case id::Style: return StyleAddress{style_id::ColumnStyle, column.split, column.number};
        case id::HeadingStyle: return StyleAddress{style_id::ColumnHeading, column.split, column.number};
        case id::FooterStyle: return StyleAddress{style_id::ColumnFooter, column.split, column.number};
        default: return std::nullopt;
    }
}

// Without format info the column reads as an empty string, so a caller need not tell the two
// apart.
Variant GetNumberFormat(const ColumnHandle& column) {
    const ColumnFormatInfo* info = column.control.Columns().GetColumnFormatInfo(column.number);
    return info ? Bstr(info->numberFormat.View()) : Bstr();
}

// The grid answers with a pointer, which is null for a column without a tag; that reads as Empty.
Variant GetTag(const ColumnHandle& column) {
    const VARIANT* tag = column.Send(msg::GetColumnTag);
    return tag ? Variant(*tag) : Variant();
}

/// The properties that all splits share; Empty for any other.
Variant GetSharedProperty(const ColumnHandle& column, DISPID dispid) {
    switch (dispid) {
        case id::Caption: return column.Send(msg::GetColumnCaption);
        case id::FooterText: return column.Send(msg::GetColumnFooterText);
        case id::DataField: return column.Send(msg::GetColumnDataField);
        case id::NumberFormat: return GetNumberFormat(column);
        // The grid counts columns from 1 and programs count from 0: column number 3 reads as 2.
        case id::ColIndex: return static_cast<short>(column.number - 1);
        case id::Group: return column.Send(msg::GetColumnGrouped);
        case id::Tag: return GetTag(column);
        // Each read makes a new collection object, so two reads do not give the same one.
        case id::ValueItems: return MakeCom<ValueItemsCollection>(column.control, column.number)->AsVariant();
        // The unsigned flags travel as a signed LONG, so a word with its top bit set reads as a
        // negative number. `LoadExtraProperties` casts it back, and no bit is lost.
        case saved_dispid::ColumnValueItemFlags: return static_cast<LONG>(column.Send(msg::GetValueItemFlags).bits);
        case saved_dispid::ColumnMaxComboItems: return static_cast<short>(column.Send(msg::GetColumnDropDownRows));
        default: return {};
    }
}

// The split number was fixed when the object was made, so it is checked at each access, before
// anything is read. The order of the tests matters only in that the shared properties come last:
// they take whatever the others did not claim.
HRESULT ReadProperty(const ColumnHandle& column, DISPID dispid, Variant& value) {
    VTL_RETURN_IF_FAILED(CheckSplitNumber(column.control.Port(), column.split));
    if (dispid == id::Text) return ReadCurrentCell(column, CellForm::Text, value);
    if (dispid == id::Value) return ReadCurrentCell(column, CellForm::Value, value);
    if (dispid == column_link::DropDownControl) return GetDropDownControl(column.control, column.number, value);
    if (dispid == column_link::ExternalEditor) return GetExternalEditor(column.control, column.number, value);
    if (const auto style = StyleOfMember(column, dispid)) {
        return column.control.NamedStyles().GetBuiltInStyle(*style, value);
    }
    if (const ColumnSetting* setting = FindColumnSetting(dispid)) {
        // The scope must be open while the getter runs. The shared properties below do without it.
        const ColumnScope scope(column);
        value = setting->get(column);
    } else {
        value = GetSharedProperty(column, dispid);
    }
    return S_OK;
}

using TextSetter = void (ColumnAccess::*)(int, std::string_view) const;

// Serves both the caption and the footer text through a member pointer. The limit counts wide
// characters, not bytes: a text of exactly `MaxCaptionLength` is stored, and one character more is
// refused with the old text left in place.
HRESULT SetBandText(const ColumnHandle& column, TextSetter set, const RcString& text) {
    if (text.WideLength() > MaxCaptionLength) return error::CaptionTooLong;
    (column.control.Columns().*set)(column.number, text);
    return S_OK;
}

// An empty name is ignored only while an unbound-storage column takes its field from the caption;
// in the other cases it is stored and clears the field.
void SetDataField(const ColumnHandle& column, const RcString& field) {
    BoundControl& control = column.control;
    const bool followsCaption = control.Binding().DataMode() == vnlUnboundSt && control.State().dataFieldFollowsCaption;
    if (field.IsEmpty() && followsCaption) return;
    // The cached index was found for the old name, so it is dropped whenever a name is stored.
    control.Binding().ResetFieldIndexCache(column.number);
    control.Columns().SetColumnDataField(column.number, field);
}

// The format is written straight into the control's own record, which the grid is not told about,
// so the column has to be refreshed to show it. A column without format info is left as it is.
void SetNumberFormat(const ColumnHandle& column, const RcString& format) {
    ColumnFormatInfo* info = column.control.Columns().GetColumnFormatInfo(column.number);
    if (!info) return;
    info->numberFormat = format;
    column.Send(msg::RefreshColumn);
}

// `Text` and `Value` differ when read but share one path when written. `Group` does not come here,
// because `StoreProperty` handles it first. Shared properties without a case, such as `ColIndex`,
// end in DISP_E_MEMBERNOTFOUND.
HRESULT WriteProperty(const ColumnHandle& column, DISPID dispid, const Variant& value) {
    VTL_RETURN_IF_FAILED(CheckSplitNumber(column.control.Port(), column.split));
    switch (dispid) {
        case id::Text:
        case id::Value: return WriteCurrentCell(column, value);
        case id::Caption: return SetBandText(column, &ColumnAccess::SetColumnCaption, TextOf(value));
        case id::FooterText: return SetBandText(column, &ColumnAccess::SetColumnFooterText, TextOf(value));
        case id::DataField: SetDataField(column, TextOf(value)); return S_OK;
        case id::NumberFormat: SetNumberFormat(column, TextOf(value)); return S_OK;
        case id::Tag: column.Send(msg::SetColumnTag, value); return S_OK;
        case column_link::DropDownControl: return StoreDropDownControl(column.control, column.number, value);
        case column_link::ExternalEditor: return StoreExternalEditor(column.control, column.number, value);
    }
    if (const auto style = StyleOfMember(column, dispid)) {
        return column.control.NamedStyles().SetBuiltInStyle(*style, value);
    }
    const ColumnSetting* setting = FindColumnSetting(dispid);
    // A member missing from the table and one without a setter, such as `Left`, get the same
    // answer.
    if (!setting || !setting->set) return DISP_E_MEMBERNOTFOUND;
    const ColumnScope scope(column);
    const HRESULT stored = setting->set(column, value);
    // A width that the program gives stands: the combo's drop-down no longer fits that column to its contents.
    if (int& sized = column.control.State().autoSizedColumn; SUCCEEDED(stored) && dispid == id::Width) {
        // Columns count from 1, so 0 stands for no column. Only this column's own mark is cleared:
        // when it holds 3, a width for column 2 leaves it at 3. A refused width never gets this
        // far.
        if (sized == column.number) sized = 0;
    }
    return stored;
}

// Leaves the column's number in `autoSizedColumn`, where it stays until `WriteProperty` stores a
// width for that column. Any status but `Ok` is reported as a bad column index.
HRESULT AutoSize(const ColumnHandle& column) {
    column.control.State().autoSizedColumn = column.number;
    const ColumnScope scope(column);
    return column.Send(msg::AutoSizeColumn) == Status::Ok ? S_OK : error::InvalidColumnIndex;
}

HRESULT CallMethod(const ColumnHandle& column, DISPID dispid, const Arguments& arguments, Variant& result) {
    BoundControl& control = column.control;
    VTL_RETURN_IF_FAILED(CheckSplitNumber(control.Port(), column.split));
    // The optional can be dereferenced unchecked because `StyleOfMember` has an address for
    // `id::Style` whatever the column. Both regex methods work on this style of the cells.
    const StyleAddress cells = *StyleOfMember(column, id::Style);
    switch (dispid) {
        case id::CellText: return ReadCell(column, arguments[0], CellForm::Text, result);
        case id::CellValue: return ReadCell(column, arguments[0], CellForm::Value, result);
        case id::Find: return FindCell(column, arguments, result);
        case id::AddRegexCellStyle: return control.NamedStyles().AddRegexCellStyle(cells, arguments);
        case id::ClearRegexCellStyle: return control.NamedStyles().ClearRegexCellStyle(cells, arguments);
        case id::Refresh: column.Send(msg::RefreshColumn); return S_OK;
        case id::RefreshCell: return RefreshCell(column, arguments[0]);
        case id::Refetch: return Refetch(control, column.number);
        case id::RefetchCell: return RefetchCell(control, column.number, arguments[0]);
        case id::AutoSize: return AutoSize(column);
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

// Clearing comes first, so a shorter list leaves no old items behind it, and an empty one leaves
// the column without items. An item's place in the span becomes its index, from 0.
void ReplaceValueItems(const ColumnHandle& column, std::span<const ValueItem> items) {
    column.Send(msg::ClearValueItems);
    int index = 0;
    for (const ValueItem& item : items)
        column.Send(msg::SetValueItem, ValueItemRecord{index++, item.value, item.display});
}

}  // namespace

// With 4 columns, numbers 1 to 4 are accepted, while 0 and 5 are refused and `object` is left
// untouched. The constructor makes no such test, so code that creates a `ColumnObject` directly
// answers for the number itself.
HRESULT GetColumnObject(BoundControl& control, int column, InterfacePtr<ColumnObject>& object, int split) {
    if (column < 1 || column > control.Columns().GetColumnCount()) return control.SetError(error::InvalidColumnIndex);
    object = MakeCom<ColumnObject>(control, column, split);
    return S_OK;
}

ColumnObject::ColumnObject(BoundControl& owner, int column, int split)
    : ControlObject(ColumnClassInfo(), &owner), column_{owner, column, split} {}

// Names count from 0 as `ColIndex` does: column number 1 is "Column0".
RcString ColumnObject::GetDisplayName() { return "Column" + std::to_string(column_.number - 1); }

// Adds the data field, if there is one: the second column on a field Price becomes "Column1
// (Price)".
RcString ColumnObject::GetUserTypeName() {
    RcString name = GetDisplayName();
    const std::string field = column_.Send(msg::GetColumnDataField);
    if (!field.empty()) name.Append(" (" + field + ")");
    return name;
}

HRESULT ColumnObject::GetProperty(DISPID dispid, Variant& value) {
    return SetError(ReadProperty(column_, dispid, value));
}

// `Group` is taken out here because it has a rule of its own about when it may change. It is
// shared by all splits, so it skips the split check that `WriteProperty` makes.
HRESULT ColumnObject::StoreProperty(DISPID dispid, const Variant& value) {
    return SetError(dispid == id::Group ? StoreGroup(BoolOf(value)) : WriteProperty(column_, dispid, value));
}

// Loading is exempt even in a running program, so that a saved grouping can be restored.
bool ColumnObject::GroupIsFixed() const {
    // A running control is grouped through `GroupColumns`, which also arranges the splits.
    return Owner().IsRunTime() && !IsBeingLoaded(Owner());
}

HRESULT ColumnObject::StoreGroup(bool grouped) const {
    if (GroupIsFixed()) return CTL_E_SETNOTSUPPORTED;
    column_.Send(msg::SetColumnGrouped, grouped);
    return S_OK;
}

// Uses the same test as `StoreGroup`, so the property is kept in just those cases where storing it
// would be refused.
bool ColumnObject::KeepsOnCopy(DISPID dispid) const {
    // Putting a column into a grouped place copies its settings onto the grouped column, which stays grouped.
    return dispid == id::Group && GroupIsFixed();
}

HRESULT ColumnObject::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    return SetError(CallMethod(column_, dispid, arguments, result));
}

// Only `ValueItems` is resized, and its old items are replaced, not kept. The lower bound must be
// 0; an upper bound of 2 gives three blank items, and -1 gives none.
HRESULT ColumnObject::ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper) {
    if (!Port().HasGrid()) return S_OK;
    if (lower != 0 || upper < -1) return E_FAIL;
    if (dispid == id::ValueItems) {
        const CellText blank = CellText::FromText("");
        // For -1 the cast wraps to the largest size_t and adding 1 brings it back to 0, so the
        // list is empty.
        ReplaceValueItems(column_, std::vector(static_cast<size_t>(upper) + 1, ValueItem{blank, blank}));
    }
    return S_OK;
}

// A source that is not a live column has no items to ask for and takes the general path alone.
HRESULT ColumnObject::CopyProperties(IUnknown* source, bool useDefaults) {
    const auto live = ObjectAs<ColumnObject>(source);
    if (!live) return DispatchObject::CopyProperties(source, useDefaults);

    // Set aside first: the source may be this very column, whose items the copy begins by clearing.
    std::vector<ValueItem> items;
    live->column_.Send(msg::AppendValueItemsTo, items);
    const int defaultItem = live->column_.Send(msg::GetDefaultValueItem);
    VTL_RETURN_IF_FAILED(DispatchObject::CopyProperties(source, useDefaults));
    ReplaceValueItems(column_, items);
    // The default is an index into the items, so it is sent after they are in place.
    column_.Send(msg::SetDefaultValueItem, defaultItem);
    return S_OK;
}

// Both values come from `GetSharedProperty`, so they are saved in the form in which a read returns
// them.
HRESULT ColumnObject::SaveExtraProperties(PropSection& section) {
    section.SetNamedValue(saved_dispid::ColumnValueItemFlags, "_VlistStyle",
                          GetSharedProperty(column_, saved_dispid::ColumnValueItemFlags));
    section.SetNamedValue(saved_dispid::ColumnMaxComboItems, "_MaxComboItems",
                          GetSharedProperty(column_, saved_dispid::ColumnMaxComboItems));
    return S_OK;
}

// Either number may be absent, and then the column keeps what it has.
HRESULT ColumnObject::LoadExtraProperties(AutoObject& source) {
    if (const auto bits = ReadHiddenNumber(source, saved_dispid::ColumnValueItemFlags)) {
        const ValueItemFlags flags{static_cast<std::uint32_t>(*bits)};
        column_.Send(msg::SetValueItemFlags, flags);
        // Loaded flags also drop any default item that was chosen before.
        column_.Send(msg::SetDefaultValueItem, NoDefaultItem);
        // A drop-down presentation is opened from the cell's button, so the button is switched on
        // with it. Other presentations leave the button as it was.
        if (flags.Has(static_cast<std::uint32_t>(ValuePresentation::DropDown))) {
            Port().GridCallQuiet(msg::SetColumnButton, column_.number, true);
        }
    }
    if (const auto rows = ReadHiddenNumber(source, saved_dispid::ColumnMaxComboItems)) {
        // The count was saved as a short. Taking the low word undoes the sign: 40000 is saved as
        // -25536 and comes back as 40000.
        column_.Send(msg::SetColumnDropDownRows, LOWORD(*rows));
    }
    return S_OK;
}

}  // namespace vtl
