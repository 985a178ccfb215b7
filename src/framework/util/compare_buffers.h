#pragma once

#include <cstddef>

namespace vtl {

/// Orders two buffers by their bytes; when one begins with the other, the shorter comes first (-1 or 1).
[[nodiscard]] int CompareBuffers(const void* a, int lengthA, const void* b, int lengthB);
[[nodiscard]] int CompareBuffersNoCase(const void* a, int lengthA, const void* b, int lengthB);

/// Exchanges the contents of two blocks of `size` bytes.
void SwapBytes(void* a, void* b, std::size_t size);

/// `CompareBuffers` as an exported class. Its callers expect exactly one virtual slot, so the destructor has none.
class BufferComparator {
public:
    BufferComparator();
    BufferComparator(const BufferComparator&);
    BufferComparator& operator=(const BufferComparator&);

    virtual int compareBuffers(const void* a, int lengthA, const void* b, int lengthB);
};

}  // namespace vtl
