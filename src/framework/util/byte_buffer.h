#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vtl {

/// A growable run of bytes. Pointers into it last until it next grows; exhaustion raises std::bad_alloc.
class ByteBuffer {
public:
    [[nodiscard]] std::uint8_t* Data() { return bytes_.data(); }
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return bytes_; }
    [[nodiscard]] std::size_t Used() const { return bytes_.size(); }

    /// Adds `count` zero bytes at the end, in amortised constant time, and answers the first.
    std::uint8_t* Extend(std::size_t count) { return Insert(Used(), count); }
    /// Opens a gap of `count` zero bytes and answers the first. An offset past the end extends.
    std::uint8_t* Insert(std::size_t offset, std::size_t count);
    /// Removes as much of the range as lies inside the buffer.
    void Delete(std::size_t offset, std::size_t count);
    /// Makes room for `needed` bytes in all.
    void Grow(std::size_t needed);

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vtl
