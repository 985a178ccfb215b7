/*
 * Checks that clearing a cell with both states set and a value held zeroes the states and drops
 * the value.
 */
#include <doctest.h>

#include "controls/cells/cell_value.h"

namespace vtl::test {
namespace {

TEST_CASE("cells: clearing a pending cell forgets its state and its value") {
    PendingCell cell{0x80000001, 0xFFFF, std::make_unique<CellValue>("typed")};
    // Proves a value was held, so the null check after Clear means something.
    REQUIRE(cell.value->GetString() == "typed");
    cell.Clear();
    CHECK(cell.state == 0);
    CHECK(cell.moreState == 0);
    CHECK_FALSE(cell.value);
    // Clearing again is harmless.
    cell.Clear();
    CHECK_FALSE(cell.value);
}

}  // namespace
}  // namespace vtl::test
