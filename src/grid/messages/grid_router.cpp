/*
 * Answers the messages sent to a grid: the shared handler table is tried first, then the mouse
 * routing, and what neither answers goes to the splits. One table serves all grids and is built
 * when the first message needs it, so its handlers get the grid as an argument. Before user input,
 * and before most other messages while a layout is held, the layout is brought up to date. A
 * broadcasting grid gives the messages on a fixed list to every split; otherwise the addressed
 * split alone answers.
 */
#include "grid/messages/grid_router.h"

#include <algorithm>
#include <array>

#include "grid/api/messages.h"
#include "grid/input/mouse_router.h"
#include "grid/input/mouse_wheel.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/owner_link.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Lets the list below stay in order of names while the search gets it in order of numbers. Being
// constexpr, the sort is done at compile time when it fills a constexpr array.
template <class... Messages>
constexpr auto SortedNumbers(Messages... messages) {
    std::array numbers{messages.number...};
    std::ranges::sort(numbers);
    return numbers;
}

// The local static is built once, on the first call, even if threads race for it. After that the
// table is const, so a new family of messages has to be added in the loop here.
const GridRouter& Router() {
    static const GridRouter shared = [] {
        GridRouter router;
        for (const auto add : {AddWindowMessages, AddOwnerMessages, AddRowMessages, AddColumnMessages,
                               AddValueItemMessages, AddSplitSetMessages, AddOptionMessages, AddViewMessages,
                               AddAppearanceMessages, AddEditorMessages, AddStyleMessages}) {
            add(router);
        }
        return router;
    }();
    return shared;
}

/// The messages whose handling depends on where things are, whichever member takes them.
bool IsUserInput(UINT message) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETCURSOR:
        case WM_NCHITTEST:
        case WM_MOUSEACTIVATE:
        case WM_HSCROLL:
        case WM_VSCROLL:
        // The cursor depends on what lies under the pointer, so this message needs a current
        // layout just as the mouse messages do.
        case msg::UpdateCursor.number: return true;
        default:
            // Both ends of the keyboard and mouse ranges belong to them.
            return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                   (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    }
}

}  // namespace

bool IsBroadcastMessage(UINT message) {
    using namespace msg;
    static constexpr auto Numbers = SortedNumbers(
        AutoSizeColumn, ClearColumnSelection, IsOnExpandGlyph, MoveColumn, ScrollColumns, SelectColumn, SetAllowColMove,
        SetAllowColSelect, SetAllowColumnSizing, SetAllowRowSizing, SetAllowRowSizingAtEdge, SetAlternatingRowStyle,
        SetAnchorRightColumn, SetColumnAllowSizing, SetColumnAutoCompletion, SetColumnAutoDropDown, SetColumnBackColor,
        SetColumnButton, SetColumnButtonAlways, SetColumnButtonFooter, SetColumnButtonHeader, SetColumnButtonText,
        SetColumnDividerStyle, SetColumnDropDownList, SetColumnEditAlways, SetColumnEditMode, SetColumnEditorBackColor,
        SetColumnEditorForeColor, SetColumnFetchStyle, SetColumnFont, SetColumnFootDivider, SetColumnFooterBackColor,
        SetColumnFooterFont, SetColumnFooterForeColor, SetColumnFooters, SetColumnForeColor, SetColumnHeadDivider,
        SetColumnHeaders, SetColumnHeadingBackColor, SetColumnHeadingFont, SetColumnHeadingForeColor,
        SetColumnLineColor, SetColumnMaxLength, SetColumnOwnerDraw, SetColumnOwnerInsets, SetColumnStyleWord,
        SetColumnVertColor, SetColumnVisible, SetColumnWidthPixels, SetColumnWidthUnits, SetColumnWrapText,
        SetCurrentColumn, SetExtendRightColumn, SetFetchRowStyle, SetHScrollMode, SetLeftColumn, SetMarquee,
        SetPartialRightColumn, SetRecordSelectors, SetRowLineColor, SetScrollGroup, SetSelectionMargin,
        SetSelectionMarginWidth, SetShowRecordSelectors, SetSimpleColumnDivider, SetSizingLocked, SetSplitBackColor,
        SetSplitEditable, SetSplitEditorBackColor, SetSplitEditorForeColor, SetSplitFont, SetSplitFooterBackColor,
        SetSplitFooterFont, SetSplitFooterForeColor, SetSplitForeColor, SetSplitHeadingBackColor, SetSplitHeadingFont,
        SetSplitHeadingForeColor, SetSplitInactiveBackColor, SetSplitInactiveForeColor, SetSplitSelectedBackColor,
        SetSplitSelectedForeColor, SetSpringMode, SetTopRow, SetVScrollMode, ShowCurrentCell, SwapColumnPosition);
    // Works only because Numbers is sorted; a message added to the list above needs no particular
    // place.
    return std::ranges::binary_search(Numbers, message);
}

// Without a broadcast the one split's answer goes back unchanged. In a broadcast the splits'
// answers are dropped, except that AutoSizeColumn learns from them whether at least one split
// could do it.
LRESULT SendToSplits(Grid& grid, UINT message, WPARAM wParam, LPARAM lParam) {
    const SplitSet& splits = grid.Splits();
    if (!splits.IsBroadcasting() || !IsBroadcastMessage(message)) {
        return splits.Addressed().HandleMessage(message, wParam, lParam);
    }
    // A sizing that no split could do is refused, so that the caller can say so; other broadcasts answer 0.
    bool sized = false;
    splits.ForEach([&](Split& split) {
        const LRESULT answer = split.HandleMessage(message, wParam, lParam);
        // Once true it stays true, so one Ok is enough: the answers Refused, Ok, Refused make the
        // broadcast answer 0, and three times Refused makes it Refused.
        sized = sized || answer == static_cast<LRESULT>(Status::Ok);
    });
    return message == msg::AutoSizeColumn.number && !sized ? static_cast<LRESULT>(Status::Refused) : 0;
}

/// The messages that adding a column, showing it and adding a split send, none of which depends on the layout: a
/// layout that such a run holds waits for the first other message, so that building many columns costs one layout.
bool LeavesLayoutHeld(UINT message) {
    static constexpr UINT Numbers[] = {WM_SIZE,
                                       WM_PARENTNOTIFY,
                                       WM_ERASEBKGND,
                                       msg::InsertSplit.number,
                                       msg::InsertColumn.number,
                                       msg::GetColumnCount.number,
                                       msg::GetSplitCount.number,
                                       msg::AddressSplit.number,
                                       msg::GetBroadcast.number,
                                       msg::SetBroadcast.number,
                                       msg::GetOwner.number,
                                       msg::GetMarquee.number,
                                       msg::SetEditAlwaysForAll.number,
                                       msg::SetColumnVisible.number,
                                       msg::SetColumnWidth.number};
    return std::ranges::find(Numbers, message) != std::end(Numbers);
}

// The order matters: layout first, then the owner's claim, the shared table, the mouse, and the
// splits last.
LRESULT Grid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const Call call{*this};
    // User input brings the layout up to date in any case, other messages only when one is held
    // and they are not on the list above. With a held layout, InsertColumn, SetColumnVisible and
    // InsertColumn leave it waiting, and a following GetRowCount has it done.
    if (IsUserInput(message) || (Layout().IsHeld() && !LeavesLayoutHeld(message))) Layout().EnsureLayout();
    if (gone_ || Owner().TakeBack(message, wParam, lParam)) return DefaultHandling(message, wParam, lParam);

    // An empty answer means that the table leaves the message to the steps below, as when a
    // handler returns PassOn.
    if (const auto answer = Router().Route(*this, message, wParam, lParam)) return *answer;
    if (LRESULT answer = 0; Mouse().RouteMouseMessage(answer, message, wParam, lParam)) return answer;
    // Asked a second time, because the grid may have gone while the steps above ran; its splits
    // must then not be reached.
    return gone_ ? 0 : SendToSplits(*this, message, wParam, lParam);
}

}  // namespace vtl
