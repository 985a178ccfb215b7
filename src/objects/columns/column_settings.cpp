/*
 * Maps the DISPIDs of the properties by which a split shows a column to functions that read and
 * write them. `FindColumnSetting` hands an entry to the column object, which opens a `ColumnScope`
 * and calls it. Entries that differ only in their messages or bit masks come from templates; the
 * others have functions of their own. Flags, widths and alignments are written to each split that
 * the handle covers, while the divider and the order are sent once.
 */
#include "objects/columns/column_settings.h"

#include <algorithm>
#include <cfloat>

#include "controls/binding/data_binding.h"
#include "controls/window/column_access.h"
#include "grid/api/messages.h"
#include "objects/columns/column_object.h"
#include "objects/line_settings.h"
#include "objects/styles/style_attributes.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {

namespace {

// The messages are template arguments, so the lambdas capture nothing. That lets them convert to
// the plain function pointers of `ColumnSetting` and the table be built at compile time.
template <auto Get, auto Set>
constexpr ColumnSetting Flag(DISPID dispid) {
    return {dispid, [](const ColumnHandle& column) { return Variant(column.Send(Get)); },
            [](const ColumnHandle& column, const Variant& value) {
                column.SendToItsSplits(Set, BoolOf(value));
                column.control.FireViewChange();
                return S_OK;
            }};
}

// The grid works in pixels and the program in its container's units, so both directions convert,
// and as a length, not a position.
template <auto Get, auto Set>
constexpr ColumnSetting Width(DISPID dispid) {
    return {dispid,
            [](const ColumnHandle& column) {
                return Variant(column.control.PixelsToContainerValue(column.Send(Get), Coordinate::Width));
            },
            [](const ColumnHandle& column, const Variant& value) {
                const double width = DoubleOf(value);
                // Widths are measured from nothing: a negative one means nothing.
                const auto pixels = column.control.ContainerToPixelsLength(width, Coordinate::Width);
                // Written as a negation so that NaN is refused too, since it fails every
                // comparison. A width of 0 passes, -1 does not, and neither does one that has no
                // pixel value.
                if (!(width >= 0) || !pixels) return CTL_E_INVALIDPROPERTYVALUE;
                column.SendToItsSplits(Set, *pixels);
                column.control.FireViewChange();
                return S_OK;
            }};
}

// The call names no split, so the word it gives is that of the split in force at the time.
std::uint32_t FlagsOf(const ColumnHandle& column) { return column.control.Columns().GetColumnFlags(column.number); }

/// Each split keeps the rest of its own word: the splits may align and lock the column differently.
void ReplaceFlags(const ColumnHandle& column, std::uint32_t mask, std::uint32_t bits) {
    // The word must be read inside the lambda, once for each split; read beforehand, one split's
    // word would overwrite the others. With a word of 0x35, a mask of 0x0F and bits of 0x02, the
    // result is 0x32. Bits outside the mask are not cut off, so callers must pass none.
    column.ForEachSplit(
        [&] { column.control.Columns().SetColumnFlags(column.number, (FlagsOf(column) & ~mask) | bits); });
}

// This field lies at the bottom of the word and holds the alignment itself, so it needs no shift,
// unlike those of the heading and footer.
Variant GetAlignment(const ColumnHandle& column) {
    return AlignmentConstantOf(static_cast<CellAlignment>(FlagsOf(column) & column_style::AlignmentMask));
}

HRESULT SetAlignment(const ColumnHandle& column, const Variant& value) {
    const auto alignment = static_cast<AlignmentConstants>(LongOf(value));
    const std::uint32_t bits = column.control.Binding().ColumnAlignmentFor(column.number, alignment);
    ReplaceFlags(column, column_style::AlignmentMask, bits);
    return S_OK;
}

/// The alignment of the heading or the footer.
template <std::uint32_t Mask, int Shift>
constexpr ColumnSetting BandAlignment(DISPID dispid) {
    // The field holds 0 for General and otherwise the alignment's value plus one: value 2 is
    // stored as 3 and read back as 3 - 1. Thus a word with no bits set reads as General. Getter
    // and setter must keep the same offset.
    return {dispid,
            [](const ColumnHandle& column) {
                const std::uint32_t field = (FlagsOf(column) & Mask) >> Shift;
                return Variant(AlignmentConstantOf(field == 0 ? CellAlignment::General : CellAlignment(field - 1)));
            },
            [](const ColumnHandle& column, const Variant& value) {
                const CellAlignment alignment = CellAlignmentOf(LongOf(value));
                const std::uint32_t field = alignment == CellAlignment::General ? 0 : static_cast<int>(alignment) + 1;
                ReplaceFlags(column, Mask, field << Shift);
                return S_OK;
            }};
}

// Its table entry has no setter, so a write through `WriteProperty` ends in DISP_E_MEMBERNOTFOUND.
Variant GetLocked(const ColumnHandle& column) { return (FlagsOf(column) & column_style::Locked) != 0; }

// One constant stands for a pair of grid values, the line's style and its colour.
Variant GetDivider(const ColumnHandle& column) {
    return DividerConstantOf({column.Send(msg::GetColumnDividerStyle), column.Send(msg::GetColumnVertColor)});
}

HRESULT SetDivider(const ColumnHandle& column, const Variant& value) {
    const auto look = DividerLookOf(LongOf(value));
    // Checked before anything is sent, so an unknown constant changes neither half of the pair.
    if (!look) return CTL_E_INVALIDPROPERTYVALUE;
    column.Send(msg::SetColumnDividerStyle, look->style);
    column.Send(msg::SetColumnVertColor, look->lineColor);
    column.control.FireViewChange();
    return S_OK;
}

// Positions count from 1 in the grid and from 0 here: the first position reads as 0.
Variant GetOrder(const ColumnHandle& column) { return static_cast<short>(column.Send(msg::GetColumnPosition) - 1); }

HRESULT SetOrder(const ColumnHandle& column, const Variant& value) {
    const LONG order = LongOf(value);
    // The upper bound is inclusive: with 4 columns, 0 to 4 pass and are sent as positions 1 to 5.
    if (order < 0 || order > column.control.Columns().GetColumnCount()) return error::InvalidColumnIndex;
    column.Send(msg::MoveColumn, order + 1);
    column.control.FireViewChange();
    return S_OK;
}

bool IsTransposed(const GridPort& port) { return port.Perform(msg::GetViewOptions).transposedView; }

constexpr int FirstInView = ColumnAccess::FirstInView;

// Gives pixels, or 0 for a column that is out of view. The cell's known position is tried first;
// the grid is asked for a rectangle only when there is none and the cell is visible.
int LeftEdge(const ColumnHandle& column) {
    const GridPort& port = column.control.Port();
    int across = column.number;
    int down = FirstInView;
    // In a transposed view the columns run downwards, so the column's number becomes the second
    // coordinate.
    if (IsTransposed(port)) std::swap(across, down);
    if (const auto cell = column.control.Columns().GetColumnCellPosition(across, down)) return cell->left;
    if (!port.Perform(msg::IsCellOrBandVisible, across, down)) return 0;
    return port.Perform(msg::GetCellRect, VisibleCell{column.number}).left;
}

// An edge of 0 is returned as it is, without conversion, so a column out of view reads as exactly
// 0.
Variant GetLeft(const ColumnHandle& column) {
    const int left = LeftEdge(column);
    return left == 0 ? 0.0f : column.control.PixelsToContainerValue(left, Coordinate::X);
}

Variant GetTop(const ColumnHandle& column) {
    const GridPort& port = column.control.Port();
    // Headings share one top unless rows take several lines or the view is transposed. Otherwise
    // the first column in view answers for all of them.
    const bool topsDiffer = port.Perform(msg::GetMultipleLines) || IsTransposed(port);
    const auto heading = column.control.Columns().GetColumnRect(topsDiffer ? column.number : FirstInView);
    return heading ? column.control.PixelsToContainerValue(heading->top, Coordinate::Y) : 0.0f;
}

// Measures down from the first cell in view, so tops of 58 and 40 pixels give 18, converted as a
// height because it is a distance. Rows of a single line give 0, and so does a cell without a
// position.
Variant GetCellTop(const ColumnHandle& column) {
    BoundControl& control = column.control;
    if (!control.Port().Perform(msg::GetMultipleLines)) return 0.0f;
    const auto cell = control.Columns().GetColumnCellPosition(column.number, FirstInView);
    const auto first = control.Columns().GetColumnCellPosition(FirstInView, FirstInView);
    return cell && first ? control.PixelsToContainerValue(cell->top - first->top, Coordinate::Height) : 0.0f;
}

namespace id = dispid::column;

// Entries without a third member are read-only, as `set` defaults to null. Each DISPID may stand
// here once, because the search stops at the first match.
constexpr ColumnSetting Settings[] = {
    Flag<msg::IsColumnVisible, msg::SetColumnVisible>(id::Visible),
    Flag<msg::GetColumnAllowSizing, msg::SetColumnAllowSizing>(id::AllowSizing),
    Flag<msg::GetColumnFetchStyle, msg::SetColumnFetchStyle>(id::FetchStyle),
    Flag<msg::GetColumnMerge, msg::SetColumnMerge>(id::Merge),
    Flag<msg::GetColumnButtonHeader, msg::SetColumnButtonHeader>(id::ButtonHeader),
    Flag<msg::GetColumnButtonFooter, msg::SetColumnButtonFooter>(id::ButtonFooter),
    Flag<msg::GetColumnOwnerDraw, msg::SetColumnOwnerDraw>(id::OwnerDraw),
    Flag<msg::GetColumnHeadDivider, msg::SetColumnHeadDivider>(id::HeaderDivider),
    Flag<msg::GetColumnFootDivider, msg::SetColumnFootDivider>(id::FooterDivider),
    Width<msg::GetColumnWidth, msg::SetColumnWidth>(id::Width),
    Width<msg::GetColumnMinWidth, msg::SetColumnMinWidth>(id::MinWidth),
    BandAlignment<column_style::HeadingAlignmentMask, column_style::HeadingAlignmentShift>(id::HeadAlignment),
    BandAlignment<column_style::FooterAlignmentMask, column_style::FooterAlignmentShift>(id::FooterAlignment),
    {id::Alignment, GetAlignment, SetAlignment},
    {id::DividerStyle, GetDivider, SetDivider},
    {id::Order, GetOrder, SetOrder},
    {id::Left, GetLeft},
    {id::Top, GetTop},
    {id::CellTop, GetCellTop},
    {ColumnLockedId, GetLocked},
};

}  // namespace

// The pointer leads into a constant table that lasts as long as the program, so callers neither
// free it nor need to copy the entry. Null sends a read on to the shared properties and makes a
// write fail.
const ColumnSetting* FindColumnSetting(DISPID dispid) {
    const auto found = std::ranges::find(Settings, dispid, &ColumnSetting::dispid);
    return found == std::end(Settings) ? nullptr : found;
}

}  // namespace vtl
