/*
 * Answers automation calls on the value list of one column. The items and their options are not
 * held here: a read or write goes through `Port()` as a message that carries the column number, so
 * a read gives the state at the time of the call. The presentation and the two switches share one
 * flags word, which is read, altered and written back whole. The default item has messages of its
 * own, and ids not handled here go on to `ControlCollection`.
 */
#include "objects/values/value_items_collection.h"

#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "objects/object_class.h"
#include "objects/values/value_item_object.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/errors.h"

namespace vtl {

namespace {

namespace id = dispid::value_items;

constexpr PropTableEntry ValueItemsProperties[] = {
    Property(id::Translate).Type(VT_BOOL),
    Property(id::DefaultItem).Type(VT_I2).Validated(),
    Property(DISPID_VALUE).Writable(),
};

ClassInfo& ValueItemsClassInfo() {
    // Built by the first call and shared by all later ones, so the reference stays good while the
    // program runs.
    static ClassInfo classInfo(
        DescribeObjectClass({"Zelk Vantle List Value List", "Vantle List ValueList", "VantleListValueList"},
                            iid::ValueItems, ValueItemsProperties));
    return classInfo;
}

LONG PresentationConstantOf(ValueItemFlags flags) {
    switch (flags.Presentation()) {
        case ValuePresentation::RadioButtons: return vnlRadioButton;
        case ValuePresentation::CheckBox: return vnlCheckBox;
        // Sorting shows only in a drop-down: radio buttons with the `Sorted` bit set still read as
        // `vnlRadioButton`.
        case ValuePresentation::DropDown: return flags.Has(ValueItemFlags::Sorted) ? vnlSortedComboBox : vnlComboBox;
        default: return vnlNormal;
    }
}

std::optional<ValuePresentation> PresentationOf(LONG constant) {
    switch (constant) {
        case vnlNormal: return ValuePresentation::Normal;
        case vnlRadioButton: return ValuePresentation::RadioButtons;
        case vnlCheckBox: return ValuePresentation::CheckBox;
        case vnlComboBox:
        // Two constants come to one kind here, so whether the list is sorted must be taken from
        // the constant itself.
        case vnlSortedComboBox: return ValuePresentation::DropDown;
        default: return std::nullopt;
    }
}

}  // namespace

ValueItemsCollection::ValueItemsCollection(BoundControl& owner, int column)
    : ControlCollection(ValueItemsClassInfo(), owner, error::InvalidValueListIndex), column_(column) {}

// Gives the same error that the constructor hands to the base class for a bad index.
HRESULT ValueItemsCollection::SelectByName(const RcString&) { return SetError(error::InvalidValueListIndex); }

LONG ValueItemsCollection::GetCount() { return Port().Perform(msg::GetValueItemCount, column_); }

InterfacePtr<AutoObject> ValueItemsCollection::MakeItem(LONG index) {
    return MakeCom<ValueItemObject>(Owner(), column_, index);
}

HRESULT ValueItemsCollection::GetProperty(DISPID dispid, Variant& value) {
    // A lambda, so that the flags are requested only in the cases that need them.
    const auto flags = [this] { return Port().Perform(msg::GetValueItemFlags, column_); };
    switch (dispid) {
        case id::Presentation: value = PresentationConstantOf(flags()); return S_OK;
        case id::Translate: value = flags().Has(ValueItemFlags::Translate); return S_OK;
        case id::AnnotatePicture: value = flags().Has(ValueItemFlags::Pictures); return S_OK;
        case id::DefaultItem:
            // The cast matches the `VT_I2` that the property table declares.
            value = static_cast<short>(Port().Perform(msg::GetDefaultValueItem, column_));
            return S_OK;
        default: return ControlCollection::GetProperty(dispid, value);
    }
}

HRESULT ValueItemsCollection::StoreProperty(DISPID dispid, const Variant& value) {
    switch (dispid) {
        case id::Presentation: SetPresentation(LongOf(value)); return S_OK;
        case id::Translate: SetFlag(ValueItemFlags::Translate, BoolOf(value)); return S_OK;
        case id::AnnotatePicture: SetFlag(ValueItemFlags::Pictures, BoolOf(value)); return S_OK;
        case id::DefaultItem: Port().Perform(msg::SetDefaultValueItem, column_, LongOf(value)); return S_OK;
        default: return ControlCollection::StoreProperty(dispid, value);
    }
}

HRESULT ValueItemsCollection::ValidateProperty(DISPID dispid, const Variant& value) {
    if (dispid != id::DefaultItem) return S_OK;
    const LONG index = LongOf(value);
    // With three items, -1 to 2 pass and 3 does not; with an empty list only -1 passes. `S_FALSE`
    // counts as success to `SUCCEEDED`, so a caller must compare with `S_OK`.
    return index >= NoDefaultItem && index < GetCount() ? S_OK : S_FALSE;
}

void ValueItemsCollection::SetFlag(std::uint32_t flag, bool on) const {
    // Starts from the current word, since the write replaces all the flags and would otherwise
    // lose the presentation and the other switch.
    ValueItemFlags flags = Port().Perform(msg::GetValueItemFlags, column_);
    flags.Set(flag, on);
    Port().Perform(msg::SetValueItemFlags, column_, flags);
}

void ValueItemsCollection::SetPresentation(LONG presentation) const {
    ValueItemFlags flags = Port().Perform(msg::GetValueItemFlags, column_);
    const auto kind = PresentationOf(presentation);
    const bool dropsDown = kind == ValuePresentation::DropDown;
    if (kind) {
        // The old kind's bits go first, or they would combine with those of the new one.
        flags.Set(ValueItemFlags::PresentationBits, false);
        flags.Set(static_cast<std::uint32_t>(*kind), true);
    }
    // Touched only for drop-downs. Going from `vnlSortedComboBox` to `vnlCheckBox` leaves the bit
    // set, where `PresentationConstantOf` ignores it; a later `vnlComboBox` clears it.
    if (dropsDown) flags.Set(ValueItemFlags::Sorted, presentation == vnlSortedComboBox);
    Port().Perform(msg::SetValueItemFlags, column_, flags);
    Port().GridCallQuiet(msg::SetColumnButton, column_, dropsDown);
}

HRESULT ValueItemsCollection::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    return dispid == id::Clear ? Clear() : ControlCollection::InvokeMethod(dispid, arguments, result);
}

HRESULT ValueItemsCollection::Add(const Arguments& arguments, Variant&) {
    if (!arguments.Object(0)) return SetError(DISP_E_TYPEMISMATCH);
    // Being an object is not enough: the argument must be a `ValueItemObject`, because its record
    // is what gets stored.
    const auto source = ObjectAs<ValueItemObject>(arguments.Object(0));
    if (!source) return SetError(E_NOINTERFACE);
    ValueItemRecord record;
    VTL_RETURN_IF_FAILED(SetError(source->FillRecord(record)));
    // Replaces whatever index the source's record brought, so that the item is appended: in a list
    // of three it gets index 3. The count has to be read before the item is stored.
    record.index = GetCount();
    if (Port().Perform(msg::SetValueItem, column_, record) != Status::Ok) return SetError(error::AccessingValueItem);
    // Reached only on success, so a failed add leaves the current index as it was.
    SetCurrentIndex(record.index);
    return S_OK;
}

HRESULT ValueItemsCollection::RemoveCurrent() {
    // The current index counts from 0 and the message gets one more: index 0 is sent as 1.
    Port().Perform(msg::RemoveValueItem, column_, CurrentIndex() + 1);
    SetCurrentIndex(0);
    return S_OK;
}

HRESULT ValueItemsCollection::Clear() {
    Port().Perform(msg::ClearValueItems, column_);
    SetModified(true);
    return S_OK;
}

}  // namespace vtl
