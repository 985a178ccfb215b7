#include "data/oledb/oledb_cursor.h"
#include "data/oledb/row_layout.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

/// The accessor for the fields that are fetched, and the way from its slots back to those fields.
struct OleDbCursor::RowReader {
    /// Nothing when the row came without a bookmark.
    std::optional<FetchedRow> Decode(RowImage& image) const {
        std::optional<Blob> bookmark = image.Bookmark(fieldOfSlot.size());
        if (!bookmark) return std::nullopt;
        FetchedRow row{std::move(*bookmark), std::vector<FetchedCell>(fieldCount)};
        for (size_t slot = 0; slot < fieldOfSlot.size(); ++slot) {
            FetchedCell& cell = row.cells[fieldOfSlot[slot]];
            cell.status = image.Status(slot);
            if (image.Type(slot) == TextByReference) {
                cell.text = image.Text(slot);
            } else {
                cell.value = image.TakeValue(slot);
            }
        }
        return row;
    }

    /// A row whose fields cannot be read is kept with its cells unread, so that it is shown as such and the rows
    /// after it can be reached. One that cannot even name its bookmark, as a hole that a delete left in a keyset, is
    /// left out, and counted with the row that follows it.
    FetchedBlock Read(IRowset& rowset, std::vector<HeldRow> handles,
                      const std::function<HRESULT(HROW, Blob&)>& readBookmark) const {
        FetchedBlock block;
        block.rows.reserve(handles.size());
        RowImage image(accessor);
        int holes = 0;
        for (HeldRow& handle : handles) {
            auto row = SUCCEEDED(image.Read(rowset, handle.Get())) ? Decode(image) : std::nullopt;
            if (Blob bookmark; !row && SUCCEEDED(readBookmark(handle.Get(), bookmark))) {
                row = FetchedRow{std::move(bookmark), std::vector<FetchedCell>(fieldCount)};
            }
            if (!row) {
                ++holes;
                continue;
            }
            row->holesBefore = std::exchange(holes, 0);
            block.rows.push_back(std::move(*row));
            block.handles.push_back(std::move(handle));
        }
        block.holesAfter = holes;
        return block;
    }

    RowAccessor accessor;
    std::vector<int> fieldOfSlot;  ///< The bookmark's slot follows these.
    int fieldCount = 0;
    bool hasUnboundColumns = false;
};

HRESULT OleDbCursor::CreateRowAccessor(const ColumnList& list) {
    VTL_RETURN_IF_FAILED(CheckOpen());
    const auto rowset = member_.rowset;
    rowReader_.reset();
    // Some providers make no accessor while a row is held.
    heldRow_.Reset();

    const auto reader = std::make_shared<RowReader>();
    reader->fieldCount = list.Count();
    const DBTYPE textType = bindText_ ? TextByReference : DBTYPE{DBTYPE_BSTR};
    RowLayout layout;
    for (int column = 0; column < list.Count(); ++column) {
        if (!IsColumnFetched(column)) continue;
        const ColumnInfo& field = *list.At(column);
        if (field.unbound) {
            reader->hasUnboundColumns = true;
        } else {
            layout.AddValue(field.ordinal, field.type == VT_BSTR ? textType : DBTYPE{DBTYPE_VARIANT});
            reader->fieldOfSlot.push_back(column);
        }
    }
    layout.AddBookmark(list.bookmarkSize);

    const HRESULT created = reader->accessor.Create(*rowset, std::move(layout));
    if (created != S_OK && std::exchange(bindText_, false)) {
        reader->accessor.Reset();
        return CreateRowAccessor(list);
    }
    if (SUCCEEDED(created)) rowReader_ = reader;
    return created;
}

HRESULT OleDbCursor::FetchBlock(int count, FetchedBlock& block) {
    const auto alive = KeepAlive();
    block = {};
    VTL_RETURN_IF_FAILED(CheckOpen());
    const auto rowset = member_.rowset;
    const auto reader = rowReader_;
    // A handler of the fetch's events that reads a row would fire them again, without end.
    if (!reader || fetching_) return E_FAIL;
    const ScopedValue fetching(fetching_, true);

    RowBatch batch = GetBlockRows(count);
    if (batch.rows.empty()) return batch.result;
    FetchedBlock fetched = reader->Read(*rowset, std::move(batch.rows),
                                        [this](HROW row, Blob& bookmark) { return GetRowBookmark(row, bookmark); });
    if (reader->hasUnboundColumns && reader == rowReader_) VTL_RETURN_IF_FAILED(FillUnboundColumns(fetched));
    // Rows that were read for fields or a rowset that a handler has replaced meanwhile are of no use.
    if (reader != rowReader_) return E_FAIL;

    if (count > 1 && !fetched.rows.empty()) {
        position_ = fetched.rows.back().bookmark;
        pendingOffset_ = 0;
        heldRow_ = fetched.handles.back();
    }
    block = std::move(fetched);
    return batch.result;
}

RowBatch OleDbCursor::GetBlockRows(int count) {
    if (!heldRow_) {
        if (const HRESULT located = LocateRow(BookmarkCurrent, 0); located != S_OK) return {located};
        if (!heldRow_) return {position_.Length() == STD_BOOKMARKLENGTH ? DB_S_ENDOFROWSET : E_FAIL};
    }
    HeldRow first = heldRow_;
    RowBatch batch = count > 1 ? GetRowsAt(Blob(position_), 1, count - 1) : RowBatch{};
    if (FAILED(batch.result)) return batch;
    batch.rows.insert(batch.rows.begin(), std::move(first));
    std::erase_if(batch.rows, [&](const HeldRow& row) { return IsNewRow(row.Get()); });
    return batch;
}

HRESULT OleDbCursor::GetColumnData(HROW row, DBORDINAL ordinal, Variant& out) {
    const auto alive = KeepAlive();
    out = Variant::Null();
    VTL_RETURN_IF_FAILED(CheckOpen());
    const auto rowset = member_.rowset;
    const HeldRow current = row ? HeldRow() : ReadSharedRow().row;
    if (!row && !current) return E_FAIL;

    RowLayout layout;
    const size_t slot = layout.AddValue(ordinal, DBTYPE_VARIANT);
    RowAccessor accessor;
    VTL_RETURN_IF_FAILED(accessor.Create(*rowset, std::move(layout)));
    RowImage image(accessor);
    VTL_RETURN_IF_FAILED(image.Read(*rowset, row ? row : current.Get()));
    Variant value = image.TakeValue(slot);
    if (image.Status(slot) != DBSTATUS_S_OK || value.IsEmpty() || value.IsNull()) return S_OK;
    VTL_RETURN_IF_FAILED(value.ChangeType(VT_BSTR));
    out = std::move(value);
    return S_OK;
}

HRESULT OleDbCursor::GetValueDirect(DBORDINAL ordinal, const Blob& bookmark, Variant& out) {
    if (!IsOpen()) return S_OK;
    if (bookmark.IsEmpty()) return GetColumnData(DB_NULL_HROW, ordinal, out);
    const auto alive = KeepAlive();
    Blob start = bookmark;
    if (bookmark.IsCurrentBookmark()) {
        VTL_RETURN_IF_FAILED(GetSharedBookmark(start));
    } else if (bookmark.Length() == STD_BOOKMARKLENGTH) {
        return S_OK;
    }
    const ReachedRow reached = ReachRow(start, 0);
    return reached.row ? GetColumnData(reached.row.Get(), ordinal, out) : E_FAIL;
}

}  // namespace vtl
