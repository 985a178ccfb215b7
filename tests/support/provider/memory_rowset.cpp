/*
 * Serves a MemoryTable as a rowset whose answers can be spoiled through `faults`. The interface
 * methods, except ReleaseChapter, count the call through CallFails, then apply the faults that
 * concern them, and otherwise answer from the table or leave the work to RowsetBase. IdOf leads
 * from a row handle to the table's row, with 0 for a handle that is not held. CreateAccessor notes
 * what each accessor binds, and GetData relies on those notes to choose its failures.
 */
#include "support/provider/memory_rowset.h"

#include <algorithm>

#include "framework/win32/guard.h"

namespace vtl::test {

MemoryRowset::MemoryRowset(std::shared_ptr<MemoryTable> table, RowsetOptions options)
    : ComExtension(table), options(options), table_(std::move(table)) {}

void* MemoryRowset::FindInterface(REFIID iid) {
    // The update mode decides which interfaces exist: a read-only rowset offers neither
    // IRowsetChange nor IRowsetUpdate, and only a buffered one offers both.
    if (iid == IID_IRowsetUpdate && options.updateMode != UpdateMode::Buffered) return nullptr;
    if (iid == IID_IRowsetChange && options.updateMode == UpdateMode::ReadOnly) return nullptr;
    if (iid == IID_IRowsetFind && faults.noFind) return nullptr;
    return ComExtension::FindInterface(iid);
}

int MemoryRowset::IdOf(HROW row) {
    const auto held = Handles().Find(row);
    return held ? table_->IdOf(held->bookmark) : 0;
}

STDMETHODIMP MemoryRowset::GetRowsAt(HWATCHREGION region, HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark,
                                     DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) {
    ++fetchCalls;
    // Keeps the greatest distance in either direction: after offsets 4, -7 and 2 it is 7.
    farthestOffset = std::max(farthestOffset, offset < 0 ? -offset : offset);
    if (CallFails("GetRowsAt")) {
        if (obtained) *obtained = 0;
        return E_FAIL;
    }
    if (faults.busy || (faults.busyWhileNotifying && Point().IsNotifying())) return DB_E_NOTREENTRANT;
    if (faults.cannotFetchBackwards && count < 0) return DB_E_CANTFETCHBACKWARDS;
    ApplyHandleFaults();
    if (faults.rowLimit > 0 && std::abs(count) > faults.rowLimit) {
        // The limit keeps the direction of the fetch: with a rowLimit of 3, a count of -10 becomes
        // -3.
        const DBROWCOUNT limited = count < 0 ? -faults.rowLimit : faults.rowLimit;
        const HRESULT result =
            RowsetBase::GetRowsAt(region, chapter, length, bookmark, offset, limited, obtained, rows);
        // Only a full success turns into the limit's own code. If the shortened fetch runs into
        // the end of the rowset, the caller is told of the end instead.
        return result == S_OK ? DB_S_ROWLIMITEXCEEDED : result;
    }
    const HRESULT result = RowsetBase::GetRowsAt(region, chapter, length, bookmark, offset, count, obtained, rows);
    if (faults.silentEnd && result == DB_S_ENDOFROWSET) return S_OK;
    // Acts on a forward fetch that starts before the first row and obtained nothing. With offset
    // -5 and count 3, the fetch is repeated from the first row with offset 0, and gives up to 3
    // rows.
    if (!faults.stopsAtFirstRow || FAILED(result) || *obtained > 0 || offset >= 0 || count < 0) return result;
    return RowsetBase::GetRowsAt(region, chapter, STD_BOOKMARKLENGTH, BookmarkFirst.Data(), 0, count, obtained, rows);
}

STDMETHODIMP MemoryRowset::GetData(HROW row, HACCESSOR accessor, void* buffer) {
    ++fetchCalls;
    if (CallFails("GetData")) return E_FAIL;
    const int id = IdOf(row);
    // An accessor that binds only the bookmark still reads the row, so a consumer can find its
    // place but not its fields. If the answer is that the row is deleted, it holds for every
    // accessor.
    if (faults.unreadableRow != 0 && faults.unreadableRow == id &&
        (bindsFields_[accessor] || faults.unreadableAnswer == DB_E_DELETEDROW)) {
        return faults.unreadableAnswer;
    }
    const auto change = pending_.find(id);
    const bool isPendingInsert = change != pending_.end() && change->second.status == DBPENDINGSTATUS_NEW;
    // A row that is inserted but not yet stored has no bookmark to give under this fault;
    // accessors without one read it as usual.
    if (faults.noPendingBookmark && isPendingInsert && bindsBookmark_[accessor]) return DB_E_ERRORSOCCURRED;
    return RowsetBase::GetData(row, accessor, buffer);
}

STDMETHODIMP MemoryRowset::GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** infos, OLECHAR** names) {
    if (CallFails("GetColumnInfo")) {
        *count = 0;
        *infos = nullptr;
        *names = nullptr;
        return E_FAIL;
    }
    VTL_RETURN_IF_FAILED(RowsetBase::GetColumnInfo(count, infos, names));
    // Swaps the ordinals of the second and third entries but not the entries, so that an entry's
    // index no longer tells its ordinal. Three columns are the least that have both.
    if (faults.misnumberedColumns && *count > 2) std::swap((*infos)[1].iOrdinal, (*infos)[2].iOrdinal);
    return S_OK;
}

STDMETHODIMP MemoryRowset::CreateAccessor(DBACCESSORFLAGS flags, DBCOUNTITEM count, const DBBINDING* bindings,
                                          DBLENGTH rowSize, HACCESSOR* accessor, DBBINDSTATUS* statuses) {
    if (CallFails("CreateAccessor")) {
        *accessor = DB_NULL_HACCESSOR;
        return E_FAIL;
    }
    const std::span all(bindings, count);
    // Looks for exactly this type, so wide text by reference is still accepted.
    if (faults.refuseTextByReference && std::ranges::count(all, DBTYPE_STR | DBTYPE_BYREF, &DBBINDING::wType) > 0) {
        return DB_E_ERRORSOCCURRED;
    }
    VTL_RETURN_IF_FAILED(RowsetBase::CreateAccessor(flags, count, bindings, rowSize, accessor, statuses));
    // Ordinal 0 is the bookmark column and the fields start at 1. An accessor may bind both, so
    // the two notes are kept apart, and they are written only once the base has made the accessor.
    bindsFields_[*accessor] = std::ranges::any_of(all, [](const DBBINDING& binding) { return binding.iOrdinal > 0; });
    bindsBookmark_[*accessor] = std::ranges::count(all, 0, &DBBINDING::iOrdinal) > 0;
    return S_OK;
}

STDMETHODIMP MemoryRowset::FindNextRow(HCHAPTER chapter, HACCESSOR accessor, void* value, DBCOMPAREOP compare,
                                       DBBKMARK length, const BYTE* bookmark, DBROWOFFSET offset, DBROWCOUNT count,
                                       DBCOUNTITEM* obtained, HROW** rows) {
    if (CallFails("FindNextRow")) {
        if (obtained) *obtained = 0;
        return E_FAIL;
    }
    if (faults.refuseComparisons) return DB_E_BADCOMPAREOP;
    if (faults.cannotFetchBackwards && count < 0) return DB_E_CANTFETCHBACKWARDS;
    ApplyHandleFaults();
    return RowsetBase::FindNextRow(chapter, accessor, value, compare, length, bookmark, offset, count, obtained, rows);
}

NotifyPoint& MemoryRowset::Announcer() {
    // Set anew on each use, so a fault that is switched between two changes already holds for the
    // second.
    Point().manner = {.cantDeny = faults.cantDeny, .skipsOkToDo = faults.noOkToDo};
    return Point();
}

STDMETHODIMP MemoryRowset::IsSameRow(HROW a, HROW b) {
    if (CallFails("IsSameRow")) return E_FAIL;
    const auto first = Handles().Find(a);
    const auto second = Handles().Find(b);
    if (!first || !second) return DB_E_BADROWHANDLE;
    // Two handles are the same row if their bookmarks are equal, even if the handles differ.
    return first->bookmark == second->bookmark ? S_OK : S_FALSE;
}

void MemoryRowset::SetChild(InterfacePtr<MemoryRowset> child) {
    child_ = std::move(child);
    // A chapter that is read gains a reference on the rowset that GetReferencedRowset gives out
    // for it: the child, or this rowset if there is none. The callback holds a plain `this`, so
    // the rowset must be alive whenever the table calls it.
    table_->onChapterRead = [this](HCHAPTER chapter) { (child_ ? *child_ : *this).AddRefChapter(chapter, nullptr); };
}

STDMETHODIMP MemoryRowset::GetReferencedRowset(DBORDINAL ordinal, REFIID iid, IUnknown** rowset) {
    if (CallFails("GetReferencedRowset")) {
        *rowset = nullptr;
        return E_FAIL;
    }
    const auto& columns = table_->Columns();
    if (ordinal >= columns.size() || columns[ordinal].type != DBTYPE_HCHAPTER) {
        return RowsetBase::GetReferencedRowset(ordinal, iid, rowset);
    }
    return (child_ ? *child_ : *this).QueryInterface(iid, reinterpret_cast<void**>(rowset));
}

STDMETHODIMP MemoryRowset::AddRefChapter(HCHAPTER chapter, DBREFCOUNT* references) {
    if (CallFails("AddRefChapter")) return E_FAIL;
    // One total covers all chapters: two references to one chapter and one to another report 3.
    // The null chapter is never held, and does not count.
    if (chapter != DB_NULL_HCHAPTER) ++heldChapters_;
    if (references) *references = heldChapters_;
    return S_OK;
}

STDMETHODIMP MemoryRowset::ReleaseChapter(HCHAPTER chapter, DBREFCOUNT* references) {
    if (chapter != DB_NULL_HCHAPTER) --heldChapters_;
    if (references) *references = heldChapters_;
    return S_OK;
}

STDMETHODIMP MemoryRowset::IsRowInChapter(HCHAPTER chapter, HROW row) {
    if (CallFails("IsRowInChapter")) return E_FAIL;
    const int id = IdOf(row);
    // The order tells three cases apart: a handle that is not held, a row that has left the table,
    // and a row that exists but belongs to another chapter.
    if (id == 0) return DB_E_BADROWHANDLE;
    if (!table_->Contains(id)) return DB_E_DELETEDROW;
    return table_->Contains(id, chapter) ? S_OK : S_FALSE;
}

STDMETHODIMP MemoryRowset::GetStatus(HCHAPTER chapter, DBASYNCHOP, DBCOUNTITEM* progress, DBCOUNTITEM* maximum,
                                     DBASYNCHPHASE* phase, LPOLESTR* text) {
    if (CallFails("GetStatus")) return E_FAIL;
    // Progress equals the maximum even while populating, so only the phase tells a consumer that
    // rows may still come.
    if (progress) *progress = table_->Rows(chapter).size();
    if (maximum) *maximum = table_->Rows(chapter).size();
    if (phase) *phase = options.populating ? DBASYNCHPHASE_POPULATION : DBASYNCHPHASE_COMPLETE;
    if (text) *text = nullptr;
    return S_OK;
}

STDMETHODIMP MemoryRowset::GetColumnsRowset(IUnknown*, DBORDINAL, const DBID*, REFIID iid, ULONG, DBPROPSET*,
                                            IUnknown** rowset) {
    if (CallFails("GetColumnsRowset")) {
        *rowset = nullptr;
        return E_FAIL;
    }
    const auto metadata = std::make_shared<MemoryTable>(std::vector<TableColumn>{
        {.name = L"DBCOLUMN_DEFAULTVALUE", .type = DBTYPE_VARIANT, .id = DBCOLUMN_DEFAULTVALUE},
        {.name = L"DBCOLUMN_BASECOLUMNNAME", .id = DBCOLUMN_BASECOLUMNNAME},
        {.name = L"DBCOLUMN_ISAUTOINCREMENT", .type = DBTYPE_BOOL, .id = DBCOLUMN_ISAUTOINCREMENT}});
    for (const TableColumn& column : table_->Schema()) {
        // Each column of the table becomes a row here, with its values in the order of the three
        // metadata columns above.
        metadata->Add({column.defaultValue, column.name.c_str(), column.autoIncrement});
    }
    // The reference from QueryInterface keeps the new rowset alive after the temporary one is
    // released.
    return MakeCom<RowsetBase>(metadata)->QueryInterface(iid, reinterpret_cast<void**>(rowset));
}

}  // namespace vtl::test
