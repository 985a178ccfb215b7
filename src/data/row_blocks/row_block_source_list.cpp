#include "data/row_blocks/row_block_source_list.h"

#include <algorithm>

#include "data/row_blocks/row_block_provider.h"

namespace vtl {

void RowBlockSourceList::Add(RowBlockProvider& provider) {
    if (std::ranges::count(providers_, &provider) == 0) providers_.push_back(&provider);
}

void RowBlockSourceList::Notify(RowsChange change, const Blob& bookmark) const {
    const std::vector<InterfacePtr<RowBlockProvider>> listed(providers_.begin(), providers_.end());
    for (const auto& provider : listed) provider->NotifySinks(change, bookmark);
}

}  // namespace vtl
