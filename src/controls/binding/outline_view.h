#pragma once

#include <memory>

#include "framework/util/blob.h"
#include "framework/win32/interface_ptr.h"
#include "grid/api/codes.h"

namespace vtl {

class BoundControl;
class ControlCursor;
class GroupRowStore;

/// Shows a hierarchical rowset as an outline whose groups open and close.
///
/// It takes over the cursor that the control was bound through, flattens its rows into a store, and puts the control
/// into the storage mode, in which a new cursor reads the rows that the store leaves visible.
class OutlineView {
public:
    explicit OutlineView(BoundControl& control);
    ~OutlineView();

    /// Both are null unless an outline is shown.
    GroupRowStore* Store() const { return store_.Get(); }
    ControlCursor* SourceCursor() const { return source_.get(); }

    /// Begins the outline of the control's own cursor, which is open in the bound mode. Without the data server or the
    /// array that an outline needs, the cursor is bound again to show its rows as they come, and the failure is
    /// answered.
    [[nodiscard]] HRESULT Show(ControlCursor& cursor);
    /// Since the last failure of `Show`, the hierarchy is not to be asked for.
    bool IsUnavailable() const { return unavailable_; }
    /// Lets the next binding try again.
    void ForgetFailure() { unavailable_ = false; }
    /// Reads the source's columns and rows again, all collapsed. The control's cursor must be rebound afterwards.
    void Rebuild();
    /// Lets the store and the source go. The data mode is the caller's concern.
    void Release();

    /// Answers the grid's group-outline callback for the row with that bookmark. Levels count from 1.
    int GroupRowRequest(const Blob& bookmark, int level, OutlineOperation operation);

private:
    unsigned GetRowFlags(int row, int level) const;
    /// 0 when the first row of the group is out of view.
    int DisplayRowOfGroup(int row, int level) const;
    void Toggle(int row, int level);
    void ShowToggledGroup(const Blob& firstRow, int displayRow, int addedRows);
    void ScrollToGroup(const Blob& firstRow);

    BoundControl& control_;
    InterfacePtr<GroupRowStore> store_;
    std::shared_ptr<ControlCursor> source_;
    bool unavailable_ = false;
};

}  // namespace vtl
