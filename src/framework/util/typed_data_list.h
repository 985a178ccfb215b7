#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vtl {

/// Several values for one cell, each a run of bytes with a kind, as the grid's owner hands them over.
class TypedDataList {
public:
    struct Item {
        std::uint32_t kind = 0;
        std::span<const std::uint8_t> data;
    };

    /// Copies the bytes.
    void Append(std::uint32_t kind, std::span<const std::uint8_t> data) {
        items_.push_back({kind, {data.begin(), data.end()}});
    }

    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

    /// Kind 0 and no data for an index outside the list.
    [[nodiscard]] Item GetAt(int index) const {
        if (index < 0 || index >= Count()) return {};
        return {items_[index].kind, items_[index].data};
    }

    void DeleteAll() { items_.clear(); }

private:
    struct StoredItem {
        std::uint32_t kind;
        std::vector<std::uint8_t> data;
    };

    std::vector<StoredItem> items_;
};

}  // namespace vtl
