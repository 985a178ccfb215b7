/*
 * Fills one page of the demo with three controls: a list bound to generated orders, and a combo
 * and a second list that hold fruits as added items. Properties and methods are addressed by text
 * paths, so a misspelt name shows up at run time and not when compiling. Order matters in the
 * setup: the columns have to exist before widths, splits and styles can refer to them. The event
 * handler and the button actions keep references to controls that the page owns.
 */
#include "made_up_data.h"
#include "page.h"
#include "resources/enumerations.h"
#include "support/container/server_library.h"

namespace vtl::demo {
namespace {

using test::HostedControl;
using test::ScriptObject;

// The label on the page spells this number out, so the two change together.
constexpr int OrderCount = 5'000;

void SetWidths(const ScriptObject& control, std::initializer_list<int> pixels) {
    int index = 0;
    // Columns count from 0 here, and widths are given in twips: 50 pixels become 50 * 15 = 750.
    for (const int width : pixels) control.Object("Columns", {index++}).Put("Width", width * TwipsPerPixel);
}

/// The order's number and customer stay in view while the other columns scroll.
void FreezeFirstColumns(const ScriptObject& orders) {
    constexpr int FrozenColumns = 2;
    orders.Call("Splits.Add(0)");
    for (int index = 0; index < orders.Get("Columns.Count").Int(); ++index) {
        // Each column is shown in one split and hidden in the other, so none appears twice: of the
        // eight, 0 and 1 stay in split 0, and 2 to 7 go to split 1.
        orders.Object("Splits(0).Columns", {index}).Put("Visible", index < FrozenColumns);
        orders.Object("Splits(1).Columns", {index}).Put("Visible", index >= FrozenColumns);
    }
    // The mode comes before the size, because it makes the 2 that follows a count of columns.
    orders.Put("Splits(0).SizeMode", vnlNumberOfColumns);
    orders.Put("Splits(0).Size", FrozenColumns);
    orders.Put("Splits(0).ScrollBars", vnlNone);
}

void ShowStatusAsDots(const ScriptObject& status) {
    // These texts have to equal the statuses of the made-up orders; a status without an entry here
    // would get no dot.
    const std::pair<const char*, COLORREF> dots[] = {
        {"Shipped", RGB(46, 160, 67)}, {"Open", RGB(230, 160, 20)}, {"Late", RGB(207, 34, 46)}};
    for (const auto& [value, colour] : dots) {
        const ScriptObject item(test::CreateObject("VantleList70.ValueItem").Get());
        item.Put("Value", value);
        item.Put("DisplayValue", MakeDot(colour));
        status.Call("ValueItems.Add", {item.Dispatch()});
    }
    status.Put("ValueItems.Translate", true);
    status.Put("ValueItems.AnnotatePicture", true);
    status.Put("Style.TransparentForegroundPicture", true);
}

/// A column of the control stands for the current split's, which is the frozen one: the split that shows the kilos
/// gets the condition.
void EmphasiseLargeOrders(const ScriptObject& orders) {
    const ScriptObject large = orders.Object("Styles.Add", {"Large"});
    large.Put("ForeColor", static_cast<long>(RGB(160, 40, 120)));
    large.Put("Font.Bold", true);
    const ScriptObject kilos = orders.Object("Splits(1).Columns(\"Kilos\")");
    // The pattern looks at digits, not at a quantity: 195 fails and 200 matches, but 1000 would
    // fail too. It serves as "200 or more" because the kilos run from 5 to 300.
    kilos.Call("AddRegexCellStyle", {vnlAllCells, large.Dispatch(), "^[2-9][0-9][0-9]"});
}

HostedControl& AddOrders(Page& page, const RECT& position) {
    HostedControl& orders = page.AddControl(ListProgId, position);
    // Binding comes first: nothing here adds a column, so the names used below have to come from
    // the rowset's fields.
    Bind(orders, MakeOrders(OrderCount));
    ApplyTheme(orders);
    orders.Put("Caption", "Orders");
    // With these two, `Text` yields the customer and `BoundText` the order's number, which is how
    // the page's `RowChange` handler reads them.
    orders.Put("ListField", "Customer");
    orders.Put("BoundColumn", "Order");
    orders.Put("MatchEntry", vnlMatchEntryExtended);
    orders.Put("MultiSelect", vnlMultiSelectExtended);
    orders.Put("Columns(\"Placed\").NumberFormat", "yyyy-mm-dd");
    // One width for each of the eight fields, in the order in which the table declares them.
    SetWidths(orders, {50, 120, 70, 70, 50, 75, 75, 80});
    FreezeFirstColumns(orders);
    ShowStatusAsDots(orders.Object("Columns(\"Status\")"));
    EmphasiseLargeOrders(orders);
    return orders;
}

HostedControl& AddFruits(Page& page, const char* progId, const RECT& position) {
    HostedControl& fruits = page.AddControl(progId, position);
    fruits.Put("DataMode", vnlAddItem);
    for (const auto& [index, field] : {std::pair{0, "Fruit"}, {1, "Origin"}}) {
        fruits.Object("Columns", {index}).Put("DataField", field);
        fruits.Object("Columns", {index}).Put("Caption", field);
    }
    ApplyTheme(fruits);
    SetWidths(fruits, {90, 80});
    // The semicolon parts the columns, so an item reads `Apple;Poland`. A semicolon inside a name
    // would push the rest into the wrong column.
    for (const Fruit& fruit : Fruits()) fruits.Call("AddItem", {std::string(fruit.name) + ";" + fruit.origin});
    return fruits;
}

/// Pages that name the list and count themselves, with the headings on each.
void PreparePrinting(const ScriptObject& orders) {
    const ScriptObject printing = orders.Object("PrintInfos(0)");
    printing.Put("PreviewCaption", "Orders - print preview");
    printing.Put("PageHeader", "Orders of the season");
    // A raw string, so that the backslashes reach the control unchanged.
    printing.Put("PageFooter", R"(Page \p of \P)");
    printing.Put("RepeatColumnHeaders", true);
    printing.Put("RepeatListHeader", true);
}

}  // namespace

void FillListsPage(Page& page) {
    page.AddLabel("Bound to 5,000 OLE DB rows. Type a customer's name to find it.", {12, 44, 650, 60});
    HostedControl& orders = AddOrders(page, {12, 62, 650, 470});
    const HWND status = page.AddLabel("", {12, 484, 380, 500});
    // The captured reference stays good, since the page keeps its controls in a `std::list`, and
    // it destroys them before its labels, so `status` outlives the handler.
    orders.events.On("RowChange", [&orders, status](const test::EventCall&) {
        const std::string text = "Order " + orders.Get("BoundText").Text() + " from " + orders.Get("Text").Text();
        SetWindowTextA(status, text.c_str());
    });
    // Set after the handler is connected, so that the resulting row change can fill the label,
    // which starts empty.
    orders.Put("BoundText", "10004");
    PreparePrinting(orders);
    page.AddButton("Print preview", {530, 480, 650, 504}, [&orders] { orders.TryCall("PrintInfos(0).PrintPreview"); });

    page.AddLabel("A combo that completes what is typed", {664, 44, 888, 60});
    HostedControl& combo = AddFruits(page, ComboProgId, {664, 62, 888, 86});
    combo.Put("AutoCompletion", true);
    combo.Put("MaxComboItems", 8);
    combo.Put("Text", "Cherry");

    page.AddLabel("Filled with AddItem", {664, 104, 888, 120});
    HostedControl& fruits = AddFruits(page, ListProgId, {664, 122, 888, 470});
    fruits.Put("MultiSelect", vnlMultiSelectCheckbox);

    // In design mode a right-click opens the list's column menu, and its pages edit it as a form designer would.
    page.AddButton("Design mode", {664, 480, 772, 504}, [&fruits, designing = false]() mutable {
        // The flag lives in the stored action and starts as false, so the first click turns user
        // mode off and the second turns it on again.
        designing = !designing;
        fruits.SetAmbient(DISPID_AMBIENT_USERMODE, !designing);
    });
    page.AddButton("Properties...", {780, 480, 888, 504}, [&fruits] { fruits.DoVerb(OLEIVERB_PROPERTIES); });
}

}  // namespace vtl::demo
