#include "framework/util/byte_reader.h"

#include <doctest.h>

#include "framework/util/byte_writer.h"

namespace vtl {

TEST_CASE("written fields are read back, and a long text is cut to its field") {
    ByteWriter writer;
    writer.Write<std::uint32_t>(0);
    writer.Write<std::int16_t>(-2);
    writer.WriteText("abcdef", 4);
    writer.Patch<std::uint32_t>(0, writer.Size());

    ByteReader reader(writer.Bytes());
    CHECK(reader.Read<std::uint32_t>() == 10);
    CHECK(reader.Read<std::int16_t>() == -2);
    CHECK(reader.ReadText(4) == "abc");
    CHECK(reader.Remaining() == 0);
    CHECK_FALSE(reader.Failed());
}

TEST_CASE("a reader that ran past its end stays failed") {
    const std::uint8_t bytes[] = {1, 2, 3};
    ByteReader reader(bytes);
    CHECK_FALSE(reader.Holds(SIZE_MAX / 2 + 1, 2));

    SUBCASE("by a value") { CHECK(reader.Read<std::uint32_t>() == 0); }
    SUBCASE("by a block") { CHECK(reader.ReadBlock(SIZE_MAX).Failed()); }
    SUBCASE("by seeking") { reader.Seek(4); }

    reader.Seek(0);
    CHECK(reader.Read<std::uint8_t>() == 0);
    CHECK(reader.Failed());
}

}  // namespace vtl
