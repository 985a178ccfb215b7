/*
 * Gives a list control the same rows in whichever data mode a test asks for. The constructor names
 * the columns, attaches the event handlers and sets the mode, then binds a table, stores an array
 * or adds items where the mode needs it. It settles the control last, so tests start with rows on
 * view.
 */
#include "served_list.h"

namespace vtl::test {

ServedList::ServedList(DataModeConstants mode, int rowCount) : rows(rowCount) {
    RegisterCompanions();
    Put("Columns(0).DataField", "Name");
    Put("Columns(1).DataField", "Code");
    Call("HoldFields");
    // The handlers read `rows` at each call, so a changed count takes effect at the next read.
    ServeRowsByEvents(events, [this] { return rows; });
    Put("ApproxCount", rows);
    Put("DataMode", mode);
    if (mode == vnlBound) ServeTable();
    if (mode == vnlUnboundSt) ServeArray();
    for (int row = 1; mode == vnlAddItem && row <= rows; ++row)
        Call("AddItem", {ServedCell(row, 0) + ";" + ServedCell(row, 1)});
    Settle();
}

void ServedList::ServeTable() {
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Name"}, {L"Code"}});
    table->AddComputed(rows, [](int id, int column) { return Variant(ServedCell(id, column)); });
    Bind(table);
}

InterfacePtr<IDispatch> MakeArray(LONG firstRow, LONG lastRow, LONG firstColumn, LONG lastColumn) {
    InterfacePtr<IDispatch> created;
    Require(CoCreateInstance(ArrayClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, created.PutVoid()), "array");
    Require(ReDimArray(*created.As<TabulonArray>(), firstRow, lastRow, firstColumn, lastColumn), "ReDim");
    return created;
}

void ServedList::ServeArray() {
    // Array rows start at 1, as ServedCell's do; no rows gives the bounds 1 to 0.
    const auto created = MakeArray(1, rows, 0, 1);
    const auto array = created.As<TabulonArray>();
    for (int row = 1; row <= rows; ++row) {
        for (const long column : {0, 1})
            Require(PutElement(*array, row, column, Variant(ServedCell(row, column))), "Value");
    }
    Put("Array", created.Get());
    Call("ReBind");
}

}  // namespace vtl::test
