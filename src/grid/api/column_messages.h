#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/api/cell_text.h"
#include "grid/api/codes.h"
#include "grid/api/external_editor.h"
#include "grid/api/format_info.h"
#include "grid/api/message.h"
#include "grid/api/records.h"

// The columns that all splits share. The first parameter is the column, counted from 1: a number beyond the last makes
// the grid add columns up to it, and one below 1 names no column and changes nothing.

namespace vtl {

/// The flags of a column's value items travel as the word itself.
template <>
struct BitWord<ValueItemFlags> {
    static std::uint32_t Pack(const ValueItemFlags& flags) { return flags.bits; }
    static ValueItemFlags Unpack(std::uint32_t word) { return {word}; }
};

}  // namespace vtl

namespace vtl::msg {

// The set of columns

inline constexpr GridMessage<int(Unused, Unused)> GetColumnCount{1048};
/// Adds columns up to the count; 0 ends the edit and removes them all.
inline constexpr GridMessage<void(int, Unused)> SetColumnCount{1049};
/// These two do nothing but add the columns that are missing.
inline constexpr GridMessage<void(int, Unused)> EnsureColumn{1068};
inline constexpr GridMessage<void(int, Unused)> TouchColumn{1069};
/// 0 means 1; a number beyond the end appends.
inline constexpr GridMessage<void(int, Unused)> InsertColumn{1098};
/// Adds no columns.
inline constexpr GridMessage<void(int, Unused)> RemoveColumn{1099};
/// Removes every column and forgets the current cell.
inline constexpr GridMessage<void(Unused, Unused)> ResetColumns{1082};
/// The same, and leaves one fresh split.
inline constexpr GridMessage<void(Unused, Unused)> ResetColumnsAndSplits{1171};
/// Renumbers the columns in the current split's order; no split looks any different.
inline constexpr GridMessage<void(Unused, Unused)> SyncColumnOrder{1094};
/// In at least one split.
inline constexpr GridMessage<bool(int, Unused)> IsColumnFullyVisible{1293};

// Texts

inline constexpr GridMessage<std::string(int, Unused)> GetColumnCaption{1054};
inline constexpr GridMessage<void(int, Text)> SetColumnCaption{1055};
/// A linked column answers its master's, unless links are ignored.
inline constexpr GridMessage<std::string(int, Unused)> GetColumnFooterText{1447};
inline constexpr GridMessage<void(int, Text)> SetColumnFooterText{1448};
inline constexpr GridMessage<std::string(int, Unused)> GetColumnFilterText{1506};
inline constexpr GridMessage<void(int, Text)> SetColumnFilterText{1507};
inline constexpr GridMessage<std::string(int, Unused)> GetColumnDataField{1056};
inline constexpr GridMessage<void(int, Text)> SetColumnDataField{1057};
inline constexpr GridMessage<std::string(int, Unused)> GetColumnNumberFormat{1070};
inline constexpr GridMessage<void(int, Text)> SetColumnNumberFormat{1071};
/// A text that the grid only keeps.
inline constexpr GridMessage<std::string(int, Unused)> GetColumnExtraText{1192};
inline constexpr GridMessage<void(int, Text)> SetColumnExtraText{1191};

// What the grid keeps for the owner

inline constexpr GridMessage<std::uint32_t(int, Unused)> GetColumnOwnerFlags{1135};
inline constexpr GridMessage<void(int, std::uint32_t)> SetColumnOwnerFlags{1136};
/// The lowest of the owner's flags: general alignment means left. Adds no columns.
inline constexpr GridMessage<bool(int, Unused)> GetColumnAlignLeft{1530};
inline constexpr GridMessage<void(int, bool)> SetColumnAlignLeft{1529};
/// The column's own copy, valid until the column changes.
inline constexpr GridMessage<const VARIANT*(int, Unused)> GetColumnTag{1461};
inline constexpr GridMessage<void(int, VARIANT)> SetColumnTag{1462};
/// The record's data; null without one.
inline constexpr GridMessage<void*(int, Unused)> GetColumnFormatInfo{1290};
/// The column takes the data over; it destroys the data that it held.
inline constexpr GridMessage<void(int, const FormatInfo*)> SetColumnFormatInfo{1289};

// Editing

/// The longest text that the editor takes; 0 for no limit.
inline constexpr GridMessage<int(int, Unused)> GetColumnMaxLength{1064};
/// Keeps 16 bits, and goes on to the splits as a broadcast split message.
inline constexpr GridMessage<void(int, int)> SetColumnMaxLength{1065};
/// The editor window inserts double-byte characters itself.
inline constexpr GridMessage<void(int, bool)> SetColumnNativeInput{1415};
/// A linked column answers its master's.
inline constexpr GridMessage<std::shared_ptr<ExternalEditorWrapper>(int, Unused)> GetColumnExternalEditor{1516};
/// Removes the current split's editor first.
inline constexpr GridMessage<void(int, std::shared_ptr<ExternalEditorWrapper>)> SetColumnExternalEditor{1515};
/// A window that drops down in place of the built-in list; null for none.
inline constexpr GridMessage<void(int, HWND)> SetColumnLookupWindow{1406};
/// Values that the value items lack are translated by the lookup window.
inline constexpr GridMessage<void(int, bool)> SetColumnTranslatesByLookup{1582};
/// How many items the built-in list shows at once.
inline constexpr GridMessage<int(int, Unused)> GetColumnDropDownRows{1231};
inline constexpr GridMessage<void(int, int)> SetColumnDropDownRows{1230};
/// Shows the column's cell in the current row in that text colour.
inline constexpr GridMessage<void(int, OLE_COLOR)> MarkColumn{1118};
inline constexpr GridMessage<void(Unused, Unused)> ClearColumnMarks{1119};

// Button images. The getters of a linked column answer its master's.

/// The column takes over the bitmaps that it is given.
inline constexpr GridMessage<HBITMAP(int, Unused)> GetColumnButtonBitmap{1296};
inline constexpr GridMessage<void(int, HBITMAP)> SetColumnButtonBitmap{1294};
inline constexpr GridMessage<HBITMAP(int, Unused)> GetColumnPressedBitmap{1297};
inline constexpr GridMessage<void(int, HBITMAP)> SetColumnPressedBitmap{1295};
/// A packed bitmap; empty for the default arrow.
inline constexpr GridMessage<CellText(int, Unused)> GetColumnButtonPicture{1425};
inline constexpr GridMessage<void(int, CellText)> SetColumnButtonPicture{1424};
inline constexpr GridMessage<CellText(int, Unused)> GetColumnFilterButtonPicture{1575};
inline constexpr GridMessage<void(int, CellText)> SetColumnFilterButtonPicture{1574};

// Value items

inline constexpr GridMessage<int(int, Unused)> GetValueItemCount{1219};
/// Fills the record from the item at its index.
inline constexpr GridMessage<Status(int, ValueItemRecord&)> GetValueItem{1218};
/// An index equal to the count appends.
inline constexpr GridMessage<Status(int, ValueItemRecord)> SetValueItem{1217};
/// Here alone the items count from 1.
inline constexpr GridMessage<Status(int, int)> RemoveValueItem{1220};
/// Also forgets the default item.
inline constexpr GridMessage<void(int, Unused)> ClearValueItems{1223};
/// False when the column has no list of items.
inline constexpr GridMessage<bool(int, std::vector<ValueItem>&)> AppendValueItemsTo{1584};
inline constexpr GridMessage<ValueItemFlags(int, Unused)> GetValueItemFlags{1222};
inline constexpr GridMessage<void(int, ValueItemFlags)> SetValueItemFlags{1221};
/// The index of the item shown for unknown values; one outside the list means none.
inline constexpr GridMessage<int(int, Unused)> GetDefaultValueItem{1229};
inline constexpr GridMessage<void(int, int)> SetDefaultValueItem{1228};

// Grouping

/// The flag alone; `AddGroupColumn` also arranges the splits.
inline constexpr GridMessage<bool(int, Unused)> GetColumnGrouped{1545};
inline constexpr GridMessage<void(int, bool)> SetColumnGrouped{1546};
/// The column's level in the outline, from 1; 0 for none.
inline constexpr GridMessage<int(int, Unused)> GetColumnGroupLevel{1532};
inline constexpr GridMessage<void(int, int)> SetColumnGroupLevel{1531};

// Linked columns, which repeat a master column

/// True when the number of links changed.
inline constexpr GridMessage<bool(int, LinkedColumns)> SetLinkedColumns{1589};
/// The master, or -1. Adds no columns.
inline constexpr GridMessage<int(int, Unused)> GetColumnLink{1594};
/// (master, index from 0); 0 when there is none.
inline constexpr GridMessage<int(int, int)> GetLinkedColumn{1595};
inline constexpr GridMessage<int(Unused, Unused)> GetUnlinkedColumnCount{1591};
/// The n-th column without a link; 0 when there is none.
inline constexpr GridMessage<int(int, Unused)> GetUnlinkedColumn{1592};
/// While on, columns are numbered without the linked ones.
inline constexpr GridMessage<void(bool, Unused)> SetAlternateNumbering{1590};

}  // namespace vtl::msg
