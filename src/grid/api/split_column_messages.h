#pragma once

#include <cstdint>

#include "grid/api/codes.h"
#include "grid/api/message.h"
#include "grid/api/options.h"

// How one split shows a column, which the first parameter names. These are split messages (see split_messages.h), and
// their setters are broadcast unless a comment says "one split". A column beyond the last makes the grid add columns.

namespace vtl::msg {

// Order and visibility

inline constexpr GridMessage<int(int, Unused)> GetColumnPosition{1058};
/// Exchanges the column with the one at that position.
inline constexpr GridMessage<Status(int, LowWord<int>)> SwapColumnPosition{1059};
/// Moves the column, with the selected block that it is in, to that position.
inline constexpr GridMessage<Status(int, LowWord<int>)> MoveColumn{1398};
/// Whether the split shows the column, links considered.
inline constexpr GridMessage<bool(int, Unused)> IsColumnVisible{1066};
/// The column's own setting.
inline constexpr GridMessage<bool(int, Unused)> GetColumnVisible{1593};
inline constexpr GridMessage<void(int, LowWord<bool>)> SetColumnVisible{1067};

// Width

/// In pixels, with the divider. One split.
inline constexpr GridMessage<int(int, Unused)> GetColumnWidth{1304};
inline constexpr GridMessage<void(int, int)> SetColumnWidth{1305};
/// In average characters.
inline constexpr GridMessage<int(int, Selector<0>)> GetColumnWidthUnits{1062};
inline constexpr GridMessage<void(int, LowWord<int>)> SetColumnWidthUnits{1063};
/// In pixels without the divider, as `_WidthInPix` is saved.
inline constexpr GridMessage<int(int, NonZero)> GetColumnWidthPixels{1062};
inline constexpr GridMessage<void(int, LowWord<int>)> SetColumnWidthPixels{1442};
/// The width in the form asked for.
inline constexpr GridMessage<std::uint32_t(int, ExtentMode)> GetColumnExtent{1251};
/// Takes the form of `ExtentMode::Raw`. One split.
inline constexpr GridMessage<void(int, std::uint32_t)> SetRawColumnExtent{1252};
/// The least width that spring mode leaves, in pixels. One split.
inline constexpr GridMessage<int(int, Unused)> GetColumnMinWidth{1538};
inline constexpr GridMessage<void(int, int)> SetColumnMinWidth{1537};
inline constexpr GridMessage<bool(int, Unused)> GetColumnAllowSizing{1288};
inline constexpr GridMessage<void(int, bool)> SetColumnAllowSizing{1287};
/// Fits the column to the texts in view; refused for a column that is not in view.
inline constexpr GridMessage<Status(int, Unused)> AutoSizeColumn{1553};

// Selection

inline constexpr GridMessage<bool(int, Unused)> IsColumnSelected{1257};
/// A negative number names a position instead of a column.
inline constexpr GridMessage<void(int, LowWord<bool>)> SelectColumn{1258};
/// A position, not a column; 0 when nothing is selected.
inline constexpr GridMessage<int(Unused, Unused)> GetFirstSelectedPosition{1259};
inline constexpr GridMessage<int(Unused, Unused)> GetLastSelectedPosition{1260};
inline constexpr GridMessage<void(Unused, Unused)> ClearColumnSelection{1261};

// Cells

/// Alignments and locking, packed as `column_style` describes.
inline constexpr GridMessage<std::uint32_t(int, Unused)> GetColumnStyleWord{1060};
inline constexpr GridMessage<void(int, std::uint32_t)> SetColumnStyleWord{1061};
inline constexpr GridMessage<bool(int, Unused)> GetColumnWrapText{1237};
inline constexpr GridMessage<void(int, LowWord<bool>)> SetColumnWrapText{1236};
/// The owner is asked for each cell's style. Adds no columns.
inline constexpr GridMessage<bool(int, Unused)> GetColumnFetchStyle{1157};
inline constexpr GridMessage<void(int, LowWord<bool>)> SetColumnFetchStyle{1156};
/// The owner is asked for each cell's insets. Adds no columns.
inline constexpr GridMessage<bool(int, Unused)> GetColumnOwnerInsets{1206};
inline constexpr GridMessage<void(int, LowWord<bool>)> SetColumnOwnerInsets{1205};
inline constexpr GridMessage<bool(int, Unused)> GetColumnOwnerDraw{1473};
inline constexpr GridMessage<void(int, bool)> SetColumnOwnerDraw{1474};
/// Equal cells above one another are drawn as one. One split.
inline constexpr GridMessage<bool(int, Unused)> GetColumnMerge{1481};
inline constexpr GridMessage<void(int, bool)> SetColumnMerge{1480};
/// The column can become current. One split.
inline constexpr GridMessage<bool(int, Unused)> GetColumnAllowFocus{1427};
inline constexpr GridMessage<void(int, bool)> SetColumnAllowFocus{1428};

// Editing

/// The editor stays on the column's current cell. The setter answers whether it turned that on.
inline constexpr GridMessage<bool(int, Unused)> GetColumnEditAlways{1263};
inline constexpr GridMessage<bool(int, LowWord<bool>)> SetColumnEditAlways{1262};
/// The same for every column of the split at once.
inline constexpr GridMessage<void(bool, Unused)> SetEditAlwaysForAll{1609};
inline constexpr GridMessage<EditMode(int, Unused)> GetColumnEditMode{1216};
inline constexpr GridMessage<void(int, LowWord<EditMode>)> SetColumnEditMode{1215};
/// Typing opens the drop-down.
inline constexpr GridMessage<bool(int, Unused)> GetColumnAutoDropDown{1509};
inline constexpr GridMessage<void(int, bool)> SetColumnAutoDropDown{1510};
/// Only the drop-down's items can be entered.
inline constexpr GridMessage<bool(int, Unused)> GetColumnDropDownList{1513};
inline constexpr GridMessage<void(int, bool)> SetColumnDropDownList{1514};
/// Typed text is completed from the drop-down's items.
inline constexpr GridMessage<bool(int, Unused)> GetColumnAutoCompletion{1562};
inline constexpr GridMessage<void(int, bool)> SetColumnAutoCompletion{1563};

// Buttons

/// The current cell shows a drop-down button.
inline constexpr GridMessage<bool(int, Unused)> GetColumnButton{1225};
inline constexpr GridMessage<void(int, bool)> SetColumnButton{1224};
/// Every cell shows the button.
inline constexpr GridMessage<bool(int, Unused)> GetColumnButtonAlways{1485};
inline constexpr GridMessage<void(int, bool)> SetColumnButtonAlways{1426};
/// The cells are push buttons.
inline constexpr GridMessage<bool(int, Unused)> GetColumnButtonText{1484};
inline constexpr GridMessage<void(int, bool)> SetColumnButtonText{1483};
inline constexpr GridMessage<bool(int, Unused)> GetColumnButtonHeader{1457};
inline constexpr GridMessage<void(int, bool)> SetColumnButtonHeader{1458};
inline constexpr GridMessage<bool(int, Unused)> GetColumnButtonFooter{1469};
inline constexpr GridMessage<void(int, bool)> SetColumnButtonFooter{1470};
/// The filter-bar cell shows a button. One split.
inline constexpr GridMessage<bool(int, Unused)> GetColumnFilterButton{1596};
inline constexpr GridMessage<void(int, bool)> SetColumnFilterButton{1597};

// Dividers

inline constexpr GridMessage<DividerStyle(int, Unused)> GetColumnDividerStyle{1282};
inline constexpr GridMessage<void(int, DividerStyle)> SetColumnDividerStyle{1281};
/// The colour of `DividerStyle::Line`.
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnVertColor{1280};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnVertColor{1279};
/// The colour of `DividerStyle::CustomColor`. One split.
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnDividerColor{1567};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnDividerColor{1566};
inline constexpr GridMessage<bool(int, Unused)> GetColumnHeadDivider{1524};
inline constexpr GridMessage<void(int, bool)> SetColumnHeadDivider{1523};
inline constexpr GridMessage<bool(int, Unused)> GetColumnFootDivider{1526};
inline constexpr GridMessage<void(int, bool)> SetColumnFootDivider{1525};

}  // namespace vtl::msg
