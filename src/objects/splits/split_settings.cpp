/*
 * Translates the `Split` properties that the grid itself holds between Variants and grid messages.
 * Every property is one row of a constant table, found by its DISPID, with a function to read it
 * and, unless it is read-only, one to write it. Nothing is cached here: a getter asks the grid
 * each time, and a setter sends its change at once. Many of the messages carry no split number and
 * act on the split that the caller has addressed, so the functions must run while that addressing
 * holds. The setters here that check a value do so before they send a change, so a refusal leaves
 * the split as it was.
 */
#include "objects/splits/split_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/line_settings.h"
#include "objects/splits/split_object.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {

namespace {

template <auto Get>
Variant GetFlag(const SplitHandle& split) {
    return split.Send(Get);
}

// The fold sends the same truth value to every listed message, in the order given.
// `AllowRowSizing` needs this: its setter drives two messages, while its getter reads back only
// the first.
template <auto... Sets>
HRESULT SetFlag(const SplitHandle& split, const Variant& value) {
    (split.Send(Sets, BoolOf(value)), ...);
    return S_OK;
}

// The first message reads and the rest write. A flag that may only be read must not use this,
// because with no setters listed it would still get a function that accepts the value and does
// nothing; `SplitEditableId` leaves its setter null instead.
template <auto Get, auto... Sets>
constexpr SplitSetting Flag(DISPID dispid) {
    return {dispid, GetFlag<Get>, SetFlag<Sets...>};
}

/// The grid counts columns from 1, and has 0 for none.
template <auto Get>
Variant GetColumnIndex(const SplitHandle& split) {
    // The grid's column 1 is answered as 0, and its 0 for none as -1.
    return static_cast<short>(split.Send(Get) - 1);
}

Variant GetScrollGroup(const SplitHandle& split) { return static_cast<short>(split.Send(msg::GetScrollGroup)); }

HRESULT SetScrollGroup(const SplitHandle& split, const Variant& value) {
    split.Send(msg::SetScrollGroup, LongOf(value));
    return S_OK;
}

// The grid stores the opposite, a lock, so both directions negate.
Variant GetAllowSizing(const SplitHandle& split) { return !split.Send(msg::GetSizingLocked); }

HRESULT SetAllowSizing(const SplitHandle& split, const Variant& value) {
    const ControlState& state = split.control.State();
    // Only switching sizing on is restricted, and only outside the normal view once the control
    // has loaded. While a layout is being loaded the value is skipped with success, so that the
    // rest of the layout still loads; any other caller gets the error.
    if (BoolOf(value) && state.loaded && !split.control.IsNormalView()) {
        return state.loadingLayout ? S_OK : error::InvalidInDataView;
    }
    split.Send(msg::SetSizingLocked, !BoolOf(value));
    return S_OK;
}

// A split whose size the grid cannot give counts as having a default `SplitSize`.
SplitSize SizeOf(const SplitHandle& split) { return split.Send(msg::GetSplitSize, split.number).value_or(SplitSize{}); }

Variant GetSize(const SplitHandle& split) {
    const auto [mode, size] = SizeOf(split);
    // An exact size is held in pixels and goes out in the container's units. The other two modes
    // hold a plain number, which goes out unconverted.
    if (mode == SplitSizeMode::Exact) return split.control.PixelsToContainerValue(size, Coordinate::Width);
    return static_cast<short>(size);
}

HRESULT SetSize(const SplitHandle& split, const Variant& value) {
    // The value is read in terms of the mode the split has now, and that mode is sent back with
    // it. A caller who changes both must therefore set `SizeMode` before `Size`.
    const SplitSizeMode mode = SizeOf(split).mode;
    const bool exact = mode == SplitSizeMode::Exact;
    // The conversion works on a copy, as the caller's value is const.
    Variant number = value;
    VTL_RETURN_IF_FAILED(number.ChangeType(exact ? VT_R4 : VT_I2));
    // A share of the width, a count of columns or a width in pixels: none is negative, and the grid keeps 16 bits.
    const bool isSize = exact ? std::isfinite(number.fltVal) && number.fltVal >= 0 : number.iVal >= 0;
    if (!isSize) return CTL_E_INVALIDPROPERTYVALUE;
    const int size = exact ? split.control.ContainerToPixelsValue(number.fltVal, Coordinate::Width) : number.iVal;
    // This is checked after the conversion to pixels, since a modest container value can still be
    // too wide. 65535 passes; 65536 is refused, because `LOWORD` would turn it into 0.
    if (size > USHRT_MAX) return CTL_E_INVALIDPROPERTYVALUE;
    split.Send(msg::SetSplitSize, split.number, SplitSize{mode, LOWORD(size)});
    return S_OK;
}

Variant GetSizeMode(const SplitHandle& split) { return static_cast<LONG>(SizeOf(split).mode); }

// Two rules: a split that is alone must be scalable, and a size counted in columns cannot be
// combined with multiple lines.
HRESULT CheckSizeMode(const SplitHandle& split, SplitSizeMode mode) {
    if (mode != SplitSizeMode::Scalable && split.Send(msg::GetSplitCount) <= 1) return error::OnlySplitMustBeScalable;
    const bool countsColumns = mode == SplitSizeMode::NumberOfColumns;
    return countsColumns && split.Send(msg::GetMultipleLines) ? error::ColumnCountSizeWithMultipleLines : S_OK;
}

HRESULT SetSizeMode(const SplitHandle& split, const Variant& value) {
    const auto mode = static_cast<SplitSizeMode>(LongOf(value));
    // A split keeps its mode when the others are removed, and what was saved like that must load again.
    if (!IsBeingLoaded(split.control)) VTL_RETURN_IF_FAILED(CheckSizeMode(split, mode));
    // Only the mode changes and the number stays. A split of exactly 200 pixels that becomes
    // scalable has 200 as its share, until `Size` is set again.
    split.Send(msg::SetSplitSize, split.number, SplitSize{mode, SizeOf(split).size});
    return S_OK;
}

Variant GetScrollBars(const SplitHandle& split) {
    return ScrollBarsConstantOf({split.Send(msg::GetHScrollMode), split.Send(msg::GetVScrollMode)});
}

HRESULT SetScrollBars(const SplitHandle& split, const Variant& value) {
    // Both modes are worked out before either is sent, so an unknown constant cannot change one
    // bar and leave the other.
    const auto modes = ScrollBarModesOf(LongOf(value));
    if (!modes) return error::InvalidScrollBars;
    split.Send(msg::SetVScrollMode, modes->vertical);
    split.Send(msg::SetHScrollMode, modes->horizontal);
    return S_OK;
}

Variant GetCaption(const SplitHandle& split) { return split.Send(msg::GetSplitCaption); }

HRESULT SetCaption(const SplitHandle& split, const Variant& value) {
    const RcString caption = TextOf(value);
    // A caption of exactly `MaxCaptionLength` is still accepted.
    if (caption.WideLength() > MaxCaptionLength) return error::CaptionTooLong;
    split.Send(msg::SetSplitCaption, caption);
    return S_OK;
}

Variant GetDivider(const SplitHandle& split) {
    const DividerStyle style = split.Send(msg::GetSplitDividerStyle);
    // Only a column reads the thick divider as a constant of its own; a split answers the kind as it is.
    if (style == DividerStyle::Thick) return static_cast<LONG>(style);
    return DividerConstantOf({style, split.Send(msg::GetSplitDividerColor, DividerColorKind::Line)});
}

HRESULT SetDivider(const SplitHandle& split, const Variant& value) {
    const auto look = DividerLookOf(LongOf(value));
    if (!look) return CTL_E_INVALIDPROPERTYVALUE;
    // The split has a divider of its own for every look but None. Style and colour are sent in
    // both cases, so that `GetDivider`, which reads those two, answers with the new look.
    split.Send(msg::SetOwnSplitDivider, look->style != DividerStyle::None);
    split.Send(msg::SetSplitDividerStyle, look->style);
    split.Send(msg::SetSplitDividerColor, DividerColorKind::Line, look->lineColor);
    return S_OK;
}

Variant IsCurrentCellVisible(const SplitHandle& split) {
    // Zero as row and as column stands for the current cell.
    constexpr int Current = 0;
    return split.Send(msg::IsCellVisible, Current, Current);
}

/// False scrolls too.
HRESULT ShowCurrentCell(const SplitHandle& split, const Variant&) {
    split.Send(msg::ShowCurrentCell);
    return S_OK;
}

Variant GetFirstRow(const SplitHandle& split) { return split.control.Rows().GetFirstRowBookmark(); }

HRESULT SetFirstRow(const SplitHandle& split, const Variant& value) {
    return split.control.Rows().SetFirstRow(value, false);
}

HRESULT SetLeftCol(const SplitHandle& split, const Variant& value) {
    return split.control.Rows().SetLeftColumn(LongOf(value), false);
}

/// Moves one end of the column selection; `KeptEnd` reads the other.
template <auto KeptEnd>
HRESULT MoveSelectionEnd(const SplitHandle& split, const Variant& value) {
    const int count = split.control.Columns().GetColumnCount();
    const LONG index = LongOf(value);
    // The index counts from 0, so with 5 columns 0 to 4 are accepted. A grid without columns
    // refuses every index.
    if (index < 0 || index >= count) return error::InvalidColumnIndex;
    const int moved = index + 1;
    const int kept = split.Send(KeptEnd);
    // The ends may cross. If the last selected position is 2 and `SelStartCol` is set to 4,
    // `moved` is 5 and positions 2 to 5 become selected. With nothing selected `kept` is 0, and
    // just the moved column is taken. The braces matter: they choose the `std::minmax` that
    // returns values, where the other would return references to temporaries.
    const auto [first, last] = std::minmax({moved, kept != 0 ? kept : moved});
    for (int position = 1; position <= count; ++position) {
        // Each column is told its state, so those that fall outside the new range lose their
        // selection.
        split.Send(msg::SelectColumn, -position, first <= position && position <= last);
    }
    return S_OK;
}

namespace id = dispid::split;

// Each row has the DISPID, the getter, the setter and, for run-time properties, the error for
// storing them at design time. The selection ends are crossed on purpose: setting the start keeps
// the last position, and setting the end keeps the first.
constexpr SplitSetting Settings[] = {
    Flag<msg::GetAllowRowSizing, msg::SetAllowRowSizing, msg::SetAllowRowSizingAtEdge>(id::AllowRowSizing),
    Flag<msg::GetExtendRightColumn, msg::SetExtendRightColumn>(id::ExtendRightColumn),
    Flag<msg::GetAllowColSelect, msg::SetAllowColSelect>(id::AllowColSelect),
    Flag<msg::GetAllowColMove, msg::SetAllowColMove>(id::AllowColMove),
    Flag<msg::GetFetchRowStyle, msg::SetFetchRowStyle>(id::FetchRowStyle),
    Flag<msg::GetAlternatingRowStyle, msg::SetAlternatingRowStyle>(id::AlternatingRowStyle),
    Flag<msg::GetPartialRightColumn, msg::SetPartialRightColumn>(id::PartialRightColumn),
    Flag<msg::GetAnchorRightColumn, msg::SetAnchorRightColumn>(id::AnchorRightColumn),
    {SplitEditableId, GetFlag<msg::GetSplitEditable>},
    {id::ScrollGroup, GetScrollGroup, SetScrollGroup},
    {id::AllowSizing, GetAllowSizing, SetAllowSizing},
    {id::Size, GetSize, SetSize},
    {id::SizeMode, GetSizeMode, SetSizeMode},
    {id::ScrollBars, GetScrollBars, SetScrollBars},
    {id::Caption, GetCaption, SetCaption},
    {id::DividerStyle, GetDivider, SetDivider},
    {id::CurrentCellVisible, IsCurrentCellVisible, ShowCurrentCell, CTL_E_GETNOTSUPPORTED},
    {id::LeftCol, GetColumnIndex<msg::GetLeftColumn>, SetLeftCol, CTL_E_GETNOTSUPPORTED},
    {id::FirstRow, GetFirstRow, SetFirstRow, CTL_E_SETNOTSUPPORTED},
    {id::SelStartCol, GetColumnIndex<msg::GetFirstSelectedPosition>, MoveSelectionEnd<msg::GetLastSelectedPosition>,
     CTL_E_SETNOTSUPPORTED},
    {id::SelEndCol, GetColumnIndex<msg::GetLastSelectedPosition>, MoveSelectionEnd<msg::GetFirstSelectedPosition>,
     CTL_E_SETNOTSUPPORTED},
};

}  // namespace

// The result points into the constant table, so it stays valid and belongs to nobody.
const SplitSetting* FindSplitSetting(DISPID dispid) {
    const auto found = std::ranges::find(Settings, dispid, &SplitSetting::dispid);
    return found == std::end(Settings) ? nullptr : found;
}

}  // namespace vtl
