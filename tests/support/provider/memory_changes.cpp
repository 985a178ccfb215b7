/*
 * Changes the rows of the table behind a MemoryRowset, and announces each change to the rowset's
 * consumers. The OLE DB methods read the caller's buffers and handles, then call the id-based
 * methods, which run the change as a callback of Announcer().Perform. In buffered mode,
 * MarkPending keeps a row's original values in pending_ until Update stores the row or Undo puts
 * them back; in other modes nothing is kept. Handles acquired for an announcement are released
 * when it ends, whatever its result.
 */
#include "companions/rowset/item_results.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "support/provider/memory_rowset.h"

namespace vtl::test {
namespace {

// Converts the value in place to the column's type. Null and empty are never converted: they pass
// if the column is nullable, and fail otherwise.
HRESULT Coerce(Variant& value, const TableColumn& column) {
    if (!(column.flags & DBCOLUMNFLAGS_WRITE)) return DB_E_ERRORSOCCURRED;
    if (value.IsNull() || value.IsEmpty())
        return (column.flags & DBCOLUMNFLAGS_ISNULLABLE) ? S_OK : DB_E_ERRORSOCCURRED;
    if (column.type == DBTYPE_VARIANT) return S_OK;
    // The text types of OLE DB are not variant types, so text goes through VT_BSTR; the other
    // column types are passed on as the variant type of the same number.
    const bool isText = column.type == DBTYPE_STR || column.type == DBTYPE_WSTR;
    return SUCCEEDED(value.ChangeType(isText ? VARTYPE{VT_BSTR} : column.type)) ? S_OK : DB_E_ERRORSOCCURRED;
}

}  // namespace

HRESULT MemoryRowset::Change(const std::vector<int>& ids, DBREASON reason, const std::function<HRESULT()>& change) {
    std::vector<HROW> rows;
    for (const int id : ids) rows.push_back(Acquire(id));
    // The release runs on every way out, so a change that is refused leaves no handles behind.
    const ScopeExit release([&] { ReleaseRows(rows.size(), rows.data(), nullptr, nullptr, nullptr); });
    return Announcer().Perform(RowChange(rows, reason), change);
}

void MemoryRowset::MarkPending(int id, DBPENDINGSTATUS status) {
    if (options.updateMode != UpdateMode::Buffered) return;
    // An existing entry stays as it is, so the original values are those from before the first
    // change. A row that is changed twice is undone to its first state, and a new row that is then
    // changed stays new.
    PendingChange& change = pending_.try_emplace(id, PendingChange{status, table_->Get(id)}).first->second;
    if (status != DBPENDINGSTATUS_DELETED) return;
    // Deleting a row that was never stored leaves nothing to send or undo, so its entry goes. A
    // changed row that is deleted keeps its original values and only takes the new status.
    if (change.status == DBPENDINGSTATUS_NEW) {
        pending_.erase(id);
    } else {
        change.status = status;
    }
}

void MemoryRowset::Store(int id) {
    pending_.erase(id);
    // A row is sorted in only when it is stored, so a buffered edit of the sort column does not
    // move the row until Update. A deleted row has no place to sort into.
    if (options.sortColumn && table_->Contains(id)) table_->SortIn(id, *options.sortColumn);
}

HRESULT MemoryRowset::WriteFields(int id, std::vector<FieldValue> fields) {
    if (!table_->Contains(id)) return DB_E_DELETEDROW;
    const HROW row = Acquire(id);
    const ScopeExit release([&] { Handles().Release(row); });
    return Announcer().Perform(FieldChange(row, fields, DBREASON_COLUMN_SET), [&] {
        // The edits go to a copy, and the table gets it only after every field has been converted.
        // If the second of three fields fails, the first is not written either, and the row is not
        // marked as pending.
        MemoryTable::Values values = table_->Get(id);
        for (FieldValue& field : fields) {
            VTL_RETURN_IF_FAILED(Coerce(field.value, table_->Schema()[field.ordinal - 1]));
            values[field.ordinal - 1] = field.value;
        }
        // Must come before Set, because it takes the original values from the table.
        MarkPending(id, DBPENDINGSTATUS_CHANGED);
        table_->Set(id, std::move(values));
        if (options.updateMode != UpdateMode::Buffered) Store(id);
        return S_OK;
    });
}

HRESULT MemoryRowset::Write(int id, int column, Variant value) {
    // Columns count from 0 here and ordinals from 1, since ordinal 0 is the bookmark: column 2 is
    // ordinal 3.
    return WriteFields(id, {{static_cast<DBORDINAL>(column + 1), std::move(value)}});
}

void MemoryRowset::AnnounceRecalculated(int id, int column) {
    const HROW row = Acquire(id);
    const FieldValue field{static_cast<DBORDINAL>(column + 1), {}};
    // Only the final phase is told, so no consumer can object, and neither the table nor pending_
    // changes.
    Announcer().Tell(FieldChange(row, {&field, 1}, DBREASON_COLUMN_RECALCULATED), DBEVENTPHASE_DIDEVENT);
    Handles().Release(row);
}

HRESULT MemoryRowset::Delete(const std::vector<int>& ids) {
    // All rows are checked before the first is touched: one missing row among several refuses the
    // whole deletion without an announcement.
    for (const int id : ids) {
        if (!table_->Contains(id)) return DB_E_ERRORSOCCURRED;
    }
    return Change(ids, DBREASON_ROW_DELETE, [&] {
        for (const int id : ids) {
            MarkPending(id, DBPENDINGSTATUS_DELETED);
            table_->Remove(id);
        }
        return S_OK;
    });
}

int MemoryRowset::Insert(MemoryTable::Values values, HCHAPTER chapter) {
    // The row needs an id for its handle before the consumers have agreed to it.
    const int id = table_->Add({}, chapter);
    table_->Remove(id);
    values.resize(table_->Schema().size());
    for (size_t column = 0; column < values.size(); ++column) {
        const TableColumn& schema = table_->Schema()[column];
        // An empty value means that the caller gave none, and takes the row's id or the column's
        // default. An explicit null is not empty, and stays null.
        if (values[column].IsEmpty()) values[column] = schema.autoIncrement ? Variant(id) : schema.defaultValue;
    }
    table_->Set(id, std::move(values));
    const HRESULT result = Change({id}, DBREASON_ROW_INSERT, [&] {
        // The row has its values but stays removed until this point, so an insertion that fails
        // earlier leaves it out of the table and Insert returns 0. MarkPending follows, and so
        // records the inserted values as the original ones.
        table_->Restore(id);
        MarkPending(id, DBPENDINGSTATUS_NEW);
        return S_OK;
    });
    return SUCCEEDED(result) ? id : 0;
}

STDMETHODIMP MemoryRowset::SetData(HROW row, HACCESSOR accessor, void* buffer) {
    // Noted before the call can fail, so changeCalls lists attempts, not successes.
    changeCalls.push_back("SetData");
    if (CallFails("SetData")) return E_FAIL;
    if (!(Updatability() & DBPROPVAL_UP_CHANGE)) return DB_E_NOTSUPPORTED;
    std::vector<FieldValue> fields;
    VTL_RETURN_IF_FAILED(ReadFields(accessor, buffer, fields));
    return IdOf(row) != 0 ? WriteFields(IdOf(row), std::move(fields)) : DB_E_BADROWHANDLE;
}

STDMETHODIMP MemoryRowset::InsertRow(HCHAPTER chapter, HACCESSOR accessor, void* buffer, HROW* row) {
    changeCalls.push_back("InsertRow");
    if (CallFails("InsertRow")) {
        if (row) *row = DB_NULL_HROW;
        return E_FAIL;
    }
    if (!(Updatability() & DBPROPVAL_UP_INSERT)) return DB_E_NOTSUPPORTED;
    std::vector<FieldValue> fields;
    VTL_RETURN_IF_FAILED(ReadFields(accessor, buffer, fields));
    MemoryTable::Values values(table_->Schema().size());
    // Columns that the accessor does not bind stay empty, which is what lets Insert fill in their
    // defaults.
    for (FieldValue& field : fields) values[field.ordinal - 1] = std::move(field.value);
    const int id = Insert(std::move(values), chapter);
    if (row) *row = id != 0 ? Acquire(id) : DB_NULL_HROW;
    return id != 0 ? S_OK : DB_E_CANCELED;
}

STDMETHODIMP MemoryRowset::DeleteRows(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBROWSTATUS* statuses) {
    changeCalls.push_back("DeleteRows");
    if (CallFails("DeleteRows")) return E_FAIL;
    if (!(Updatability() & DBPROPVAL_UP_DELETE)) return DB_E_NOTSUPPORTED;
    std::vector<int> ids;
    for (const HROW row : std::span(rows, count)) ids.push_back(IdOf(row));
    // The rows are deleted together or not at all, so they share one status.
    const DBROWSTATUS status = SUCCEEDED(Delete(ids)) ? DBROWSTATUS_S_OK : DBROWSTATUS_E_CANCELED;
    ItemResults results;
    for (DBCOUNTITEM index = 0; index < count; ++index) results.CountRow(statuses, index, status);
    return results.Overall();
}

STDMETHODIMP MemoryRowset::GetRowStatus(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBPENDINGSTATUS* statuses) {
    if (CallFails("GetRowStatus")) return E_FAIL;
    ItemResults results;
    for (DBCOUNTITEM index = 0; index < count; ++index) {
        const int id = IdOf(rows[index]);
        // A row whose deletion is pending is no longer in the table but still has a status, so
        // either place makes the handle valid.
        const bool valid = results.Count(pending_.contains(id) || table_->Contains(id));
        statuses[index] = valid ? DBPENDINGSTATUS_UNCHANGED : DBPENDINGSTATUS_INVALIDROW;
        if (pending_.contains(id)) statuses[index] = pending_.at(id).status;
    }
    return results.Overall();
}

STDMETHODIMP MemoryRowset::GetPendingRows(HCHAPTER, DBPENDINGSTATUS wanted, DBCOUNTITEM* count, HROW** rows,
                                          DBPENDINGSTATUS** statuses) {
    if (CallFails("GetPendingRows")) return E_FAIL;
    constexpr DBPENDINGSTATUS Known = DBPENDINGSTATUS_NEW | DBPENDINGSTATUS_CHANGED | DBPENDINGSTATUS_DELETED;
    if (!count || (wanted & ~Known) != 0) return E_INVALIDARG;
    std::vector<std::pair<int, DBPENDINGSTATUS>> found;
    for (const auto& [id, change] : pending_) {
        // The statuses are single bits, so `wanted` can ask for several at once; a mask of 0
        // passes the check above, finds nothing and ends in S_FALSE.
        if (change.status & wanted) found.emplace_back(id, change.status);
    }
    *count = found.size();
    if (rows) *rows = nullptr;
    if (statuses) *statuses = nullptr;
    if (found.empty()) return S_FALSE;
    if (rows) *rows = static_cast<HROW*>(CoTaskMemAlloc(found.size() * sizeof(HROW)));
    if (statuses) *statuses = static_cast<DBPENDINGSTATUS*>(CoTaskMemAlloc(found.size() * sizeof(DBPENDINGSTATUS)));
    for (size_t index = 0; index < found.size(); ++index) {
        // Handles are acquired only if the caller takes them, and are then the caller's to
        // release, along with the arrays.
        if (rows) (*rows)[index] = Acquire(found[index].first);
        if (statuses) (*statuses)[index] = found[index].second;
    }
    return S_OK;
}

std::vector<int> MemoryRowset::PendingAmong(DBCOUNTITEM count, const HROW* rows) {
    std::vector<int> ids;
    for (const auto& [id, change] : pending_) {
        // A count of 0 means every pending row, and is tested first so that `rows` may then be
        // null.
        if (count == 0 || std::any_of(rows, rows + count, [&](HROW row) { return IdOf(row) == id; })) ids.push_back(id);
    }
    return ids;
}

STDMETHODIMP MemoryRowset::Update(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) {
    changeCalls.push_back("Update");
    // Clears what an earlier call left, so that an error object found after this call belongs to
    // it.
    SetErrorInfo(0, nullptr);
    if (CallFails("Update")) return E_FAIL;
    const std::vector<int> ids = PendingAmong(count, rows);
    if (ids.empty()) return S_OK;
    const HRESULT result = Change(ids, DBREASON_ROW_UPDATE, [&] {
        if (!faults.updateErrors.empty()) {
            // Returning before Store keeps the rows pending, so they can still be corrected or
            // undone.
            RaiseProviderError(DB_E_INTEGRITYVIOLATION, faults.updateErrors);
            return DB_E_INTEGRITYVIOLATION;
        }
        // `ids` is a copy of the keys, which matters because Store erases from pending_.
        for (const int id : ids) Store(id);
        return S_OK;
    });
    return SUCCEEDED(result) ? S_OK : DB_E_ERRORSOCCURRED;
}

STDMETHODIMP MemoryRowset::Undo(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) {
    changeCalls.push_back("Undo");
    SetErrorInfo(0, nullptr);
    if (CallFails("Undo")) return E_FAIL;
    ItemResults results;
    // The entry is looked up again for each row, because consumers that hear of one undo may
    // settle another row, and UndoRow needs an entry.
    for (const int id : PendingAmong(count, rows)) results.Count(!pending_.contains(id) || SUCCEEDED(UndoRow(id)));
    return results.Overall();
}

HRESULT MemoryRowset::UndoRow(int id) {
    // A copy, since the entry is erased below before its original values are used.
    const PendingChange change = pending_.at(id);
    const bool wasInserted = change.status == DBPENDINGSTATUS_NEW;
    const bool wasDeleted = change.status == DBPENDINGSTATUS_DELETED;
    const DBREASON reason = wasInserted  ? DBREASON_ROW_UNDOINSERT
                            : wasDeleted ? DBREASON_ROW_UNDODELETE
                                         : DBREASON_ROW_UNDOCHANGE;
    return Change({id}, reason, [&] {
        pending_.erase(id);
        table_->Set(id, change.original);
        if (wasInserted) table_->Remove(id);
        if (wasDeleted) table_->Restore(id);
        return S_OK;
    });
}

}  // namespace vtl::test
