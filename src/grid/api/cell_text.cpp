#include "grid/api/cell_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/util/compare_buffers.h"

namespace vtl {

struct CellText::Block {
    CellKind kind = CellKind::None;
    std::string bytes;  // A string, so that a NUL follows the data whatever it holds.
    std::vector<CellText> items;
};

namespace {

int CompareBytes(const std::string& a, const std::string& b, bool ignoreCase) {
    const auto compare = ignoreCase ? CompareBuffersNoCase : CompareBuffers;
    return compare(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
}

}  // namespace

CellText::CellText(const void* bytes, std::size_t length, CellKind kind) {
    if (!bytes || kind == CellKind::List) return;
    auto block = std::make_shared<Block>();
    block->kind = kind;
    block->bytes.assign(static_cast<const char*>(bytes), length);
    block_ = std::move(block);
}

CellText CellText::FromText(std::string_view text) {
    auto block = std::make_shared<Block>();
    block->kind = CellKind::Text;
    block->bytes.reserve(text.size() + 1);
    block->bytes.append(text).push_back('\0');
    CellText value;
    value.block_ = std::move(block);
    return value;
}

const CellText& CellText::Empty() {
    static const CellText empty;
    return empty;
}

void CellText::Append(const CellText& other) {
    auto list = std::make_shared<Block>();
    list->kind = CellKind::List;
    for (int index = 0; index < ItemCount(); ++index) list->items.push_back(GetItem(index));
    for (int index = 0; index < other.ItemCount(); ++index) list->items.push_back(other.GetItem(index));
    block_ = std::move(list);
}

CellKind CellText::Kind() const { return block_ ? block_->kind : CellKind::None; }

std::span<const std::uint8_t> CellText::Bytes() const {
    if (!block_) return {};
    return {reinterpret_cast<const std::uint8_t*>(block_->bytes.data()), block_->bytes.size()};
}

const char* CellText::GetText() const {
    const CellText& first = GetItem(0);
    return first.block_ ? first.block_->bytes.c_str() : "";
}

int CellText::ItemCount() const { return IsList() ? static_cast<int>(block_->items.size()) : 1; }

const CellText& CellText::GetItem(int index) const {
    if (index < 0 || index >= ItemCount()) return Empty();
    return IsList() ? block_->items[index] : *this;
}

int CellText::Compare(const CellText& other) const {
    if (SharesBlockWith(other)) return 0;
    if (IsEmpty()) return -1;
    if (other.IsEmpty() || Kind() != other.Kind()) return 1;
    if (!IsList()) return CompareBytes(block_->bytes, other.block_->bytes, IsText());

    for (int index = 0; index < std::max(ItemCount(), other.ItemCount()); ++index) {
        if (const int order = GetItem(index).Compare(other.GetItem(index))) return order;
    }
    return 0;
}

int CellText::CompareDeep(const CellText& other) const {
    if (SharesBlockWith(other)) return 0;
    if (IsEmpty()) return -1;
    if (other.IsEmpty()) return 1;
    if (!IsList()) return Kind() != other.Kind() ? 1 : CompareBytes(block_->bytes, other.block_->bytes, false);

    if (!other.IsList()) return -1;
    const int order = GetItem(0).CompareDeep(other.GetItem(0));
    return order != 0 ? order : GetItem(1).CompareDeep(other.GetItem(1));
}

}  // namespace vtl
