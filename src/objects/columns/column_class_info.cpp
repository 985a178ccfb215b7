#include "controls/properties/choice_fillers.h"
#include "objects/columns/column_object.h"
#include "objects/object_class.h"
#include "resources/dispids.h"

namespace vtl {

namespace {

namespace id = dispid::column;

/// The passes of a load or a copy. The caption comes first, since in storage mode it sets the data field too.
enum Pass : std::int16_t { CaptionPass = 0, SettingsPass = 1, FooterPass = 2, ValueItemsPass = 5 };

/// A setting that each split has for itself, and saves with its other columns' settings.
constexpr PropTableEntry PerSplit(DISPID dispid) { return Property(dispid).Listed().Browse({.column = true}); }

/// One of those that an assignment of a column copies.
constexpr PropTableEntry CopiedPerSplit(DISPID dispid) { return PerSplit(dispid).Persistent(SettingsPass).NoOwnSave(); }

constexpr PropTableEntry ColumnProperties[] = {
    Property(id::Caption).Type(VT_BSTR).Persistent(CaptionPass).Default(L"").Listed(),
    Property(id::DataField).Type(VT_BSTR).Persistent(SettingsPass).Listed().Browse({.filler = FillDataFieldChoices}),
    Property(id::NumberFormat)
        .Persistent(SettingsPass)
        .Default(L"")
        .Listed()
        .Browse({.filler = FillNumberFormatChoices}),
    Property(id::Group).Persistent(SettingsPass).Default(false).Listed(),
    Property(id::FooterText).Persistent(FooterPass).Default(L"").Listed(),
    Property(id::ValueItems).Type(VT_DISPATCH).Persistent(ValueItemsPass).Indexed(),
    CopiedPerSplit(id::Visible).Type(VT_BOOL),
    CopiedPerSplit(id::Alignment),
    CopiedPerSplit(id::AllowSizing),
    CopiedPerSplit(id::DividerStyle),
    CopiedPerSplit(id::Width),
    PerSplit(id::FooterAlignment),
    PerSplit(id::OwnerDraw),
    PerSplit(id::MinWidth),
    PerSplit(id::FetchStyle),
    PerSplit(id::HeadAlignment),
    PerSplit(id::Merge),
    PerSplit(id::Order),
    PerSplit(id::ButtonHeader),
    PerSplit(id::ButtonFooter),
    PerSplit(id::HeaderDivider),
    PerSplit(id::FooterDivider),
    StyleProperty(id::Style, true),
    StyleProperty(id::HeadingStyle, true),
    StyleProperty(id::FooterStyle, true),
};

}  // namespace

ClassInfo& ColumnClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass({"Quentara Vantle Column", "Vantle List Column", "VantleListColumn"},
                                                   iid::Column, ColumnProperties));
    return classInfo;
}

}  // namespace vtl
