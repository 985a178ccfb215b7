#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "grid/api/cell_text.h"
#include "grid/api/codes.h"
#include "grid/api/message.h"
#include "grid/api/options.h"
#include "grid/api/records.h"

// Split messages: the grid hands them to the addressed split (`AddressSplit`), else to the current one. Those marked
// "Broadcast" (of a pair, the setter) reach every split, and answer 0, while `SetBroadcast` is on and no split is
// addressed.
// A column is the grid's number for it; a position is its place in the split's own order. Both count from 1.

namespace vtl::msg {

// Bands

/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetColumnHeaders{1028};
inline constexpr GridMessage<void(bool, Unused)> SetColumnHeaders{1029};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetColumnFooters{1445};
inline constexpr GridMessage<void(bool, Unused)> SetColumnFooters{1446};
/// An empty caption takes no room.
inline constexpr GridMessage<std::string(Unused, Unused)> GetSplitCaption{1423};
inline constexpr GridMessage<void(Unused, Text)> SetSplitCaption{1422};
inline constexpr GridMessage<bool(Selector<1>, Unused)> GetFilterBar{1573};
/// Only the low bit of the value counts. Any other wParam than these two lays the bar out again and removes the editor.
inline constexpr GridMessage<void(Selector<0>, int)> SetFilterBar{1573};
/// The current cell is in the filter bar.
inline constexpr GridMessage<bool(Selector<1>, Unused)> GetFilterBarCurrent{1508};
inline constexpr GridMessage<void(Selector<0>, bool)> SetFilterBarCurrent{1508};

// Record selectors

/// Both are broadcast, so the getter needs an addressed split.
inline constexpr GridMessage<bool(Selector<1>, Unused)> GetShowRecordSelectors{1600};
inline constexpr GridMessage<void(Selector<0>, bool)> SetShowRecordSelectors{1600};
/// (width in pixels, mode). Broadcast.
inline constexpr GridMessage<void(int, RecordSelectorMode)> SetRecordSelectors{1245};
inline constexpr GridMessage<int(Unused, Unused)> GetRecordSelectorWidth{1246};
/// The width that the data split gets back when the last column is ungrouped.
inline constexpr GridMessage<int(Unused, Unused)> GetSavedRecordSelectorWidth{1551};
inline constexpr GridMessage<void(int, Unused)> SetSavedRecordSelectorWidth{1550};
/// A strip beside the record selectors selects rows. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetSelectionMargin{1121};
inline constexpr GridMessage<void(bool, Unused)> SetSelectionMargin{1120};
/// In pixels. Broadcast.
inline constexpr GridMessage<int(Unused, Unused)> GetSelectionMarginWidth{1233};
inline constexpr GridMessage<void(int, Unused)> SetSelectionMarginWidth{1232};

// Dividers

/// The setter changes every column of the split. Broadcast.
inline constexpr GridMessage<SimpleDivider(Unused, Unused)> GetSimpleColumnDivider{1026};
inline constexpr GridMessage<void(SimpleDivider, Unused)> SetSimpleColumnDivider{1027};
/// The colour of the lines between rows. Broadcast.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetRowLineColor{1030};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetRowLineColor{1031};
/// The colour of the lines between columns; the setter changes every column. Broadcast.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetColumnLineColor{1032};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetColumnLineColor{1033};
/// The split draws its own divider in place of the grid's bar. These setters answer true when nothing changed.
inline constexpr GridMessage<bool(Unused, Unused)> GetOwnSplitDivider{1479};
inline constexpr GridMessage<bool(bool, Unused)> SetOwnSplitDivider{1478};
inline constexpr GridMessage<DividerStyle(Unused, Unused)> GetSplitDividerStyle{1466};
inline constexpr GridMessage<bool(DividerStyle, Unused)> SetSplitDividerStyle{1465};
inline constexpr GridMessage<OLE_COLOR(DividerColorKind, Unused)> GetSplitDividerColor{1467};
inline constexpr GridMessage<bool(DividerColorKind, OLE_COLOR)> SetSplitDividerColor{1468};

// What the user may do

/// The setter also sets `AllowRowSizing`. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAllowColumnSizing{1079};
inline constexpr GridMessage<void(bool, Unused)> SetAllowColumnSizing{1080};
/// Rows may be sized from the record selectors. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAllowRowSizing{1286};
inline constexpr GridMessage<void(bool, Unused)> SetAllowRowSizing{1285};
/// Rows may be sized from the left edge of a split without record selectors. Broadcast.
inline constexpr GridMessage<void(bool, Unused)> SetAllowRowSizingAtEdge{1411};
/// Turning it off clears the column selection. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAllowColSelect{1395};
inline constexpr GridMessage<void(bool, Unused)> SetAllowColSelect{1394};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAllowColMove{1397};
inline constexpr GridMessage<void(bool, Unused)> SetAllowColMove{1396};
/// The user cannot size the split. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetSizingLocked{1149};
inline constexpr GridMessage<void(bool, Unused)> SetSizingLocked{1148};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetSplitEditable{1167};
inline constexpr GridMessage<void(bool, Unused)> SetSplitEditable{1166};
inline constexpr GridMessage<bool(Unused, Unused)> GetSplitHoldsCurrentCell{1179};
inline constexpr GridMessage<void(bool, Unused)> SetSplitHoldsCurrentCell{1178};

// Look and layout

/// The setter answers the kind when nothing changed, else `None`. Broadcast.
inline constexpr GridMessage<MarqueeKind(Unused, Unused)> GetMarquee{1115};
inline constexpr GridMessage<MarqueeKind(MarqueeKind, Unused)> SetMarquee{1116};
/// The owner is asked for each row's style. Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetFetchRowStyle{1417};
inline constexpr GridMessage<void(bool, Unused)> SetFetchRowStyle{1418};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAlternatingRowStyle{1420};
inline constexpr GridMessage<void(bool, Unused)> SetAlternatingRowStyle{1421};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetExtendRightColumn{1214};
inline constexpr GridMessage<void(bool, Unused)> SetExtendRightColumn{1213};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetPartialRightColumn{1504};
inline constexpr GridMessage<void(bool, Unused)> SetPartialRightColumn{1503};
/// Broadcast.
inline constexpr GridMessage<bool(Unused, Unused)> GetAnchorRightColumn{1512};
inline constexpr GridMessage<void(bool, Unused)> SetAnchorRightColumn{1511};
/// Column widths follow the split's width. Both are broadcast, so the getter needs an addressed split.
inline constexpr GridMessage<bool(NonZero, Unused)> GetSpringMode{1535};
/// Answers the new state, as the getter does.
inline constexpr GridMessage<bool(Selector<0>, bool)> SetSpringMode{1535};

// Scroll bars

/// Broadcast.
inline constexpr GridMessage<ScrollBarMode(Unused, Unused)> GetHScrollMode{1143};
inline constexpr GridMessage<void(ScrollBarMode, Unused)> SetHScrollMode{1142};
/// Broadcast.
inline constexpr GridMessage<ScrollBarMode(Unused, Unused)> GetVScrollMode{1145};
inline constexpr GridMessage<void(ScrollBarMode, Unused)> SetVScrollMode{1144};
/// The splits of one group scroll their rows together. Broadcast.
inline constexpr GridMessage<int(Unused, Unused)> GetScrollGroup{1147};
inline constexpr GridMessage<void(int, Unused)> SetScrollGroup{1146};
/// In pixels; reads 0 while the bar is hidden.
inline constexpr GridMessage<int(NonZero, Unused)> GetVScrollWidth{1601};
inline constexpr GridMessage<void(Selector<0>, int)> SetVScrollWidth{1601};
/// In pixels; reads 0 while the bar is hidden.
inline constexpr GridMessage<int(NonZero, Unused)> GetHScrollHeight{1602};
inline constexpr GridMessage<void(Selector<0>, int)> SetHScrollHeight{1602};
/// From 0 to `ScrollScale`.
inline constexpr GridMessage<int(Unused, Unused)> GetVScrollPos{1400};
inline constexpr GridMessage<ScrollBarInfo(Unused, Unused)> GetScrollBarInfo{1408};
/// Empty while the bar is hidden.
inline constexpr GridMessage<std::optional<RECT>(Unused, Unused)> GetVScrollBarRect{1412};
inline constexpr GridMessage<std::optional<RECT>(Unused, Unused)> GetHScrollBarRect{1413};

// Rows and columns in view

/// The setter fails for a row below 1. Broadcast.
inline constexpr GridMessage<int(Unused, Unused)> GetTopRow{1042};
inline constexpr GridMessage<Status(Unused, int)> SetTopRow{1043};
inline constexpr GridMessage<int(Unused, Unused)> GetLastVisibleRow{1102};
/// How many rows fit completely.
inline constexpr GridMessage<int(Unused, Unused)> GetFullVisibleRows{1401};
/// The first column in view, 0 for none. Broadcast.
inline constexpr GridMessage<int(Unused, Unused)> GetLeftColumn{1044};
inline constexpr GridMessage<void(int, Unused)> SetLeftColumn{1045};
inline constexpr GridMessage<int(Unused, Unused)> GetLastVisibleColumn{1103};
/// How many columns are in view.
inline constexpr GridMessage<int(Unused, Unused)> GetVisibleColumnCount{1292};
/// By that many columns; refused at the edge. Broadcast.
inline constexpr GridMessage<Status(int, Unused)> ScrollColumns{1441};
/// 0 when there is no such position.
inline constexpr GridMessage<int(int, Unused)> GetColumnAtPosition{1549};

// The current cell

/// 0 for none. The setter commits an edit first, and does nothing when that is refused. Broadcast.
inline constexpr GridMessage<int(Unused, Unused)> GetCurrentColumn{1052};
inline constexpr GridMessage<void(int, Unused)> SetCurrentColumn{1053};
/// (column, row); fails for a row outside 0 to the row count.
inline constexpr GridMessage<Status(int, int)> SetCurrentCell{1081};
/// (column, row), where 0 means the current one.
inline constexpr GridMessage<bool(int, int)> IsCellVisible{1193};
/// The same, but a negative row asks about the column alone.
inline constexpr GridMessage<bool(int, int)> IsCellOrBandVisible{1268};
/// Scrolls the current cell into view. Broadcast.
inline constexpr GridMessage<void(Unused, Unused)> ShowCurrentCell{1194};
/// Whether no focusable column comes before the current one; moves nothing.
inline constexpr GridMessage<bool(Unused, Unused)> IsAtFirstCell{1199};
inline constexpr GridMessage<bool(Unused, Unused)> IsAtLastCell{1200};
/// Whether a range of cells is framed.
inline constexpr GridMessage<bool(Unused, Unused)> HasCellRange{1534};

// Geometry, in the grid window's client coordinates

/// Cut at the split's right edge.
inline constexpr GridMessage<RECT(Unused, Unused)> GetCurrentCellRect{1086};
inline constexpr GridMessage<RECT(Unused, Unused)> GetCurrentCellTextRect{1087};
/// The heading of the current column.
inline constexpr GridMessage<RECT(Unused, Unused)> GetCurrentHeadingRect{1088};
inline constexpr GridMessage<RECT(Unused, Unused)> GetCurrentHeadingTextRect{1089};
/// Cut at the split's right edge.
inline constexpr GridMessage<RECT(Unused, VisibleCell)> GetCellRect{1108};
inline constexpr GridMessage<RECT(Unused, VisibleCell)> GetCellTextRect{1109};
/// From the split's top to the bottom of the last visible row.
inline constexpr GridMessage<RECT(int, Unused)> GetColumnRect{1392};
inline constexpr GridMessage<LineHeights(Selector<0>, Unused)> GetLineHeights{1410};
inline constexpr GridMessage<int(Selector<1>, Unused)> GetFooterLineHeight{1410};
/// Where the first data row starts.
inline constexpr GridMessage<int(Selector<2>, Unused)> GetDataTop{1410};
inline constexpr GridMessage<int(Selector<3>, Unused)> GetFilterBarHeight{1410};
/// Where the first field of a card starts; 0 in the normal view.
inline constexpr GridMessage<int(Unused, Unused)> GetCardTop{1606};

// Bookmarks

/// Of a row, from the cache or else from the owner; empty when it has none.
inline constexpr GridMessage<CellText(Unused, int)> GetRowBookmark{1265};
/// (offset from the top row or -1 for the current row, bookmark): caches it in every split. An lParam of 0 caches an
/// empty bookmark.
inline constexpr GridMessage<void(int, CellText)> CacheRowBookmark{1384};
/// The same with plain bytes, which are kept as a text value; also with an lParam of 0. The bytes may hold a NUL, so
/// they keep the record form rather than the plain text of the text messages.
inline constexpr GridMessage<void(int, std::string_view)> CacheRowBookmarkText{1264};
/// The same as `GetRowBookmark`.
inline constexpr GridMessage<CellText(Unused, int)> GetTypedRowBookmark{1385};

// The pointer and the expand object

/// Chooses the cursor for the pointer's position; true when one was set.
inline constexpr GridMessage<bool(Unused, Unused)> UpdateCursor{1132};
/// While a column is dragged.
inline constexpr GridMessage<void(Unused, Unused)> RedrawDropMarker{1560};
/// Takes a screen point, and leaves it in client coordinates. Broadcast.
inline constexpr GridMessage<bool(Unused, POINT&)> IsOnExpandGlyph{1533};
/// Marks the expand object as collapsed without calling it.
inline constexpr GridMessage<void(Unused, Unused)> ForgetExpansion{1464};
inline constexpr GridMessage<void(Unused, Unused)> CloseExpandObject{1607};

}  // namespace vtl::msg
