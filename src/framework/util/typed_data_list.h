#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/util/ptr_array.h"

namespace vtl {

/// A list of counted byte blocks, each with a kind that the reader of the list knows. It owns the items and their
/// bytes; a slot may stay empty.
class TypedDataList {
public:
    struct Item {
        std::uint32_t kind = 0;
        std::vector<std::uint8_t> data;
    };

    [[nodiscard]] int Count() const { return items_.Count(); }
    void Add(std::uint32_t kind, std::span<const std::uint8_t> data);
    /// Past the end, the slots that are skipped stay empty. A negative index is refused.
    bool SetAt(int index, std::uint32_t kind, std::span<const std::uint8_t> data);

    /// The item's bytes, its kind and its length; null with a kind and a length of 0 for an index outside the list or
    /// an empty slot. The bytes of an item of length 0 are not null.
    const std::uint8_t* GetAt(int index, std::uint32_t& kind, std::uint32_t& length) const;
    /// Frees every item and its bytes, and the slots.
    void DeleteAll() { items_.FreeAll(); }

private:
    OwningPtrArray<Item> items_;
};

}  // namespace vtl
