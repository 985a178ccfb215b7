#include "framework/util/bit_vector.h"

#include <algorithm>

namespace vtl {

void BitVector::ClearAll() { bits_.assign(bits_.size(), false); }

void BitVector::SetRange(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to && i < bits_.size(); ++i) bits_[i] = true;
}

bool BitVector::NotEqual(const BitVector& other) const {
    return bits_.size() == other.bits_.size() && bits_ != other.bits_;
}

std::size_t BitVector::Span(std::string_view text, bool set) const {
    return std::ranges::find_if(text, [&](unsigned char character) { return Test(character) != set; }) - text.begin();
}

}  // namespace vtl
