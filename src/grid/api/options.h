#pragma once

#include <cstdint>

namespace vtl {

/// Data rows count from 1; these numbers name the other bands of a split.
namespace rows {
inline constexpr int Heading = 0;
inline constexpr int Footer = -1;
inline constexpr int FilterBar = -2;
/// A hit test's answer for a point on no row at all.
inline constexpr int Outside = -3;
}  // namespace rows

/// The split number that stands for the current split; the others count from 1.
inline constexpr int CurrentSplitNumber = 0;
/// In the messages that take a data row or a column, 0 stands for the current one.
inline constexpr int CurrentRowNumber = 0;
inline constexpr int CurrentColumnNumber = 0;

/// No grid has more columns than this; a number beyond it names no column.
inline constexpr int MaxColumnCount = 0x7FFF;

enum class ViewKind { Normal = 0, Card = 1, Transposed = 2 };

/// How the grid looks and what it asks its owner while painting.
struct ViewOptions {
    bool threeD = false;             ///< Raised headings and caption, high-colour check boxes.
    bool columnSelection = false;    ///< Columns may be selected with the mouse.
    bool partialRows = false;        ///< A partly visible row counts as visible.
    bool noEmptyRows = false;        ///< `EmptyRows` off: below the last data row the dead-area colour shows.
    bool editAlways = false;         ///< New columns keep their editor on the current cell.
    bool noSelectionMargin = false;  ///< No strip beside the record selectors selects rows.
    bool detailedRowState = false;   ///< Ask `msg::QueryRowState` instead of `msg::IsRowSelected`.
    bool noErase = false;            ///< The no-erase mode: backgrounds are drawn while painting, not while erasing.
    bool quiet = false;              ///< Refused input does not beep.
    bool noCaptionFrame = false;     ///< A flat caption has no line under it.
    bool fetchCellStyles = false;    ///< `msg::FetchCellStyle` is sent while painting.
    bool rowFocusRect = false;       ///< The focus rectangle spans the current row.
    bool listBoxPaging = false;      ///< The page keys move the current row by a page.
    bool groupView = false;          ///< The group-by area is shown above the splits.
    bool hotTracking = false;        ///< Buttons and headings follow the pointer.
    bool scrollTrack = false;        ///< A split scrolls while its thumb is dragged.
    bool cardView = false;           ///< Rows are shown as cards; wins over `transposedView`.
    bool transposedView = false;     ///< Rows are shown as columns.
    bool mixedAppearance = false;    ///< A flat grid keeps 3-D scroll bars.
    std::uint32_t unnamedBits = 0;   ///< The bits of the view word that name no option, kept as the owner set them.

    constexpr ViewKind Kind() const {
        if (cardView) return ViewKind::Card;
        return transposedView ? ViewKind::Transposed : ViewKind::Normal;
    }

    bool operator==(const ViewOptions&) const = default;
};

/// How the current cell or row is marked.
enum class MarqueeKind {
    None = 0,
    DottedCell = 1,
    SolidCell = 2,
    HighlightCell = 3,
    HighlightRow = 4,
    RaisedRow = 5,
    DottedRow = 6,
};

/// The line between rows, columns or splits.
enum class DividerStyle {
    None = 0,
    Line = 1,
    Raised = 2,
    Inset = 3,
    ForeColor = 4,
    CustomColor = 5,
    Thick = 6,  ///< Three pixels of the custom colour; for columns only.
};

constexpr bool IsDividerStyle(std::int64_t value) {
    return value >= 0 && value <= static_cast<int>(DividerStyle::Thick);
}

/// The three-way divider setting that older forms store.
enum class SimpleDivider { None = 0, Line = 1, ThreeD = 2 };

/// Which of a split divider's two colours is meant.
enum class DividerColorKind { Line = 0, Custom = 1 };

enum class ScrollBarMode { None = 0, Always = 1, Automatic = 2 };

/// The numbers of the type library's `SplitSizeModeConstants`.
enum class SplitSizeMode { Scalable = 0, Exact = 1, NumberOfColumns = 2 };

/// What a column's editor does with a text that outgrows the cell.
enum class EditMode { Plain = 0, ScrollBar = 1, Grow = 2 };

/// Where an editor puts its caret and selection.
enum class SelectionMode { All = 0, CaretAtEnd = 1, CaretAtStart = 2 };

/// The form in which a width or height is read. The raw form is pixels, or a count of units with the top bit set.
enum class ExtentMode { Raw = 0, Pixels = 1, Units = 2 };

/// Marks a raw width or height as a count of lines or characters.
inline constexpr std::uint32_t RawExtentInUnits = 0x80000000;

/// Where the Enter key takes the current cell.
enum class EnterDirection { None = 0, NextColumn = 1, NextRow = 2, PreviousColumn = 3, PreviousRow = 4 };

/// When a click scrolls a partly visible last column into view.
enum class ExposeCellMode { OnSelect = 0, OnEdit = 1, Never = 2 };

/// With `RowByRow` the cells of a row are fetched before it is painted; with `Prefetch` every visible cell is fetched
/// before any is painted.
enum class FetchMode : std::int8_t { WhilePainting = 0, RowByRow = 1, Prefetch = 2 };

enum class CellTipMode { None = 0, Anchored = 1, Floating = 2 };

/// The pictures that an owner can give the record selectors.
enum class SelectorPicture {
    CurrentRowMarker = 1,
    EditingMarker = 2,
    AddNewMarker = 3,
    RowSelector = 4,
    HeadingSelector = 5,
    FooterSelector = 6,
    FilterBarSelector = 7,
};

/// What `msg::SetRecordSelectors` does besides setting the width. The message's flag word holds these values: one whose
/// low word is 3 asks for check boxes when its high word is 3 too and takes them away otherwise, and any other but 0
/// shows the split's own selectors.
enum class RecordSelectorMode : std::uint32_t {
    WidthOnly = 0,             ///< Shown or hidden as before.
    Show = 1,                  ///< The split shows its own record selectors.
    NoCheckBoxes = 3,          ///< The check-box selectors go, and the split's own are hidden.
    CheckBoxes = 0x0003'0003,  ///< Every split shows check-box selectors of this width.
};

enum class MousePointer {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    Icon = 4,
    Size = 5,
    SizeNESW = 6,
    SizeNS = 7,
    SizeNWSE = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
    ArrowHourglass = 13,
    ArrowQuestion = 14,
    SizeAll = 15,
    Hand = 16,
    Custom = 99,
};

/// The fields of the packed column style word, which saved forms hold as `_ColStyle`.
namespace column_style {
inline constexpr std::uint32_t AlignmentMask = 0x7;
inline constexpr std::uint32_t VerticalAlignmentMask = 0x70;
inline constexpr std::uint32_t Locked = 0x2000;
/// The heading and footer fields hold the alignment plus 1, or 0 for general alignment.
inline constexpr int HeadingAlignmentShift = 8;
inline constexpr int FooterAlignmentShift = 16;
inline constexpr std::uint32_t HeadingAlignmentMask = 0x3 << HeadingAlignmentShift;
inline constexpr std::uint32_t FooterAlignmentMask = 0x3 << FooterAlignmentShift;
}  // namespace column_style

}  // namespace vtl
