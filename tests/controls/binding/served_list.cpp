#include "served_list.h"

namespace vtl::test {
namespace {

std::string CellOf(int row, long column) { return (column == 0 ? "Row " : "C") + std::to_string(row); }

Variant BookmarkOf(int row) { return row == 0 ? Variant::Null() : Variant("#" + std::to_string(row)); }

}  // namespace

ServedList::ServedList(DataModeConstants mode, int rowCount) : rows(rowCount) {
    RegisterCompanions();
    Put("Columns(0).DataField", "Name");
    Put("Columns(1).DataField", "Code");
    Call("HoldFields");
    ServeEvents();
    Put("ApproxCount", rows);
    Put("DataMode", mode);
    if (mode == vnlBound) ServeTable();
    if (mode == vnlUnboundSt) ServeArray();
    for (int row = 1; mode == vnlAddItem && row <= rows; ++row)
        Call("AddItem", {CellOf(row, 0) + ";" + CellOf(row, 1)});
    Settle();
}

void ServedList::ServeTable() {
    const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Name"}, {L"Code"}});
    table->AddComputed(rows, [](int id, int column) { return Variant(CellOf(id, column)); });
    Bind(table);
}

void ServedList::ServeArray() {
    InterfacePtr<IDispatch> created;
    Require(CoCreateInstance(ArrayClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, created.PutVoid()), "array");
    const auto array = created.As<TabulonArray>();
    Require(ReDimArray(*array, 1, rows, 0, 1), "ReDim");
    for (int row = 1; row <= rows; ++row) {
        for (const long column : {0, 1})
            Require(PutElement(*array, row, column, Variant(CellOf(row, column))), "Value");
    }
    Put("Array", created.Get());
    Call("ReBind");
}

int ServedList::RowAt(const Value& start, long offset) const {
    const long from = !start.IsNull() ? std::stol(start.Text().substr(1)) : offset < 0 ? rows + 1 : 0;
    return from + offset >= 1 && from + offset <= rows ? from + offset : 0;
}

void ServedList::FillBuffer(const Value& object, int first, int step) const {
    const ScriptObject buffer(ObjectOf(object));
    const long wanted = buffer.Get("RowCount").Int();
    const long columns = buffer.Get("ColumnCount").Int();
    for (int index = 0, row = first; index < wanted && row >= 1 && row <= rows; ++index, row += step) {
        buffer.Put("Bookmark(" + std::to_string(index) + ")", BookmarkOf(row));
        for (long column = 0; column < columns; ++column) {
            const std::string cell = "(" + std::to_string(index) + ", " + std::to_string(column) + ")";
            buffer.Put("Value" + cell, CellOf(row, buffer.Get("ColumnIndex" + cell).Int()));
        }
    }
}

void ServedList::ServeEvents() {
    events.On("UnboundGetRelativeBookmark", [this](const EventCall& call) {
        const int row = RowAt(call[0], call[1].Int());
        call.Set("NewLocation", BookmarkOf(row));
        call.Set("ApproximatePosition", std::max(row - 1, 0));
    });
    events.On("UnboundReadData", [this](const EventCall& call) {
        const int step = call[2].Bool() ? -1 : 1;
        FillBuffer(call[0], RowAt(call[1], step), step);
    });
    events.On("UnboundReadDataEx", [this](const EventCall& call) {
        const int row = RowAt(call[1], call[2].Int());
        FillBuffer(call[0], row, 1);
        call.Set("ApproximatePosition", std::max(row - 1, 0));
    });
    events.On("ClassicRead",
              [this](const EventCall& call) { call.Set("Value", CellOf(RowAt(call[0], 0), call[1].Int())); });
}

}  // namespace vtl::test
