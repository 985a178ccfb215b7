#pragma once

#include "companions/rowset/com_extension.h"
#include "companions/rowset/rowset_base.h"
#include "support/provider/error_records.h"
#include "support/provider/failing_calls.h"
#include "support/provider/memory_table.h"

namespace vtl::test {

enum class UpdateMode {
    ReadOnly,      ///< No IRowsetChange.
    WriteThrough,  ///< No IRowsetUpdate: every change is stored at once.
    Buffered,      ///< Changes are pending until Update.
};

struct RowsetOptions {
    UpdateMode updateMode = UpdateMode::Buffered;
    LONG updatability = DBPROPVAL_UP_CHANGE | DBPROPVAL_UP_DELETE | DBPROPVAL_UP_INSERT;
    std::optional<int> sortColumn{};  ///< A row moves to its place in this column's order when it is stored.
    bool populating = false;          ///< IDBAsynchStatus says that more rows will come.
};

/// Ways in which real providers fail or fall short.
struct RowsetFaults {
    bool refuseTextByReference = false;
    bool refuseComparisons = false;   ///< FindNextRow answers DB_E_BADCOMPAREOP.
    bool busy = false;                ///< GetRowsAt answers DB_E_NOTREENTRANT.
    bool busyWhileNotifying = false;  ///< The same, only inside the rowset's notifications.
    bool stopsAtFirstRow = false;     ///< A forward fetch that begins before the first row gives the first row.
    int unreadableRow = 0;            ///< GetData of this row fails, unless it asks for the bookmark alone.
    /// What GetData of `unreadableRow` answers; with DB_E_DELETEDROW, as for a hole in a keyset, not even the
    /// bookmark can be read.
    HRESULT unreadableAnswer = E_FAIL;
    bool cantDeny = false;                    ///< Every phase of a change is announced as one that cannot be refused.
    bool noOkToDo = false;                    ///< Changes are announced without their first phase.
    DBROWCOUNT rowLimit = 0;                  ///< GetRowsAt brings at most this many rows, with DB_S_ROWLIMITEXCEEDED.
    bool silentEnd = false;                   ///< GetRowsAt answers S_OK at the end of the rows, not DB_S_ENDOFROWSET.
    bool noPendingBookmark = false;           ///< An inserted row has no bookmark until it is stored.
    bool noFind = false;                      ///< No IRowsetFind.
    bool noLiteralIdentity = false;           ///< Each fetch of a row gives a new handle; IRowsetIdentity compares.
    bool cannotFetchBackwards = false;        ///< A negative count answers DB_E_CANTFETCHBACKWARDS.
    bool misnumberedColumns = false;          ///< GetColumnInfo swaps the ordinals of the first two columns.
    bool positionPastCount = false;           ///< GetApproximatePosition places every row beyond its count.
    std::vector<ErrorRecord> updateErrors{};  ///< While there are any, Update fails with them.
};

/// A rowset over a MemoryTable, with changes, notifications and chapters.
class MemoryRowset final : public ComExtension<RowsetBase, WithBases<IRowsetUpdate, IRowsetChange>, IChapteredRowset,
                                               IRowsetChapterMember, IDBAsynchStatus, IColumnsRowset, IRowsetIdentity> {
public:
    explicit MemoryRowset(std::shared_ptr<MemoryTable> table, RowsetOptions options = {});

    MemoryTable& Table() { return *table_; }
    /// Names the rowset that the table's chapter column refers to; null makes it refer to this one.
    void SetChild(InterfacePtr<MemoryRowset> child);
    int HeldChapterCount() const { return heldChapters_; }
    /// A handle of the row with that id, which the caller releases.
    HROW Acquire(int id) {
        ApplyHandleFaults();
        return Handles().Acquire({table_->BookmarkOf(id)});
    }
    /// 0 for an unknown handle.
    int IdOf(HROW row);

    // What another consumer does, by row id and 0-based column, with all its notifications.

    HRESULT Write(int id, int column, Variant value);
    HRESULT Delete(const std::vector<int>& ids);
    /// Answers the new row's id, or 0 when the insert was refused.
    int Insert(MemoryTable::Values values, HCHAPTER chapter = DB_NULL_HCHAPTER);
    HRESULT CommitAll() { return Update(DB_NULL_HCHAPTER, 0, nullptr, nullptr, nullptr, nullptr); }
    HRESULT UndoAll() { return Undo(DB_NULL_HCHAPTER, 0, nullptr, nullptr, nullptr, nullptr); }
    /// Tells the consumers that the table was changed behind their backs.
    void AnnounceRowsetChanged() { Point().Tell(RowsetChange(DBREASON_ROWSET_CHANGED), DBEVENTPHASE_DIDEVENT); }
    void AnnounceRecalculated(int id, int column);

    RowsetOptions options;
    RowsetFaults faults;
    /// The names of the changing methods that consumers have called, in order.
    std::vector<std::string> changeCalls;
    /// How often GetRowsAt and GetData were called.
    int fetchCalls = 0;
    /// The largest offset that GetRowsAt was asked for, either way.
    DBROWOFFSET farthestOffset = 0;
    /// Counts every call of the rowset's interfaces but those that release; a data source that hands the rowset
    /// out shares its own.
    std::shared_ptr<FailingCalls> failing = std::make_shared<FailingCalls>();

    STDMETHODIMP AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* references,
                            DBROWSTATUS* statuses) override;
    STDMETHODIMP AddRefAccessor(HACCESSOR accessor, DBREFCOUNT* references) override;
    STDMETHODIMP GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count,
                             DBBINDING** bindings) override;
    STDMETHODIMP CanConvert(DBTYPE from, DBTYPE to, DBCONVERTFLAGS flags) override;
    STDMETHODIMP MapColumnIDs(DBORDINAL count, const DBID* ids, DBORDINAL* ordinals) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
    STDMETHODIMP GetNextRows(HCHAPTER chapter, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                             HROW** rows) override;
    STDMETHODIMP RestartPosition(HCHAPTER chapter) override;
    STDMETHODIMP GetRowsAtRatio(HWATCHREGION region, HCHAPTER chapter, DBCOUNTITEM numerator, DBCOUNTITEM denominator,
                                DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) override;
    STDMETHODIMP GetRowsByBookmark(HCHAPTER chapter, DBCOUNTITEM count, const DBBKMARK* lengths, const BYTE** bookmarks,
                                   HROW* rows, DBROWSTATUS* statuses) override;
    STDMETHODIMP GetApproximatePosition(HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark, DBCOUNTITEM* position,
                                        DBCOUNTITEM* count) override;
    STDMETHODIMP Compare(HCHAPTER chapter, DBBKMARK firstLength, const BYTE* first, DBBKMARK secondLength,
                         const BYTE* second, DBCOMPARE* comparison) override;
    STDMETHODIMP Hash(HCHAPTER chapter, DBBKMARK count, const DBBKMARK* lengths, const BYTE** bookmarks,
                      DBHASHVALUE* hashes, DBROWSTATUS* statuses) override;
    STDMETHODIMP GetProperties(ULONG setCount, const DBPROPIDSET* wanted, ULONG* count, DBPROPSET** sets) override;
    STDMETHODIMP GetSpecification(REFIID iid, IUnknown** creator) override;

    STDMETHODIMP GetRowsAt(HWATCHREGION region, HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark,
                           DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) override;
    STDMETHODIMP GetData(HROW row, HACCESSOR accessor, void* buffer) override;
    STDMETHODIMP CreateAccessor(DBACCESSORFLAGS flags, DBCOUNTITEM count, const DBBINDING* bindings, DBLENGTH rowSize,
                                HACCESSOR* accessor, DBBINDSTATUS* statuses) override;
    STDMETHODIMP FindNextRow(HCHAPTER chapter, HACCESSOR accessor, void* value, DBCOMPAREOP compare, DBBKMARK length,
                             const BYTE* bookmark, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                             HROW** rows) override;
    STDMETHODIMP GetReferencedRowset(DBORDINAL ordinal, REFIID iid, IUnknown** rowset) override;
    STDMETHODIMP GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** infos, OLECHAR** names) override;

    STDMETHODIMP AddRefChapter(HCHAPTER chapter, DBREFCOUNT* references) override;
    STDMETHODIMP ReleaseChapter(HCHAPTER chapter, DBREFCOUNT* references) override;
    STDMETHODIMP IsRowInChapter(HCHAPTER chapter, HROW row) override;
    STDMETHODIMP Abort(HCHAPTER, DBASYNCHOP) override { return DB_E_CANTCANCEL; }
    STDMETHODIMP GetStatus(HCHAPTER chapter, DBASYNCHOP operation, DBCOUNTITEM* progress, DBCOUNTITEM* maximum,
                           DBASYNCHPHASE* phase, LPOLESTR* text) override;
    STDMETHODIMP GetAvailableColumns(DBORDINAL*, DBID**) override { return E_NOTIMPL; }
    STDMETHODIMP GetColumnsRowset(IUnknown* outer, DBORDINAL count, const DBID* optional, REFIID iid, ULONG setCount,
                                  DBPROPSET* sets, IUnknown** rowset) override;

    STDMETHODIMP IsSameRow(HROW a, HROW b) override;

    STDMETHODIMP SetData(HROW row, HACCESSOR accessor, void* buffer) override;
    STDMETHODIMP InsertRow(HCHAPTER chapter, HACCESSOR accessor, void* buffer, HROW* row) override;
    STDMETHODIMP DeleteRows(HCHAPTER chapter, DBCOUNTITEM count, const HROW* rows, DBROWSTATUS* statuses) override;
    STDMETHODIMP GetRowStatus(HCHAPTER chapter, DBCOUNTITEM count, const HROW* rows,
                              DBPENDINGSTATUS* statuses) override;
    /// These two do not list the rows that they worked on.
    STDMETHODIMP Update(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) override;
    STDMETHODIMP Undo(HCHAPTER, DBCOUNTITEM count, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) override;
    STDMETHODIMP GetOriginalData(HROW, HACCESSOR, void*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPendingRows(HCHAPTER, DBPENDINGSTATUS wanted, DBCOUNTITEM* count, HROW** rows,
                                DBPENDINGSTATUS** statuses) override;

private:
    struct PendingChange {
        DBPENDINGSTATUS status;
        MemoryTable::Values original;
    };

    void* FindInterface(REFIID iid) override;
    bool CallFails(const char* method) { return failing->Fails(method); }
    /// The notification point, announcing as the faults say.
    NotifyPoint& Announcer();
    void ApplyHandleFaults() { Handles().sharesHandles = !faults.noLiteralIdentity; }
    LONG Updatability() const override { return options.updateMode == UpdateMode::ReadOnly ? 0 : options.updatability; }

    HRESULT Change(const std::vector<int>& ids, DBREASON reason, const std::function<HRESULT()>& change);
    HRESULT WriteFields(int id, std::vector<FieldValue> fields);
    void MarkPending(int id, DBPENDINGSTATUS status);
    std::vector<int> PendingAmong(DBCOUNTITEM count, const HROW* rows);
    void Store(int id);
    HRESULT UndoRow(int id);

    std::shared_ptr<MemoryTable> table_;
    std::map<int, PendingChange> pending_;
    std::map<HACCESSOR, bool> bindsFields_;
    std::map<HACCESSOR, bool> bindsBookmark_;
    InterfacePtr<MemoryRowset> child_;
    int heldChapters_ = 0;
};

}  // namespace vtl::test
