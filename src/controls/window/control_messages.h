#pragma once

#include "grid/api/codes.h"
#include "grid/api/message.h"

// What a control posts to its own window, through `DeferredEvents::Post`, to act once the current message is over.

namespace vtl {

/// The events that must not fire inside the grid's own handling of an action; the numbers are their DISPIDs.
enum class DeferredEvent {
    FirstRowChange = 28,
    LeftColChange = 29,
    RowAdded = 37,  ///< No sink receives this one; it clears the check boxes of the new row.
};

namespace msg {

/// The rows in view must be checked against the cursor.
inline constexpr GridMessage<void(Unused, Unused)> SyncVisibleRows{1315};
/// (which of the two changed, whether the row that was left is the add-new row)
inline constexpr GridMessage<void(Notification, bool)> CurrentCellChanged{1316};
/// The event with that DISPID has refused a change of the data, and the fetch that fired it is over.
inline constexpr GridMessage<void(Unused, DISPID)> GuardCleanup{1317};
/// (event, split index)
inline constexpr GridMessage<void(DeferredEvent, int)> FireDeferredEvent{1318};
/// The list's click. It is not 1409 with wParam 3, which a column's lookup window sends to ask about the cell button.
inline constexpr GridMessage<void(Unused, Unused)> FireClick{1718};
/// The argument of the `PostMsg` method.
inline constexpr GridMessage<void(int, Unused)> FirePostEvent{1709};
inline constexpr GridMessage<void(Unused, Unused)> ResizeFetchWindow{1710};
/// The order of the rows may have changed.
inline constexpr GridMessage<void(Unused, Unused)> SyncSharedRowPosition{1713};
/// The cursor has notifications that had to wait for the rowset.
inline constexpr GridMessage<void(Unused, Unused)> ProcessCursorQueue{1714};
/// The timer by which the cursor tries its notifications again while the rowset is busy, and its pause.
inline constexpr UINT_PTR CursorQueueTimer = 1714;
inline constexpr UINT CursorQueuePause = 20;
/// With true, the cursor must bind everything again.
inline constexpr GridMessage<void(bool, Unused)> RowsetChanged{1715};
/// The fetch whose event handlers asked for something that had to wait is over.
inline constexpr GridMessage<void(Unused, Unused)> RunPostponedWork{1716};
/// The timer by which postponed work that asked for itself again runs, and its pause.
inline constexpr UINT_PTR PostponedWorkTimer = 1716;
inline constexpr UINT PostponedWorkPause = 20;
/// Work that was put off is to be done now (`PendingWork`).
inline constexpr GridMessage<void(Unused, Unused)> SettlePendingWork{1719};
/// The layout file arrived while its download was still being started.
inline constexpr GridMessage<void(Unused, Unused)> LayoutDownloaded{1717};

}  // namespace msg
}  // namespace vtl
