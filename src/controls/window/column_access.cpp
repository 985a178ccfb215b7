#include "controls/window/column_access.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "framework/server/server_module.h"
#include "grid/api/messages.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// The bit of a split's owner value that tells `SplitMode::NoMarquee` from `FloatingEditor`.
constexpr int NoMarqueeBit = 0x1;

/// In the order of `SplitMode`.
constexpr MarqueeKind Marquees[] = {MarqueeKind::DottedCell, MarqueeKind::SolidCell, MarqueeKind::HighlightCell,
                                    MarqueeKind::HighlightRow, MarqueeKind::RaisedRow};

void DestroyFormatInfo(void* data) { std::unique_ptr<ColumnFormatInfo>(static_cast<ColumnFormatInfo*>(data)).reset(); }

void* CopyFormatInfo(const void* data) {
    auto copy = std::make_unique<ColumnFormatInfo>(*static_cast<const ColumnFormatInfo*>(data));
    copy->fieldIndex = ColumnFormatInfo::UnknownField;
    return copy.release();
}

}  // namespace

const GridPort& ColumnAccess::Port() const { return control_.Port(); }

const GridPort& ColumnAccess::Changing() const {
    control_.FireViewChange();
    return Port();
}

int ColumnAccess::GetColumnCount() const { return Port().Perform(msg::GetColumnCount); }

int ColumnAccess::GetSplitCount() const { return Port().Perform(msg::GetSplitCount); }

HRESULT ColumnAccess::FindColumnByName(const RcString& name, int& column) const {
    if (!Port().HasGrid()) return control_.SetError(error::NotInitialized);
    const int count = GetColumnCount();
    for (const auto getName : {msg::GetColumnDataField, msg::GetColumnCaption}) {
        for (int candidate = 1; candidate <= count; ++candidate) {
            if (LocaleCompareNoCase(Port().Perform(getName, candidate), name) != 0) continue;
            column = candidate;
            return S_OK;
        }
    }
    return control_.SetError(error::ColumnNotFound, name);
}

ColumnFormatInfo* ColumnAccess::GetColumnFormatInfo(int column) const {
    if (!Port().HasGrid() || column < 1) return nullptr;
    const auto kept = [&] { return static_cast<ColumnFormatInfo*>(Port().Perform(msg::GetColumnFormatInfo, column)); };
    if (ColumnFormatInfo* const info = kept()) return info;
    // Asking has added the column, unless there can be none of that number.
    if (column > GetColumnCount()) return nullptr;

    auto info = std::make_unique<ColumnFormatInfo>();
    info->numberFormat = Port().Perform(msg::GetColumnNumberFormat, column);
    const FormatInfo record{DestroyFormatInfo, CopyFormatInfo, info.release()};
    Port().Perform(msg::SetColumnFormatInfo, column, &record);
    return kept();
}

RcString ColumnAccess::GetColumnText(int column) const { return Port().Perform(msg::GetCellString, column); }

RcString ColumnAccess::GetColumnCaption(int column) const { return Port().Perform(msg::GetColumnCaption, column); }

void ColumnAccess::SetColumnCaption(int column, std::string_view text) const {
    Changing().Perform(msg::SetColumnCaption, column, text);
    if (control_.Binding().DataMode() == vnlUnboundSt && control_.State().dataFieldFollowsCaption) {
        Port().Perform(msg::SetColumnDataField, column, text);
    }
}

RcString ColumnAccess::GetColumnFooterText(int column) const {
    return Port().Perform(msg::GetColumnFooterText, column);
}

void ColumnAccess::SetColumnFooterText(int column, std::string_view text) const {
    Changing().Perform(msg::SetColumnFooterText, column, text);
}

RcString ColumnAccess::GetColumnDataField(int column) const { return Port().Perform(msg::GetColumnDataField, column); }

void ColumnAccess::SetColumnDataField(int column, std::string_view text) const {
    Changing().Perform(msg::SetColumnDataField, column, text);
}

RcString ColumnAccess::GetGridText() const { return Port().Perform(msg::GetCaption); }

bool ColumnAccess::GetColumnVisible(int column) const { return Port().Perform(msg::IsColumnVisible, column); }

void ColumnAccess::SetColumnVisible(int column, bool visible) const {
    Changing().Perform(msg::SetColumnVisible, column, visible);
}

int ColumnAccess::GetColumnWidth(int column) const { return Port().Perform(msg::GetColumnWidth, column); }

void ColumnAccess::SetColumnWidth(int column, int pixels) const {
    Changing().Perform(msg::SetColumnWidth, column, pixels);
}

std::uint32_t ColumnAccess::GetColumnFlags(int column) const { return Port().Perform(msg::GetColumnStyleWord, column); }

void ColumnAccess::SetColumnFlags(int column, std::uint32_t flags) const {
    Changing().Perform(msg::SetColumnStyleWord, column, flags);
}

int ColumnAccess::GetRowHeight() const { return Port().Perform(msg::GetRowHeight); }

void ColumnAccess::SetRowHeight(int pixels) const { Changing().Perform(msg::SetRowHeight, pixels); }

std::uint32_t ColumnAccess::GetRowHeightSetting() const { return Port().Perform(msg::GetRowExtent, ExtentMode::Raw); }

void ColumnAccess::SetRowHeightSetting(std::uint32_t value, ExtentMode mode) const {
    Changing().Perform(msg::SetRawRowExtent, mode == ExtentMode::Units ? value | RawExtentInUnits : value);
}

SplitMode ColumnAccess::GetSplitMode(int split) const {
    const int number = split == CurrentSplitNumber ? Port().Perform(msg::GetAddressedSplit) : split;
    const AddressedSplit addressed(Port(), number);
    const MarqueeKind marquee = Port().Perform(msg::GetMarquee);
    if (const auto found = std::ranges::find(Marquees, marquee); found != std::end(Marquees)) {
        return static_cast<SplitMode>(found - Marquees);
    }
    const bool unmarked =
        marquee == MarqueeKind::None && (Port().Perform(msg::GetSplitOwnerValue, number) & NoMarqueeBit);
    return unmarked ? SplitMode::NoMarquee : SplitMode::FloatingEditor;
}

void ColumnAccess::SetEditAlways(bool on) const { Port().Perform(msg::SetEditAlwaysForAll, on); }

void ColumnAccess::ApplySplitModes() const {
    for (int split = 1, count = GetSplitCount(); split <= count; ++split) {
        const AddressedSplit addressed(Port(), split);
        SetEditAlways(GetSplitMode(split) == SplitMode::FloatingEditor);
    }
}

std::optional<int> ColumnAccess::FindVisibleColumn(int firstPosition, int lastPosition, bool takingFocus) const {
    for (int position = firstPosition; position <= lastPosition; ++position) {
        const int column = Port().Perform(msg::GetColumnAtPosition, position);
        if (GetColumnVisible(column) && (!takingFocus || Port().Perform(msg::GetColumnAllowFocus, column))) {
            return column;
        }
    }
    return std::nullopt;
}

void ColumnAccess::ResetSplitColumns() const {
    const int columns = GetColumnCount();
    for (int split = 1, count = GetSplitCount(); split <= count; ++split) {
        const AddressedSplit addressed(Port(), split);
        // A split without such a column is left alone: naming one past the last would add it.
        if (const auto left = FindVisibleColumn(1, columns, false)) Port().Perform(msg::SetLeftColumn, *left);
        if (const auto current = FindVisibleColumn(1, columns, true)) Port().Perform(msg::SetCurrentColumn, *current);
    }
}

std::optional<RECT> ColumnAccess::GetColumnCellPosition(int column, int rowOffset) const {
    const GridPort& port = Port();
    if (column == FirstInView) {
        const int first = port.Perform(msg::GetColumnPosition, port.Perform(msg::GetLeftColumn));
        const int last = port.Perform(msg::GetColumnPosition, port.Perform(msg::GetLastVisibleColumn));
        const auto found = FindVisibleColumn(first, last, false);
        if (!found) return std::nullopt;
        column = *found;
    }
    if (rowOffset == FirstInView) rowOffset = 0;
    if (!port.Perform(msg::IsCellOrBandVisible, column, port.Perform(msg::GetTopRow) + rowOffset)) return std::nullopt;
    return port.Perform(msg::GetCellRect, VisibleCell{column, rowOffset});
}

std::optional<RECT> ColumnAccess::GetColumnRect(int column) const {
    constexpr int AboveTopRow = -1;
    if (!Port().HasGrid()) return std::nullopt;
    if (column == FirstInView) column = Port().Perform(msg::GetLeftColumn);
    return Port().Perform(msg::GetCellRect, VisibleCell{column, AboveTopRow});
}

}  // namespace vtl
