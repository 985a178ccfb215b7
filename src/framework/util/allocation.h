#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vtl {

using HeapBlock = std::unique_ptr<std::uint8_t[]>;

/// A block of at least one byte, with undefined contents. Never null: exhaustion raises std::bad_alloc, which the
/// exception boundary reports as E_OUTOFMEMORY.
[[nodiscard]] inline HeapBlock AllocOrRaise(std::size_t size) {
    return std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(size, 1));
}

}  // namespace vtl
