#include "data/unbound/event_cursors.h"

#include <algorithm>
#include <optional>

#include "data/unbound/row_buffer_data.h"
#include "resources/events.h"

// A handler may change any argument that it gets by reference, so the functions here take the bookmarks by value.

namespace vtl {
namespace {

/// How many rows a walk reads at a time.
constexpr int WalkStride = 10;

RowBufferData& DataOf(RowBuffer& buffer) { return Query<RowBufferAccess>(&buffer)->Data(); }

struct RelativeRow {
    Variant bookmark;  ///< VT_NULL when there is no such row, VT_EMPTY when nobody has answered.
    long position = 0;
};

RelativeRow GetRelativeBookmark(CursorHost& host, Variant start, long offset) {
    RelativeRow row;
    event::UnboundGetRelativeBookmark.Fire(host, &start, offset, &row.bookmark, &row.position);
    return row;
}

/// Reads the rows after `start`, or those before it, and leaves them in display order.
void FireUnboundReadData(CursorHost& host, RowBuffer& buffer, Variant start, bool readPrior) {
    event::UnboundReadData.Fire(host, &buffer, &start, readPrior);
    RowBufferData& rows = DataOf(buffer);
    rows.CutAtUnfilledRow();
    if (readPrior) rows.ReverseRows();
}

/// The bookmark of the row that many rows on, or back; nothing when the data ends first.
std::optional<Variant> Stride(CursorHost& host, const Variant& start, int distance, bool backwards) {
    const auto buffer = host.CreateRowBuffer(distance, {});
    FireUnboundReadData(host, *buffer, start, backwards);
    const RowBufferData& rows = DataOf(*buffer);
    if (rows.RowCount() < distance) return std::nullopt;
    return rows.GetBookmarkRef(backwards ? 0 : distance - 1);
}

/// The row before the one at `offset`: VT_NULL when that is the first, and nothing when there is no such row.
std::optional<Variant> WalkToRowBefore(CursorHost& host, const Variant& start, long offset) {
    std::optional<Variant> location = start;
    for (auto remaining = std::abs(std::int64_t{offset}); remaining > 0 && location; remaining -= WalkStride) {
        location = Stride(host, *location, static_cast<int>(std::min<std::int64_t>(remaining, WalkStride)), offset < 0);
    }
    if (!location || location->IsNull()) return std::nullopt;
    return Stride(host, *location, 1, true).value_or(Variant::Null());
}

void ReadCells(CursorHost& host, RowBufferData& rows, int row) {
    for (int column = 0; column < rows.ColumnCount(); ++column) {
        Variant bookmark = rows.GetBookmarkRef(row);
        Variant value;
        event::ClassicRead.Fire(host, &bookmark, rows.GetColumnIndex(column), &value);
        rows.PutValue(row, column, value);
    }
}

}  // namespace

HRESULT EventCursor::SeekRelative(RowBuffer* buffer, void* reserved, VARIANT* start, LONG offset,
                                  LONG* approximatePosition) {
    if (!Query<RowBufferAccess>(buffer) || !reserved || !start) return E_INVALIDARG;
    return WithHost([&](CursorHost& host) {
        if (host.InDataEvent()) return E_FAIL;
        const DataEventScope dataEvent(host);
        const long position = FillBuffer(host, *buffer, Variant(*start), offset);
        DataOf(*buffer).CutAtUnfilledRow();
        if (approximatePosition) *approximatePosition = position;
        return S_OK;
    });
}

long UnboundPlainCursor::FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) {
    const RelativeRow target = GetRelativeBookmark(host, start, offset);
    if (target.bookmark.IsNull()) return target.position;
    // The event reads the rows that follow a bookmark, so it needs that of the row before.
    const std::optional<Variant> before = target.bookmark.IsEmpty()
                                              ? WalkToRowBefore(host, start, offset)
                                              : GetRelativeBookmark(host, start, offset - 1).bookmark;
    if (before) FireUnboundReadData(host, buffer, before->IsEmpty() ? Variant::Null() : *before, false);
    return target.position;
}

long UnboundExCursor::FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) {
    Variant location = start;
    long position = 0;
    event::UnboundReadDataEx.Fire(host, &buffer, &location, offset, &position);
    return position;
}

long ApplicationCursor::FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) {
    RowBufferData& rows = DataOf(buffer);
    const RelativeRow first = GetRelativeBookmark(host, start, offset);
    Variant current = first.bookmark;
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (row > 0) current = GetRelativeBookmark(host, current, 1).bookmark;
        if (FAILED(rows.PutBookmark(row, current))) break;
        ReadCells(host, rows, row);
    }
    return first.position;
}

}  // namespace vtl
