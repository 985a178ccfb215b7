#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "framework/win32/ole_db.h"

namespace vtl {

/// The accessors of one rowset. The methods answer as those of IAccessor do.
class AccessorTable {
public:
    using Bindings = std::vector<DBBINDING>;

    /// `columnCount` includes the bookmark column; `statuses` may be null.
    HRESULT Create(DBACCESSORFLAGS flags, std::span<const DBBINDING> bindings, size_t columnCount, HACCESSOR& accessor,
                   DBBINDSTATUS* statuses);
    HRESULT AddRef(HACCESSOR accessor, DBREFCOUNT* references);
    HRESULT Release(HACCESSOR accessor, DBREFCOUNT* references);
    HRESULT GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count, DBBINDING** bindings) const;

    /// Null for an unknown handle. The bindings outlast the accessor's release.
    std::shared_ptr<const Bindings> Find(HACCESSOR accessor) const;
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        DBACCESSORFLAGS flags;
        std::shared_ptr<const Bindings> bindings;
        DBREFCOUNT references;
    };

    std::unordered_map<HACCESSOR, Entry> entries_;
    HACCESSOR last_ = DB_NULL_HACCESSOR;
};

}  // namespace vtl
