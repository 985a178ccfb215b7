/*
 * Gives rows counted handles and, while sharesHandles is set, uses the bookmark to find the handle
 * that a row already has. Acquire, AddRef and Release keep the count, and the last release removes
 * both the entry and its bookmark.
 */
#include "companions/rowset/handle_table.h"

namespace vtl {

HROW HandleTable::Acquire(SourceRow row) {
    std::shared_ptr<const SourceRow> kept = std::make_shared<SourceRow>(std::move(row));
    HROW handle = last_ + 1;
    if (sharesHandles) {
        // A bookmark that is already known keeps its handle; the proposed one is then not used,
        // and last_ stays as it is.
        const auto [named, isNew] = handles_.try_emplace(kept->bookmark, handle);
        handle = named->second;
    }
    if (handle > last_) last_ = handle;
    Entry& entry = entries_[handle];
    // The older values leave with `kept` at the return, when the entry is complete again.
    entry.row.swap(kept);
    ++entry.references;
    return handle;
}

std::optional<DBREFCOUNT> HandleTable::AddRef(HROW handle) {
    const auto entry = entries_.find(handle);
    if (entry == entries_.end()) return std::nullopt;
    return ++entry->second.references;
}

std::optional<DBREFCOUNT> HandleTable::Release(HROW handle) {
    const auto entry = entries_.find(handle);
    if (entry == entries_.end()) return std::nullopt;
    if (--entry->second.references > 0) return entry->second.references;
    // The values are freed last: one may be an object whose destructor uses the rowset.
    const auto row = entry->second.row;
    // The bookmark may name another handle if sharesHandles was switched meanwhile.
    if (const auto named = handles_.find(row->bookmark); named != handles_.end() && named->second == handle) {
        handles_.erase(named);
    }
    entries_.erase(entry);
    return 0;
}

std::shared_ptr<const SourceRow> HandleTable::Find(HROW handle) const {
    const auto entry = entries_.find(handle);
    return entry == entries_.end() ? nullptr : entry->second.row;
}

}  // namespace vtl
