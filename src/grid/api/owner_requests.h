#pragma once

#include "grid/api/codes.h"
#include "grid/api/message.h"
#include "grid/api/owner_records.h"

// What the grid sends to its own window for an owner that subclasses it. Unanswered, a request reads as 0 unless its
// comment says otherwise. The owner may do anything while it answers, destroying the grid included.

namespace vtl::msg {

/// (`PackNotification`, grid window): the form of a notification while `SetNotifyParent` is off.
inline constexpr GridMessage<void(WPARAM, HWND)> Notify{1240};
/// Stands for WM_CTLCOLORMSGBOX while `SetNotifyParent` is off.
inline constexpr GridMessage<HBRUSH(HDC, HWND)> GetBackgroundBrush{1269};
/// The last of the colour requests, which run parallel to the WM_CTLCOLOR messages from `GetBackgroundBrush` on.
inline constexpr GridMessage<HBRUSH(HDC, HWND)> GetStaticBrush{1275};
inline constexpr GridMessage<AnimationSettings(Unused, Unused)> GetAnimation{1544};

// Rows and scrolling

/// True when the owner has filled in the rows to use.
inline constexpr GridMessage<bool(Unused, RowWindow&)> AdjustRowWindow{1096};
/// Unanswered, the grid converts by its own row count.
inline constexpr GridMessage<int(ScrollMapping, ScrollMappingRequest)> MapScroll{1097};
/// The vertical thumb has moved the rows.
inline constexpr GridMessage<void(Unused, Unused)> ThumbScrollDone{1430};
/// Of a split that is not the current one.
inline constexpr GridMessage<void(int, Unused)> OtherSplitTopRowChanged{1434};
inline constexpr GridMessage<void(int, Unused)> OtherSplitLeftColumnChanged{1433};

// The selected rows, which the owner keeps

/// (split, row)
inline constexpr GridMessage<bool(int, int)> IsRowSelected{1122};
/// (split, row): `owner_row` flags. Replaces `IsRowSelected` with `ViewOptions::detailedRowState`.
inline constexpr GridMessage<unsigned(int, int)> QueryRowState{1267};
/// (column, row): a click or a key selects the row.
inline constexpr GridMessage<void(int, int)> SelectRow{1123};
/// (virtual key, new current row)
inline constexpr GridMessage<void(int, int)> SelectRowByKey{1443};
inline constexpr GridMessage<void(Unused, Unused)> SaveSelection{1309};
/// The change since `SaveSelection` was cancelled.
inline constexpr GridMessage<void(Unused, Unused)> RestoreSelection{1310};
inline constexpr GridMessage<void(Unused, Unused)> ClearSelection{1311};
/// (row, downwards): a cell range starts in that row.
inline constexpr GridMessage<void(int, bool)> BeginRangeRows{1578};
/// (row, downwards): the cell range now reaches that row.
inline constexpr GridMessage<void(int, bool)> ExtendRangeRows{1579};
/// The row from which the range's direction is measured; 0 for none.
inline constexpr GridMessage<int(Unused, Unused)> GetRangeRow{1580};
/// True keeps the editor from being placed again after sizing.
inline constexpr GridMessage<bool(Unused, Unused)> KeepEditorAway{1581};
inline constexpr GridMessage<void(Unused, CellDragRequest)> BeginCellDrag{1204};

// Editing

/// Whether that key or character (0 for a click, a paste or a list) may start an edit. Unanswered, true.
inline constexpr GridMessage<bool(int, Unused)> MayEdit{1203};
/// (position, row): true loads the resident editor with the raw value instead of the displayed text.
inline constexpr GridMessage<bool(int, int)> NeedsRawEditText{1539};
inline constexpr GridMessage<void(Unused, Unused)> EditBegan{1129};
inline constexpr GridMessage<void(EditResult, Unused)> EditEnded{1130};

/// The registered message that offers each typed character, as wParam, to the owner. The owner passes it on and
/// returns the character to use; 0, or not passing it on, drops the character.
inline constexpr char KeyPressName[] = "WM_KEYPRESS_EVENT";

// Painting and tips

inline constexpr GridMessage<void(Unused, FetchStyleRequest&)> FetchRowStyle{1419};
inline constexpr GridMessage<void(Unused, FetchStyleRequest&)> FetchCellStyle{1391};
/// These two are sent on behalf of `QueryCellStyle`.
inline constexpr GridMessage<void(Unused, FetchStyleRequest&)> FetchRowStyleByBookmark{1542};
inline constexpr GridMessage<void(Unused, FetchStyleRequest&)> FetchCellStyleByBookmark{1543};
/// True when the owner has drawn the cell.
inline constexpr GridMessage<bool(Unused, OwnerDrawRequest)> DrawCell{1475};
inline constexpr GridMessage<void(Unused, CellInsetRequest&)> GetCellInsets{1207};
inline constexpr GridMessage<void(Unused, CellTipRequest&)> FetchCellTip{1414};
inline constexpr GridMessage<void(Unused, ScrollTipRequest&)> FetchScrollTip{1571};

}  // namespace vtl::msg
