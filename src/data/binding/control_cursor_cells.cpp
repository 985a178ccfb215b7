// The values of unbound columns, and the reading of single cells past the fetch window.

#include "data/binding/control_cursor.h"
#include "data/cursor/chunk_buffer.h"
#include "framework/win32/guard.h"
#include "resources/events.h"

namespace vtl {
namespace {

/// Stands for the grid column of a field that is read by its name.
constexpr int NoGridColumn = -1;

// Handlers count columns from 0, so grid column 3 reaches them as 2, and a field read by name,
// whose column is -1, as -2. The value goes in by address, and what the handler leaves there is
// the result.
void FireColumnFetch(CursorHost& host, const Blob& bookmark, int gridColumn, Variant& value) {
    Variant row = host.BookmarkToVariant(bookmark);
    event::UnboundColumnFetch.Fire(host, &row, static_cast<short>(gridColumn - 1), &value);
}

}  // namespace

/// Runs `fire` inside the event's guard. E_FAIL when a handler has tried to change the data.
template <class Fire>
HRESULT ControlCursor::FireColumnFetches(CursorHost& host, Fire fire) {
    // Filled in by the callback, because the record's flags are still needed after the guarded
    // call. A failure returns before the pointer is used.
    GuardRecord* fetching = nullptr;
    {
        const DataEventScope dataEvent(host);
        VTL_RETURN_IF_FAILED(guards_.Guarded(event::UnboundColumnFetch.dispid, [&](GuardRecord& guard) {
            fetching = &guard;
            // Makes `OnOkToDo` set `reported` at the first change it refuses, so that one message
            // is shown and later tries in the same fetch are refused without one.
            guard.reportOnce = true;
            fire(guard);
            return S_OK;
        }));
    }
    GuardRecord& guard = *fetching;
    // An outer fetch under the same record is still running. Its flags must stay as they are,
    // since that fetch does the cleanup when it ends.
    if (guards_.IsOnStack(guard)) return guard.reported ? E_FAIL : S_OK;
    // A handler that changes the data each time would bring the box and the refresh back without end: once told,
    // it is refused quietly until a fetch passes without a try.
    if (guard.retrying) guard.retrying = std::exchange(guard.triedAgain, false);
    if (!guard.reported) return S_OK;
    host.PostGuardCleanup(guard.eventId);
    return E_FAIL;
}

// Makes the guard ready for another fetch, and answers false when no refusal was recorded. With
// `retrying` set, a further try by the handler only marks `triedAgain` and brings no message.
bool ControlCursor::ResetGuard(DISPID event, bool retrying) {
    GuardRecord* const guard = guards_.Find(event);
    if (!guard || !guard->reported) return false;
    guard->reported = guard->reportOnce = false;
    guard->retrying = retrying;
    guard->triedAgain = false;
    return true;
}

// Each chunk is tagged with its grid column first, because the buffer works with field indexes
// while the event needs the column.
HRESULT ControlCursor::FetchUnboundColumn(ChunkBuffer& buffer) {
    const auto host = host_.Lock();
    if (!host || !host->CanDeliverEvents()) return S_OK;
    for (int column = 1; column <= host->ColumnCount(); ++column) {
        if (const int field = host->FieldIndexOfColumn(column); field != NoColumn) buffer.TagChunk(column, field);
    }
    return FireColumnFetches(*host, [&](const GuardRecord& guard) {
        // `reported` is read again before each cell, since `OnOkToDo` sets it while a handler
        // runs. After a refused change the remaining cells are not asked for.
        while (const auto cell = guard.reported ? std::nullopt : buffer.Next()) {
            FireColumnFetch(*host, cell->bookmark, cell->tag, cell->value);
        }
    });
}

HRESULT ControlCursor::ReadCell(const ColumnInfo& field, const Blob& bookmark, int gridColumn, Variant& out) {
    return field.IsUnbound() ? ReadUnboundCell(bookmark, gridColumn, out)
                             : GetValueDirect(field.ordinal, bookmark, out);
}

// Inside a data event nothing is fired and `out` keeps what it held, with S_OK. Callers must
// therefore give it a starting value, as `GetCellValue` does with Null.
HRESULT ControlCursor::ReadUnboundCell(const Blob& bookmark, int gridColumn, Variant& out) {
    const auto host = host_.Lock();
    if (!host || host->InDataEvent()) return S_OK;
    Blob row = bookmark;
    // The handler needs a bookmark that names the row itself, so the one that means "current" is
    // first resolved to the actual position.
    if (bookmark.IsCurrentBookmark()) VTL_RETURN_IF_FAILED(GetPosition(row, 0));
    return FireColumnFetches(*host, [&](const GuardRecord&) { FireColumnFetch(*host, row, gridColumn, out); });
}

// S_OK does not prove that a value was found: without a host or a field for the column, `out`
// stays Null.
HRESULT ControlCursor::GetCellValue(int gridColumn, const Blob& bookmark, Variant& out) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    out = Variant::Null();
    const ColumnInfo* field = host ? FieldAt(host->FieldIndexOfColumn(gridColumn)) : nullptr;
    return field ? ReadCell(*field, bookmark, gridColumn, out) : S_OK;
}

HRESULT ControlCursor::GetCellValueDefault(const RcString& name, const Blob& bookmark, Variant& out) {
    const auto alive = KeepAlive();
    out = Variant::Null();
    const ColumnInfo* field = FindColumnByName(name);
    return field ? ReadCell(*field, bookmark, NoGridColumn, out) : S_OK;
}

// Reads the new value first, as that may run a handler, and only then looks at the window and
// moves in it.
HRESULT ControlCursor::RefetchInWindow(int field, const Blob& bookmark, int gridColumn) {
    const ColumnInfo* info = FieldAt(field);
    if (!info) return S_OK;
    Variant value;
    VTL_RETURN_IF_FAILED(ReadCell(*info, bookmark, gridColumn, value));

    // A handler may have emptied the window, which then fetches the new value by itself.
    Blob former;
    if (FAILED(Window().CurrentBookmark(former)) || !Window().FindBookmark(bookmark)) return S_OK;
    VTL_RETURN_IF_FAILED(MoveTo(bookmark, 0));
    const HRESULT result = SetCellValue(field, DBSTATUS_S_OK, &value);
    // The cursor goes back to its former row even when the write failed. The caller gets the
    // result of the write, not of this move.
    MoveTo(former, 0);
    return result;
}

HRESULT ControlCursor::RefetchColumn(int gridColumn) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    if (!host || !Window().HasCurrentRow()) return S_OK;
    const int field = host->FieldIndexOfColumn(gridColumn);
    if (!IsColumnFetched(field)) return S_OK;
    Blob bookmark;
    // The bookmark is asked for by index in each round, so the loop ends by itself if a handler
    // has emptied or shortened the window.
    for (int index = 0; GetWindowBookmark(bookmark, index); ++index) {
        VTL_RETURN_IF_FAILED(RefetchInWindow(field, bookmark, gridColumn));
    }
    return S_OK;
}

HRESULT ControlCursor::RefetchCell(const Blob& bookmark, int gridColumn) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    if (!host || !Window().HasCurrentRow() || !Window().FindBookmark(bookmark)) return S_OK;
    return RefetchInWindow(host->FieldIndexOfColumn(gridColumn), bookmark, gridColumn);
}

// The value goes to the first grid column bound to that ordinal. Ordinal 0, which OLE DB keeps for
// the bookmark, is ignored with S_OK, while an ordinal that no column shows gives E_FAIL.
HRESULT ControlCursor::OnColumnValue(DBORDINAL ordinal, const Variant& value) {
    const auto host = host_.Lock();
    if (!host || ordinal == 0 || !GetColumnInfo()) return S_OK;
    for (int column = 1; column <= host->ColumnCount(); ++column) {
        const ColumnInfo* field = host->FieldOfColumn(column);
        if (field && !field->IsUnbound() && field->ordinal == ordinal) return host->SetCellValue(column, value);
    }
    return E_FAIL;
}

}  // namespace vtl
