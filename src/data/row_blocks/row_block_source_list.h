#pragma once

#include <vector>

#include "data/row_blocks/row_block_interfaces.h"
#include "framework/util/blob.h"

namespace vtl {

class RowBlockProvider;

/// Those of a control's row-block providers that have sinks. They keep the control alive, so the list is empty by the
/// time that it ends.
class RowBlockSourceList {
public:
    /// Uncounted; a provider is listed once, however often it is added.
    void Add(RowBlockProvider& provider);
    void Remove(RowBlockProvider& provider) { std::erase(providers_, &provider); }

    // A sink may do anything to the control.

    void NotifyReset() const { Notify(RowsChange::Reset, {}); }
    void NotifyRefresh() const { Notify(RowsChange::Refresh, {}); }
    void NotifyRowChanged(const Blob& bookmark) const { Notify(RowsChange::RowChanged, bookmark); }
    void NotifyRowInserted(const Blob& bookmark) const { Notify(RowsChange::RowInserted, bookmark); }
    void NotifyRowDeleted(const Blob& bookmark) const { Notify(RowsChange::RowDeleted, bookmark); }

private:
    void Notify(RowsChange change, const Blob& bookmark) const;

    std::vector<RowBlockProvider*> providers_;
};

}  // namespace vtl
