/*
 * Switches a bound list to card and transposed view, moves through it with the arrow keys, and
 * checks on return to the normal view that the columns kept their count, width and colour.
 */
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

TEST_CASE("record views: records run across, and the table comes back as it was") {
    for (const DataViewConstants view : {vnlCardView, vnlTransposedView}) {
        CAPTURE(view);
        ListFixture list;
        list.Bind(50);
        list.Put("Columns(1).Width", 900);
        list.Put("Columns(1).Style.BackColor", 0x00FF00);
        const Value width = list.Get("Columns(1).Width");
        list.Put("DataView", view);
        list.Focus();
        list.Settle();

        list.Click(list.Cell(0, 0));
        // Right goes to the next record, from 1 to 2, while Down goes to the next column of the
        // same record.
        list.Press(VK_RIGHT);
        CHECK(list.Get("Columns(0).Text") == "2");
        list.Press(VK_DOWN);
        CHECK(list.Get("Col") == 1);
        CHECK(list.Get("Columns(0).Text") == "2");
        // A list's current row is its own: the data source stays on the row where it was.
        CHECK(list.source->Member()->CurrentId() == 1);

        list.Put("DataView", vnlNormalView);
        CHECK(list.Get("Columns.Count") == 4);
        CHECK(list.Get("Columns(1).Width") == width);
        CHECK(list.Get("Columns(1).Style.BackColor") == 0x00FF00);
    }
}

}  // namespace
}  // namespace vtl::test
