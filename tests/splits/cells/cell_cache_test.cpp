#include "splits/cells/cell_cache.h"

#include <doctest.h>

#include <string_view>

#include "grid/api/style_record.h"

namespace vtl::test {

TEST_CASE("a cell cache's entries follow their rows, and a style outlasts its value until the next store") {
    CellCache cache;
    cache.Store(5, CellText::FromText("x"));
    CHECK(cache.Count() == 6);
    CHECK(cache.GetValueAt(4).IsEmpty());
    CHECK(cache.GetAt(5) == nullptr);

    StyleAttributes style;
    style.forePicture = CellText("ab", 2, CellKind::Picture);
    cache.SetStyleAt(5, 8, style);
    cache.RemoveRange(0, 3);
    cache.InsertAt(0, {});
    CHECK(std::string_view(cache.GetValueAt(3).GetText()) == "x");

    cache.Invalidate(3);
    CHECK(cache.GetValueAt(3).IsEmpty());
    REQUIRE(cache.GetAt(3));
    CHECK(cache.GetAt(3)->answer == 8);
    CHECK(cache.GetAt(3)->style->forePicture.IsEmpty());
    cache.Store(3, CellText::FromText("y"));
    CHECK(cache.GetAt(3) == nullptr);

    cache.RemoveRange(2, 99);
    cache.Store(-1, {});
    CHECK(cache.Count() == 2);
}

}  // namespace vtl::test
