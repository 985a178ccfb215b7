#pragma once

#include <cstdint>
#include <string>

#include "grid/api/cell_text.h"
#include "grid/api/external_editor.h"
#include "grid/api/message.h"
#include "grid/api/options.h"
#include "grid/api/records.h"

// The grid-wide settings. A getter and its setter share one comment.

namespace vtl {

/// The view options travel as the grid's word of view flags, so that a sender that holds only the window's handle
/// can read and write them.
template <>
struct BitWord<ViewOptions> {
    struct Flag {
        bool ViewOptions::*option;
        int bit;
    };
    static constexpr Flag Flags[] = {
        {&ViewOptions::threeD, 0},           {&ViewOptions::columnSelection, 1},  {&ViewOptions::partialRows, 2},
        {&ViewOptions::noEmptyRows, 3},      {&ViewOptions::editAlways, 4},       {&ViewOptions::noSelectionMargin, 5},
        {&ViewOptions::detailedRowState, 6}, {&ViewOptions::noErase, 7},          {&ViewOptions::quiet, 9},
        {&ViewOptions::noCaptionFrame, 10},  {&ViewOptions::fetchCellStyles, 12}, {&ViewOptions::rowFocusRect, 13},
        {&ViewOptions::listBoxPaging, 14},   {&ViewOptions::groupView, 15},       {&ViewOptions::hotTracking, 17},
        {&ViewOptions::scrollTrack, 18},     {&ViewOptions::cardView, 19},        {&ViewOptions::transposedView, 20},
        {&ViewOptions::mixedAppearance, 21},
    };

    static constexpr std::uint32_t NamedBits() {
        std::uint32_t named = 0;
        for (const Flag& flag : Flags) named |= 1u << flag.bit;
        return named;
    }

    static std::uint32_t Pack(const ViewOptions& view) {
        std::uint32_t word = view.unnamedBits & ~NamedBits();
        for (const Flag& flag : Flags) {
            if (view.*flag.option) word |= 1u << flag.bit;
        }
        return word;
    }

    static ViewOptions Unpack(std::uint32_t word) {
        ViewOptions view{.unnamedBits = word & ~NamedBits()};
        for (const Flag& flag : Flags) view.*flag.option = (word >> flag.bit & 1) != 0;
        return view;
    }
};

}  // namespace vtl

namespace vtl::msg {

// The view

/// A change of the view kind replaces every split by one of the new kind.
inline constexpr GridMessage<ViewOptions(Unused, Unused)> GetViewOptions{1244};
inline constexpr GridMessage<void(Unused, ViewOptions)> SetViewOptions{1243};
/// Columns wrap onto further lines of their row. The setter answers the previous value.
inline constexpr GridMessage<bool(Unused, Unused)> GetMultipleLines{1405};
inline constexpr GridMessage<bool(bool, Unused)> SetMultipleLines{1404};
/// Wrapped columns keep their lines. The setter answers the previous value.
inline constexpr GridMessage<bool(Unused, Unused)> GetFixedLines{1528};
inline constexpr GridMessage<bool(bool, Unused)> SetFixedLines{1527};
/// In pixels; 0 lets the card view choose.
inline constexpr GridMessage<int(Selector<1>, Unused)> GetCardWidth{1598};
inline constexpr GridMessage<void(Selector<0>, int)> SetCardWidth{1598};
inline constexpr GridMessage<int(Selector<1>, Unused)> GetCardLabelWidth{1599};
inline constexpr GridMessage<void(Selector<0>, int)> SetCardLabelWidth{1599};
inline constexpr GridMessage<bool(Selector<1>, Unused)> GetRightToLeft{1576};
inline constexpr GridMessage<void(Selector<0>, bool)> SetRightToLeft{1576};
/// Lets the splits in spring mode scale their columns when the grid is resized.
inline constexpr GridMessage<void(Unused, bool)> SetProportionalColumns{1536};
/// The current cell is marked in the current split alone (the default).
inline constexpr GridMessage<bool(Unused, Unused)> GetMarkCurrentSplitOnly{1209};
inline constexpr GridMessage<void(bool, Unused)> SetMarkCurrentSplitOnly{1208};
/// The record selectors' markers are drawn transparently.
inline constexpr GridMessage<bool(Unused, Unused)> GetTransparentMarkers{1486};
inline constexpr GridMessage<void(bool, Unused)> SetTransparentMarkers{1487};
/// Answers the previous value.
inline constexpr GridMessage<bool(bool, Unused)> SetDesignMode{1502};
/// The owner keeps the object alive; one that is replaced is collapsed.
inline constexpr GridMessage<ExpandObject*(Selector<1>, Unused)> GetExpandObject{1463};
inline constexpr GridMessage<void(Selector<0>, ExpandObject*)> SetExpandObject{1463};

// Values

/// Cell values pass to and from the owner without their columns' value items.
inline constexpr GridMessage<void(bool, Unused)> SetTranslationOff{1085};
inline constexpr GridMessage<FetchMode(Unused, Unused)> GetFetchMode{1134};
inline constexpr GridMessage<void(FetchMode, Unused)> SetFetchMode{1133};
/// A linked column shows its own settings, not its master's. The setter answers the previous value.
inline constexpr GridMessage<bool(Unused, Unused)> GetIgnoreLinks{1436};
inline constexpr GridMessage<bool(bool, Unused)> SetIgnoreLinks{1437};

// Keyboard and mouse

/// A move past the last column goes on in the next row.
inline constexpr GridMessage<bool(Unused, Unused)> GetWrapAtRowEnd{1196};
inline constexpr GridMessage<void(bool, Unused)> SetWrapAtRowEnd{1195};
/// A move past the last column goes on in the next split.
inline constexpr GridMessage<bool(Unused, Unused)> GetTabAcrossSplits{1198};
inline constexpr GridMessage<void(bool, Unused)> SetTabAcrossSplits{1197};
inline constexpr GridMessage<EnterDirection(Selector<1>, Unused)> GetEnterDirection{1572};
inline constexpr GridMessage<void(Selector<0>, EnterDirection)> SetEnterDirection{1572};
inline constexpr GridMessage<ExposeCellMode(Unused, Unused)> GetExposeCellMode{1212};
inline constexpr GridMessage<void(ExposeCellMode, Unused)> SetExposeCellMode{1211};
/// A click raises `GridEvent::RowChanging` even when the row stays.
inline constexpr GridMessage<void(bool, Unused)> SetAlwaysReportRow{1416};
/// (on, relay window): splits take keys without the focus, and repeat a drag's mouse moves to that window
/// (null for the grid window).
inline constexpr GridMessage<void(bool, HWND)> SetForwardedInput{1429};
/// The mouse wheel does not scroll. The setter answers the previous value.
inline constexpr GridMessage<bool(Unused, Unused)> GetWheelOff{1505};
inline constexpr GridMessage<bool(bool, Unused)> SetWheelOff{1431};
/// The current row follows the pointer.
inline constexpr GridMessage<void(bool, Unused)> SetRowTracking{1438};
/// Extended multiple selection, which includes selecting by keyboard.
inline constexpr GridMessage<void(bool, Unused)> SetExtendedSelection{1439};
/// (moves by key report the selection, the mouse selects cell ranges)
inline constexpr GridMessage<void(bool, bool)> SetSelectionOptions{1482};
inline constexpr GridMessage<MousePointer(Unused, Unused)> GetMousePointer{1520};
inline constexpr GridMessage<void(Unused, MousePointer)> SetMousePointer{1521};
/// The cursor of `MousePointer::Custom`; the grid keeps a copy of its own.
inline constexpr GridMessage<HICON(Unused, Unused)> GetMouseIcon{1518};
inline constexpr GridMessage<void(Unused, HICON)> SetMouseIcon{1519};

// Row height and bands

/// The height of a data row in pixels, two pixels of padding included.
inline constexpr GridMessage<int(Unused, Unused)> GetRowHeight{1306};
inline constexpr GridMessage<void(Unused, int)> SetRowHeight{1307};
/// The height of a data row in lines of the grid's font.
inline constexpr GridMessage<int(Unused, Unused)> GetRowLines{1173};
inline constexpr GridMessage<void(int, Unused)> SetRowLines{1172};
/// The height of a data row, without padding, in the form asked for.
inline constexpr GridMessage<std::uint32_t(ExtentMode, Unused)> GetRowExtent{1249};
/// Takes the form of `ExtentMode::Raw`.
inline constexpr GridMessage<void(Unused, std::uint32_t)> SetRawRowExtent{1250};
/// The height of the heading band, in hundredths of a line.
inline constexpr GridMessage<int(Unused, Unused)> GetHeadLines{1175};
inline constexpr GridMessage<void(int, Unused)> SetHeadLines{1174};
/// The height of the footer band, in hundredths of a line.
inline constexpr GridMessage<int(Unused, Unused)> GetFootLines{1477};
inline constexpr GridMessage<void(int, Unused)> SetFootLines{1476};

// Row dividers

/// On a screen without high colour, raised and inset become a line.
inline constexpr GridMessage<DividerStyle(Unused, Unused)> GetRowDividerStyle{1284};
inline constexpr GridMessage<void(DividerStyle, Unused)> SetRowDividerStyle{1283};
inline constexpr GridMessage<void(SimpleDivider, Unused)> SetSimpleRowDivider{1025};
/// In pixels; it follows from the style.
inline constexpr GridMessage<int(Unused, Unused)> GetRowDividerWidth{1024};
/// The colour of `DividerStyle::CustomColor`.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetRowDividerColor{1564};
inline constexpr GridMessage<void(OLE_COLOR, Unused)> SetRowDividerColor{1565};
/// The colour between the lines of one row.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetRowSubDividerColor{1568};
inline constexpr GridMessage<void(OLE_COLOR, Unused)> SetRowSubDividerColor{1569};

// Caption and group-by area

/// An empty caption takes no room.
inline constexpr GridMessage<std::string(Unused, Unused)> GetCaption{1248};
inline constexpr GridMessage<void(Unused, Text)> SetCaption{1247};
/// Shown while no column is grouped.
inline constexpr GridMessage<std::string(Unused, Unused)> GetGroupAreaText{1547};
inline constexpr GridMessage<void(Unused, Text)> SetGroupAreaText{1548};
inline constexpr GridMessage<int(Unused, Unused)> GetGroupColumnCount{1557};
/// (column, position in the group-by area); raises no event.
inline constexpr GridMessage<bool(int, int)> AddGroupColumn{1559};
/// Raises no event.
inline constexpr GridMessage<bool(int, Unused)> RemoveGroupColumn{1558};
inline constexpr GridMessage<bool(Unused, Unused)> ClearGroupColumns{1577};

// Pictures and tips

/// A packed bitmap; empty for the built-in look.
inline constexpr GridMessage<CellText(SelectorPicture, Unused)> GetSelectorPicture{1459};
inline constexpr GridMessage<void(SelectorPicture, CellText)> SetSelectorPicture{1460};
/// The colour of the outline's plus sign; the setter answers the new colour.
inline constexpr GridMessage<COLORREF(NonZero, Unused)> GetExpandGlyphColor{1604};
inline constexpr GridMessage<COLORREF(Selector<0>, COLORREF)> SetExpandGlyphColor{1604};
/// The same for the minus sign.
inline constexpr GridMessage<COLORREF(NonZero, Unused)> GetCollapseGlyphColor{1605};
inline constexpr GridMessage<COLORREF(Selector<0>, COLORREF)> SetCollapseGlyphColor{1605};
inline constexpr GridMessage<void(Unused, CellTipSettings)> EnableCellTips{1402};
inline constexpr GridMessage<void(Unused, Unused)> DisableCellTips{1403};
inline constexpr GridMessage<bool(Selector<1>, Unused)> GetScrollTips{1570};
inline constexpr GridMessage<void(Selector<0>, bool)> SetScrollTips{1570};

}  // namespace vtl::msg
