/*
 * Generates the demo's data without any randomness: a field's value is computed from the order's
 * serial number, so two runs show the same rows. `OrderValue` is the centre of it; the flat table,
 * the table sorted by status and the three-level hierarchy all take their values from it. The
 * column order of the flat table and the field numbering are one agreement and change together.
 * The dot pictures are drawn separately and share nothing with the orders.
 */
#include "made_up_data.h"

#include <algorithm>
#include <numeric>

#include "framework/win32/gdi.h"
#include "support/container/script.h"

namespace vtl::demo {
namespace {

constexpr Fruit AllFruits[] = {{"Apple", "Poland", 190},   {"Apricot", "Turkey", 420}, {"Banana", "Ecuador", 140},
                               {"Blueberry", "Peru", 980}, {"Cherry", "Chile", 760},   {"Fig", "Greece", 690},
                               {"Grape", "Italy", 340},    {"Lemon", "Spain", 210},    {"Mango", "India", 450},
                               {"Orange", "Morocco", 170}, {"Peach", "France", 360},   {"Pear", "Belgium", 230},
                               {"Plum", "Serbia", 280}};

// The name and the city are picked by one index, so a customer is always in the same city.
constexpr struct {
    const char* name;
    const char* city;
} Customers[] = {{"Alder & Finch", "Bristol"}, {"Brightwater Cafe", "Dublin"},  {"Corner Pantry", "Leeds"},
                 {"De Groene Kar", "Utrecht"}, {"Eastgate Grocers", "Chester"}, {"Fjord Kitchen", "Bergen"},
                 {"Harbour Market", "Cork"},   {"La Bonne Table", "Lyon"},      {"Marktkorb", "Bremen"},
                 {"Old Mill Bakery", "York"},  {"Sol y Fruta", "Valencia"}};

// Repeats act as weights: out of seven entries, four are shipped, two open and one late.
constexpr const char* Statuses[] = {"Shipped", "Shipped", "Open", "Shipped", "Late", "Open", "Shipped"};

// The values double as column indexes of the order table, from 0 to 7, and as the purpose that
// keeps the fields of one order from varying together.
enum OrderField { Number, Customer, City, Product, Kilos, Total, Placed, Status };

/// The same number for the same order and purpose, every time.
unsigned Scatter(int order, OrderField purpose) { return (order * 2654435761u + purpose * 40503u) * 2246822519u >> 16; }

// Compared as text when sorting, so the repeated entries of the array count as equal.
std::string_view StatusOf(int order) { return Statuses[Scatter(order, Status) % std::size(Statuses)]; }

Variant OrderValue(int order, int field) {
    constexpr int FirstNumber = 10'000;
    constexpr DATE FirstDay = 45'292;
    constexpr int OrdersPerDay = 6;
    constexpr int CurrencyUnitsPerCent = 100;
    const auto& customer = Customers[Scatter(order, Customer) % std::size(Customers)];
    const Fruit& fruit = AllFruits[Scatter(order, Product) % std::size(AllFruits)];
    // The remainder runs from 0 to 59, so the kilos are multiples of 5 from 5 to 300.
    const int kilos = 5 + 5 * (Scatter(order, Kilos) % 60);
    switch (field) {
        case Number: return FirstNumber + order;
        case Customer: return customer.name;
        case City: return customer.city;
        case Product: return fruit.name;
        case Kilos: return kilos;
        // `CY` counts ten-thousandths of a unit, so a cent is 100 of them: 10 kilos at 760 cents
        // give 760,000, which is 76.00. Widening the kilos first makes the whole product 64 bits
        // wide.
        case Total: return CY{.int64 = LONGLONG{kilos} * fruit.centsPerKilo * CurrencyUnitsPerCent};
        case Placed: {
            // The division drops the remainder, so six orders share a day: orders 12 to 17 all
            // fall two days after the first.
            Variant day(FirstDay + order / OrdersPerDay);
            // `DATE` is a plain `double` to the compiler, so the variant cannot know that it holds
            // a day until its type is set here. The stored number stays the same.
            day.vt = VT_DATE;
            return day;
        }
        // Covers `Status`, and any number outside the enumeration as well.
        default: return StatusOf(order);
    }
}

std::shared_ptr<test::MemoryTable> MakeOrderTable() {
    // The columns stand in the order of `OrderField`, because values are asked for by column
    // index. A column added or moved here needs the same change in the enumeration.
    return std::make_shared<test::MemoryTable>(std::vector<test::TableColumn>{{L"Order", DBTYPE_I4, sizeof(LONG)},
                                                                              {L"Customer", DBTYPE_WSTR, 20},
                                                                              {L"City", DBTYPE_WSTR, 12},
                                                                              {L"Product", DBTYPE_WSTR, 12},
                                                                              {L"Kilos", DBTYPE_I4, sizeof(LONG)},
                                                                              {L"Total", DBTYPE_CY, sizeof(CY)},
                                                                              {L"Placed", DBTYPE_DATE, sizeof(DATE)},
                                                                              {L"Status", DBTYPE_WSTR, 12}});
}

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const Fruit> Fruits() { return AllFruits; }

std::shared_ptr<test::MemoryTable> MakeOrders(int count) {
    const auto table = MakeOrderTable();
    // Hands over the function itself instead of finished rows; the table passes it an order and a
    // field index.
    table->AddComputed(count, OrderValue);
    return table;
}

std::shared_ptr<test::MemoryTable> MakeOrdersByStatus(int count) {
    // A grouped view merges equal neighbours and sorts nothing, so the rows come in the grouped column's order.
    std::vector<int> orders(count);
    // The serial numbers go in ascending, and the stable sort keeps them so within a status. The
    // groups come out alphabetically: Late, Open, Shipped.
    std::iota(orders.begin(), orders.end(), 1);
    std::ranges::stable_sort(orders, {}, StatusOf);
    const auto table = MakeOrderTable();
    for (const int order : orders) {
        test::MemoryTable::Values values;
        for (int field = Number; field <= Status; ++field) values.push_back(OrderValue(order, field));
        table->Add(std::move(values));
    }
    return table;
}

InterfacePtr<test::MemoryRowset> MakeCustomerHierarchy() {
    const auto rowset = [](std::vector<test::TableColumn> columns) {
        return MakeCom<test::MemoryRowset>(std::make_shared<test::MemoryTable>(std::move(columns)));
    };
    const auto customers = rowset({{L"Customer", DBTYPE_WSTR, 18}, test::ChapterColumn(L"Orders")});
    const auto orders =
        rowset({{L"Order", DBTYPE_WSTR, 8}, {L"Status", DBTYPE_WSTR, 8}, test::ChapterColumn(L"Lines")});
    const auto lines = rowset({{L"Product", DBTYPE_WSTR, 10}, {L"Kilos", DBTYPE_I2, sizeof(short)}});
    // Only the customers are returned, so the orders and lines are reached through these links.
    customers->SetChild(orders);
    orders->SetChild(lines);

    int serial = 0;
    for (const auto& [name, city] : Customers) {
        const int customer = customers->Table().Add({name});
        // A customer gets two orders or three, depending on whether its row number is even or odd.
        for (int ordersLeft = 2 + customer % 2; ordersLeft > 0; --ordersLeft) {
            // An order takes the serial of its first line. With three lines from serial 0 it is
            // number 10000, and the next is 10003, so numbers have gaps but never repeat. The last
            // argument is the parent's row number, which places the order in that customer's
            // chapter.
            const int order = orders->Table().Add({OrderValue(serial, Number), OrderValue(serial, Status)}, customer);
            for (int linesLeft = 3 - order % 2; linesLeft > 0; --linesLeft, ++serial) {
                lines->Table().Add({OrderValue(serial, Product), OrderValue(serial, Kilos)}, order);
            }
        }
    }
    return customers;
}

Variant MakeDot(COLORREF colour) {
    constexpr int Size = 13;
    const BITMAPINFO format{
        {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = Size, .biHeight = Size, .biPlanes = 1, .biBitCount = 24}};
    // The pointer to the pixels is not asked for, since GDI does all the drawing.
    GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, nullptr, nullptr, 0));
    {
        const OwnedDC dc(CreateCompatibleDC(nullptr));
        const GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
        // Declared last, so these go first at the end of the block: the bitmap and the brush leave
        // the device context before the brush and the context are destroyed, and the bitmap is
        // free for the picture.
        const SelectedObject selected[] = {
            {dc.Get(), bitmap.Get()}, {dc.Get(), brush.Get()}, {dc.Get(), GetStockObject(NULL_PEN)}};
        // A new section starts out black, so the ground has to be painted white. The null pen
        // keeps an outline from the dot.
        PatBlt(dc.Get(), 0, 0, Size, Size, WHITENESS);
        Ellipse(dc.Get(), 2, 2, Size - 1, Size - 1);
    }
    PICTDESC description{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_BITMAP};
    // The picture is created as the owner of the bitmap (the TRUE below), so the handle is
    // detached here; otherwise it would be deleted twice.
    description.bmp = {bitmap.Detach(), nullptr};
    InterfacePtr<IDispatch> picture;
    test::Require(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.PutVoid()),
                  "making a picture");
    return picture.Get();
}

}  // namespace vtl::demo
