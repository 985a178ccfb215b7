#include "objects/splits/saved_column_properties.h"

#include <algorithm>

#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "objects/line_settings.h"

namespace vtl {

namespace {

constexpr std::int32_t GeneralAlignment = 4;

template <class Result, class Value>
void SendAs(const ColumnHandle& column, GridMessage<Result(int, Value)> message, std::int32_t value) {
    column.Send(message, static_cast<wire::ValueOf<Value>>(value));
}

/// A value that is saved as the grid has it.
template <auto Get, auto Set>
constexpr SavedColumnProperty Plain(std::string_view name, std::int32_t defaultValue = 0,
                                    bool (*accepts)(std::int32_t) = nullptr) {
    return {Set.number,
            name,
            defaultValue,
            [](const ColumnHandle& column) { return static_cast<std::int32_t>(column.Send(Get)); },
            [](const ColumnHandle& column, std::int32_t value) { SendAs(column, Set, value); },
            accepts};
}

bool IsSavedDividerStyle(std::int32_t value) { return IsDividerStyle(value); }

std::int32_t ReadWidth(const ColumnHandle& column) {
    return column.control.PixelsToHimetricX(column.Send(msg::GetColumnWidth));
}

std::int32_t ReadInnerWidth(const ColumnHandle& column) {
    const int pixels = column.Send(msg::GetColumnWidthPixels);
    return column.control.State().wasPersistedAsPixels ? pixels : column.control.PixelsToHimetricX(pixels);
}

/// A damaged form may hold any width: the column gets no more than a script could give it, divider included.
void ApplyInnerWidth(const ColumnHandle& column, std::int32_t value) {
    const bool inPixels = column.control.State().wasPersistedAsPixels;
    const int pixels = inPixels ? value : column.control.HimetricToPixelsX(value);
    const int beyondInner = column.Send(msg::GetColumnWidth) - column.Send(msg::GetColumnWidthPixels);
    column.Send(msg::SetColumnWidthPixels, std::clamp(pixels, 0, std::max(LargestLengthInPixels - beyondInner, 0)));
}

void ApplyMinWidth(const ColumnHandle& column, std::int32_t value) {
    column.Send(msg::SetColumnMinWidth, std::clamp(value, 0, LargestLengthInPixels));
}

std::int32_t ReadEditAlways(const ColumnHandle& column) {
    return column.control.Columns().GetSplitMode(column.split) == SplitMode::FloatingEditor;
}

/// It follows the split's mode, whatever was saved.
void ApplyEditAlways(const ColumnHandle& column, std::int32_t) {
    column.Send(msg::SetColumnEditAlways, ReadEditAlways(column) != 0);
}

constexpr SavedColumnProperty Properties[] = {
    {msg::SetColumnWidth.number, "Width", 0, ReadWidth, nullptr},
    Plain<msg::GetColumnDividerStyle, msg::SetColumnDividerStyle>("DividerStyle", 1, IsSavedDividerStyle),
    Plain<msg::GetColumnDividerColor, msg::SetColumnDividerColor>("DividerColor", DividerGray),
    {msg::SetColumnWidthPixels.number, "_WidthInPix", 0, ReadInnerWidth, ApplyInnerWidth},
    Plain<msg::GetColumnVertColor, msg::SetColumnVertColor>("_VertColor", DividerGray),
    {msg::SetColumnEditAlways.number, "_EditAlways", true, ReadEditAlways, ApplyEditAlways},
    Plain<msg::GetColumnAllowSizing, msg::SetColumnAllowSizing>("AllowSizing", true),
    Plain<msg::GetColumnStyleWord, msg::SetColumnStyleWord>("_ColStyle", GeneralAlignment),
    Plain<msg::IsColumnVisible, msg::SetColumnVisible>("Visible", true),
    Plain<msg::GetColumnWrapText, msg::SetColumnWrapText>("WrapText"),
    Plain<msg::GetColumnButton, msg::SetColumnButton>("Button"),
    Plain<msg::GetColumnFetchStyle, msg::SetColumnFetchStyle>("FetchStyle"),
    Plain<msg::GetColumnAllowFocus, msg::SetColumnAllowFocus>("AllowFocus", true),
    Plain<msg::GetColumnPosition, msg::SwapColumnPosition>("Order"),
    Plain<msg::GetColumnMerge, msg::SetColumnMerge>("Merge"),
    Plain<msg::GetColumnOwnerDraw, msg::SetColumnOwnerDraw>("OwnerDraw"),
    Plain<msg::GetColumnAutoDropDown, msg::SetColumnAutoDropDown>("AutoDropDown"),
    Plain<msg::GetColumnDropDownList, msg::SetColumnDropDownList>("DropDownList"),
    Plain<msg::GetColumnAlignLeft, msg::SetColumnAlignLeft>("_AlignLeft", true),
    Plain<msg::GetColumnButtonText, msg::SetColumnButtonText>("ButtonText"),
    Plain<msg::GetColumnButtonAlways, msg::SetColumnButtonAlways>("ButtonAlways"),
    Plain<msg::GetColumnButtonHeader, msg::SetColumnButtonHeader>("ButtonHeader"),
    Plain<msg::GetColumnButtonFooter, msg::SetColumnButtonFooter>("ButtonFooter"),
    Plain<msg::GetColumnGroupLevel, msg::SetColumnGroupLevel>("_GetBand"),
    {msg::SetColumnMinWidth.number, "_MinWidth", 0,
     [](const ColumnHandle& column) { return static_cast<std::int32_t>(column.Send(msg::GetColumnMinWidth)); },
     ApplyMinWidth},
    Plain<msg::GetColumnHeadDivider, msg::SetColumnHeadDivider>("_HeadDivider", true),
    Plain<msg::GetColumnFootDivider, msg::SetColumnFootDivider>("_FootDivider", true),
};

}  // namespace

std::span<const SavedColumnProperty> SavedColumnProperties() { return Properties; }

}  // namespace vtl
