#include "made_up_data.h"
#include "page.h"
#include "resources/enumerations.h"

namespace vtl::demo {
namespace {

constexpr int OrderCount = 200;

test::HostedControl& AddView(Page& page, const char* title, DataViewConstants dataView, const RECT& position) {
    page.AddLabel(title, {position.left, position.top - 18, position.right, position.top - 2});
    test::HostedControl& list = page.AddControl(ListProgId, position);
    Bind(list, MakeOrders(OrderCount));
    ApplyTheme(list);
    list.Put("DataView", dataView);
    return list;
}

}  // namespace

void FillViewsPage(Page& page) {
    AddView(page, "Grouped", vnlGroupView, {12, 62, 444, 268}).Call("GroupColumns.Add", {0, "Status"});
    AddView(page, "Cards", vnlCardView, {12, 294, 444, 500});
    AddView(page, "Transposed", vnlTransposedView, {456, 294, 888, 500});
}

}  // namespace vtl::demo
