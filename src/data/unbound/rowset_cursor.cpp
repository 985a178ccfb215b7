/*
 * Presents a control's open rowset to the companion and supplies the values of the grid's unbound
 * columns by firing an event. Init comes first: it stores the upstream rowset and only then
 * attaches, so the companion meets a cursor that can already hand that rowset out. Questions that
 * need the control go through WithHost and fail once it has gone.
 */
#include "data/unbound/rowset_cursor.h"

#include "data/cursor/data_cursor.h"
#include "data/oledb/source_connection.h"
#include "resources/events.h"

namespace vtl {
namespace {

constexpr ULONG WrapsRowset = 1;

// The companion counts columns from 0 and the host from 1: in a grid of 3, column 2 looks up 3,
// and column 3 gives null.
const ColumnInfo* FieldOf(CursorHost& host, ULONG column) {
    return std::cmp_less(column, host.ColumnCount()) ? host.FieldOfColumn(static_cast<int>(column) + 1) : nullptr;
}

}  // namespace

HRESULT RowsetCursor::Init(const DataCursor& cursor) {
    const auto source = Query<DataSource>(cursor.GetDataSource());
    if (!source) return E_FAIL;
    VTL_RETURN_IF_FAILED(GetDataMember(*source, cursor.GetSourceName(), __uuidof(IRowset), upstream_.PutVoid()));
    Attach();
    return S_OK;
}

RcString RowsetCursor::NameColumn(CursorHost& host, int column) {
    const RcString caption = host.ColumnCaption(column);
    if (caption.IsEmpty()) return GenerateName(host, column);
    // Not stored as the data field, which would make an unbound column a bound one at the next binding.
    return caption;
}

HRESULT RowsetCursor::GetColumnField(ULONG column, ULONG* ordinal) {
    if (!ordinal) return E_INVALIDARG;
    *ordinal = 0;
    return WithHost([&](CursorHost& host) {
        const ColumnInfo* field = FieldOf(host, column);
        if (!field) return E_FAIL;
        *ordinal = static_cast<ULONG>(field->ordinal);
        return S_OK;
    });
}

HRESULT RowsetCursor::GetUpstreamInterface(REFIID iid, void** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return upstream_ ? upstream_->QueryInterface(iid, out) : E_NOINTERFACE;
}

HRESULT RowsetCursor::FetchColumnValue(VARIANT* bookmark, ULONG column, VARIANT* value) {
    if (!bookmark || !value) return E_INVALIDARG;
    *value = Variant::Null().Detach();
    return WithHost([&](CursorHost& host) {
        // A fetch that arrives while a data event is running is refused, with the value already
        // set to Null.
        if (!FieldOf(host, column) || host.InDataEvent()) return E_FAIL;
        const DataEventScope dataEvent(host);
        // Handlers get the column counted from 0.
        event::UnboundColumnFetch.Fire(host, bookmark, static_cast<short>(column), value);
        return S_OK;
    });
}

HRESULT RowsetCursor::GetFlags(ULONG* flags) {
    if (!flags) return E_INVALIDARG;
    *flags = WrapsRowset;
    return S_OK;
}

}  // namespace vtl
