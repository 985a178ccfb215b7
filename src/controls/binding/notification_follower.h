#pragma once

#include "data/cursor/cursor_notification.h"

namespace vtl {

class BoundControl;
class ControlCursor;
class GridPort;

/// Brings a control's grid up to date with one notification of its cursor. The caller keeps both alive.
class NotificationFollower {
public:
    NotificationFollower(BoundControl& control, ControlCursor& cursor);

    /// `value`, which may be null, is the bookmark of the row to go back to after a rebind.
    HRESULT Follow(CursorCode code, const CursorArgs& args, const VARIANT* value);

private:
    void FollowOutlineSource(CursorCode code);
    HRESULT FollowRowChange(CursorCode code, const CursorArgs& args);
    HRESULT BindAgain(CursorCode code, const VARIANT* value);
    void OnClosing();
    void OnRowsReordered();
    void StepCurrentRow(int step);
    void OnFieldChanged(const CursorArgs& args);
    HRESULT OnRowCommitted(const CursorArgs& args);
    /// Ends the edit of a row, and repaints the cursor's row.
    HRESULT RefreshSharedRow();
    HRESULT RefreshPosition();
    HRESULT OnRowDeleted();
    void OnRowInserted();
    void OnNewRowGone();
    void DropNewRow(bool withDisplayRow);

    BoundControl& control_;
    ControlCursor& cursor_;
    const GridPort& port_;
};

}  // namespace vtl
