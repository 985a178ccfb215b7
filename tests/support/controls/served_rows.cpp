/*
 * Plays the data source for a control in an unbound mode, answering its events with generated
 * rows. The handlers turn a bookmark and an offset into a row number with `RowAt`, then set the
 * event's arguments or let `FillBuffer` write to the buffer object. Row 0 means that there is no
 * such row. The row count is asked for anew at every event, so a test may change it in between.
 */
#include "support/controls/served_rows.h"

namespace vtl::test {
namespace {

Variant BookmarkOf(int row) { return row == 0 ? Variant::Null() : Variant("#" + std::to_string(row)); }

/// The number of the row `offset` rows from a bookmark; 0 when there is none.
int RowAt(int rows, const Value& start, long offset) {
    // A Null start lies before the first row for a forward step and after the last for a backward
    // one. With 10 rows, Null and 1 give row 1, Null and -1 give row 10, and "#3" and -5 give 0.
    const long from = !start.IsNull() ? std::stol(start.Text().substr(1)) : offset < 0 ? rows + 1 : 0;
    return from + offset >= 1 && from + offset <= rows ? from + offset : 0;
}

void FillBuffer(int rows, const Value& object, int first, int step) {
    const ScriptObject buffer(ObjectOf(object));
    const long wanted = buffer.Get("RowCount").Int();
    const long columns = buffer.Get("ColumnCount").Int();
    // Stops at the buffer's size or at either end of the rows; a `first` of 0 writes nothing.
    for (int index = 0, row = first; index < wanted && row >= 1 && row <= rows; ++index, row += step) {
        buffer.Put("Bookmark(" + std::to_string(index) + ")", BookmarkOf(row));
        for (long column = 0; column < columns; ++column) {
            const std::string cell = "(" + std::to_string(index) + ", " + std::to_string(column) + ")";
            // The buffer says which column each of its cells stands for, as its own numbering need
            // not be the control's.
            buffer.Put("Value" + cell, ServedCell(row, buffer.Get("ColumnIndex" + cell).Int()));
        }
    }
}

}  // namespace

std::string ServedCell(int row, long column) { return (column == 0 ? "Row " : "C") + std::to_string(row); }

void ServeRowsByEvents(EventRecorder& events, std::function<int()> rows) {
    events.On("UnboundGetRelativeBookmark", [rows](const EventCall& call) {
        const int row = RowAt(rows(), call[0], call[1].Int());
        call.Set("NewLocation", BookmarkOf(row));
        call.Set("ApproximatePosition", std::max(row - 1, 0));
    });
    events.On("UnboundReadData", [rows](const EventCall& call) {
        // Reading starts beside the bookmark, not on it: backwards from "#5" come rows 4, 3, 2.
        const int step = call[2].Bool() ? -1 : 1;
        FillBuffer(rows(), call[0], RowAt(rows(), call[1], step), step);
    });
    events.On("UnboundReadDataEx", [rows](const EventCall& call) {
        const int row = RowAt(rows(), call[1], call[2].Int());
        // The offset sets just the starting row; from there the rows run forward.
        FillBuffer(rows(), call[0], row, 1);
        call.Set("ApproximatePosition", std::max(row - 1, 0));
    });
    events.On("ClassicRead", [rows](const EventCall& call) {
        call.Set("Value", ServedCell(RowAt(rows(), call[0], 0), call[1].Int()));
    });
}

}  // namespace vtl::test
