#pragma once

#include "framework/util/blob.h"
#include "grid/api/owner_records.h"

namespace vtl {

class BoundControl;

/// Keeps the grid's virtual range of rows in step with the cursor.
class DisplayRefresh {
public:
    explicit DisplayRefresh(BoundControl& control) : control_(control) {}

    void SetRefreshPending();
    void RefreshIfIdle();
    void InvalidateData(const Blob& bookmark);
    /// True when it has changed the request.
    bool AdjustRefreshRequest(RowWindow& request);
    /// Of the request's top row; empty when it has none. The cursor stays where it is.
    Blob GetDisplayRowBookmark(RowWindow request);

    void SyncVisibleRows();
    void SyncSharedRowPosition();
    void ResizeFetchWindow(bool deferred);

    /// The display rows of the first and of the last record are not known yet.
    bool refreshFromTop = false;
    bool refreshFromBottom = false;
    /// `refreshFromTop` is to be set again once the thumb has moved the rows.
    bool atEndPending = false;

private:
    BoundControl& control_;
};

}  // namespace vtl
