#include "made_up_data.h"
#include "page.h"
#include "resources/enumerations.h"

namespace vtl::demo {
namespace {

constexpr int OrderCount = 200;
/// The value of `DataView` that the type library has no name for.
constexpr int OutlineView = 1;

test::HostedControl& AddList(Page& page, const char* title, const RECT& position) {
    page.AddLabel(title, {position.left, position.top - 18, position.right, position.top - 2});
    return page.AddControl(ListProgId, position);
}

test::HostedControl& AddView(Page& page, const char* title, DataViewConstants dataView, const RECT& position,
                             std::shared_ptr<test::MemoryTable> orders = MakeOrders(OrderCount)) {
    test::HostedControl& list = AddList(page, title, position);
    Bind(list, std::move(orders));
    ApplyTheme(list);
    list.Put("DataView", dataView);
    return list;
}

void AddOutline(Page& page, const RECT& position) {
    test::HostedControl& list = AddList(page, "Outline", position);
    // The view decides whether the chapters are read, so it comes before the source.
    list.Put("DataView", OutlineView);
    Bind(list, MakeCustomerHierarchy());
    ApplyTheme(list);
}

}  // namespace

void FillViewsPage(Page& page) {
    AddView(page, "Grouped", vnlGroupView, {12, 62, 444, 268}, MakeOrdersByStatus(OrderCount))
        .Call("GroupColumns.Add", {0, "Status"});
    AddOutline(page, {456, 62, 888, 268});
    AddView(page, "Cards", vnlCardView, {12, 294, 444, 500});
    AddView(page, "Transposed", vnlTransposedView, {456, 294, 888, 500});
}

}  // namespace vtl::demo
