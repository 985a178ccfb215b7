#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

/// A fixed number of bits, clear at first. With 256 of them it is a set of characters.
class BitVector {
public:
    explicit BitVector(std::size_t count) : bits_(count) {}

    /// False beyond the last bit.
    [[nodiscard]] bool Test(std::size_t index) const { return index < bits_.size() && bits_[index]; }
    void ClearAll();
    /// Sets `from` to `to` inclusive, as far as the vector reaches.
    void SetRange(std::size_t from, std::size_t to);

    /// Whether two vectors of one size differ. Vectors of different sizes answer false.
    [[nodiscard]] bool NotEqual(const BitVector& other) const;

    /// The number of leading characters whose bits are set, and clear.
    [[nodiscard]] std::size_t SpanIn(std::string_view text) const { return Span(text, true); }
    [[nodiscard]] std::size_t SpanNotIn(std::string_view text) const { return Span(text, false); }

private:
    [[nodiscard]] std::size_t Span(std::string_view text, bool set) const;

    std::vector<bool> bits_;
};

}  // namespace vtl
