/*
 * Describes a control's grid to the companion data server: its columns and their names, buffers
 * for rows, an approximate row count and searches. MakeUnboundCursor picks a cursor class by data
 * mode and attaches a companion, which then calls back through the cursor's methods.
 * GetColumnCount drops the set of taken names, and GenerateName gathers it again when
 * GetColumnName meets a column without a name, so a count should come before each round of naming.
 */
#include "data/unbound/unbound_cursor.h"

#include <algorithm>
#include <span>

#include "data/cursor/column_list.h"
#include "data/unbound/event_cursors.h"
#include "framework/win32/com_text.h"
#include "framework/win32/task_memory.h"
#include "resources/events.h"

namespace vtl {
namespace {

RcString NumberedName(int number) { return "Column" + std::to_string(number); }

/// The grid columns, from 0, of a new row buffer.
std::vector<short> ChooseColumns(CursorHost& host, bool all, bool fetched, std::span<const LONG> listed) {
    std::vector<short> chosen;
    const int count = host.ColumnCount();
    // A buffer of every column may be asked for with every column listed.
    std::vector<bool> taken(count);
    // Marks the column as taken along with adding it, so that one which is both fetched and listed
    // gets a single place in the buffer.
    const auto take = [&](int index) {
        taken[index] = true;
        chosen.push_back(static_cast<short>(index));
    };
    for (int index = 0; index < count; ++index) {
        if (all || (fetched && host.IsColumnFetched(index + 1))) take(index);
    }
    // Listed columns follow the fetched ones. With 4 columns, 0 and 2 fetched and a list of 2, 3
    // and 9, the 2 is a duplicate and 9 is out of range; 3 is added if the host has a field index
    // for it, which gives 0, 2, 3.
    for (const LONG index : listed) {
        if (index < 0 || index >= count || taken[index]) continue;
        if (host.FieldIndexOfColumn(index + 1) != NoColumn) take(static_cast<int>(index));
    }
    return chosen;
}

/// The rows are those of an array, which the companion reads by itself.
class StorageCursor final : public UnboundCursor {
public:
    explicit StorageCursor(CursorHost& host) : UnboundCursor(host, UnboundKind::Storage) {}

    STDMETHODIMP GetStorageObject(IUnknown** storage) override {
        if (!storage) return E_INVALIDARG;
        *storage = nullptr;
        return WithHost([&](CursorHost& host) { return host.Storage().CopyTo(storage); });
    }

private:
    // GetColumnCount and GetColumnName both ask this, so the storage's width, not the grid's,
    // decides how many columns are reported and may be named.
    int CountColumns(const CursorHost& host) const override { return host.StorageColumnCount(); }
};

InterfacePtr<UnboundCursor> MakeCursorOfMode(CursorHost& host, DataModeConstants dataMode) {
    switch (dataMode) {
        case vnlUnbound: return MakeCom<UnboundPlainCursor>(host);
        case vnlUnboundEx: return MakeCom<UnboundExCursor>(host);
        case vnlUnboundAp: return MakeCom<ApplicationCursor>(host);
        case vnlUnboundSt:
        case vnlAddItem: return MakeCom<StorageCursor>(host);
        default: return nullptr;
    }
}

}  // namespace

InterfacePtr<CompanionServer> CreateCompanion() {
    InterfacePtr<CompanionServer> companion;
    // The result code is not looked at: a failed creation leaves the pointer null, and that is
    // what Attach tests.
    CoCreateInstance(CompanionClassId, nullptr, CLSCTX_INPROC_SERVER, CompanionClassId, companion.PutVoid());
    return companion;
}

InterfacePtr<UnboundCursor> MakeUnboundCursor(CursorHost& host, DataModeConstants dataMode) {
    const auto cursor = MakeCursorOfMode(host, dataMode);
    // Attach hands the companion a pointer to this object, so it waits until the cursor is fully
    // constructed and a reference to it is held.
    if (cursor) cursor->Attach();
    return cursor;
}

void UnboundCursor::Attach() {
    companion_ = CreateCompanion();
    if (companion_) companion_->Attach(kind_, this);
}

void UnboundCursor::Detach() {
    // The link to the control is cut first, so a call that the companion makes while it is being
    // released finds no host and gets E_FAIL.
    host_.Detach();
    ReleaseCompanion();
}

HRESULT UnboundCursor::QueryInterface(REFIID iid, void** out) {
    // Once the companion is released, this request falls through to the base class like any other.
    if (iid == __uuidof(DataSource) && companion_) return companion_->QueryInterface(iid, out);
    return ComObject::QueryInterface(iid, out);
}

HRESULT UnboundCursor::GetColumnCount(ULONG* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    // The companion counts the columns before it names them: the names that the columns have now are taken afresh,
    // since a program may have given a column a field name since the last time.
    takenNames_.reset();
    return WithHost([&](CursorHost& host) {
        *count = CountColumns(host);
        return S_OK;
    });
}

HRESULT UnboundCursor::GetColumnType(UnboundColumnType* type, ULONG) {
    if (!type) return E_INVALIDARG;
    *type = kind_ == UnboundKind::Rowset ? UnboundColumnType{.type = VT_VARIANT, .fromRowset = 1} : UnboundColumnType{};
    return S_OK;
}

RcString UnboundCursor::GenerateName(CursorHost& host, int column) {
    // A loaded form brings names made by another run of the counter: a name that a column already has would give
    // the new column that column's values.
    const auto folded = [](const RcString& name) {
        // Only A to Z are folded, whatever the locale; all other bytes are compared as they stand.
        std::string text(name.View());
        std::ranges::transform(text, text.begin(),
                               [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return text;
    };
    if (!takenNames_) {
        takenNames_.emplace();
        for (int other = 1; other <= host.ColumnCount(); ++other)
            takenNames_->insert(folded(host.ColumnDataField(other)));
    }
    // The insertion is both test and reservation. If the counter gives 3 and a column already has
    // the field COLUMN3, inserting column3 fails and the counter is asked again; the name that
    // goes in cannot be given out twice in this round.
    RcString name = NumberedName(host.NextGeneratedName());
    while (!takenNames_->insert(folded(name)).second) name = NumberedName(host.NextGeneratedName());
    // Once stored, the name is found as the column's data field by the next GetColumnName, which
    // then makes no new one.
    host.SetColumnDataField(column, name);
    return name;
}

RcString UnboundCursor::NameColumn(CursorHost& host, int column) {
    // In design mode the name is worked out from the position and not stored: column 1 is Column0
    // every time, and the column's data field stays empty.
    return host.IsDesignMode() ? NumberedName(column - 1) : GenerateName(host, column);
}

HRESULT UnboundCursor::GetColumnName(LPWSTR* name, ULONG column) {
    if (!name) return E_INVALIDARG;
    return WithHost([&](CursorHost& host) {
        // The grid would add columns up to any that is named.
        if (std::cmp_greater_equal(column, CountColumns(host))) return E_INVALIDARG;
        const int gridColumn = static_cast<int>(column) + 1;
        RcString field = host.ColumnDataField(gridColumn);
        if (field.IsEmpty()) field = NameColumn(host, gridColumn);
        // The new text is in place before the old one passes to its owner. If the copy fails, the
        // caller is left with null and not with a pointer to the former text.
        const TaskMemory<wchar_t> former(std::exchange(*name, TaskMemDupW(field.GetWide())));
        return *name ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT UnboundCursor::ReadRows(RowBuffer** buffer, IDispatch** dispatch, ULONG rows, BOOL allColumns, BOOL fetchedOnly,
                                ULONG count, const LONG* columns) {
    // The row count must fit an int, which is what the host's buffer takes. A null list is
    // accepted only with a count of 0.
    if (!buffer || !dispatch || (count > 0 && !columns) || !std::in_range<int>(rows)) return E_INVALIDARG;
    *buffer = nullptr;
    *dispatch = nullptr;
    // Handlers of UnboundReadData take a buffer's columns for the grid's.
    const bool all = allColumns || (fetchedOnly && kind_ == UnboundKind::Plain);
    return WithHost([&](CursorHost& host) {
        const auto made =
            host.CreateRowBuffer(static_cast<int>(rows), ChooseColumns(host, all, fetchedOnly, {columns, count}));
        made.CopyTo(dispatch);
        return made.CopyTo(buffer);
    });
}

HRESULT UnboundCursor::GetApproxRowCount(ULONG* count) {
    if (!count) return E_INVALIDARG;
    return WithHost([&](CursorHost& host) {
        // A negative count means that there is none to give; the caller's variable is then left as
        // it was.
        if (host.ApproxCount() < 0) return E_FAIL;
        *count = host.ApproxCount();
        return S_OK;
    });
}

HRESULT UnboundCursor::FindData(VARIANT* start, BOOL readPrior, short column, VARIANT* value, short seekFlags,
                                VARIANT* newLocation) {
    if (!start || !value || !newLocation) return E_INVALIDARG;
    return WithHost([&](CursorHost& host) {
        // S_OK says only that the event was fired. Whether something was found shows in
        // newLocation, which the handlers receive directly.
        event::UnboundFindData.Fire(host, start, readPrior != FALSE, true, column, value, seekFlags, newLocation);
        return S_OK;
    });
}

}  // namespace vtl
