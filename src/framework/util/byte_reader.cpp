#include "framework/util/byte_reader.h"

#include <algorithm>

namespace vtl {

std::span<const std::uint8_t> ByteReader::ReadBytes(size_t count) {
    if (count > Remaining()) Fail();
    if (failed_) return {};
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

std::string ByteReader::ReadText(size_t fieldSize) {
    const auto field = ReadBytes(fieldSize);
    return {field.begin(), std::ranges::find(field, 0)};
}

ByteReader ByteReader::ReadBlock(size_t count) {
    ByteReader block(ReadBytes(count));
    block.failed_ = failed_;
    return block;
}

void ByteReader::Seek(size_t position) {
    if (position > bytes_.size()) Fail();
    if (!failed_) position_ = position;
}

bool ByteReader::Holds(size_t count, size_t recordSize) const {
    return !failed_ && recordSize > 0 && count <= Remaining() / recordSize;
}

}  // namespace vtl
