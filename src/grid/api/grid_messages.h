#pragma once

#include <optional>

#include "grid/api/callbacks.h"
#include "grid/api/codes.h"
#include "grid/api/message.h"
#include "grid/api/records.h"

// The messages about the grid as a whole: its owner, its rows, its splits and what lies under a point.
// Rows, columns and splits count from 1. Points are in the grid window's client coordinates.

namespace vtl::msg {

// The owner and its callbacks

/// The owner's own pointer, which the grid only keeps.
inline constexpr GridMessage<void*(Unused, Unused)> GetOwner{1075};
inline constexpr GridMessage<void(Unused, void*)> SetOwner{1076};
inline constexpr GridMessage<void(Unused, CellTextCallback)> SetCellTextCallback{1072};
inline constexpr GridMessage<void(Unused, StoreCallback)> SetStoreCallback{1073};
inline constexpr GridMessage<void(Unused, CheckCallback)> SetCheckCallback{1074};
inline constexpr GridMessage<void(Unused, BookmarkCallback)> SetBookmarkCallback{1266};
inline constexpr GridMessage<void(Unused, EventCallback)> SetEventCallback{1302};
inline constexpr GridMessage<void(Unused, GroupOutlineCallback)> SetGroupOutlineCallback{1540};
/// An edit in the old callback's editor is committed first.
inline constexpr GridMessage<void(Unused, EditorCallback)> SetEditorCallback{1277};
/// On (the default), notifications go to the parent as WM_COMMAND; off, to the grid window as `Notify`.
inline constexpr GridMessage<void(bool, Unused)> SetNotifyParent{1239};
inline constexpr GridMessage<bool(Unused, Unused)> GetNotifyParent{1241};
inline constexpr GridMessage<EngineVersion(Unused, Unused)> GetEngineVersion{1291};

// Rows and the current cell

inline constexpr GridMessage<int(Unused, Unused)> GetRowCount{1046};
/// Fails for a negative count.
inline constexpr GridMessage<Status(Unused, int)> SetRowCount{1047};
/// 0 when there is none.
inline constexpr GridMessage<int(Unused, Unused)> GetCurrentRow{1050};
/// Fails outside 0 to the row count. A refused commit keeps the row, and still answers `Ok`.
inline constexpr GridMessage<Status(Unused, int)> SetCurrentRow{1051};
/// (keep the editor off, row): no commit, scrolling or notification.
inline constexpr GridMessage<void(bool, int)> SetCurrentRowQuietly{1298};
/// Sets the row count and the current row together.
inline constexpr GridMessage<void(Unused, RowRefresh)> RefreshRows{1299};
/// `RefreshRows` with all three of its options.
inline constexpr GridMessage<void(Unused, RowsAndCurrent)> ResetRows{1104};
/// The current row that the owner was last told of; -1 while a report is forced.
inline constexpr GridMessage<int(Unused, Unused)> GetReportedRow{1432};
/// Whether the current row differs from the reported one.
inline constexpr GridMessage<bool(Unused, Unused)> IsRowChangePending{1234};
inline constexpr GridMessage<bool(Unused, Unused)> IsColumnChangePending{1235};
/// Clears and stores the check-box cells of the current row.
inline constexpr GridMessage<void(Unused, Unused)> UncheckCurrentRow{1608};

// The cell that is about to become current

/// Whether a move is under way.
inline constexpr GridMessage<bool(Unused, Unused)> HasDestination{1588};
/// From 0; -1 when there is none.
inline constexpr GridMessage<int(Unused, Unused)> GetDestinationSplitIndex{1585};
/// -1 when there is none.
inline constexpr GridMessage<int(Unused, Unused)> GetDestinationRow{1586};
/// From 0; -1 when there is none.
inline constexpr GridMessage<int(Unused, Unused)> GetDestinationColumnIndex{1587};

// Repainting

/// Fetches and repaints a row (0 for the current one) in every split.
inline constexpr GridMessage<Status(Unused, int)> RefreshRow{1092};
/// (column, row): fetches and repaints a cell in every split; 0 means the current column or row.
inline constexpr GridMessage<Status(int, int)> RefreshCell{1131};
/// Fetches and repaints a column (0 for the current one) in every split.
inline constexpr GridMessage<Status(int, Unused)> RefreshColumn{1093};
/// Every split drops its caches and repaints.
inline constexpr GridMessage<void(Unused, Unused)> RefreshAll{1095};
/// Of a row (0 for the current one), in every split.
inline constexpr GridMessage<void(Unused, int)> RepaintRecordSelector{1276};
/// The grid posts this to itself after painting.
inline constexpr GridMessage<void(Unused, Unused)> UpdateScrollBars{1117};
/// Paints the grid with its scroll bars, and notifies nothing.
inline constexpr GridMessage<void(HDC, Unused)> PaintToDC{1253};
inline constexpr GridMessage<RECT(Unused, Unused)> GetGridClientRect{1110};
/// Moves and lays out a windowless grid; a grid with a window ignores it.
inline constexpr GridMessage<void(Unused, RECT)> SetWindowlessRect{1393};

// Splits

inline constexpr GridMessage<int(Unused, Unused)> GetSplitCount{1163};
inline constexpr GridMessage<int(Unused, Unused)> GetCurrentSplit{1138};
/// The owner may cancel the change. A number above the count first appends one clone of the last split.
inline constexpr GridMessage<void(int, Unused)> SetCurrentSplit{1137};
/// Clones that split in front of itself (0 appends a clone of the last) and makes the clone current.
inline constexpr GridMessage<Status(int, Unused)> InsertSplit{1210};
/// 0 means the current split. Refused for the only split, and while a split handles the mouse.
inline constexpr GridMessage<Status(int, Unused)> DeleteSplit{1141};
/// Removes every column and leaves that many fresh splits.
inline constexpr GridMessage<Status(int, Unused)> ResetSplits{1337};
/// 0 means the current split; empty when there is no such split.
inline constexpr GridMessage<std::optional<SplitSize>(int, Unused)> GetSplitSize{1140};
inline constexpr GridMessage<Status(int, SplitSize)> SetSplitSize{1139};
/// A number that a split (0 for the current one) keeps for the owner; -1 when there is no such split.
inline constexpr GridMessage<int(int, Unused)> GetSplitOwnerValue{1186};
/// (split, value); split 0 sends it on like a broadcast split message.
inline constexpr GridMessage<Status(int, int)> SetSplitOwnerValue{1185};
/// Chooses the split that receives split messages, without making it current; 0 stands for the current split.
/// Answers the previous choice.
inline constexpr GridMessage<int(int, Unused)> AddressSplit{1300};
inline constexpr GridMessage<int(Unused, Unused)> GetAddressedSplit{1301};
/// On (the default) and with no split addressed, the broadcast split messages reach every split. Only bit 0 of the
/// wParam counts.
inline constexpr GridMessage<void(unsigned, Unused)> SetBroadcast{1164};
inline constexpr GridMessage<bool(Unused, Unused)> GetBroadcast{1165};
inline constexpr GridMessage<bool(Unused, Unused)> AnySplitHasHeaders{1170};
inline constexpr GridMessage<bool(Unused, Unused)> AnySplitHasFooters{1501};
/// The grid posts this to itself when the current split no longer takes the focus.
inline constexpr GridMessage<void(Unused, Unused)> ActivateFocusableSplit{1180};

// Hit tests

inline constexpr GridMessage<Area(Unused, POINT)> PointAt{1522};
/// 0 when the point is in no split's client area.
inline constexpr GridMessage<int(Unused, POINT)> SplitFromPoint{1169};
/// 0 when there is none.
inline constexpr GridMessage<int(Unused, POINT)> ColumnFromPoint{1105};
/// A data row or one of `rows`; -1 stands both for the footer and for no row.
inline constexpr GridMessage<int(Unused, POINT)> RowFromPoint{1168};
/// The column that was last clicked, sized or moved with the mouse.
inline constexpr GridMessage<ColumnInSplit(Unused, Unused)> GetClickedColumn{1238};

}  // namespace vtl::msg
