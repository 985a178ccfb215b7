#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// The answer of a message that can fail. A message that nobody handles reads as `Ok`.
enum class Status {
    Ok = 0,
    Refused = 1,  ///< The arguments are sound but the grid cannot do it now.
    Failed = -1,  ///< An argument names nothing; nothing changed.
};

constexpr Status StatusOf(bool succeeded) { return succeeded ? Status::Ok : Status::Failed; }

/// What the grid asks its owner's event callback before acting; the comments give the two arguments.
enum class GridEvent {
    ColumnResize = 0,  ///< The column.
    RowResize = 1,
    HorizontalScroll = 2,
    VerticalScroll = 3,
    ColumnSelectionChange = 4,
    RowSelectionChange = 5,
    ColumnMove = 6,   ///< The new position.
    RowChanging = 7,  ///< The column or 0, and the new row.
    CommitEdit = 8,
    CellChanging = 9,      ///< The current cell or split is about to be left.
    GroupColumnMove = 10,  ///< The position in the group-by area (-1 when it leaves), and the column.
    MouseOperationEnd = 11,
};

/// What the grid tells its owner after the fact: the high word of wParam in WM_COMMAND or `msg::Notify`.
enum class Notification : WORD {
    FocusGained = 0x100,
    FocusLost = 0x200,
    EditTextChanged = 0x300,
    RowChanged = 0x400,  ///< This and the next two follow the paint that shows the change.
    ColumnChanged = 0x500,
    RowAndColumnChanged = 0x600,
    PastLastRow = 0x700,  ///< A move or scroll beyond the last row was asked for.
    SplitChanged = 0x800,
    TopRowChanged = 0x900,
    LeftColumnChanged = 0xA00,
    CellButtonClicked = 0xB00,
    ValidationFailed = 0xC00,  ///< The text is none of the column's value items.
    ListItemAccepted = 0xD00,
    SplitCreated = 0xE00,
    SplitRemoved = 0xF00,
    SplitResized = 0x1000,
    ColumnMoved = 0x1100,
    ColumnResized = 0x1200,
    ColumnHidden = 0x1300,   ///< The user sized it down to nothing.
    CurrentRowSet = 0x1400,  ///< Sent at once, unlike `RowChanged`.
    RowsResized = 0x1500,
    MoveAccepted = 0x1600,  ///< The owner allowed a move of the current cell, which follows now.
    HeadingClicked = 0x1700,
    FooterClicked = 0x1800,
    DropDownButtonClicked = 0x1900,
    GroupHeadingClicked = 0x1A00,
    FilterButtonClicked = 0x1B00,
    FilterDropDownButtonClicked = 0x1C00,
};

/// The wParam of a notification.
constexpr WPARAM PackNotification(int controlId, Notification code) {
    return MAKEWPARAM(controlId, static_cast<WORD>(code));
}

constexpr Notification NotificationOf(WPARAM wParam) { return static_cast<Notification>(HIWORD(wParam)); }

/// What lies under a point. The numbers are those of the type library's `PointAtConstants`, which the control
/// hands out as they are.
enum class Area {
    Outside = 0,
    Caption = 1,
    SplitCaption = 2,
    SplitSizeBox = 3,
    RowSelect = 4,
    RowSize = 5,
    ColumnHeading = 6,
    ColumnFooter = 7,
    ColumnSize = 8,
    Data = 9,
    GroupArea = 10,
    GroupHeading = 11,
};

/// How an edit ended.
enum class EditResult { Unchanged = 0, Refused = 1, Stored = 2, Cancelled = 3, EscapeOutsideEdit = 4 };

/// The bits of the owner's answer to `msg::QueryRowState`.
namespace owner_row {
inline constexpr unsigned Selected = 0x1;
inline constexpr unsigned BeingEdited = 0x2;
inline constexpr unsigned AddNew = 0x4;
inline constexpr unsigned Unmerged = 0x8;
}  // namespace owner_row

/// What the group-outline callback is asked.
enum class OutlineOperation {
    GetFlags = 0,
    Toggle = 1,    ///< Answers the flags from before the toggle.
    FirstRow = 2,  ///< Answers the row at which the group starts, 0 when it is not displayed.
};

/// The place of a row in the outline, at one level.
namespace outline {
inline constexpr unsigned Shown = 0x1;
inline constexpr unsigned HasChildren = 0x2;
inline constexpr unsigned Expanded = 0x4;
/// The grid adds the next three to the owner's answer.
inline constexpr unsigned ExpandGlyph = 0x8;
inline constexpr unsigned CollapseGlyph = 0x10;
inline constexpr unsigned Blank = 0x20;
inline constexpr unsigned FirstOfGroup = 0x40;
inline constexpr unsigned LastOfGroup = 0x80;
inline constexpr unsigned ReadOnly = 0x200;
}  // namespace outline

/// The rows that a cell tip request gives for a point on no data row.
namespace tip_row {
inline constexpr int ColumnHeading = -1;
inline constexpr int SplitCaption = -2;
inline constexpr int EmptyArea = -3;
inline constexpr int Caption = -4;
inline constexpr int ColumnFooter = -6;
}  // namespace tip_row

/// The conversions between rows and the scale of a vertical scroll bar.
enum class ScrollMapping { RowToPosition = 0, PositionToRow = 1, TotalRows = 2 };

/// A vertical scroll bar runs from 0 to this, whatever the row count.
inline constexpr int ScrollScale = 10000;

enum class RemoveStyleResult { Removed = 0, IsParent = -1, IsNamedParent = -2, Failed = -3 };

}  // namespace vtl
