#include "framework/util/blob_set.h"

#include <algorithm>

#include "framework/win32/scope_exit.h"

namespace vtl {

BlobSet::BlobSet(const BlobSet& other) {
    for (const Blob& blob : other) AddUnique(blob);
}

int BlobSet::Find(const Blob& blob) const {
    const auto member = serials_.find(blob);
    if (member == serials_.end()) return -1;
    const auto position = std::ranges::lower_bound(order_, member->second, {}, &Serials::value_type::second);
    return static_cast<int>(position - order_.begin());
}

bool BlobSet::AddUnique(const Blob& blob) {
    const auto [member, added] = serials_.try_emplace(blob, IsEmpty() ? 0 : order_.back()->second + 1);
    if (!added) return false;
    ScopeExit undo{[this, unordered = member] { serials_.erase(unordered); }};
    order_.push_back(&*member);
    undo.Dismiss();
    return true;
}

bool BlobSet::RemoveAt(std::size_t index) {
    if (index >= Count()) return false;
    serials_.erase(serials_.find((*this)[index]));
    order_.erase(order_.begin() + index);
    return true;
}

bool BlobSet::Remove(const Blob& blob) {
    const int index = Find(blob);
    return index >= 0 && RemoveAt(index);
}

}  // namespace vtl
