#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vtl {

/// Builds stored bytes field by field; the counterpart of `ByteReader`. Name each field's width: `Write<uint16_t>(n)`.
class ByteWriter {
public:
    template <class Value>
    requires std::is_trivially_copyable_v<Value>
    void Write(const std::type_identity_t<Value>& value) {
        WriteBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    /// Fills in a field that was written before its value was known.
    template <class Value>
    void Patch(size_t position, const std::type_identity_t<Value>& value) {
        std::memcpy(std::span(bytes_).subspan(position, sizeof value).data(), &value, sizeof value);
    }

    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteZeros(size_t count) { bytes_.resize(bytes_.size() + count); }
    /// A field of fixed size: the text, cut to leave room for a NUL, and then zeros.
    void WriteText(std::string_view text, size_t fieldSize);

    size_t Size() const { return bytes_.size(); }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    [[nodiscard]] std::vector<std::uint8_t> Take() { return std::exchange(bytes_, {}); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vtl
