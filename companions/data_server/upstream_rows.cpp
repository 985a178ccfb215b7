#include <algorithm>

#include "companions/data_server/cursor_rows.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// Where one column of one row is read to.
template <class Value>
struct Slot {
    DBSTATUS status = DBSTATUS_E_UNAVAILABLE;
    DBLENGTH length = 0;
    Value value{};
};

template <class Value>
HRESULT ReadSlot(IRowset& rowset, HROW row, DBORDINAL ordinal, DBTYPE type, Slot<Value>& slot) {
    const DBBINDING binding{.iOrdinal = ordinal,
                            .obValue = offsetof(Slot<Value>, value),
                            .obLength = offsetof(Slot<Value>, length),
                            .obStatus = offsetof(Slot<Value>, status),
                            .dwPart = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS,
                            .dwMemOwner = DBMEMOWNER_CLIENTOWNED,
                            .cbMaxLen = sizeof(Value),
                            .wType = type};
    const auto accessors = Query<IAccessor>(&rowset);
    if (!accessors) return E_NOINTERFACE;
    HACCESSOR accessor = DB_NULL_HACCESSOR;
    VTL_RETURN_IF_FAILED(accessors->CreateAccessor(DBACCESSOR_ROWDATA, 1, &binding, sizeof slot, &accessor, nullptr));
    const ScopeExit release([&] { accessors->ReleaseAccessor(accessor, nullptr); });
    return rowset.GetData(row, accessor, &slot);
}

HRESULT ReadBookmark(IRowset& rowset, HROW row, Blob& bookmark) {
    Slot<BYTE*> slot;
    VTL_RETURN_IF_FAILED(ReadSlot(rowset, row, 0, DBTYPE_BYTES | DBTYPE_BYREF, slot));
    if (slot.status != DBSTATUS_S_OK) return E_FAIL;
    const TaskMemory<BYTE> bytes(slot.value);
    bookmark.Assign(bytes.Get(), slot.length);
    return S_OK;
}

HRESULT ReadVariant(IRowset& rowset, HROW row, DBORDINAL ordinal, Variant& value) {
    Slot<VARIANT> slot;
    VTL_RETURN_IF_FAILED(ReadSlot(rowset, row, ordinal, DBTYPE_VARIANT, slot));
    value = slot.status == DBSTATUS_S_OK ? Variant::Adopt(slot.value) : Variant::Null();
    return S_OK;
}

/// The bookmarks are the upstream rowset's own. No handle of its is held between calls, and values are read on demand.
class UpstreamRows final : public CursorRows {
public:
    using CursorRows::CursorRows;

    HRESULT ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) override {
        return ReadInBatches(from, count, rows, [&](const RowPlace& place, size_t asked) {
            return VisitRows(place, asked, [&](IRowset& rowset, HROW row) {
                return ReadBookmark(rowset, row, rows.emplace_back().bookmark);
            });
        });
    }

    HRESULT GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value) override {
        value = Variant::Null();
        const auto column = static_cast<ULONG>(ordinal - 1);
        ULONG field = 0;
        if (FAILED(cursor_->GetColumnField(column, &field))) return S_OK;
        if (field == 0) {
            Variant bookmark;
            row.bookmark.ToVariant(&bookmark, Columns().front().type);
            return cursor_->FetchColumnValue(&bookmark, column, &value);
        }
        return VisitRows({DB_NULL_HCHAPTER, row.bookmark, 0}, 1,
                         [&](IRowset& rowset, HROW handle) { return ReadVariant(rowset, handle, field, value); });
    }

    HRESULT GetCount(HCHAPTER, DBCOUNTITEM& count) override {
        InterfacePtr<IRowsetScroll> rowset;
        VTL_RETURN_IF_FAILED(GetUpstream(rowset));
        return rowset->GetApproximatePosition(DB_NULL_HCHAPTER, 0, nullptr, nullptr, &count);
    }

    HRESULT GetPosition(HCHAPTER, const Blob& bookmark, DBCOUNTITEM& position) override {
        InterfacePtr<IRowsetScroll> rowset;
        VTL_RETURN_IF_FAILED(GetUpstream(rowset));
        return rowset->GetApproximatePosition(DB_NULL_HCHAPTER, bookmark.Length(), bookmark.Data(), &position, nullptr);
    }

private:
    template <class Interface>
    HRESULT GetUpstream(InterfacePtr<Interface>& out) const {
        return cursor_->GetUpstreamInterface(__uuidof(Interface), out.PutVoid());
    }

    template <class Visit>
    HRESULT VisitRows(const RowPlace& from, size_t count, Visit visit) const {
        InterfacePtr<IRowsetLocate> rowset;
        VTL_RETURN_IF_FAILED(GetUpstream(rowset));
        std::vector<HROW> handles(count);
        HROW* first = handles.data();
        DBCOUNTITEM obtained = 0;
        const HRESULT result = rowset->GetRowsAt(0, DB_NULL_HCHAPTER, from.start.Length(), from.start.Data(),
                                                 from.offset, static_cast<DBROWCOUNT>(count), &obtained, &first);
        // Older providers call a place off an end an error.
        if (FAILED(result)) return result == DB_E_BADSTARTPOSITION ? S_OK : result;
        handles.resize(std::min<size_t>(obtained, count));
        const ScopeExit release(
            [&] { rowset->ReleaseRows(handles.size(), handles.data(), nullptr, nullptr, nullptr); });
        for (const HROW handle : handles) VTL_RETURN_IF_FAILED(visit(*rowset, handle));
        return S_OK;
    }

    ColumnDescription BookmarkColumn() const override {
        InterfacePtr<IColumnsInfo> upstream;
        DBORDINAL count = 0;
        TaskMemory<DBCOLUMNINFO> columns;
        TaskMemory<OLECHAR> names;
        const bool described = SUCCEEDED(GetUpstream(upstream)) &&
                               SUCCEEDED(upstream->GetColumnInfo(&count, columns.Put(), names.Put())) && count > 0 &&
                               columns[0].iOrdinal == 0;
        return described ? ColumnDescription::Bookmark(columns[0].wType, columns[0].ulColumnSize)
                         : ColumnDescription::Bookmark(DBTYPE_BYTES, UnlimitedColumnSize);
    }
};

}  // namespace

std::shared_ptr<CursorRows> MakeUpstreamRows(UnboundCursorInterface& cursor) {
    return std::make_shared<UpstreamRows>(cursor);
}

}  // namespace vtl
