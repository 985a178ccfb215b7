#include "objects/splits/split_object.h"

#include "controls/window/column_access.h"
#include "framework/persistence/prop_set.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/columns/columns_collection.h"
#include "objects/line_settings.h"
#include "objects/splits/saved_columns.h"
#include "objects/splits/split_settings.h"
#include "objects/styles/named_style_access.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/saved_dispids.h"

namespace vtl {

namespace {

namespace id = dispid::split;

std::optional<int> StyleOfMember(DISPID dispid) {
    switch (dispid) {
        case id::Style: return style_id::SplitStyle;
        case id::HeadingStyle: return style_id::SplitHeading;
        case id::FooterStyle: return style_id::SplitFooter;
        case id::CaptionStyle: return style_id::SplitCaption;
        case id::InactiveStyle: return style_id::SplitInactive;
        case id::SelectedStyle: return style_id::SplitSelected;
        case id::HighlightRowStyle: return style_id::SplitHighlightRow;
        case id::EvenRowStyle: return style_id::SplitEvenRow;
        case id::OddRowStyle: return style_id::SplitOddRow;
        default: return std::nullopt;
    }
}

HRESULT ReadProperty(const SplitHandle& split, DISPID dispid, Variant& value) {
    BoundControl& control = split.control;
    VTL_RETURN_IF_FAILED(CheckSplitNumber(control.Port(), split.number));
    if (const auto style = StyleOfMember(dispid)) {
        return control.NamedStyles().GetBuiltInStyle({*style, split.number}, value);
    }
    const AddressedSplit addressed(control.Port(), split.number);
    switch (dispid) {
        case id::Columns: value = MakeCom<ColumnsCollection>(control, split.number)->AsVariant(); return S_OK;
        case id::ColumnProps: value = Variant::FromBlob(GetColumnBlock(split)); return S_OK;
        case id::VScrollWidth: return control.GetProperty(dispid::control::VScrollWidth, value);
        case id::HScrollHeight: return control.GetProperty(dispid::control::HScrollHeight, value);
        case saved_dispid::SplitUserFlags: value = split.Send(msg::GetSplitOwnerValue, split.number); return S_OK;
    }
    const SplitSetting* setting = FindSplitSetting(dispid);
    if (!setting) return S_OK;
    if (FAILED(setting->designTimeRefusal) && control.IsDesignTime()) return CTL_E_GETNOTSUPPORTED;
    value = setting->get(split);
    return S_OK;
}

HRESULT StoreColumns(const SplitHandle& split, const Variant& value) {
    if (value.vt == (VT_ARRAY | VT_BSTR)) {
        ReadColumnText(split, value.parray);
    } else if (value.vt == VT_BLOB) {
        SetColumnBlock(split, BlobBytes(value));
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    split.control.Port().Relayout();
    split.control.FireViewChange();
    return S_OK;
}

HRESULT WriteProperty(const SplitHandle& split, DISPID dispid, const Variant& value) {
    BoundControl& control = split.control;
    VTL_RETURN_IF_FAILED(CheckSplitNumber(control.Port(), split.number));
    if (dispid == id::ColumnProps) return StoreColumns(split, value);
    if (const auto style = StyleOfMember(dispid)) {
        return control.NamedStyles().SetBuiltInStyle({*style, split.number}, value);
    }
    const AddressedSplit addressed(control.Port(), split.number);
    if (dispid == id::VScrollWidth) return control.StoreProperty(dispid::control::VScrollWidth, value);
    if (dispid == id::HScrollHeight) return control.StoreProperty(dispid::control::HScrollHeight, value);

    const SplitSetting* setting = FindSplitSetting(dispid);
    if (!setting || !setting->set) return DISP_E_MEMBERNOTFOUND;
    if (control.IsDesignTime()) VTL_RETURN_IF_FAILED(setting->designTimeRefusal);
    VTL_RETURN_IF_FAILED(setting->set(split, value));
    control.FireViewChange();
    return S_OK;
}

HRESULT CallMethod(const SplitHandle& split, DISPID dispid, const Arguments& arguments) {
    BoundControl& control = split.control;
    VTL_RETURN_IF_FAILED(CheckSplitNumber(control.Port(), split.number));
    const StyleAddress cells{style_id::SplitStyle, split.number};
    switch (dispid) {
        case id::AddRegexCellStyle: return control.NamedStyles().AddRegexCellStyle(cells, arguments);
        case id::ClearRegexCellStyle: return control.NamedStyles().ClearRegexCellStyle(cells, arguments);
        case id::ClearSelCols: {
            const AddressedSplit addressed(control.Port(), split.number);
            split.Send(msg::ClearColumnSelection);
            return S_OK;
        }
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace

HRESULT CheckSplitNumber(const GridPort& port, int number) {
    return port.HasGrid() && number > port.Perform(msg::GetSplitCount) ? error::InvalidSplitIndex : S_OK;
}

SplitObject::SplitObject(BoundControl& owner, int number) : ControlObject(SplitClassInfo(), &owner), number_(number) {}

RcString SplitObject::GetDisplayName() { return "Split" + std::to_string(number_ - 1); }

HRESULT SplitObject::GetProperty(DISPID dispid, Variant& value) {
    if (dispid != id::Index) return SetError(ReadProperty({Owner(), number_}, dispid, value));
    value = static_cast<short>(number_ - 1);
    return S_OK;
}

HRESULT SplitObject::PutProperty(DISPID dispid, Variant value) {
    // This property has an error of its own, in place of the one for any value outside an enumeration.
    if (dispid == id::ScrollBars && !ScrollBarModesOf(LongOf(value))) return SetError(error::InvalidScrollBars);
    return DispatchObject::PutProperty(dispid, std::move(value));
}

HRESULT SplitObject::StoreProperty(DISPID dispid, const Variant& value) {
    return SetError(WriteProperty({Owner(), number_}, dispid, value));
}

HRESULT SplitObject::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant&) {
    return SetError(CallMethod({Owner(), number_}, dispid, arguments));
}

HRESULT SplitObject::CopyProperties(IUnknown* source, bool) {
    // A bag leaves out the defaults, and some of them are not what a new split has.
    const bool isSavedSplit = static_cast<bool>(ObjectAs<PropSet>(source));
    return DispatchObject::CopyProperties(source, isSavedSplit);
}

HRESULT SplitObject::SaveExtraProperties(PropSection& section) {
    section.SetNamedValue(saved_dispid::SplitUserFlags, "_UserFlags", Port().Perform(msg::GetSplitOwnerValue, number_));
    section.SetName(id::ColumnProps, ColumnPropsName);
    return S_OK;
}

HRESULT SplitObject::LoadExtraProperties(AutoObject& source) {
    if (const auto flags = ReadHiddenNumber(source, saved_dispid::SplitUserFlags))
        Port().Perform(msg::SetSplitOwnerValue, number_, *flags);
    return S_OK;
}

HRESULT SplitObject::SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix) {
    VTL_RETURN_IF_FAILED(DispatchObject::SaveToPropertyBag(bag, prefix));
    return WriteColumnText({Owner(), number_}, bag, prefix);
}

}  // namespace vtl
