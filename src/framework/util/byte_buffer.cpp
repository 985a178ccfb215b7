#include "framework/util/byte_buffer.h"

#include <algorithm>
#include <new>

namespace vtl {

std::uint8_t* ByteBuffer::Insert(std::size_t offset, std::size_t count) {
    if (count > bytes_.max_size() - Used()) throw std::bad_alloc{};
    offset = std::min(offset, Used());
    bytes_.insert(bytes_.begin() + offset, count, 0);
    return Data() + offset;
}

void ByteBuffer::Delete(std::size_t offset, std::size_t count) {
    if (offset >= Used()) return;
    const auto first = bytes_.begin() + offset;
    bytes_.erase(first, first + std::min(count, Used() - offset));
}

void ByteBuffer::Grow(std::size_t needed) {
    if (needed > bytes_.max_size()) throw std::bad_alloc{};
    bytes_.reserve(needed);
}

}  // namespace vtl
