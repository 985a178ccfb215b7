#include "objects/object_class.h"
#include "objects/splits/split_object.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"

namespace vtl {

namespace {

namespace id = dispid::split;

/// The passes of a load or a copy. The size mode comes first, since it gives the size its unit.
enum Pass : std::int16_t { SizeModePass = 0, SettingsPass = 1, ColumnsPass = 5 };

constexpr PropTableEntry Saved(DISPID dispid) { return Property(dispid).Persistent(SettingsPass).Listed(); }

constexpr PropTableEntry SplitProperties[] = {
    Property(id::Index).Type(VT_I2),
    Property(id::Columns).Type(VT_DISPATCH).Indexed().Listed(),
    Property(id::ColumnProps).Type(VT_BLOB).Persistent(ColumnsPass).Listed(),
    Property(id::SizeMode).Persistent(SizeModePass).Default(int{vnlScalable}).Listed(),
    Saved(id::Size).Type(VT_VARIANT).Default(1),
    Saved(id::ScrollGroup).Type(VT_I2).Default(1),
    Saved(id::AllowSizing).Type(VT_BOOL).Default(false),
    Saved(id::AllowColMove).Type(VT_BOOL).Default(false),
    Saved(id::ExtendRightColumn).Type(VT_BOOL).Default(false),
    Saved(id::FetchRowStyle).Type(VT_BOOL).Default(false),
    Saved(id::AlternatingRowStyle).Type(VT_BOOL).Default(false),
    Saved(id::AllowColSelect).Type(VT_BOOL).Default(true),
    Saved(id::AllowRowSizing).Type(VT_BOOL).Default(true),
    Saved(id::PartialRightColumn).Default(true),
    Saved(id::AnchorRightColumn).Default(false),
    Saved(id::DividerStyle).Default(int{vnlNoDividers}),
    Saved(id::ScrollBars).Default(int{vnlAutomatic}),
    Saved(id::Caption).Type(VT_BSTR).Default(L""),
    StyleProperty(id::Style),
    StyleProperty(id::HeadingStyle),
    StyleProperty(id::InactiveStyle),
    StyleProperty(id::SelectedStyle),
    StyleProperty(id::CaptionStyle),
    StyleProperty(id::HighlightRowStyle),
    StyleProperty(id::EvenRowStyle),
    StyleProperty(id::OddRowStyle),
    StyleProperty(id::FooterStyle),
};

}  // namespace

ClassInfo& SplitClassInfo() {
    static ClassInfo classInfo(DescribeObjectClass({"Zelk Vantle List Split", "Vantle List Split", "VantleListSplit"},
                                                   iid::Split, SplitProperties));
    return classInfo;
}

}  // namespace vtl
