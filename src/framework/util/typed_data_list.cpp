#include "framework/util/typed_data_list.h"

#include <memory>

namespace vtl {

void TypedDataList::Add(std::uint32_t kind, std::span<const std::uint8_t> data) {
    items_.Append(std::make_unique<Item>(Item{kind, {data.begin(), data.end()}}));
}

bool TypedDataList::SetAt(int index, std::uint32_t kind, std::span<const std::uint8_t> data) {
    return items_.SetAtGrow(index, std::make_unique<Item>(Item{kind, {data.begin(), data.end()}}));
}

const std::uint8_t* TypedDataList::GetAt(int index, std::uint32_t& kind, std::uint32_t& length) const {
    static constexpr std::uint8_t NoBytes = 0;
    const Item* const item = items_[index];
    kind = item ? item->kind : 0;
    length = item ? static_cast<std::uint32_t>(item->data.size()) : 0;
    if (!item) return nullptr;
    return item->data.empty() ? &NoBytes : item->data.data();
}

}  // namespace vtl
