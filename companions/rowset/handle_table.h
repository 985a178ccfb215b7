#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "companions/rowset/row_source.h"

namespace vtl {

/// The rows that consumers hold. A row has one handle as long as anyone holds it, and no handle is used twice.
class HandleTable {
public:
    /// Cleared, every fetch of a row gives it a handle of its own, as with providers without literal identity.
    bool sharesHandles = true;

    /// Adds a reference to the row's handle. The values replace those that were read before.
    HROW Acquire(SourceRow row);
    /// Each answers the references that are left; nothing for an unknown handle.
    std::optional<DBREFCOUNT> AddRef(HROW handle);
    std::optional<DBREFCOUNT> Release(HROW handle);

    /// Null for an unknown handle. The row outlasts the handle's release.
    std::shared_ptr<const SourceRow> Find(HROW handle) const;
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const SourceRow> row;
        DBREFCOUNT references = 0;
    };

    std::unordered_map<HROW, Entry> entries_;
    std::unordered_map<Blob, HROW> handles_;
    HROW last_ = DB_NULL_HROW;
};

}  // namespace vtl
