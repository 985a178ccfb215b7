#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace vtl {

/// Reads bytes that came from outside, and cannot run past their end.
///
/// A read that does not fit gives zeros or nothing and marks the reader as failed, and so does every later one.
/// A parser can therefore read a whole record and ask `Failed` once.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <class Value>
    requires std::is_trivially_copyable_v<Value> Value Read() {
        Value value{};
        if (const auto bytes = ReadBytes(sizeof value); !bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    std::span<const std::uint8_t> ReadBytes(size_t count);
    /// A field of fixed size that holds a text up to its first NUL, if it has one.
    std::string ReadText(size_t fieldSize);
    /// A reader over the next bytes alone.
    ByteReader ReadBlock(size_t count);
    void Skip(size_t count) { ReadBytes(count); }
    void Seek(size_t position);

    /// Whether so many records can still follow. Ask before trusting a count with a loop or an allocation.
    [[nodiscard]] bool Holds(size_t count, size_t recordSize) const;
    size_t Position() const { return position_; }
    size_t Remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
    [[nodiscard]] bool Failed() const { return failed_; }
    /// For a parser that finds the bytes wrong in a way of its own.
    void Fail() { failed_ = true; }

private:
    std::span<const std::uint8_t> bytes_;
    size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace vtl
