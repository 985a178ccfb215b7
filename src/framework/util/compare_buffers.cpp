#include "framework/util/compare_buffers.h"

#include <algorithm>
#include <cstring>

namespace vtl {
namespace {

template <class CompareBytes>
int CompareWith(CompareBytes compare, const void* a, int lengthA, const void* b, int lengthB) {
    const int common = std::min(lengthA, lengthB);
    if (const int order = common > 0 ? compare(a, b, common) : 0) return order;
    return (lengthA > lengthB) - (lengthA < lengthB);
}

}  // namespace

int CompareBuffers(const void* a, int lengthA, const void* b, int lengthB) {
    return CompareWith(std::memcmp, a, lengthA, b, lengthB);
}

int CompareBuffersNoCase(const void* a, int lengthA, const void* b, int lengthB) {
    return CompareWith(_memicmp, a, lengthA, b, lengthB);
}

void SwapBytes(void* a, void* b, std::size_t size) {
    auto* first = static_cast<std::byte*>(a);
    std::swap_ranges(first, first + size, static_cast<std::byte*>(b));
}

// Defined here, not in the class, so that there are functions to export.
BufferComparator::BufferComparator() = default;
BufferComparator::BufferComparator(const BufferComparator&) = default;
BufferComparator& BufferComparator::operator=(const BufferComparator&) = default;

int BufferComparator::compareBuffers(const void* a, int lengthA, const void* b, int lengthB) {
    return CompareBuffers(a, lengthA, b, lengthB);
}

}  // namespace vtl
