#pragma once

#include <optional>

#include "framework/util/blob.h"

namespace vtl {

/// What a cursor reports through OnOkToDo, OnAboutToDo, OnNotify and OnDidEvent. The numbers are bit positions in
/// the masks of the operation guards.
enum class CursorCode {
    None = 0,
    Opened = 2,
    Closing = 4,
    MoveFirst = 5,
    MoveNext = 6,
    MovePrevious = 7,
    MoveLast = 8,
    MovedToRow = 9,
    MovedBeforeFirst = 10,
    MovedAfterLast = 11,
    RowCommitted = 12,
    ChapterChanged = 13,
    FieldChanged = 14,  ///< On another row, or on the current row after this cursor wrote into it.
    RowDeleted = 18,
    RowInserting = 19,  ///< Asked before RowInserted; a refusal stops the insert.
    RowInserted = 20,
    CurrentRowChanged = 21,  ///< By another consumer, or by a resynchronisation or an undo.
    Requeried = 22,
    NewRowCancelled = 23,
    RowsetChanged = 24,  ///< Everything must be bound again.
    NewRowGone = 25,     ///< Its insert was undone, or the cursor is about to be opened again.
    LeavingRow = 27,
    RowsReordered = 28,     ///< The order or membership of the rows may have changed.
    HierarchyChanged = 29,  ///< As RowsetChanged, for a source with chapter columns.
};

/// What a notification is about.
struct CursorArgs {
    Blob bookmark{};              ///< Empty when no single row is concerned.
    std::optional<int> column{};  ///< For a field change, the column's rowset ordinal less one.
};

}  // namespace vtl
