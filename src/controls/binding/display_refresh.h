#pragma once

#include "framework/util/blob.h"
#include "grid/api/owner_records.h"

namespace vtl {

class BoundControl;
class DataCursor;

/// Keeps the grid's virtual range of rows in step with the cursor.
///
/// The cursor cannot say cheaply which row of how many it is on. So the grid is told of more rows than there can be,
/// with the cursor's row in the middle, and its rows are renumbered and cut off as it runs into the ends of the data.
class DisplayRefresh {
public:
    explicit DisplayRefresh(BoundControl& control) : control_(control) {}

    // The virtual range (display_refresh.cpp). Inside a data event these wait for the end of the fetch.

    /// Neither end of the data is known any more.
    void SetRefreshPending();
    /// Shows the rows again from the shared current row, unless that is being done. Waits for a thaw of the events.
    void RefreshIfIdle();
    /// The same for rows that have changed, which cannot rely on a refresh that is under way.
    void RefreshAfterRebind();
    /// Shows the rows again from that one, which becomes current.
    void InvalidateData(const Blob& bookmark);
    /// Makes the first row current.
    void ProcessPendingRefresh();
    void ShowLastRow();
    /// Makes up for what could not be done while the events were frozen.
    void OnThaw();

    // The grid's requests for rows (refresh_requests.cpp)

    /// True when it has changed the request.
    bool AdjustRefreshRequest(RowWindow& request);
    /// Changes whenever the range is laid out anew, which outdates any request that is waiting for its answer.
    unsigned Generation() const { return generation_; }
    /// Of the request's top row; empty when it has none. The cursor stays where it is.
    Blob GetDisplayRowBookmark(RowWindow request);

    // Following changes of the rows (row_sync.cpp)

    /// Has `SyncVisibleRows` run soon.
    void RequestRowSync();
    /// Repaints the rows in view that are not what they were.
    void SyncVisibleRows();
    /// Shows the rows again around the shared current row, since their order may have changed.
    void SyncSharedRowPosition();
    /// Lets the cursor's window hold all the rows in view.
    void ResizeFetchWindow(bool deferred);
    /// Gives a cursor the window size that has been reached.
    void SizeFetchWindow(DataCursor& cursor) const;

    /// The display rows of the first and of the last record are not known yet.
    bool refreshFromTop = false;
    bool refreshFromBottom = false;
    /// `refreshFromTop` is to be set again once the thumb has moved the rows.
    bool atEndPending = false;

private:
    class RequestAdjuster;
    static constexpr int LeastVirtualRowCount = 500'000;
    static constexpr int MostVirtualRowCount = 1'000'000'000;
    static constexpr int LeastWindowBlocks = 3;

    static int VirtualRowCount(DataCursor& cursor);
    void CenterOnCursor(DataCursor& cursor);
    void ResetRows(int rowCount, int currentRow);

    BoundControl& control_;
    unsigned generation_ = 0;
    int windowBlocks_ = LeastWindowBlocks;
    bool refreshing_ = false;
    bool refreshDue_ = false;  ///< One was asked for while the events were frozen.
    bool rowSyncRequested_ = false;
};

}  // namespace vtl
