#include "framework/util/byte_writer.h"

namespace vtl {

void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteText(std::string_view text, size_t fieldSize) {
    if (fieldSize == 0) return;
    text = text.substr(0, fieldSize - 1);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    WriteZeros(fieldSize - text.size());
}

}  // namespace vtl
