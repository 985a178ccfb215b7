// What a bound control saves beside its properties, and how it starts out when it is new or has been loaded.

#include "controls/binding/data_binding.h"
#include "controls/properties/layout_store.h"
#include "controls/server/debug_settings.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "framework/automation/font_holder.h"
#include "framework/persistence/prop_section.h"
#include "framework/server/resource_context.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "objects/styles/named_style_access.h"
#include "resources/dispids.h"
#include "resources/saved_dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

/// The grid's own setting is saved under the id of the property, which is in container units and is not saved.
constexpr DISPID RowHeightSettingId = id::RowHeight;

struct StandardStyle {
    std::string_view name;
    int templateId;
    std::string_view parent = NormalStyleName;
};

/// In the order in which a new control lists them. Forms of older versions lack the three for rows.
constexpr StandardStyle BandStyles[] = {
    {"Heading", style_id::Heading},
    {"Footing", style_id::Footer},
    {"Selected", style_id::Selected},
    {"Caption", style_id::Caption, "Heading"},
};
constexpr StandardStyle RowStyles[] = {
    {"HighlightRow", style_id::HighlightRow},
    {"EvenRow", style_id::EvenRow},
    {"OddRow", style_id::OddRow},
};
constexpr StandardStyle MarginStyles[] = {
    {"RecordSelector", style_id::RecordSelector, "Heading"},
    {"FilterBar", style_id::FilterBar},
};

void CreateMissingStyles(BoundControl& control, std::span<const StandardStyle> styles) {
    for (const StandardStyle& style : styles) {
        control.NamedStyles().CreateNamedStyle(style.name, style.templateId, style.parent);
    }
}

void ResizeColumns(const GridPort& port, int count) {
    if (port.Perform(msg::GetColumnCount) == count) return;
    port.Perform(msg::SetColumnCount, 0);
    port.Perform(msg::SetColumnCount, count);
    const AllSplitsScope allSplits(port);
    for (int column = 1; column <= count; ++column) port.Perform(msg::SetColumnWrapText, column, false);
}

void ResizeSplits(const GridPort& port, int count) {
    port.Perform(msg::ResetSplits, count);
    const AllSplitsScope allSplits(port);
    port.ApplyListSplitDefaults();
}

/// Empty when the source has no such value.
Variant ReadHiddenValue(AutoObject& source, DISPID dispid) {
    Variant value;
    return SUCCEEDED(source.GetProperty(dispid, value)) ? value : Variant();
}

void SetRootFont(const GridPort& port, IUnknown* font) {
    std::unique_ptr<FontHolder> holder;
    if (SUCCEEDED(FontHolder::Create(DISPID_FONT, font, nullptr, holder))) {
        port.Perform(msg::SetRootFont, holder->GetHFont());
    }
}

}  // namespace

HRESULT BoundControl::ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper) {
    if (!Port().HasGrid() || (dispid != id::Columns && dispid != id::Splits)) {
        return ControlBase::ResizeIndexedProperty(dispid, lower, upper);
    }
    // A script counts both with 16 bits.
    if (lower != 0 || upper < -1 || upper >= SHRT_MAX) return E_FAIL;
    (dispid == id::Columns ? ResizeColumns : ResizeSplits)(Port(), upper + 1);
    return S_OK;
}

HRESULT BoundControl::SaveExtraProperties(PropSection& section) {
    VTL_RETURN_IF_FAILED(ControlBase::SaveExtraProperties(section));
    // A save for a load to undo keeps the unit that the columns are written in now, and the control's with it.
    if (!savingForUndo_) State().wasPersistedAsPixels = !Site().HasFormatService() && !Site().IsHtml();
    section.SetNamedValue(saved_dispid::LayoutType, "_LayoutType", static_cast<short>(State().layoutType));
    section.SetNamedValue(RowHeightSettingId, "_RowHeight", static_cast<LONG>(Columns().GetRowHeightSetting()));
    section.SetNamedValue(saved_dispid::PersistedAsPixels, "_WasPersistedAsPixels",
                          short{State().wasPersistedAsPixels});
    section.SetName(id::StyleDefs, "_StyleDefs");
    return S_OK;
}

HRESULT BoundControl::LoadExtraProperties(AutoObject& source) {
    VTL_RETURN_IF_FAILED(ControlBase::LoadExtraProperties(source));
    if (const Variant type = ReadHiddenValue(source, saved_dispid::LayoutType); !type.IsEmpty()) {
        State().layoutType = static_cast<LayoutType>(LongOf(type));
    }
    if (const Variant height = ReadHiddenValue(source, RowHeightSettingId); height.vt == VT_R4) {
        // A page that was written by hand names the property itself.
        PutProperty(id::RowHeight, height);
    } else if (!height.IsEmpty()) {
        Columns().SetRowHeightSetting(static_cast<std::uint32_t>(LongOf(height)));
    }
    if (const Variant asPixels = ReadHiddenValue(source, saved_dispid::PersistedAsPixels); !asPixels.IsEmpty()) {
        State().wasPersistedAsPixels = BoolOf(asPixels);
    }
    return S_OK;
}

HRESULT BoundControl::SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix) {
    const ScopedValue saving(saving_, true);
    OnBeforeSave();
    const HRESULT result = Guard([&] {
        VTL_RETURN_IF_FAILED(ControlBase::SaveToPropertyBag(bag, prefix));
        return Port().Perform(msg::SaveStyleText, &bag) ? S_OK : STG_E_WRITEFAULT;
    });
    OnAfterSave();
    return result;
}

void BoundControl::OnAfterLoad() {
    State().loaded = true;
    Binding().columnsFollowFields = !IsDesignTime() && State().layoutType == LayoutType::None;
    if (!IsDesignTime()) {
        Layouts().OnAfterLoad();
        if (!Binding().IsBoundMode()) Binding().RecreateCursors();
    }
    CreateMissingStyles(*this, RowStyles);
}

HRESULT BoundControl::ApplyAmbientProperties() {
    {
        // The container's font becomes the one that all styles inherit, not one that the control's style sets.
        const ScopedValue locked(fontChangeLocked_, true);
        VTL_RETURN_IF_FAILED(ControlBase::ApplyAmbientProperties());
    }
    if (Variant mirrored; SUCCEEDED(Site().GetAmbient(DISPID_AMBIENT_RIGHTTOLEFT, mirrored, VT_BOOL))) {
        Port().Perform(msg::SetRightToLeft, BoolOf(mirrored));
    }

    Variant font;
    const bool hasFont = SUCCEEDED(Site().GetAmbient(DISPID_AMBIENT_FONT, font, VT_DISPATCH)) && ObjectOf(font);
    if (hasFont) SetRootFont(Port(), ObjectOf(font));
    CreateMissingStyles(*this, BandStyles);
    CreateMissingStyles(*this, RowStyles);
    CreateMissingStyles(*this, MarginStyles);
    Port().Relayout();
    if (hasFont) PutProperty(id::EditFont, font);

    if (const LCID language = GetDebugSettings().language) GetResourceContext()->LoadLanguage(language);
    return S_OK;
}

}  // namespace vtl
