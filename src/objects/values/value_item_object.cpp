/*
 * Implements one entry of a column's value list, a value paired with what is displayed for it. An
 * attached item holds only its column and index and goes to the grid at each access; a standalone
 * one keeps both halves in `value_` and `display_`. FillRecord gives either kind in the grid's
 * form, and the store path splits into StoreInGrid and StoreInItself. Whether an item is the
 * column's default is not part of its record, so it is saved and loaded separately.
 */
#include "objects/values/value_item_object.h"

#include <objsafe.h>

#include "framework/persistence/prop_section.h"
#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "objects/object_class.h"
#include "objects/values/item_value.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/saved_dispids.h"

namespace vtl {

namespace {

namespace id = dispid::value_item;

constexpr PropTableEntry ValueItemProperties[] = {
    Property(id::Value).Type(VT_VARIANT).Persistent(1).Listed(),
    Property(id::DisplayValue).Type(VT_VARIANT).Persistent(2).Listed(),
};

InterfacePtr<AutoObject> CreateValueItem(ClassInfo& classInfo) { return MakeCom<ValueItemObject>(classInfo); }

ClassDescription DescribeValueItem() {
    const ObjectClassNames names{"Zelk Vantle List Value Item", "Vantle List ValueItem", "ValueItem"};
    return Creatable(DescribeObjectClass(names, iid::ValueItemDisp, ValueItemProperties), clsid::ValueItem,
                     CreateValueItem);
}

}  // namespace

ClassInfo& ValueItemClassInfo() {
    static ClassInfo classInfo(DescribeValueItem());
    return classInfo;
}

std::unique_ptr<ClassInfo> MakeValueItemClassInfo() { return std::make_unique<ClassInfo>(DescribeValueItem()); }

ValueItemObject::ValueItemObject(BoundControl& owner, int column, int index)
    : ControlObject(ValueItemClassInfo(), &owner), column_(column), index_(index) {}

IUnknown* ValueItemObject::FindInterface(REFIID iid) {
    // A host that asks for IObjectSafety gets the object that Safety() supplies; other interfaces
    // are left to the base class.
    return iid == IID_IObjectSafety ? &Safety() : DispatchObject::FindInterface(iid);
}

RcString ValueItemObject::GetDisplayName() {
    // The column is shown counting from 0, like the index: the first item of column 1 is
    // "Vitem(0)[0]".
    return "Vitem(" + std::to_string(column_ - 1) + ")[" + std::to_string(index_) + "]";
}

// For a standalone item the two halves are converted in turn, so after a failure `record` may be
// filled in part and must not be used.
HRESULT ValueItemObject::FillRecord(ValueItemRecord& record) const {
    if (!IsAttached()) {
        VTL_RETURN_IF_FAILED(VariantToItemValue(value_, record.value));
        return VariantToItemValue(display_, record.display);
    }
    // The index has to be in the record before the message is sent, as it tells the grid which
    // item of the column is meant.
    record.index = index_;
    const bool found = Port().HasGrid() && Port().Perform(msg::GetValueItem, column_, record) == Status::Ok;
    return found ? S_OK : error::AccessingValueItem;
}

HRESULT ValueItemObject::GetProperty(DISPID dispid, Variant& value) {
    const bool display = dispid == id::DisplayValue;
    // Another DISPID leaves `value` untouched and still succeeds. DISPID_VALUE, the default
    // member, reads as `Value`.
    if (!display && dispid != id::Value && dispid != DISPID_VALUE) return S_OK;
    if (!IsAttached()) {
        value = display ? display_ : value_;
        return S_OK;
    }
    ValueItemRecord record;
    VTL_RETURN_IF_FAILED(SetError(FillRecord(record)));
    value = ItemValueToVariant(display ? record.display : record.value);
    return S_OK;
}

HRESULT ValueItemObject::StoreProperty(DISPID dispid, const Variant& value) {
    const bool display = dispid == id::DisplayValue;
    if (!display && dispid != id::Value) return DISP_E_MEMBERNOTFOUND;
    return SetError(IsAttached() ? StoreInGrid(display, value) : StoreInItself(display, value));
}

HRESULT ValueItemObject::StoreInGrid(bool display, const Variant& value) const {
    ValueItemRecord record;
    // The grid takes value and display together. Reading both first keeps the half that is not
    // being stored, and also puts the index into the record that SetValueItem sends.
    VTL_RETURN_IF_FAILED(FillRecord(record));
    VTL_RETURN_IF_FAILED(VariantToItemValue(value, display ? record.display : record.value));
    return Port().Perform(msg::SetValueItem, column_, record) == Status::Ok ? S_OK : error::AccessingValueItem;
}

HRESULT ValueItemObject::StoreInItself(bool display, const Variant& value) {
    // Only the display may be kept as a picture. A picture stored as the value goes on to the text
    // conversion below, and the store fails if that does.
    if (const auto picture = Query<IPicture>(ObjectOf(value)).As<IDispatch>(); picture && display) {
        display_ = picture.Get();
        return S_OK;
    }
    Variant text;
    // The conversion goes into a local, so a value that has no text form leaves the held one
    // unchanged.
    VTL_RETURN_IF_FAILED(CoerceVariant(text, value, VT_BSTR));
    (display ? display_ : value_) = TextOf(text).View();
    return S_OK;
}

HRESULT ValueItemObject::SaveExtraProperties(PropSection& section) {
    // The column has one default index, and each item compares its own with it. If that index is
    // 2, only the item at 2 saves true; a standalone item saves false.
    const bool isDefault = IsAttached() && Port().Perform(msg::GetDefaultValueItem, column_) == index_;
    section.SetNamedValue(saved_dispid::DefaultValueItem, "_DefaultItem",
                          short{isDefault ? VARIANT_TRUE : VARIANT_FALSE});
    return S_OK;
}

HRESULT ValueItemObject::LoadExtraProperties(AutoObject& source) {
    // A missing entry counts as 0. An item that was not the default sends nothing, rather than
    // clearing the default, because another item of the column may already have set it.
    if (IsAttached() && ReadHiddenNumber(source, saved_dispid::DefaultValueItem).value_or(0) != 0) {
        Port().Perform(msg::SetDefaultValueItem, column_, index_);
    }
    return S_OK;
}

}  // namespace vtl
