// How a control's cursor fills the row cache of another reader.

#include <algorithm>
#include <functional>

#include "data/binding/control_cursor.h"
#include "data/row_blocks/row_cache.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr int MostRowsPerFetch = 10;

bool IsEnd(const Blob& position) { return position.IsFirstBookmark() || position.IsLastBookmark(); }

HRESULT CheckStart(const Blob& position) {
    if (position.IsEmpty()) return E_FAIL;
    return position.Length() > STD_BOOKMARKLENGTH || IsEnd(position) ? S_OK : DB_E_BADSTARTPOSITION;
}

/// A row whose fields cannot be read keeps its place with null values, so that the rows after it keep their
/// indexes; without a bookmark, as a hole that a delete left in a keyset, it is no row the reader can name.
void ReadRow(const RowCache& cache, HROW handle, RowCache::Row& row,
             const std::function<HRESULT(HROW, Blob&)>& readBookmark) {
    RowImage image(cache.accessor);
    // The status of each value says which of them could not be read.
    const HRESULT read = image.Read(*cache.rowset, handle);
    const bool readable = SUCCEEDED(read) || read == DB_E_ERRORSOCCURRED;
    for (const RowCache::Column& column : cache.columns) {
        const bool delivered =
            readable && column.slot &&
            (image.Status(*column.slot) == DBSTATUS_S_OK || image.Status(*column.slot) == DBSTATUS_S_TRUNCATED);
        row.values.push_back(delivered ? image.TakeValue(*column.slot) : Variant::Null());
    }
    if (!cache.bookmarkSlot) return;
    if (readable) row.bookmark = image.Bookmark(*cache.bookmarkSlot).value_or(Blob());
    if (row.bookmark.IsEmpty()) row.unreadable = readBookmark(handle, row.bookmark);
    if (SUCCEEDED(row.unreadable) && row.bookmark.IsEmpty()) row.unreadable = E_FAIL;
}

bool IsInteger(VARTYPE type) {
    constexpr VARTYPE Integers[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT};
    return std::ranges::find(Integers, type) != std::end(Integers);
}

/// A reader is told the column's type, and gets that type or nothing (VT_EMPTY) when the value does not convert. Some
/// conversions between integers wrap around instead of failing, which a comparison with the original shows; they
/// count as failed.
Variant ConvertToWanted(const Variant& value, VARTYPE type) {
    Variant converted = value;
    if (type == VT_VARIANT || value.IsNull()) return converted;
    if (FAILED(converted.ChangeType(type))) return Variant();
    if (!IsInteger(value.vt) || !IsInteger(type)) return converted;
    Variant original = value;
    Variant result = converted;
    const bool kept = SUCCEEDED(original.ChangeType(VT_R8)) && SUCCEEDED(result.ChangeType(VT_R8)) &&
                      original.dblVal == result.dblVal;
    return kept ? converted : Variant();
}

}  // namespace

HRESULT ControlCursor::FetchCacheRows(RowCache& cache, int offset) {
    const auto alive = KeepAlive();
    if (!IsOpen()) return E_FAIL;
    VTL_RETURN_IF_FAILED(CheckStart(cache.position));
    // Before the first row and after the last are places of their own, which a seek by nothing keeps; only a row
    // that has gone is a bad start.
    if (offset == 0 && IsEnd(cache.position)) return S_OK;

    // The bookmarks that the reader is handed afterwards keep the type of the one it gave.
    const VARTYPE type = cache.position.Type();
    const HRESULT moved = OffsetBookmark(cache.position, offset);
    VTL_RETURN_IF_FAILED(moved);
    cache.rows.clear();
    if (moved != S_OK) {
        if (offset == 0) return DB_E_BADSTARTPOSITION;
        cache.position = offset < 0 ? BookmarkFirst : BookmarkLast;
    }
    cache.position.SetType(type);
    return S_OK;
}

HRESULT ControlCursor::BindCacheColumns(RowCache& cache) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    const ColumnList* fields = host && IsOpen() ? GetColumnInfo() : nullptr;
    if (!fields) return E_FAIL;

    RowLayout layout;
    if (fields->hasBookmark) cache.bookmarkSlot = layout.AddBookmark(fields->bookmarkSize);
    for (int index = 0; index < cache.columnCount; ++index) {
        RowCache::Column& column = cache.columns.emplace_back();
        const ColumnInfo* field = FieldAt(host->FieldIndexOfColumn(cache.firstColumn + index + 1));
        if (!field) continue;
        column.wantedType = field->type;
        if (!field->IsUnbound()) column.slot = layout.AddValue(field->ordinal, DBTYPE_VARIANT);
    }
    cache.rowset.Assign(Rowset());
    return cache.rowset && SUCCEEDED(cache.accessor.Create(*cache.rowset, std::move(layout))) ? S_OK : E_FAIL;
}

HRESULT ControlCursor::EnsureRowCached(RowCache& cache, int row) {
    if (row < 0 || row >= cache.blockRows) return E_FAIL;
    if (cache.Holds(row)) return S_OK;
    const auto alive = KeepAlive();
    cache.rows.clear();
    // A handler may have bound the control to other rows since the accessor was made.
    if (!cache.accessor.Handle() || cache.rowset.Get() != Rowset()) return E_FAIL;
    VTL_RETURN_IF_FAILED(CheckStart(cache.position));

    RowBatch batch = GetRowsFrom(cache.position, row + 1, std::min(cache.blockRows, MostRowsPerFetch));
    VTL_RETURN_IF_FAILED(batch.result);
    // Some providers end the rows without DB_S_ENDOFROWSET, by bringing none; only one that holds rows back over a
    // limit has not reached the end, and asking again would bring nothing either.
    if (batch.rows.empty()) return batch.limited ? E_FAIL : DB_S_ENDOFROWSET;

    std::vector<RowCache::Row> rows;
    const auto readBookmark = [this](HROW handle, Blob& bookmark) { return GetRowBookmark(handle, bookmark); };
    for (const HeldRow& held : batch.rows) ReadRow(cache, held.Get(), rows.emplace_back(), readBookmark);
    batch.rows.clear();
    cache.firstRow = row;
    cache.rows = std::move(rows);
    return FetchUnboundCacheValues(cache);
}

HRESULT ControlCursor::FetchUnboundCacheValues(RowCache& cache) {
    for (RowCache::Row& row : cache.rows) {
        // The owner's values are found by bookmark.
        if (FAILED(row.unreadable)) continue;
        for (int index = 0; index < cache.columnCount; ++index) {
            if (!cache.columns[index].IsUnbound()) continue;
            VTL_RETURN_IF_FAILED(ReadUnboundCell(row.bookmark, cache.firstColumn + index + 1, row.values[index]));
        }
    }
    return S_OK;
}

HRESULT ControlCursor::GetCacheBookmark(RowCache& cache, int row, Variant& out) {
    out.Clear();
    if (const HRESULT cached = EnsureRowCached(cache, row); cached != S_OK) return cached;
    // A row without a bookmark, as a hole that a delete left in a keyset, gives VT_EMPTY as one without a bookmark
    // column does.
    if (cache.bookmarkSlot && SUCCEEDED(cache.At(row).unreadable)) {
        cache.At(row).bookmark.ToVariant(&out, cache.position.Type());
    }
    return S_OK;
}

HRESULT ControlCursor::GetCacheCellValue(RowCache& cache, int row, int column, Variant& out) {
    out.Clear();
    if (column < cache.firstColumn || column - cache.firstColumn >= std::ssize(cache.columns)) return E_FAIL;
    if (const HRESULT cached = EnsureRowCached(cache, row); cached != S_OK) return cached;

    const int index = column - cache.firstColumn;
    const VARTYPE wanted = cache.columns[index].wantedType;
    if (wanted != VT_EMPTY) out = ConvertToWanted(cache.At(row).values[index], wanted);
    return S_OK;
}

}  // namespace vtl
